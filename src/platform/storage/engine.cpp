#include "storage/engine.h"

#include "runtime/text.h"

namespace pravu::storage {

std::string Engine::CopyStatement(const CopyWithinTable& copy) const {
  std::vector<std::string> names;
  std::vector<std::string> selected;
  for (const CopyWithinTable::Column& column : copy.columns) {
    names.push_back(column.name);
    selected.push_back(column.value ? QuoteLiteral(*column.value) : copy.table + "." + column.name);
  }
  std::vector<std::string> overwritten;
  for (const std::string& column : copy.overwritten) overwritten.push_back(column + " = excluded." + column);
  return "INSERT INTO " + copy.table + " (" + Join(names, ", ") + ") SELECT " + Join(selected, ", ") + " FROM " +
         copy.table + " WHERE " + copy.condition + " ON CONFLICT (" + Join(copy.keys, ", ") + ") DO " +
         (overwritten.empty() ? "NOTHING" : "UPDATE SET " + Join(overwritten, ", "));
}

}  // namespace pravu::storage
