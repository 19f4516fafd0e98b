#pragma once

#include "vanto/errors.h"
#include "vanto/ini.h"

namespace pravu {

// The module's life: constructed when the library is loaded, destroyed when it is unloaded. Procedures may run before
// INIT; they then use the module's own managers.
class Module {
 public:
  Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  ~Module();

  // Each acts only the first time. A null manager leaves the module's own in force.
  void INIT(ErrorClass* errors, IniClass* ini);
  void KILL();

  ErrorClass& GlobalErrors() const { return *errors_; }
  IniClass& INIMgr() const { return *ini_; }

 private:
  ErrorClass own_errors_;
  IniClass own_ini_{"PRAVU.INI"};
  ErrorClass* errors_ = &own_errors_;
  IniClass* ini_ = &own_ini_;
  bool initialised_ = false;
  bool killed_ = false;
};

extern Module pravu_module;

}  // namespace pravu
