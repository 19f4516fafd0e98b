#pragma once

#include <array>
#include <string_view>

#include "vanto/errors.h"
#include "vanto/ini.h"

namespace pravu {

// One of the libraries that the module starts and ends. Each keeps the managers that the host gave, null included.
struct Library {
  void INIT(ErrorClass* host_errors, IniClass* host_ini) { *this = {name, true, host_errors, host_ini}; }
  void KILL() { *this = {name}; }

  std::string_view name;
  bool running = false;
  ErrorClass* errors = nullptr;
  IniClass* ini = nullptr;
};

// In the order in which they start, which is also the order in which they end.
extern std::array<Library, 11> libraries;

}  // namespace pravu
