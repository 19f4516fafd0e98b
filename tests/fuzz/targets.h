#pragma once

#include <string>
#include <string_view>
#include <vector>

// The readers of text and bytes that come from outside. fuzz_test.cpp feeds them a fixed series of mutations, and
// scripts/fuzz lets libFuzzer steer by coverage.
namespace pravu::fuzz {

struct Target {
  std::string name;
  // Takes any bytes. Throws when the reader breaks a promise.
  void (*check)(std::string_view input);
  // Where mutation starts from.
  std::vector<std::string> seeds;
};

const std::vector<Target>& Targets();

}  // namespace pravu::fuzz
