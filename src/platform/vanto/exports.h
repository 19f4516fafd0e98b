#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vanto/errors.h"
#include "vanto/ini.h"

// What a host and a module agree on. The module's library exports three C symbols of these types: PRAVU_INIT,
// PRAVU_KILL and PRAVU_PROCEDURES.
namespace pravu {

using Arguments = std::vector<std::string>;

enum class Parameter { Text, Day };  // a day travels as the digits of its number

struct ExportedProcedure {
  std::string_view name;  // "PVU:BRWCPT"
  std::vector<Parameter> parameters;
  // With one argument for each parameter.
  std::function<void(const Arguments&)> run;
};

using InitFunction = void(ErrorClass* errors, IniClass* ini);
using KillFunction = void();
using ProceduresFunction = const std::vector<ExportedProcedure>*();

}  // namespace pravu
