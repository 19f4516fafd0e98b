#pragma once

#include <vector>

#include "vanto/tables/accounting.h"
#include "vanto/tables/catalogues.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/distribution.h"
#include "vanto/tables/neighbours.h"
#include "vanto/tables/parameters.h"
#include "vanto/tables/security.h"
#include "vanto/tables/structures.h"
#include "vanto/tables/system.h"
#include "vanto/tables/variables.h"

namespace pravu {

// This thread's tables.
const std::vector<Table*>& AllTables();

}  // namespace pravu
