#pragma once

#include <functional>
#include <string>
#include <vector>

#include "storage/connection.h"
#include "storage/schema.h"

namespace pravu::storage {

struct Installed {
  // The tables that it left missing.
  std::vector<std::string> lost;
  std::vector<DamagedTable> damaged;
};

// Creates the tables that the database lacks, as Open describes, and mends those to be restored that it can. A
// database that lacks none that it would create, and whose tables to be restored are whole, is only read.
Installed Install(Connection& connection, const Schema& schema, const std::function<void()>& populate = {});

}  // namespace pravu::storage
