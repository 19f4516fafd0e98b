/*
 * Gives a test an empty database of its own, on SQLite or PostgreSQL, with means to damage it,
 * inspect it and fork with it. ModelOf keeps one Model per distinct schema, whose own Site is the
 * master for copies. A ScratchDatabase borrows a copy, opens it as the process's storage, and on
 * destruction closes that and hands the copy back. On PostgreSQL the copy lent last is emptied and
 * lent again if its tables are unchanged; other copies are removed when their Site goes.
 */
#include "support/scratch_database.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThreadPool>
#include <QUuid>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <list>
#include <stdexcept>

#include "runtime/text.h"
#include "storage/connection.h"
#include "storage/installer.h"
#include "storage/tokens.h"

namespace pravu {
namespace {

namespace fs = std::filesystem;
using storage::Connection;
using storage::Schema;

std::string ServerUrl() {
  const std::string url = qgetenv("PRAVU_TEST_POSTGRES").toStdString();
  if (url.empty()) throw std::runtime_error("PRAVU_TEST_POSTGRES names no server");
  return url;
}

// A database under a name that no other process uses, removed with the object: an SQLite file in a folder of its own,
// or a whole PostgreSQL database.
class Site {
 public:
  // Empty, or a copy of `model`.
  explicit Site(const Site* model = nullptr) {
    if (ScratchDatabase::IsPostgres()) {
      const std::string server = ServerUrl();
      // A server URL that already has parameters gets "&dbname=", any other "?dbname=".
      location_ = server + (server.find('?') == std::string::npos ? "?" : "&") + "dbname=" + name_;
      Connection(server).Execute("CREATE DATABASE " + name_ + " TEMPLATE " + (model ? model->name_ : "template0"));
    } else {
      fs::create_directory(Folder());
      location_ = Folder() / "pravu.db";
      if (model) fs::copy_file(model->location_, location_);
    }
  }
  Site(const Site&) = delete;
  Site& operator=(const Site&) = delete;

  ~Site() {
    if (ScratchDatabase::IsPostgres()) {
      // PostgreSQL doesn't drop a database that is in use; FORCE ends the sessions still connected
      // to it.
      Connection(ServerUrl()).Execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } else {
      fs::remove_all(Folder());
    }
  }

  const std::string& Location() const { return location_; }
  fs::path Folder() const { return fs::temp_directory_path() / name_; }

 private:
  // The prefix and 32 hexadecimal digits make 43 characters, within PostgreSQL's limit of 63, and
  // in SQL the name needs no quotes.
  std::string name_ = "pravu_test_" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
  std::string location_;
};

// Changes with any change to the tables themselves, as opposed to their rows.
constexpr const char* kFingerprint = R"(
  SELECT count(*), sum(xmin::text::bigint) FROM (
    SELECT xmin FROM pg_class UNION ALL SELECT xmin FROM pg_attribute UNION ALL SELECT xmin FROM pg_trigger
    UNION ALL SELECT xmin FROM pg_namespace UNION ALL SELECT xmin FROM pravu_schema
    UNION ALL SELECT xmin FROM pg_database WHERE datname = current_database()
    UNION ALL SELECT s.xmin FROM pg_db_role_setting s JOIN pg_database d ON d.oid = setdatabase
      WHERE datname = current_database()) versions)";

// Empties a used copy. Other sessions are ended first, as TRUNCATE would wait for their locks.
// Tables without any storage have never held a row and are passed over, pravu_schema keeps its
// contents, and sequences begin at 1 again.
constexpr const char* kWipe = R"(DO $$ DECLARE used regclass; BEGIN
  PERFORM pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid();
  FOR used IN SELECT oid FROM pg_class WHERE relkind = 'r' AND relnamespace = 'public'::regnamespace
      AND relname <> 'pravu_schema' AND pg_relation_size(oid) > 0 LOOP
    EXECUTE 'TRUNCATE ' || used;
  END LOOP;
  PERFORM setval(oid, 1, false) FROM pg_class WHERE relkind = 'S';
END $$)";

// Hands out empty databases of one schema. Copying one is much faster than creating its tables, and on PostgreSQL
// emptying a used one is much faster still.
class Model {
 public:
  explicit Model(const Schema& schema) : schema(schema) {
    // Local, so it is closed when the constructor ends: PostgreSQL doesn't copy a template that
    // another session is connected to.
    Connection connection(site.Location());
    connection.ConnectOrCreate();
    storage::Install(connection, schema);
  }

  // Moving spare_ out leaves it null, so a second loan before the first is returned makes a new
  // copy. On SQLite nothing refills spare_, and each loan is a new file.
  std::unique_ptr<Site> Lend() {
    if (!spare_) {
      spare_ = std::make_unique<Site>(&site);
      janitor_.MoveTo(spare_->Location());
    }
    // Taken again for each loan, because the TRUNCATE of the last wipe itself changes rows of
    // pg_class.
    if (ScratchDatabase::IsPostgres()) fingerprint_ = janitor_.Execute(kFingerprint).rows;
    lent_ = spare_.get();
    return std::move(spare_);
  }

  void TakeBack(std::unique_ptr<Site> copy) {
    // If A is lent and then B, lent_ is B and the fingerprint is B's, so A can't be checked when
    // it returns. Leaving without moving `copy` destroys it, and its Site removes the database.
    if (!ScratchDatabase::IsPostgres() || copy.get() != lent_) return;
    try {
      // A table that was renamed and renamed back also counts as changed, since its catalog row
      // has a new xmin. So a copy that went through Break and Mend isn't lent again.
      if (janitor_.Execute(kFingerprint).rows != fingerprint_) return;
      janitor_.Execute(kWipe);
      spare_ = std::move(copy);
    } catch (const DatabaseError&) {
      // The test damaged it, so it is dropped.
    }
  }

  const Schema schema;
  const Site site;

 private:
  std::unique_ptr<Site> spare_;
  // These three are of the copy that was lent last.
  const Site* lent_ = nullptr;
  Connection janitor_;
  std::vector<storage::Values> fingerprint_;
};

Model& ModelOf(const Schema& schema) {
  // A list keeps its elements in place, so the Model& held by a living State stays valid when
  // another schema adds a model.
  static std::list<Model> models;
  // Dropping a database takes Qt, which is gone by the time that statics are destroyed.
  if (models.empty()) qAddPostRoutine([] { models.clear(); });
  const auto found = std::ranges::find(models, schema, &Model::schema);
  return found != models.end() ? *found : models.emplace_back(schema);
}

// A fork would lose them, along with any lock that they hold. Qt takes them for ended a little before they are.
void EndPaintingThreads() {
  QThreadPool::globalInstance()->waitForDone();
  const auto threads = [] { return std::distance(fs::directory_iterator("/proc/self/task"), {}); };
  // Waits until the calling thread is the last one, for at most 300 milliseconds, and then goes on
  // either way.
  for (const QDeadlineTimer deadline(300); threads() > 1 && !deadline.hasExpired();) QThread::msleep(1);
}

std::string Show(const storage::Value& value) {
  return std::holds_alternative<std::monostate>(value) ? "<null>" : storage::TextOf(value);
}

}  // namespace

// The members are set from top to bottom: the site is lent by the model, and other_user needs the
// site's location.
struct ScratchDatabase::State {
  Model& model;
  std::unique_ptr<Site> site = model.Lend();
  Connection other_user{site->Location()};
  // Statements that undo Refuse and Break, oldest first.
  std::vector<std::string> mendings;
};

ScratchDatabase::ScratchDatabase(const Schema& schema) : state_(new State{ModelOf(schema)}) {
  storage::Open(Location(), schema);
}

ScratchDatabase::~ScratchDatabase() {
  storage::Observe({});
  storage::Close();
  state_->other_user.MoveTo("");
  // Comes last, as TakeBack may empty or remove the database.
  state_->model.TakeBack(std::move(state_->site));
}

const std::string& ScratchDatabase::Location() const { return state_->site->Location(); }

std::filesystem::path ScratchDatabase::ServerSocket() const {
  // On port 5432 the file is .s.PGSQL.5432. The folder setting is used whole, so it has to name a
  // single folder.
  return std::filesystem::path(Rows("SHOW unix_socket_directories").at(0)) / (".s.PGSQL." + Rows("SHOW port").at(0));
}

std::string ScratchDatabase::LocationThrough(const std::filesystem::path& folder) const {
  // Site has already put a "?" into the location, so a further parameter follows with "&".
  return Location() + "&host=" + folder.string();
}

bool ScratchDatabase::IsPostgres() { return qgetenv("PRAVU_TEST_ENGINE") == "postgresql"; }

void ScratchDatabase::Run(std::string_view script) const {
  for (const std::string_view statement : storage::SplitScript(script)) state_->other_user.Execute(statement);
}

std::vector<std::string> ScratchDatabase::Rows(std::string_view query) const {
  std::vector<std::string> rows;
  for (const storage::Values& row : state_->other_user.Execute(query).rows) {
    std::vector<std::string> texts(row.size());
    std::ranges::transform(row, texts.begin(), Show);
    rows.push_back(Join(texts, "|"));
  }
  return rows;
}

void ScratchDatabase::Refuse(std::string_view operation, std::string_view table, std::string_view condition) const {
  // Numbered by the mendings still to do: the first is refusal0. After Mend the count starts over,
  // which is possible because the old triggers are gone.
  const std::string trigger = "TRIGGER refusal" + std::to_string(state_->mendings.size());
  const std::string on_table = " ON " + std::string(table);
  const std::string head = "CREATE " + trigger + " BEFORE " + std::string(operation) + on_table +
                           " FOR EACH ROW WHEN (" + std::string(condition) + ") ";
  if (IsPostgres()) {
    // PostgreSQL triggers call a function instead of holding statements. All refusals share this
    // one, and it stays after Mend.
    Run("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE 'rechazado'; END$$");
    Run(head + "EXECUTE FUNCTION refuse()");
  } else {
    Run(head + "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
  }
  // PostgreSQL needs the table to find a trigger; SQLite takes the name alone. Noted after the
  // trigger exists, so Mend doesn't try to drop one that failed to be made.
  state_->mendings.push_back("DROP " + trigger + (IsPostgres() ? on_table : ""));
}

void ScratchDatabase::Break(std::string_view table, std::string_view column) const {
  const std::string name(table);
  if (column.empty()) {
    // Renaming keeps the rows, so Mend can bring them back: CVR becomes broken_CVR and statements
    // on CVR fail.
    Run("ALTER TABLE " + name + " RENAME TO broken_" + name);
    state_->mendings.push_back("ALTER TABLE broken_" + name + " RENAME TO " + name);
    return;
  }
  const std::string renaming = "ALTER TABLE " + name + " RENAME COLUMN ";
  const std::string field(column);
  Run(renaming + field + " TO broken_" + field);
  state_->mendings.push_back(renaming + "broken_" + field + " TO " + field);
}

void ScratchDatabase::Mend() const {
  // Goes from the newest to the oldest. After breaking the column DATO of CVR and then CVR itself,
  // the table needs its name back before ALTER TABLE CVR can restore the column.
  for (auto& mendings = state_->mendings; !mendings.empty(); mendings.pop_back()) Run(mendings.back());
}

void ScratchDatabase::Rebuild(std::string_view table) const {
  const auto& tables = state_->model.schema.tables;
  // The comparison is exact, so the name has to be written as the schema writes it.
  const auto schema = std::ranges::find(tables, table, &storage::TableSchema::name);
  if (schema == tables.end()) throw std::invalid_argument("no such table");
  std::vector<std::string> columns;
  for (const storage::ColumnSchema& column : schema->columns) {
    const bool text = column.type == storage::ColumnType::Text || column.type == storage::ColumnType::ExactText;
    columns.push_back(text ? "CAST(" + column.name + " AS TEXT) AS " + column.name : column.name);
  }
  // The schema holds the row's number apart from its columns, so it is added here to be copied
  // too.
  columns.push_back(schema->identity);
  const std::string name(table);
  Run("CREATE TABLE rebuilt AS SELECT " + Join(columns, ", ") + " FROM " + name + "; DROP TABLE " + name +
      "; ALTER TABLE rebuilt RENAME TO " + name);
}

void ScratchDatabase::Unnumber(std::string_view table) const {
  const auto& tables = state_->model.schema.tables;
  const auto schema = std::ranges::find(tables, table, &storage::TableSchema::name);
  if (schema == tables.end()) throw std::invalid_argument("no such table");
  const std::string name = storage::FoldName(table);
  const std::string identity = storage::FoldName(schema->identity);
  if (IsPostgres()) {
    // The order matters: PostgreSQL doesn't lift NOT NULL from a column that is still an identity
    // or part of a primary key.
    Run("ALTER TABLE " + name + " DROP CONSTRAINT " + name + "_pkey; ALTER TABLE " + name + " ALTER COLUMN " +
        identity + " DROP IDENTITY; ALTER TABLE " + name + " ALTER COLUMN " + identity + " DROP NOT NULL");
    return;
  }
  const std::string named = " FROM sqlite_schema WHERE tbl_name = " + storage::QuoteLiteral(name);
  // The definitions are read before the renaming below, which would change the table name in them.
  const std::string created = Rows("SELECT sql" + named + " AND type = 'table'").at(0);
  // Indexes that SQLite makes by itself for a constraint have no sql; they come back with the
  // table.
  const std::vector<std::string> others = Rows("SELECT sql" + named + " AND type <> 'table' AND sql IS NOT NULL");
  // As a plain INTEGER the column no longer stands for SQLite's rowid, so a new row that doesn't
  // give it a value gets NULL.
  Run("ALTER TABLE " + name + " RENAME TO unnumbered; " +
      Replace(created, "INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER") + "; INSERT INTO " + name +
      " SELECT * FROM unnumbered; DROP TABLE unnumbered");
  // Indexes and triggers went with the dropped table. Until then their names were taken, so they
  // are made again last.
  for (const std::string& other : others) Run(other);
}

void ScratchDatabase::DropTidying(std::string_view table) const {
  const std::string name = storage::FoldName(table);
  // A trigger's name belongs to its table in PostgreSQL but to the whole database in SQLite, so
  // there it carries the table's name.
  Run(IsPostgres() ? "DROP TRIGGER tidy ON " + name
                   : "DROP TRIGGER " + name + "_tidy_insert; DROP TRIGGER " + name + "_tidy_update");
}

std::vector<std::string> ScratchDatabase::Definition(std::string_view table) const {
  const std::string name = storage::QuoteLiteral(storage::FoldName(table));
  if (!IsPostgres()) return Rows("SELECT sql FROM sqlite_schema WHERE tbl_name = " + name + " ORDER BY 1");
  const std::string oid = name + "::regclass";
  // The final ORDER BY sorts columns, indexes and triggers together, so two tables compare equal
  // whatever order their parts were made in.
  return Rows(
      "SELECT attname || ' ' || format_type(atttypid, atttypmod) || ' ' || attcollation::regcollation "
      "FROM pg_attribute WHERE attrelid = " +
      oid +
      " AND attnum > 0 AND NOT attisdropped "
      "UNION ALL SELECT pg_get_indexdef(indexrelid) FROM pg_index WHERE indrelid = " +
      oid + " UNION ALL SELECT pg_get_triggerdef(oid) FROM pg_trigger WHERE tgrelid = " + oid +
      " AND NOT tgisinternal ORDER BY 1");
}

void ScratchDatabase::AddSibling(std::string_view name) const {
  if (IsPostgres()) {
    const std::string schema = storage::QuoteIdentifier(name);
    Connection connection(Location());
    // The search path makes Install put its tables into the new schema, and it ends with this
    // local connection. The added schema also changes the fingerprint, so this copy isn't lent
    // again.
    connection.Connected().driver.Run("CREATE SCHEMA " + schema + "; SET search_path = " + schema);
    storage::Install(connection, state_->model.schema);
  } else {
    // Copies the model's file and not the one in use, so the sibling starts without the test's
    // rows.
    fs::copy_file(state_->model.site.Location(), state_->site->Folder() / (std::string(name) + ".db"));
  }
}

pid_t ScratchDatabase::Fork(const std::function<void()>& work) const {
  EndPaintingThreads();
  // Neither engine's connections may cross a fork.
  storage::Close();
  state_->other_user.MoveTo(Location());
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("could not fork");
  if (child > 0) {
    storage::Open(Location(), state_->model.schema);
    return child;
  }
  try {
    storage::Open(Location(), state_->model.schema);
    work();
    // _exit skips exit handlers and static destructors. A normal exit would have the child clean
    // up what belongs to the parent, such as the databases of the models.
    _exit(0);
  } catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    _exit(1);
  }
}

}  // namespace pravu
