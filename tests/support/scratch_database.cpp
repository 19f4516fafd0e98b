#include "support/scratch_database.h"

#include <QCoreApplication>
#include <QUuid>
#include <algorithm>
#include <filesystem>
#include <list>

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
      Connection(ServerUrl()).Execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } else {
      fs::remove_all(Folder());
    }
  }

  const std::string& Location() const { return location_; }
  fs::path Folder() const { return fs::temp_directory_path() / name_; }

 private:
  std::string name_ = "pravu_test_" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
  std::string location_;
};

// Copying a database is much faster than creating its tables.
struct Model {
  explicit Model(const Schema& schema) : schema(schema) {
    Connection connection(site.Location());
    connection.ConnectOrCreate();
    storage::Install(connection, schema);
  }

  Schema schema;
  Site site;
};

const Model& ModelOf(const Schema& schema) {
  static std::list<Model> models;
  // Dropping a database takes Qt, which is gone by the time that statics are destroyed.
  if (models.empty()) qAddPostRoutine([] { models.clear(); });
  const auto found = std::ranges::find(models, schema, &Model::schema);
  return found != models.end() ? *found : models.emplace_back(schema);
}

std::string Show(const storage::Value& value) {
  return std::holds_alternative<std::monostate>(value) ? "<null>" : storage::TextOf(value);
}

}  // namespace

struct ScratchDatabase::State {
  const Model& model;
  Site site{&model.site};
  Connection other_user{site.Location()};
  std::vector<std::string> mendings;
};

ScratchDatabase::ScratchDatabase(const Schema& schema) : state_(new State{ModelOf(schema)}) {
  storage::Open(Location(), schema);
}

ScratchDatabase::~ScratchDatabase() {
  storage::Observe({});
  storage::Close();
}

const std::string& ScratchDatabase::Location() const { return state_->site.Location(); }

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
  const std::string trigger = "TRIGGER refusal" + std::to_string(state_->mendings.size());
  const std::string on_table = " ON " + std::string(table);
  const std::string head = "CREATE " + trigger + " BEFORE " + std::string(operation) + on_table +
                           " FOR EACH ROW WHEN (" + std::string(condition) + ") ";
  if (IsPostgres()) {
    Run("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE 'rechazado'; END$$");
    Run(head + "EXECUTE FUNCTION refuse()");
  } else {
    Run(head + "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
  }
  state_->mendings.push_back("DROP " + trigger + (IsPostgres() ? on_table : ""));
}

void ScratchDatabase::Break(std::string_view table) const {
  const std::string name(table);
  Run("ALTER TABLE " + name + " RENAME TO broken_" + name);
  state_->mendings.push_back("ALTER TABLE broken_" + name + " RENAME TO " + name);
}

void ScratchDatabase::Mend() const {
  for (auto& mendings = state_->mendings; !mendings.empty(); mendings.pop_back()) Run(mendings.back());
}

void ScratchDatabase::AddSibling(std::string_view name) const {
  if (IsPostgres()) {
    const std::string schema = storage::QuoteIdentifier(name);
    Connection connection(Location());
    connection.Connected().driver.Run("CREATE SCHEMA " + schema + "; SET search_path = " + schema);
    storage::Install(connection, state_->model.schema);
  } else {
    fs::copy_file(state_->model.site.Location(), state_->site.Folder() / (std::string(name) + ".db"));
  }
}

}  // namespace pravu
