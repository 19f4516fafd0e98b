#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QThread>
#include <QUrl>
#include <array>
#include <atomic>
#include <cerrno>
#include <map>
#include <set>

#include "runtime/text.h"
#include "storage/engine.h"
#include "storage/tokens.h"

namespace pravu::storage {
namespace {

// Whether this process may write there; errno then tells why not.
bool MayWrite(const QString& path) { return euidaccess(QFile::encodeName(path), W_OK) == 0; }

std::string Shown(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// A refusal to write names what the user must be allowed to write: the file, the log and index that SQLite keeps
// beside it, or the folder in which it makes and removes them.
DatabaseError ReadOnly(const QFileInfo& file) {
  const QString path = file.absoluteFilePath();
  if (!MayWrite(path)) {
    if (errno == EROFS) {
      return {Failure::Unavailable, "El disco de la base de datos es de solo lectura: no se guardó nada."};
    }
    return {
        Failure::Unavailable,
        "El archivo de la base de datos es de solo lectura: no se guardó nada. Pida a su administrador permiso para "
        "escribir en él."};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const QString beside = path + suffix;
    if (QFileInfo::exists(beside) && !MayWrite(beside)) {
      return {Failure::Unavailable, "No se guardó nada: el archivo " + Shown(beside) +
                                        ", que la base de datos escribe junto a ella, es de solo lectura. Pida a su "
                                        "administrador permiso para escribir en él, como en la base de datos."};
    }
  }
  if (!MayWrite(file.absolutePath())) {
    return {Failure::Unavailable,
            "No se guardó nada: la base de datos escribe sus archivos -wal y -shm en la carpeta " +
                Shown(file.absolutePath()) +
                ", y en ella no hay permiso para escribir. Pida a su administrador ese permiso."};
  }
  return {Failure::Unavailable, "La base de datos no admite cambios: no se guardó nada."};
}

// SQLite says only "input or output" when the disk fills as it sets up the index beside the file, which takes 32 KiB.
bool IsFull(const QFileInfo& file) {
  constexpr qint64 kLeastRoom = qint64{1024} * 1024;
  const QStorageInfo disk(file.absolutePath());
  return disk.isValid() && disk.bytesAvailable() < kLeastRoom;
}

DatabaseError Full() {
  return {Failure::Unavailable,
          "El disco de la base de datos está lleno: no se guardó nada. Libere espacio en él e intente de nuevo."};
}

DatabaseError CannotOpen(const QFileInfo& file) {
  if (!file.exists() && !file.dir().exists()) {
    return {Failure::Unavailable, "No existe la carpeta " + Shown(file.absolutePath()) + "."};
  }
  if (!file.exists() && !MayWrite(file.absolutePath())) {
    return {Failure::Unavailable, "No se puede crear la base de datos: en la carpeta " + Shown(file.absolutePath()) +
                                      " no hay permiso para escribir."};
  }
  return DatabaseError(Failure::Unavailable);
}

constexpr int kBusy = 5;

DatabaseError Explain(const std::string& code, const QFileInfo& file) {
  const int extended = ToLong(code);
  if (extended == 1555 || extended == 2067) return DatabaseError(Failure::DuplicateKey);  // primary key, unique index
  switch (extended & 0xFF) {
    case 5:   // busy
    case 6:   // locked
    case 15:  // lost the race for the log's lock
      return DatabaseError(Failure::Busy);
    case 8:  // read-only
      return ReadOnly(file);
    case 11:  // corrupt
    case 26:  // not a database
      return DatabaseError(Failure::Damaged);
    case 13:  // full
      return Full();
    case 10:  // input or output
      return IsFull(file) ? Full() : DatabaseError(Failure::Unavailable);
    case 14:  // can't open
      return CannotOpen(file);
    case 3:  // no permission
    case 7:  // no memory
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
  const bool may_write_file = !file.exists() || MayWrite(file.absoluteFilePath());
  return !(may_write_file && MayWrite(file.absolutePath())) && !HasLog(file);
}

std::string Uri(const QFileInfo& file, IfMissing if_missing, bool frozen) {
  const std::string path = QUrl::toPercentEncoding(file.absoluteFilePath(), "/").toStdString();
  if (frozen) return "file://" + path + "?mode=ro&immutable=1";
  return "file://" + path + (if_missing == IfMissing::Create ? "?mode=rwc" : "?mode=rw");
}

std::string NameOf(const QFileInfo& file) {
  return (file.suffix() == "db" ? file.completeBaseName() : file.fileName()).toStdString();
}

// Marks the columns of `found` whose definition in a CREATE TABLE text compares without regard to case, and takes the
// one that SQLite numbers and never numbers again: only an INTEGER PRIMARY KEY may be AUTOINCREMENT.
void TakeDefinitions(std::string_view sql, Engine::FoundTable& found) {
  std::map<std::string, bool>& columns = found.columns;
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
    } else if (depth == 1 && token.Is("AUTOINCREMENT") && columns.contains(column)) {
      found.identity = column;
    }
  }
}

class Sqlite : public Engine {
 public:
  Sqlite(const QFileInfo& file, IfMissing if_missing) : Sqlite(file, if_missing, IsFrozen(file)) {}

  Sqlite(const QFileInfo& file, IfMissing if_missing, bool frozen)
      : Engine(std::make_unique<QtDriver>(QtDriver::Settings{
            .plugin = "QSQLITE",
            .database = Uri(file, if_missing, frozen),
            .options = "QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=" + std::to_string(kLockSliceMilliseconds),
            .streams = true,
            .explain = [file](const std::string& code) { return Explain(code, file); }})),
        file_(file.absoluteFilePath()),
        frozen_(frozen) {
    driver.Run("PRAGMA synchronous = FULL");
    // Triggers make each statement keep a journal of its own, which is never needed after a crash.
    driver.Run("PRAGMA temp_store = MEMORY");
    // The first read sets up the log's index, so that a disk too full for it fails here, before anyone relies on it.
    driver.Run("SELECT 1 FROM sqlite_schema LIMIT 1");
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
  std::string LockStatement(std::string_view /*table*/) const override { return "SELECT 1"; }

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
  Aftermath Recover() override {
    try {
      driver.Run("BEGIN");
      return Aftermath::Lost;
    } catch (const DatabaseError& error) {
      return error.kind == Failure::Rejected ? Aftermath::Recovered : Aftermath::Lost;
    }
  }

  // Not the other failures of its kind, which don't wait: a snapshot that another writer outdated, say.
  bool WaitedInVain(const DatabaseError& error) const override { return ToLong(error.driver_code) == kBusy; }
  void SetLockWait(bool wait) override {
    driver.Run("PRAGMA busy_timeout = " + std::to_string(wait ? kLockSliceMilliseconds : 0));
  }

  // Only ten files can be attached at once, and each transaction would lock them all.
  void LeaveOtherDatabases() override {
    for (const auto& [name, alias] : aliases_) driver.Run("DETACH " + alias);
    aliases_.clear();
  }

  // An index's columns compare as the index was made, and a column as its definition in the table's CREATE TABLE says:
  // that text comes along, for Describe to read. The other tables' triggers are gathered in one pass.
  std::string TablesQuery(const std::string& /*version_table*/,
                          const std::vector<std::string>& described) const override {
    std::vector<std::string> names{"NULL"};
    for (const std::string& name : described) names.push_back(QuoteLiteral(name));
    return "SELECT s.name, NULL, CASE WHEN lower(s.name) IN (" + Join(names, ", ") +
           ") THEN (SELECT group_concat(item, char(30)) FROM (SELECT 's' || char(31) || s.sql AS item "
           "UNION ALL SELECT 'c' || char(31) || c.name || char(31) || '0' FROM pragma_table_info(s.name) c "
           "UNION ALL SELECT 'k' || char(31) || (SELECT group_concat(x.name || char(31) || (x.coll = 'NOCASE'), "
           "char(31)) FROM pragma_index_xinfo(l.name) x WHERE x.key) FROM pragma_index_list(s.name) l "
           "WHERE l.\"unique\" AND NOT l.partial "
           "UNION ALL SELECT 't' || char(31) || t.name FROM sqlite_schema t WHERE t.type = 'trigger' "
           "AND t.tbl_name = s.name)) ELSE coalesce(t.items, '') END FROM sqlite_schema s LEFT JOIN (SELECT tbl_name, "
           "group_concat('t' || char(31) || name, char(30)) AS items FROM sqlite_schema WHERE type = 'trigger' "
           "GROUP BY tbl_name) t ON t.tbl_name = s.name WHERE s.type = 'table'";
  }

  FoundTable Describe(const Value& description) const override {
    FoundTable found = Engine::Describe(description);
    for (const std::string& item : Split(TextOf(description), '\x1e')) {
      if (item.starts_with("s\x1f")) TakeDefinitions(item.substr(2), found);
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

// A new database appears under its name with its first page already written, so that an empty file is never one that
// someone is making at that moment. False where the file system can't do that, and SQLite is to make it in place.
bool MakeNew(const QFileInfo& file) {
  static std::atomic<int> drafts;
  const QString draft =
      file.absoluteFilePath() + ".nueva-" + QString::number(getpid()) + "-" + QString::number(++drafts);
  // With the permissions that SQLite gives the files that it makes.
  constexpr mode_t kMode = 0644;
  const int made = open(QFile::encodeName(draft), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kMode);
  if (made < 0) return false;
  close(made);
  const auto remove = qScopeGuard([&] {
    for (const char* suffix : {"", "-wal", "-shm"}) unlink(QFile::encodeName(draft + suffix));
  });
  // Closing it removes its log.
  QtDriver({.plugin = "QSQLITE",
            .database = Uri(QFileInfo(draft), IfMissing::Fail, false),
            .options = "QSQLITE_OPEN_URI",
            .explain = [file](const std::string& code) { return Explain(code, file); }})
      .Run("PRAGMA journal_mode = WAL");
  // Where someone else's came first, theirs is used.
  return link(QFile::encodeName(draft), QFile::encodeName(file.absoluteFilePath())) == 0 || errno == EEXIST;
}

// A failed copy leaves an empty file, which SQLite would take for a new database and the program would fill with a new
// company, hiding the loss.
void RefuseEmpty(const QFileInfo& file) {
  if (!file.isFile() || file.size() > 0) return;
  throw DatabaseError(
      Failure::Unavailable,
      "El archivo " + Shown(file.absoluteFilePath()) +
          " está vacío: no es una base de datos. Si tenía datos, restáurelo desde su copia de respaldo; "
          "para empezar una compañía nueva, bórrelo y abra de nuevo el programa.");
}

// A start that fails on a full disk leaves the index beside the file, three bytes long, and an empty log, which no one
// is using: everyone who reads the file has an index of 32 KiB at least, and a lock on it. They are removed as SQLite
// removes them when its last user leaves, under a lock that shows that no one else has them.
void LeaveNothingBehind(const QFileInfo& file) {
  constexpr off_t kSmallestIndex = 32768;
  const QByteArray index = QFile::encodeName(file.absoluteFilePath() + "-shm");
  const QByteArray log = QFile::encodeName(file.absoluteFilePath() + "-wal");
  struct stat status {};
  if (stat(index, &status) != 0 || status.st_size >= kSmallestIndex) return;
  const int opened = open(index, O_RDWR | O_CLOEXEC);
  if (opened < 0) return;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (fcntl(opened, F_SETLK, &whole) == 0) {
    if (stat(log, &status) == 0 && status.st_size == 0) unlink(log);
    unlink(index);
  }
  close(opened);
}

}  // namespace

std::unique_ptr<Engine> ConnectSqlite(const std::string& path, IfMissing if_missing) {
  const QFileInfo named(QString::fromStdString(path));
  if (if_missing == IfMissing::Create && !named.exists() && MakeNew(named)) if_missing = IfMissing::Fail;
  // As it is now.
  const QFileInfo file(named.absoluteFilePath());
  RefuseEmpty(file);
  try {
    return std::make_unique<Sqlite>(file, if_missing);
  } catch (const DatabaseError&) {
    LeaveNothingBehind(file);
    throw;
  }
}

}  // namespace pravu::storage
