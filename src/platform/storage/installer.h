#pragma once

#include <functional>

#include "storage/connection.h"
#include "storage/schema.h"

namespace pravu::storage {

// Creates the tables that the database lacks, as Open describes. One that lacks nothing is only read.
void Install(Connection& connection, const Schema& schema, const std::function<void()>& populate = {});

}  // namespace pravu::storage
