#pragma once

#include <functional>
#include <string>
#include <vector>

#include "storage/connection.h"
#include "storage/schema.h"

namespace pravu::storage {

// Creates the tables that the database lacks, as Open describes, and returns those that it left missing. A database
// that lacks none that it would create is only read.
std::vector<std::string> Install(Connection& connection, const Schema& schema,
                                 const std::function<void()>& populate = {});

}  // namespace pravu::storage
