#pragma once

#include "host/loaded_module.h"

namespace pravu {

// Offers the procedures that stand alone, until the user leaves.
void RunMenu(const LoadedModule& module);

}  // namespace pravu
