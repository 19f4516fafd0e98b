#pragma once

#include <string>
#include <vector>

// What the tables look like, in terms that both engines understand.
namespace pravu::storage {

enum class ColumnType {
  Text,       // compares without regard to case
  ExactText,  // tells case apart
  Integer,
  Real,
  Date,      // travels as "yyyy-mm-dd"; NULL is "no date"
  DateTime,  // travels as "yyyy-mm-dd hh:mm:ss.hh"; NULL is "no date"
  Bytes,
};

struct ColumnSchema {
  std::string name;
  ColumnType type = ColumnType::Text;
  // Empty for the type's own: blank, 0, no date, no bytes.
  std::string default_value;

  bool operator==(const ColumnSchema&) const = default;
};

struct IndexSchema {
  std::string name;
  std::vector<std::string> columns;
  // An index that admits duplicates ends in the table's identity, so that its order is total.
  bool unique = false;

  bool operator==(const IndexSchema&) const = default;
};

// What opening a database that has been set up does when the table is missing. A new database gets every table, and so
// does one that an older version set up: a table to be restored is therefore declared along with a higher version.
enum class IfLost {
  Create,   // again, empty
  Restore,  // nothing: it is left for the administrator to restore, since an empty one would pass for its lost rows
};

struct TableSchema {
  std::string name;
  // The integer that the database gives each row and never gives again. It is not among `columns`.
  std::string identity;
  std::vector<ColumnSchema> columns;
  // The database keeps indexed text and number columns free of NULLs and trailing blanks, whoever writes them.
  std::vector<IndexSchema> indexes;
  IfLost if_lost = IfLost::Create;

  bool operator==(const TableSchema&) const = default;
};

struct Schema {
  // A database that records its version has been set up.
  int version = 1;
  std::vector<TableSchema> tables;

  bool operator==(const Schema&) const = default;
};

}  // namespace pravu::storage
