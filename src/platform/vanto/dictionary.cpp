#include "vanto/dictionary.h"

#include <algorithm>
#include <vector>

#include "runtime/text.h"
#include "vanto/tables/all.h"

namespace pravu {
namespace {

// Goes up with every change of a declaration that an older program could not work with, and with every new table that
// is declared IfLost::Restore, which only a database of an older version gets.
constexpr int kSchemaVersion = 1;

storage::Schema DescribeTables() {
  storage::Schema schema{.version = kSchemaVersion};
  for (const Table* table : AllTables()) {
    if (table->IsStored()) schema.tables.push_back(table->Describe());
  }
  return schema;
}

}  // namespace

const storage::Schema& DictionarySchema() {
  static const storage::Schema schema = DescribeTables();
  return schema;
}

Table* FindTable(std::string_view name) {
  const auto table = std::ranges::find(AllTables(), Upper(Clip(name)), &Table::Name);
  return table == AllTables().end() ? nullptr : *table;
}

std::string Evaluate(std::string_view reference) {
  const std::vector<std::string> names = Split(Trim(reference), ':');
  const Table* table = names.size() == 2 ? FindTable(names[0]) : nullptr;
  const Field* field = table ? table->FindField(names[1]) : nullptr;
  return field ? field->AsText() : "";
}

}  // namespace pravu
