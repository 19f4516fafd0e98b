#pragma once

#include <string>
#include <string_view>

#include "storage/schema.h"
#include "vanto/table.h"

namespace pravu {

// Every table, for storage::Open.
const storage::Schema& DictionarySchema();

// This thread's table of that name, in any case; null when there is none.
Table* FindTable(std::string_view name);

// The value that "TABLE:column" has in this thread's buffers; blank for any other text.
std::string Evaluate(std::string_view reference);

}  // namespace pravu
