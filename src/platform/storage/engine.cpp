/*
 * Gives the behaviour that an engine has unless it overrides it: runs a batch of statements as one
 * unit, words a copy within a table as an upsert, and parses the packed text that describes a
 * table. Only the batch touches the connection.
 */
#include "storage/engine.h"

#include <algorithm>

#include "runtime/text.h"
#include "storage/tokens.h"

namespace pravu::storage {

std::vector<Result> Engine::RunEach(const std::vector<Prepared>& statements) {
  // A single statement that fails changes nothing, and reads leave nothing to undo, so only a
  // batch of several with a write among them pays for a savepoint.
  const bool together = statements.size() > 1 &&
                        std::ranges::any_of(statements, [](const Prepared& each) { return each.statement.writes; });
  if (together) driver.Run("SAVEPOINT together");
  std::vector<Result> results;
  try {
    for (const Prepared& prepared : statements) results.push_back(Run(prepared.statement, prepared.values));
  } catch (const DatabaseError&) {
    if (together) {
      try {
        driver.Run("ROLLBACK TO together");
        // ROLLBACK TO undoes the writes but leaves the savepoint standing, so it is released as
        // well.
        driver.Run("RELEASE together");
      } catch (const DatabaseError&) {  // NOLINT(bugprone-empty-catch)
        // The connection is lost, and everything with it.
      }
    }
    throw;
  }
  if (together) driver.Run("RELEASE together");
  return results;
}

std::string Engine::CopyStatement(const CopyWithinTable& copy) const {
  std::vector<std::string> names;
  std::vector<std::string> selected;
  for (const CopyWithinTable::Column& column : copy.columns) {
    names.push_back(column.name);
    selected.push_back(column.value ? QuoteLiteral(*column.value) : copy.table + "." + column.name);
  }
  std::vector<std::string> overwritten;
  for (const std::string& column : copy.overwritten) overwritten.push_back(column + " = excluded." + column);
  // The WHERE also keeps SQLite from taking ON CONFLICT for the ON of a join.
  return "INSERT INTO " + copy.table + " (" + Join(names, ", ") + ") SELECT " + Join(selected, ", ") + " FROM " +
         copy.table + " WHERE " + copy.condition + " ON CONFLICT (" + Join(copy.keys, ", ") + ") DO " +
         (overwritten.empty() ? "NOTHING" : "UPDATE SET " + Join(overwritten, ", "));
}

Engine::FoundTable Engine::Describe(const Value& description) const {
  FoundTable found;
  for (const std::string& item : Split(TextOf(description), '\x1e')) {
    const std::vector<std::string> fields = Split(item, '\x1f');
    if (fields.front() == "c" && fields.size() == 3) found.columns[FoldName(fields[1])] = fields[2] == "1";
    if (fields.front() == "t" && fields.size() == 2) found.triggers.insert(FoldName(fields[1]));
    if (fields.front() == "i" && fields.size() == 2) found.identity = FoldName(fields[1]);
    if (fields.front() != "k") continue;
    std::map<std::string, bool>& key = found.unique_keys.emplace_back();
    // Names and flags come in pairs after the "k": with k, A, 1, B, 0 the loop reads at 1 and 3
    // and gives two columns. A last name without its flag is passed over.
    for (std::size_t at = 1; at + 1 < fields.size(); at += 2) key[FoldName(fields[at])] = fields[at + 1] == "1";
  }
  return found;
}

}  // namespace pravu::storage
