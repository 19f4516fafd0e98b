#include "storage/installer.h"

#include <algorithm>
#include <optional>
#include <set>

#include "runtime/text.h"
#include "storage/tokens.h"

namespace pravu::storage {
namespace {

const std::string kVersionTable = "pravu_schema";

bool IsText(ColumnType type) { return type == ColumnType::Text || type == ColumnType::ExactText; }
bool IsNumber(ColumnType type) { return type == ColumnType::Integer || type == ColumnType::Real; }

std::string DefaultOf(const Engine& engine, const ColumnSchema& column) {
  if (IsText(column.type) || !column.default_value.empty()) return QuoteLiteral(column.default_value);
  if (IsNumber(column.type)) return "0";
  return column.type == ColumnType::Bytes ? engine.NoBytes() : "NULL";
}

bool IsIndexed(const TableSchema& table, const ColumnSchema& column) {
  return std::ranges::any_of(
      table.indexes, [&](const IndexSchema& index) { return std::ranges::count(index.columns, column.name) > 0; });
}

std::vector<Engine::Tidying> TidyingsOf(const TableSchema& table) {
  std::vector<Engine::Tidying> tidyings;
  for (const ColumnSchema& column : table.columns) {
    if (!IsIndexed(table, column)) continue;
    const std::string name = SchemaName(column.name);
    if (IsText(column.type)) tidyings.push_back({name, "coalesce(rtrim(NEW." + name + "), '')"});
    if (IsNumber(column.type)) tidyings.push_back({name, "coalesce(NEW." + name + ", 0)"});
  }
  return tidyings;
}

void CreateIndex(Engine& engine, const TableSchema& table, const IndexSchema& index) {
  std::vector<std::string> columns = index.columns;
  if (!index.unique && std::ranges::count(columns, table.identity) == 0) columns.push_back(table.identity);
  std::ranges::transform(columns, columns.begin(), SchemaName);
  engine.driver.Run((index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                    SchemaName(table.name + "_" + index.name) + " ON " + SchemaName(table.name) + " (" +
                    Join(columns, ", ") + ")");
}

void CreateTable(Engine& engine, const TableSchema& table) {
  std::vector<std::string> definitions;
  for (const ColumnSchema& column : table.columns) {
    definitions.push_back(SchemaName(column.name) + " " + engine.TypeName(column.type) + " DEFAULT " +
                          DefaultOf(engine, column));
  }
  // Last, so that "SELECT *" starts with the record's first field.
  definitions.push_back(SchemaName(table.identity) + " " + engine.IdentityType());
  engine.driver.Run("CREATE TABLE " + SchemaName(table.name) + " (" + Join(definitions, ", ") + ")");
  for (const IndexSchema& index : table.indexes) CreateIndex(engine, table, index);
  engine.CreateTriggers(table, TidyingsOf(table));
}

struct Survey {
  std::vector<const TableSchema*> missing;
  // Missing from a database that this version set up, and not to be created again.
  std::vector<std::string> lost;
  bool up_to_date = false;
};

Survey Inspect(Engine& engine, const Schema& schema) {
  std::set<std::string> present;
  std::optional<int> recorded;
  for (const Values& row : engine.driver.Run(engine.TablesQuery(kVersionTable)).rows) {
    const std::string& name = *present.insert(FoldName(TextOf(row.front()))).first;
    if (name == kVersionTable && row.size() > 1) recorded = ToLong(TextOf(row[1]));
  }
  int version = 0;
  if (present.contains(kVersionTable)) {
    version = recorded ? *recorded : ToLong(engine.driver.Ask("SELECT max(version) FROM " + kVersionTable));
  }
  if (version > schema.version) {
    throw DatabaseError(Failure::Unavailable, "La base de datos es de una versión más reciente que este programa.");
  }
  Survey survey;
  for (const TableSchema& table : schema.tables) {
    if (present.contains(FoldName(table.name))) continue;
    if (version == schema.version && table.if_lost == IfLost::Restore) {
      survey.lost.push_back(table.name);
    } else {
      survey.missing.push_back(&table);
    }
  }
  survey.up_to_date = version == schema.version && survey.missing.empty();
  return survey;
}

// Returns what it found, under the lock that keeps other processes from creating tables at the same time.
Survey CreateMissing(Engine& engine, const Schema& schema) {
  engine.StartCreation();
  // Another process may have done it all while this one waited.
  Survey survey = Inspect(engine, schema);
  if (survey.up_to_date) return survey;
  for (const TableSchema* table : survey.missing) CreateTable(engine, *table);
  engine.driver.Run("CREATE TABLE IF NOT EXISTS " + kVersionTable + " (version INTEGER NOT NULL)");
  engine.driver.Run("DELETE FROM " + kVersionTable);
  engine.driver.Run("INSERT INTO " + kVersionTable + " VALUES (" + std::to_string(schema.version) + ")");
  return survey;
}

}  // namespace

std::string SchemaName(std::string_view name) { return QuoteIdentifier(FoldName(name)); }

std::vector<std::string> Install(Connection& connection, const Schema& schema, const std::function<void()>& populate) {
  try {
    if (Survey survey = Inspect(connection.Connected(), schema); survey.up_to_date) return survey.lost;
    connection.RefuseDamaged();
    connection.Connected().BeforeCreation();
    connection.Begin();
    const int depth = connection.Depth();
    try {
      const Survey survey = CreateMissing(connection.Connected(), schema);
      const bool held_none = !survey.up_to_date && survey.missing.size() == schema.tables.size();
      if (held_none && populate) populate();
      connection.Commit(depth);
      return survey.lost;
    } catch (...) {
      connection.RollBack(depth);
      throw;
    }
  } catch (const DatabaseError& error) {
    connection.Examine(error);
    throw;
  }
}

}  // namespace pravu::storage
