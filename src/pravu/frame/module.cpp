/*
 * Passes the host's managers on to the libraries, once, and shuts those libraries down once.
 */
#include "frame/module.h"

#include <utility>

#include "siblings/libraries.h"

namespace pravu {

Module pravu_module;

Module::~Module() {
  // Withdraws the thread's error manager only if it is still this module's, leaving one set since
  // in place.
  if (&ThreadErrors() == errors_) SetErrors(nullptr);
}

void Module::INIT(ErrorClass* errors, IniClass* ini) {
  if (std::exchange(initialised_, true)) return;
  if (errors) errors_ = errors;
  if (ini) ini_ = ini;
  SetErrors(errors_);
  for (Library& library : libraries) library.INIT(errors, ini);
}

void Module::KILL() {
  if (std::exchange(killed_, true)) return;
  for (Library& library : libraries) library.KILL();
}

}  // namespace pravu
