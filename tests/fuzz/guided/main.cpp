// libFuzzer's way into the targets; scripts/fuzz builds it. An input's first byte chooses its target.

#include <cstdint>
#include <fstream>

#include "../targets.h"

using pravu::fuzz::Targets;

// Puts the seeds into the corpus, which is the folder named by the first argument.
extern "C" int LLVMFuzzerInitialize(int* /*count*/, char*** arguments) {
  for (std::size_t target = 0, number = 0; target < Targets().size(); ++target) {
    for (const std::string& seed : Targets()[target].seeds) {
      std::ofstream((*arguments)[1] + ("/seed" + std::to_string(number++))) << static_cast<char>(target) << seed;
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0) Targets()[data[0] % Targets().size()].check({reinterpret_cast<const char*>(data) + 1, size - 1});
  return 0;
}
