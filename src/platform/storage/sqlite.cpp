#include <pwd.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <array>
#include <map>
#include <set>

#include "runtime/text.h"
#include "storage/engine.h"
#include "storage/tokens.h"

namespace pravu::storage {
namespace {

constexpr const char* kReadOnly =
    "El archivo de la base de datos es de solo lectura: no se guardó nada. Pida a su administrador permiso para "
    "escribir en él.";

DatabaseError Explain(const std::string& code) {
  const int extended = ToLong(code);
  if (extended == 1555 || extended == 2067) return DatabaseError(Failure::DuplicateKey);  // primary key, unique index
  switch (extended & 0xFF) {
    case 5:   // busy
    case 6:   // locked
    case 15:  // lost the race for the log's lock
      return DatabaseError(Failure::Busy);
    case 8:  // read-only
      return {Failure::Unavailable, kReadOnly};
    case 11:  // corrupt
    case 26:  // not a database
      return DatabaseError(Failure::Damaged);
    case 3:   // no permission
    case 7:   // no memory
    case 10:  // input or output
    case 13:  // full
    case 14:  // can't open
      return DatabaseError(Failure::Unavailable);
    default:
      return DatabaseError(Failure::Rejected);
  }
}

// Qt's driver names each "?" it binds, and SQLite then finds each name among all the others: preparing a statement
// takes time that grows with the square of its values, seconds for an insert of thousands of rows. Beyond these, the
// values go into the text, where SQLite reads them as it would have bound them.
constexpr std::size_t kMostBoundValues = 1000;

struct ToLiteral {
  std::string operator()(std::monostate) const { return "NULL"; }
  std::string operator()(std::int64_t number) const { return std::to_string(number); }
  // With a point, or SQLite would take a whole number for an integer.
  std::string operator()(double number) const {
    const std::string digits = NumberText(number);
    return digits.find('.') == std::string::npos ? digits + ".0" : digits;
  }
  std::string operator()(const std::string& text) const { return QuoteLiteral(text); }
  std::string operator()(const Blob& blob) const {
    return "X'" + QByteArray::fromStdString(blob.bytes).toHex().toStdString() + "'";
  }
};

std::string Literal(const Value& value) { return std::visit(ToLiteral{}, value); }

bool HasLog(const QFileInfo& file) { return QFileInfo::exists(file.absoluteFilePath() + "-wal"); }

// Reading in WAL mode takes a log and an index beside the file. Made by someone who may not write the file, they would
// be read-only too, and would refuse its owner's writes long after. So where there is no log, a reader who may not
// write is given the file as it is, untouched.
bool IsFrozen(const QFileInfo& file) {
  const auto may_write = [](const QString& path) { return euidaccess(QFile::encodeName(path), W_OK) == 0; };
  const bool may_write_file = !file.exists() || may_write(file.absoluteFilePath());
  return !(may_write_file && may_write(file.absolutePath())) && !HasLog(file);
}

std::string Uri(const QFileInfo& file, IfMissing if_missing, bool frozen) {
  const std::string path = QUrl::toPercentEncoding(file.absoluteFilePath(), "/").toStdString();
  if (frozen) return "file://" + path + "?mode=ro&immutable=1";
  return "file://" + path + (if_missing == IfMissing::Create ? "?mode=rwc" : "?mode=rw");
}

std::string NameOf(const QFileInfo& file) {
  return (file.suffix() == "db" ? file.completeBaseName() : file.fileName()).toStdString();
}

// Marks the columns of `columns` whose definition in a CREATE TABLE text compares without regard to case.
void TakeCollations(std::string_view sql, std::map<std::string, bool>& columns) {
  std::vector<Token> tokens;
  try {
    tokens = Tokenize(sql);
  } catch (const DatabaseError&) {
    return;  // then none counts as ignoring case, and the table is made again
  }
  int depth = 0;
  bool starts = false;
  std::string column;
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    const Token& token = tokens[at];
    depth += token.Is("(") - token.Is(")");
    if (depth == 1 && (token.Is("(") || token.Is(","))) {
      starts = true;
    } else if (depth >= 1 && starts) {
      column = token.IsName() ? FoldName(token.Name()) : "";
      starts = false;
    } else if (depth >= 1 && at > 0 && tokens[at - 1].Is("COLLATE") && token.IsName() &&
               FoldName(token.Name()) == "nocase" && columns.contains(column)) {
      columns[column] = true;
    }
  }
}

class Sqlite : public Engine {
 public:
  Sqlite(const QFileInfo& file, IfMissing if_missing) : Sqlite(file, if_missing, IsFrozen(file)) {}

  Sqlite(const QFileInfo& file, IfMissing if_missing, bool frozen)
      : Engine({.plugin = "QSQLITE",
                .database = Uri(file, if_missing, frozen),
                .options = "QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=" + std::to_string(kLockWaitMilliseconds),
                .streams = true,
                .explain = Explain}),
        file_(file.absoluteFilePath()),
        frozen_(frozen) {
    driver.Run("PRAGMA synchronous = FULL");
    // Triggers make each statement keep a journal of its own, which is never needed after a crash.
    driver.Run("PRAGMA temp_store = MEMORY");
  }

  std::string User() override {
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 16384> buffer{};
    getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
    return found != nullptr ? found->pw_name : std::to_string(geteuid());
  }

  std::string DatabaseName() override { return NameOf(file_); }

  // A frozen file that someone has begun to write no longer holds everything, and may change under the reader.
  bool IsOutdated() override { return frozen_ && HasLog(file_); }

  Syntax GetSyntax() override {
    return {.plain_like = true,
            .qualifier = [this](const std::string& name) { return Attach(name); },
            .catalogue = [this] { return Catalogue(); }};
  }

  Result Run(const Translation& statement, const Values& values) override {
    if (values.size() <= kMostBoundValues) return driver.Run(statement.sql, values);
    return driver.Run(WithValues(statement, values, Literal));
  }

  void Begin() override { driver.Run("BEGIN IMMEDIATE"); }

  // The transaction holds the whole file already.
  void Lock(std::string_view /*table*/) override {}

  // For the same reason, a number above those that the column holds, and above those that it held before their rows
  // were deleted, stays free until it ends.
  std::optional<std::int64_t> FreeIdentities(std::string_view table, std::string_view identity) override {
    std::string highest = "COALESCE((SELECT MAX(" + SchemaName(identity) + ") FROM " + SchemaName(table) + "), 0)";
    // The file keeps the numbers of deleted rows once any of its tables counts its rows.
    Values values;
    if (!driver.Run("SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_sequence'").rows.empty()) {
      highest = "MAX(" + highest + ", COALESCE((SELECT seq FROM sqlite_sequence WHERE name = ?), 0))";
      values.emplace_back(FoldName(table));
    }
    return static_cast<std::int64_t>(NumberOf(driver.Run("SELECT " + highest + " + 1", values).rows.at(0).at(0)));
  }

  // Some failures, a full disk among them, roll everything back. Only then can another transaction begin.
  bool Recover() override {
    try {
      driver.Run("BEGIN");
      return false;
    } catch (const DatabaseError& error) {
      return error.kind == Failure::Rejected;
    }
  }

  // Only ten files can be attached at once, and each transaction would lock them all.
  void LeaveOtherDatabases() override {
    for (const auto& [name, alias] : aliases_) driver.Run("DETACH " + alias);
    aliases_.clear();
  }

  // An index's columns compare as the index was made, and a column as its definition in the table's CREATE TABLE says:
  // that text comes along, for Describe to read.
  std::string TablesQuery(const std::string& /*version_table*/,
                          const std::vector<std::string>& described) const override {
    if (described.empty()) return "SELECT name FROM sqlite_schema WHERE type = 'table'";
    std::vector<std::string> names;
    for (const std::string& name : described) names.push_back(QuoteLiteral(name));
    return "SELECT s.name, NULL, CASE WHEN lower(s.name) IN (" + Join(names, ", ") +
           ") THEN (SELECT group_concat(item, char(30)) FROM (SELECT 's' || char(31) || s.sql AS item "
           "UNION ALL SELECT 'c' || char(31) || c.name || char(31) || '0' FROM pragma_table_info(s.name) c "
           "UNION ALL SELECT 'k' || char(31) || (SELECT group_concat(x.name || char(31) || (x.coll = 'NOCASE'), "
           "char(31)) FROM pragma_index_xinfo(l.name) x WHERE x.key) FROM pragma_index_list(s.name) l "
           "WHERE l.\"unique\" AND NOT l.partial "
           "UNION ALL SELECT 't' || char(31) || t.name FROM sqlite_schema t WHERE t.type = 'trigger' "
           "AND t.tbl_name = s.name)) END FROM sqlite_schema s WHERE s.type = 'table'";
  }

  FoundTable Describe(const Value& description) const override {
    FoundTable found = Engine::Describe(description);
    for (const std::string& item : Split(TextOf(description), '\x1e')) {
      if (item.starts_with("s\x1f")) TakeCollations(item.substr(2), found.columns);
    }
    return found;
  }

  // The change of mode does not wait for other connections by itself.
  void BeforeCreation() override {
    for (const QDeadlineTimer deadline(kLockWaitMilliseconds);; QThread::msleep(5)) {
      try {
        driver.Run("PRAGMA journal_mode = WAL");
        return;
      } catch (const DatabaseError& error) {
        if (error.kind != Failure::Busy || deadline.hasExpired()) throw;
      }
    }
  }

  std::string IdentityType() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }

  std::string TypeName(ColumnType type) const override {
    switch (type) {
      case ColumnType::Text:
        return "TEXT COLLATE NOCASE";
      case ColumnType::Integer:
        return "INTEGER";
      case ColumnType::Real:
        return "REAL";
      case ColumnType::Bytes:
        return "BLOB";
      default:
        return "TEXT";
    }
  }

  std::string NoBytes() const override { return "x''"; }

  void CreateTriggers(const TableSchema& table, const std::vector<Tidying>& tidyings) override {
    if (tidyings.empty()) return;
    std::vector<std::string> untidy;
    std::vector<std::string> assignments;
    for (const auto& [column, value] : tidyings) {
      untidy.push_back("NEW." + column + " IS NOT " + value);
      assignments.push_back(column + " = " + value);
    }
    const std::string name = SchemaName(table.name);
    for (const std::string event : {"INSERT", "UPDATE"}) {
      driver.Run("CREATE TRIGGER " + SchemaName(table.name + "_tidy_" + event) + " AFTER " + event + " ON " + name +
                 " WHEN " + Join(untidy, " OR ") + " BEGIN UPDATE " + name + " SET " + Join(assignments, ", ") +
                 " WHERE rowid = NEW.rowid; END");
    }
  }

  std::vector<std::string> TriggerNames(const TableSchema& table, const std::vector<Tidying>& tidyings) const override {
    if (tidyings.empty()) return {};
    return {FoldName(table.name + "_tidy_insert"), FoldName(table.name + "_tidy_update")};
  }

 private:
  std::string Attach(const std::string& name) {
    if (name == DatabaseName()) return "main";
    if (const auto known = aliases_.find(name); known != aliases_.end()) return known->second;
    const QFileInfo other(file_.dir(), QString::fromStdString(name + ".db"));
    if (name.find('/') != std::string::npos || !other.isFile()) {
      throw DatabaseError(Failure::Rejected, "No existe la base de datos " + name + ".");
    }
    if (other.canonicalFilePath() == file_.canonicalFilePath()) return "main";
    const std::string alias = "other" + std::to_string(aliases_.size());
    driver.Run("ATTACH " + QuoteLiteral(Uri(other, IfMissing::Fail, IsFrozen(other))) + " AS " + alias);
    return aliases_[name] = alias;
  }

  std::string Catalogue() {
    std::set<std::string> names{DatabaseName()};
    for (const QFileInfo& file : file_.dir().entryInfoList({"*.db"}, QDir::Files | QDir::CaseSensitive)) {
      names.insert(NameOf(file));
    }
    const std::string owner = QuoteLiteral(User());
    std::vector<std::string> rows;
    for (const std::string& name : names) {
      rows.push_back("(" + QuoteLiteral(name) + ", " + std::to_string(rows.size() + 1) + ", " + owner + ")");
    }
    return "VALUES " + Join(rows, ", ");
  }

  QFileInfo file_;
  bool frozen_;
  std::map<std::string, std::string> aliases_;
};

}  // namespace

std::unique_ptr<Engine> ConnectSqlite(const std::string& file, IfMissing if_missing) {
  return std::make_unique<Sqlite>(QFileInfo(QString::fromStdString(file)), if_missing);
}

}  // namespace pravu::storage
