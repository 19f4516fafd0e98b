#include "storage/installer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "runtime/guide.h"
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

// The value that the database writes for an indexed column's `value`, or nothing for a column that it leaves as it is.
std::optional<std::string> Tidied(const TableSchema& table, const ColumnSchema& column, const std::string& value) {
  if (!IsIndexed(table, column)) return std::nullopt;
  if (IsText(column.type)) return "coalesce(rtrim(" + value + "), '')";
  if (IsNumber(column.type)) return "coalesce(" + value + ", 0)";
  return std::nullopt;
}

std::vector<Engine::Tidying> TidyingsOf(const TableSchema& table) {
  std::vector<Engine::Tidying> tidyings;
  for (const ColumnSchema& column : table.columns) {
    const std::string name = SchemaName(column.name);
    if (const auto value = Tidied(table, column, "NEW." + name)) tidyings.push_back({name, *value});
  }
  return tidyings;
}

// Every statement waits for another user's lock as any other does, and the wait is told (Connection::Use): another
// start may be creating the tables, or mending one.
Result Run(Connection& connection, const std::string& sql) {
  return connection.Use([&](Engine& engine) { return engine.driver.Run(sql); });
}

void CreateIndex(Connection& connection, const TableSchema& table, const IndexSchema& index) {
  std::vector<std::string> columns = index.columns;
  if (!index.unique && std::ranges::count(columns, table.identity) == 0) columns.push_back(table.identity);
  std::ranges::transform(columns, columns.begin(), SchemaName);
  Run(connection, (index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                      SchemaName(table.name + "_" + index.name) + " ON " + SchemaName(table.name) + " (" +
                      Join(columns, ", ") + ")");
}

void CreateTriggers(Connection& connection, const TableSchema& table) {
  connection.Use([&](Engine& engine) { engine.CreateTriggers(table, TidyingsOf(table)); });
}

void StartCreation(Connection& connection) {
  connection.Use([](Engine& engine) { engine.StartCreation(); });
}

// Without its indexes, which CreateIndexes adds.
void CreateBareTable(Connection& connection, const TableSchema& table) {
  const Engine& dialect = connection.Connected();
  std::vector<std::string> definitions;
  for (const ColumnSchema& column : table.columns) {
    definitions.push_back(SchemaName(column.name) + " " + dialect.TypeName(column.type) + " DEFAULT " +
                          DefaultOf(dialect, column));
  }
  // Last, so that "SELECT *" starts with the record's first field.
  definitions.push_back(SchemaName(table.identity) + " " + dialect.IdentityType());
  Run(connection, "CREATE TABLE " + SchemaName(table.name) + " (" + Join(definitions, ", ") + ")");
  CreateTriggers(connection, table);
}

void CreateIndexes(Connection& connection, const TableSchema& table) {
  for (const IndexSchema& index : table.indexes) CreateIndex(connection, table, index);
}

void CreateTable(Connection& connection, const TableSchema& table) {
  CreateBareTable(connection, table);
  CreateIndexes(connection, table);
}

// What a table to be restored holds of what the program relies on.
struct Checkup {
  const TableSchema* table = nullptr;
  std::vector<std::string> missing_columns;
  bool has_identity = true;
  // The database numbers that column, as it numbers an identity.
  bool numbered = true;
  // Its indexed text columns, and its unique keys, ignore case.
  bool ignores_case = true;
  bool unique = true;
  bool tidied = true;
  // It holds no column that the schema does not name, so that it can be made again from the schema.
  bool plain = true;

  bool IsSound() const {
    return missing_columns.empty() && has_identity && numbered && ignores_case && unique && tidied;
  }
};

const ColumnSchema* ColumnNamed(const TableSchema& table, const std::string& folded) {
  const auto found =
      std::ranges::find(table.columns, folded, [](const ColumnSchema& column) { return FoldName(column.name); });
  return found == table.columns.end() ? nullptr : &*found;
}

// Whether `key` holds the index's columns and no other, and ignores case in its text columns.
bool Holds(const TableSchema& table, const std::map<std::string, bool>& key, const IndexSchema& index) {
  return key.size() == index.columns.size() && std::ranges::all_of(index.columns, [&](const std::string& column) {
           const auto found = key.find(FoldName(column));
           const ColumnSchema* schema = ColumnNamed(table, FoldName(column));
           return found != key.end() && (found->second || !schema || schema->type != ColumnType::Text);
         });
}

bool HasTriggers(const Engine& engine, const TableSchema& table, const Engine::FoundTable& found) {
  return std::ranges::all_of(engine.TriggerNames(table, TidyingsOf(table)),
                             [&](const std::string& name) { return found.triggers.contains(name); });
}

// Of any other table, the program relies only on its triggers.
Checkup CheckTriggers(const Engine& engine, const TableSchema& table, const Engine::FoundTable& found) {
  Checkup checkup{&table};
  checkup.tidied = HasTriggers(engine, table, found);
  return checkup;
}

Checkup Check(const Engine& engine, const TableSchema& table, const Engine::FoundTable& found) {
  Checkup checkup{&table};
  for (const ColumnSchema& column : table.columns) {
    const auto present = found.columns.find(FoldName(column.name));
    if (present == found.columns.end()) {
      checkup.missing_columns.push_back(column.name);
    } else if (column.type == ColumnType::Text && IsIndexed(table, column) && !present->second) {
      checkup.ignores_case = false;
    }
  }
  checkup.has_identity = found.columns.contains(FoldName(table.identity));
  checkup.numbered = found.identity == FoldName(table.identity);
  checkup.plain = std::ranges::all_of(found.columns, [&](const auto& column) {
    return column.first == FoldName(table.identity) || ColumnNamed(table, column.first);
  });
  for (const IndexSchema& index : table.indexes) {
    checkup.unique = checkup.unique && (!index.unique || std::ranges::any_of(found.unique_keys, [&](const auto& key) {
                       return Holds(table, key, index);
                     }));
  }
  checkup.tidied = HasTriggers(engine, table, found);
  return checkup;
}

struct Survey {
  std::vector<const TableSchema*> missing;
  // Missing from a database that this version set up, and not to be created again.
  std::vector<std::string> lost;
  // Tables to be restored that another tool made again without what the program relies on.
  std::vector<Checkup> unsound;
  bool up_to_date = false;
};

Survey Inspect(Connection& connection, const Schema& schema) {
  std::vector<std::string> described;
  for (const TableSchema& table : schema.tables) {
    if (table.if_lost == IfLost::Restore) described.push_back(FoldName(table.name));
  }
  std::set<std::string> present;
  std::map<std::string, Value> descriptions;
  std::optional<int> recorded;
  const std::string tables = connection.Connected().TablesQuery(kVersionTable, described);
  for (const Values& row : Run(connection, tables).rows) {
    const std::string& name = *present.insert(FoldName(TextOf(row.front()))).first;
    if (name == kVersionTable && row.size() > 1 && !std::holds_alternative<std::monostate>(row[1])) {
      recorded = ToLong(TextOf(row[1]));
    }
    if (row.size() > 2 && !std::holds_alternative<std::monostate>(row[2])) descriptions[name] = row[2];
  }
  int version = 0;
  if (present.contains(kVersionTable)) {
    const std::string highest = "SELECT max(version) FROM " + kVersionTable;
    version = recorded ? *recorded : static_cast<int>(NumberOf(Run(connection, highest).rows.at(0).at(0)));
  }
  if (version > schema.version) {
    throw DatabaseError(Failure::Unavailable, "La base de datos es de una versión más reciente que este programa.");
  }
  // Sends nothing more.
  const Engine& engine = connection.Connected();
  Survey survey;
  for (const TableSchema& table : schema.tables) {
    if (const auto description = descriptions.find(FoldName(table.name)); description != descriptions.end()) {
      const Engine::FoundTable found = engine.Describe(description->second);
      if (Checkup checkup =
              table.if_lost == IfLost::Restore ? Check(engine, table, found) : CheckTriggers(engine, table, found);
          !checkup.IsSound()) {
        survey.unsound.push_back(std::move(checkup));
      }
    }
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
Survey CreateMissing(Connection& connection, const Schema& schema) {
  StartCreation(connection);
  // Another process may have done it all while this one waited.
  Survey survey = Inspect(connection, schema);
  if (survey.up_to_date) return survey;
  for (const TableSchema* table : survey.missing) CreateTable(connection, *table);
  Run(connection, "CREATE TABLE IF NOT EXISTS " + kVersionTable + " (version INTEGER NOT NULL)");
  Run(connection, "DELETE FROM " + kVersionTable);
  Run(connection, "INSERT INTO " + kVersionTable + " VALUES (" + std::to_string(schema.version) + ")");
  return survey;
}

// Makes the table again from the schema, with the same rows, tidied, and the same grants. Rows that have no number, or
// one that another row has too, get new ones.
void Rebuild(Connection& connection, const TableSchema& table, bool has_identity) {
  std::vector<std::string> columns;
  for (const ColumnSchema& column : table.columns) columns.push_back(SchemaName(column.name));
  const std::string identity = SchemaName(table.identity);
  const std::string name = SchemaName(table.name);
  const std::string kept = "pravu_rebuilt_rows";
  const auto copy = [&](const std::vector<std::string>& copied, const std::string& condition) {
    Run(connection, "INSERT INTO " + name + " (" + Join(copied, ", ") + ") SELECT " + Join(copied, ", ") + " FROM " +
                        kept + condition);
  };
  const std::string numbered = has_identity ? ", " + identity : ", CAST(NULL AS INTEGER) AS " + identity;
  const std::vector<std::string> grants = connection.Use([&](Engine& engine) { return engine.Grants(table.name); });
  Run(connection, "CREATE TEMP TABLE " + kept + " AS SELECT " + Join(columns, ", ") + numbered + " FROM " + name);
  Run(connection, "DROP TABLE " + name);
  CreateBareTable(connection, table);
  std::vector<std::string> with_identity = columns;
  with_identity.push_back(identity);
  const std::string alone =
      identity + " IN (SELECT " + identity + " FROM " + kept + " GROUP BY " + identity + " HAVING count(*) = 1)";
  copy(with_identity, " WHERE " + alone);
  copy(columns, " WHERE " + identity + " IS NULL OR NOT " + alone);
  Run(connection, "DROP TABLE " + kept);
  CreateIndexes(connection, table);
  for (const std::string& grant : grants) Run(connection, grant);
}

// Gives the table its triggers again, and tidies the rows written while it had none.
void Retidy(Connection& connection, const TableSchema& table) {
  CreateTriggers(connection, table);
  std::vector<std::string> assignments;
  std::vector<std::string> untidy;
  for (const ColumnSchema& column : table.columns) {
    const std::string name = SchemaName(column.name);
    if (const auto value = Tidied(table, column, name)) {
      assignments.push_back(name + " = " + *value);
      untidy.push_back(name + " IS NULL" + (IsText(column.type) ? " OR " + name + " <> rtrim(" + name + ")" : ""));
    }
  }
  if (assignments.empty()) return;
  Run(connection,
      "UPDATE " + SchemaName(table.name) + " SET " + Join(assignments, ", ") + " WHERE " + Join(untidy, " OR "));
}

// Rows that one of the table's unique keys can't tell apart: its columns, and each row's values of them as stored.
struct Twins {
  std::vector<std::string> key;
  std::vector<std::vector<std::string>> rows;
};

// The first rows that one of the table's unique keys can't tell apart once their trailing blanks are gone, and their
// case where it ignores case, in the order in which they were written.
Twins FindTwins(Connection& connection, const TableSchema& table) {
  for (const IndexSchema& index : table.indexes) {
    if (!index.unique) continue;
    std::vector<std::string> columns = index.columns;
    std::ranges::transform(columns, columns.begin(), SchemaName);
    const Result rows = Run(connection, "SELECT " + Join(columns, ", ") + " FROM " + SchemaName(table.name) +
                                            " ORDER BY " + SchemaName(table.identity));
    std::map<std::string, std::vector<std::vector<std::string>>> alike;
    for (const Values& row : rows.rows) {
      std::vector<std::string> values;
      std::string folded;
      for (std::size_t at = 0; at < row.size(); ++at) {
        values.push_back(TextOf(row[at]));
        const ColumnSchema* column = ColumnNamed(table, FoldName(index.columns[at]));
        folded +=
            (column && column->type == ColumnType::Text ? Upper(Clip(values.back())) : Clip(values.back())) + '\x1f';
      }
      std::vector<std::vector<std::string>>& same = alike[folded];
      same.push_back(std::move(values));
      if (same.size() == 2) return {index.columns, same};
    }
  }
  return {};
}

// Does `work` with what the table holds now, in a transaction of its own under the creation lock, unless another
// process has mended the table meanwhile. Answers the failure, if any.
std::optional<std::string> UnderLock(Connection& connection, const Schema& schema, const TableSchema& table,
                                     const std::function<void(Connection&, const Checkup&)>& work) {
  connection.Begin();
  const int depth = connection.Depth();
  try {
    StartCreation(connection);
    const Survey survey = Inspect(connection, schema);
    const auto now = std::ranges::find(survey.unsound, &table, &Checkup::table);
    if (now != survey.unsound.end()) work(connection, *now);
    connection.Commit(depth);
    return std::nullopt;
  } catch (const DatabaseError& error) {
    connection.RollBack(depth);
    return LacksPrivilege(error) ? "solo el dueño de las tablas puede hacerlo." : error.what();
  }
}

// Puts back what another tool took from a table to be restored, where the table's columns and rows allow. A table that
// lacks a column, or that is left without the triggers that tidy its names, is damaged. One that is left only without
// its key or its case rule is not: the security framework's statements compare names as the columns were made to, and
// refuse a user or a procedure whose rows disagree.
std::vector<DamagedTable> Mend(Connection& connection, const Schema& schema, const std::vector<Checkup>& unsound) {
  std::vector<DamagedTable> damaged;
  for (const Checkup& checkup : unsound) {
    const TableSchema& table = *checkup.table;
    // Any other table lacks only its triggers. Where they can't be put back now, the administrator's start will; the
    // program reads its codes as they are meanwhile.
    if (table.if_lost == IfLost::Create) {
      std::ignore = UnderLock(connection, schema, table, [](Connection& locked, const Checkup& now) {
        if (!now.tidied) Retidy(locked, *now.table);
      });
      continue;
    }
    if (!checkup.missing_columns.empty()) {
      damaged.push_back({table.name, checkup.missing_columns});
      continue;
    }
    if (checkup.plain && !UnderLock(connection, schema, table, [](Connection& locked, const Checkup& now) {
          if (now.plain && now.missing_columns.empty()) Rebuild(locked, *now.table, now.has_identity);
        })) {
      continue;
    }
    if (checkup.tidied) continue;
    if (auto failure = UnderLock(connection, schema, table, [](Connection& locked, const Checkup& now) {
          if (!now.tidied) Retidy(locked, *now.table);
        })) {
      // Rows that only a blank tells apart are named where this user may read them; the owner's start names them
      // otherwise.
      Twins twins;
      try {
        twins = FindTwins(connection, table);
      } catch (const DatabaseError& error) {
        if (!LacksPrivilege(error)) throw;
      }
      damaged.push_back({table.name, {}, std::move(*failure), std::move(twins.key), std::move(twins.rows)});
    }
  }
  return damaged;
}

Survey CreateAll(Connection& connection, const Schema& schema, const std::function<void()>& populate) {
  connection.RefuseDamaged();
  connection.Connected().BeforeCreation();
  connection.Begin();
  const int depth = connection.Depth();
  try {
    Survey survey = CreateMissing(connection, schema);
    const bool held_none = !survey.up_to_date && survey.missing.size() == schema.tables.size();
    if (held_none && populate) populate();
    connection.Commit(depth);
    return survey;
  } catch (const DatabaseError& error) {
    connection.RollBack(depth);
    // The tables, and the type that ignores case in them, are the owner's to create, not a grant that a user lacks.
    if (LacksPrivilege(error)) {
      throw DatabaseError(error,
                          "A esta base de datos le faltan tablas, y solo su dueño puede crearlas. Pida a su "
                          "administrador que abra el programa primero, como indica el paso 5 de " +
                              AdministrationGuide() + "; después podrá abrirlo usted.");
    }
    throw;
  } catch (...) {
    connection.RollBack(depth);
    throw;
  }
}

}  // namespace

std::string SchemaName(std::string_view name) { return QuoteIdentifier(FoldName(name)); }

Installed Install(Connection& connection, const Schema& schema, const std::function<void()>& populate) {
  try {
    Survey survey = Inspect(connection, schema);
    if (!survey.up_to_date) survey = CreateAll(connection, schema, populate);
    return {survey.lost,
            survey.unsound.empty() ? std::vector<DamagedTable>{} : Mend(connection, schema, survey.unsound)};
  } catch (const DatabaseError& error) {
    connection.Examine(error);
    throw;
  }
}

}  // namespace pravu::storage
