#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vanto/exports.h"
#include "vanto/request.h"

namespace pravu {

struct Options {
  enum class Action { Menu, Open, List, Help, Version };

  Action action = Action::Menu;
  std::string database;  // blank for the sample database in the data folder
  bool sample = false;

  // Of Action::Open.
  std::string procedure;
  Arguments arguments;
  Request request = Request::None;
};

// `words` starts with the program's name. Throws std::runtime_error, with a Spanish text, when they make no sense.
Options ParseOptions(const std::vector<std::string>& words);

std::string_view Usage();

}  // namespace pravu
