/*
 * Exercises opening a database: creating and populating it, mending tables that were lost or
 * changed, and explaining to the user why it can't be reached, read or written. A typical test
 * prepares a location, calls Open and looks at the error or at LostTables and DamagedTables, while
 * the fixture's db prepares and inspects the data apart from the program's connection. The same
 * expectations hold for SQLite and PostgreSQL where they can; elsewhere a test branches or skips.
 * Tests that change the password file setting or the effective user, which belong to the whole
 * process, put them back.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>

#include "fixture.h"
#include "runtime/text.h"
#include "storage/installer.h"
#include "support/small_disk.h"
#include "support/wire_relay.h"

namespace pravu::storage {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

class Opening : public StorageTest {
 protected:
  // Where there is no database yet.
  std::string NewLocation() const {
    // For SQLite this only names a file beside the first one, so it can be called repeatedly. On
    // PostgreSQL it creates the schema, and a second call in one test would fail because the
    // schema exists.
    if (!ScratchDatabase::IsPostgres()) return fs::path(db.Location()).replace_filename("nueva.db");
    db.Run("CREATE SCHEMA nueva");
    // %3D is an encoded "=", so the server receives -csearch_path=nueva. The leading "&" needs a
    // location that already has a query part.
    return db.Location() + "&options=-csearch_path%3Dnueva";
  }

  static std::optional<Failure> FailureOpening(const std::string& location) {
    return FailureOf([&] { Open(location, SmallSchema()); });
  }
};

TEST_F(Opening, CreatesAndPopulatesOnceAllOrNothing) {
  const std::string location = NewLocation();
  // CONCEPTO has a unique key, so the second Add fails and must take the first row and the new
  // tables with it.
  const auto add_twice = [] { Add("A"), Add("A"); };
  EXPECT_EQ(FailureOf([&] { Open(location, SmallSchema(), add_twice); }), Failure::DuplicateKey);
  // The failed opening leaves no connection to work with.
  EXPECT_EQ(FailureOf("SELECT 1"), Failure::Unavailable);
  // B gets in only because the failed attempt left nothing that would count as an existing
  // database.
  Open(location, SmallSchema(), [] { Add("B"); });
  // The next opening makes MIX again but doesn't populate, so C never appears beside B.
  Execute("DROP TABLE MIX");
  Open(location, SmallSchema(), [] { Add("C"); });
  EXPECT_THAT(Execute("SELECT CONCEPTO FROM CPT").rows, ElementsAre(Values{"B"}));
  EXPECT_THAT(Execute("SELECT * FROM MIX").rows, IsEmpty());
  if (!ScratchDatabase::IsPostgres()) {
    // 2 is SQLite's FULL setting for synchronous.
    EXPECT_THAT(Execute("SELECT * FROM pragma_journal_mode, pragma_synchronous").rows, ElementsAre(Values{"wal", 2}));
  }
}

TEST_F(Opening, APopulationThatGoesOnAfterAFailureKeepsTheTables) {
  Open(NewLocation(), SmallSchema(), [] {
    // FailureOf swallows the error and the population goes on. PostgreSQL aborts a whole
    // transaction after a failed statement unless a savepoint confines it, so the row added next
    // would otherwise be lost.
    EXPECT_EQ(FailureOf("SELECT * FROM NOHAY"), Failure::Rejected);
    Add("A");
  });
  EXPECT_THAT(Execute("SELECT CONCEPTO FROM CPT").rows, ElementsAre(Values{"A"}));
  // db still looks at the first location, so the row must not show up there.
  EXPECT_THAT(Codes(), IsEmpty());
}

TEST_F(Opening, OnceSetUpItCreatesAMissingTableAgainUnlessItIsToBeRestored) {
  // While the stored version is current, a missing PERMISO is reported as lost and not made, even
  // if all tables are gone. With version 1 or no version it is simply created. Populating takes
  // both: no version and none of the tables.
  const struct {
    std::vector<std::string> dropped;
    const char* version;  // what becomes of the one stored
    const char* lost;
    bool populated;
  } cases[] = {
      {{"CPT", "PERMISO"}, "", "PERMISO", false},
      {{"CPT", "CVR", "MIX", "PERMISO"}, "", "PERMISO", false},
      {{"PERMISO"}, "UPDATE pravu_schema SET version = 1", "", false},
      {{"PERMISO"}, "DELETE FROM pravu_schema", "", false},
      {{"CPT", "CVR", "MIX", "PERMISO"}, "DELETE FROM pravu_schema", "", true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(Join(each.dropped, " ") + " " + each.version);
    for (const std::string& table : each.dropped) db.Run("DROP TABLE " + table);
    if (*each.version) db.Run(each.version);
    bool populated = false;
    Open(db.Location(), SmallSchema(), [&] { populated = true; });
    EXPECT_EQ(Join(LostTables(), " "), each.lost);
    EXPECT_EQ(populated, each.populated);
    for (const std::string& table : each.dropped) {
      // Only the lost table may stay unreadable; the other dropped ones must exist again.
      EXPECT_EQ(FailureOf("SELECT count(*) FROM " + table).has_value(), table == each.lost) << table;
    }
    EXPECT_THAT(db.Rows("SELECT version FROM pravu_schema"), ElementsAre("2"));
    // Without a version PERMISO is created rather than reported, so the next case starts with all
    // its tables.
    db.Run("DELETE FROM pravu_schema");
    Open(db.Location(), SmallSchema());
  }
  EXPECT_THAT(LostTables(), IsEmpty());
}

// A table to be restored holds what its rows forbid, so the opening makes it whole again only with the rows it holds.
TEST_F(Opening, ATableToBeRestoredThatAnotherToolChangedIsMadeWholeAsFarAsItsRowsAllow) {
  const char* const groups = "SELECT GRUPO FROM PERMISO ORDER BY 1";
  // Each case spoils PERMISO in its own way. In the first, 'c  ' loses its blanks and the key can
  // be made again, so the table is whole. In the last, GRUPO has gone under another name: the rows
  // stay as they are and the missing column is reported.
  const struct {
    std::function<void()> change;
    const char* rows;  // what the query finds afterwards
    const char* query;
    bool whole;  // as it was created
    const char* damaged = "";
  } cases[] = {
      {[&] { db.Run("DROP INDEX permiso_llave; INSERT INTO PERMISO (GRUPO) VALUES ('c  ')"); }, "A B c", groups, true},
      // Two rows for one group: no key can be made over them, but the trailing blanks go.
      {[&] {
         db.Rebuild("PERMISO");
         db.Run("INSERT INTO PERMISO (GRUPO) VALUES ('a  ')");
       },
       "A B a", groups, false},
      // A column of its own, which making the table again would lose.
      {[&] {
         db.Rebuild("PERMISO");
         db.Run("ALTER TABLE PERMISO ADD COLUMN NOTA TEXT; UPDATE PERMISO SET NOTA = 'x', GRUPO = GRUPO || '  '");
       },
       "A|x B|x", "SELECT GRUPO, NOTA FROM PERMISO ORDER BY 1", false},
      {[&] { db.Run("ALTER TABLE PERMISO RENAME COLUMN GRUPO TO GRUPOS"); }, "A B",
       "SELECT GRUPOS FROM PERMISO ORDER BY 1", false, "PERMISO GRUPO"},
  };
  // Taken before any change, as the measure of what counts as whole.
  const std::vector<std::string> created = db.Definition("PERMISO");
  for (const auto& each : cases) {
    SCOPED_TRACE(each.rows);
    // These rows are what the changes run into: 'a  ' without its blanks differs from 'A' only in
    // case, so the key refuses the pair.
    db.Run("INSERT INTO PERMISO (GRUPO) VALUES ('A'), ('B')");
    each.change();
    Open(db.Location(), SmallSchema());
    EXPECT_EQ(Join(db.Rows(each.query), " "), each.rows);
    EXPECT_EQ(db.Definition("PERMISO") == created, each.whole);
    std::vector<std::string> damaged;
    for (const DamagedTable& table : DamagedTables()) {
      damaged.push_back(table.name + " " + Join(table.missing_columns, " "));
    }
    EXPECT_EQ(Join(damaged, ", "), each.damaged);
    // Removing the version along with the table makes the next opening create PERMISO afresh, so
    // nothing of this case reaches the next.
    db.Run("DROP TABLE PERMISO; DELETE FROM pravu_schema");
    Open(db.Location(), SmallSchema());
  }
}

// On a server only the tables' owner may make them again, as the administrator's first start after the other tool.
TEST_F(Opening, AClerkWhoMayNotChangeTheTablesFindsOneWithoutItsTriggersDamaged) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "whoever may write an embedded database may mend it";
  const std::string role = "pravu_oficinista";
  // Roles belong to the server and not to one database, so an earlier run may have left this one,
  // and CREATE ROLE has no IF NOT EXISTS.
  if (db.Rows("SELECT 1 FROM pg_roles WHERE rolname = '" + role + "'").empty()) {
    db.Run("CREATE ROLE " + role + " LOGIN");
  }
  const std::string clerk = Replace(db.Location(), "://pravu@", "://" + role + "@");
  const std::vector<std::string> created = db.Definition("PERMISO");
  db.Rebuild("PERMISO");
  // As the administrator does after the other tool, whose new table has no grants; making it again keeps them.
  db.Run("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + role);
  // The order matters: the clerk first finds the table damaged, then the administrator's opening
  // mends it, and then the clerk finds nothing wrong. The count must work all three times, which
  // also shows that the grant outlives the mending.
  for (const auto& [who, damaged] : {std::pair{clerk, "PERMISO"}, {db.Location(), ""}, {clerk, ""}}) {
    Open(who, SmallSchema());
    EXPECT_EQ(FailureOf("SELECT count(*) FROM PERMISO"), std::nullopt) << who;
    std::vector<std::string> names;
    for (const DamagedTable& table : DamagedTables()) {
      EXPECT_THAT(table.failure, testing::Not(IsEmpty()));
      names.push_back(table.name);
    }
    EXPECT_EQ(Join(names, ", "), damaged) << who;
  }
  EXPECT_EQ(db.Definition("PERMISO"), created);
}

TEST_F(Opening, SeveralUsersMayCreateItAtOnce) {
  const std::string location = NewLocation();
  std::atomic<int> populated = 0;
  std::vector<std::future<void>> users(6);
  for (auto& user : users) {
    // Each thread has a Connection of its own, so they compete in the database itself. The counter
    // is atomic because the callback may run on any of them.
    user = std::async(std::launch::async, [&] {
      Connection connection(location);
      connection.ConnectOrCreate();
      Install(connection, SmallSchema(), [&] { ++populated; });
    });
  }
  // get() waits for the thread and rethrows what it threw, so a failed installation fails the
  // test.
  for (auto& user : users) user.get();
  EXPECT_EQ(populated, 1);
}

TEST_F(Opening, ANewerVersionIsRefusedUntouched) {
  Schema older = SmallSchema();
  // The program now knows version 1 while the database holds 2. VIEJA would betray an opening that
  // changed tables before comparing versions.
  --older.version;
  older.tables.push_back({"VIEJA", "ID"});
  EXPECT_EQ(FailureOf([&] { Open(db.Location(), older); }), Failure::Unavailable);
  EXPECT_THAT(db.Rows("SELECT version FROM pravu_schema"), ElementsAre("2"));
  EXPECT_THROW(db.Rows("SELECT * FROM VIEJA"), DatabaseError);
}

TEST_F(Opening, ElsewhereTakesEveryThreadAlong) {
  Add("A");
  // The opening happens on another thread, yet this one must then read the new, empty CPT and not
  // the one where it added A.
  std::async(std::launch::async, [&] { Open(NewLocation(), SmallSchema()); }).get();
  EXPECT_THAT(Execute("SELECT * FROM CPT").rows, IsEmpty());
}

TEST_F(Opening, APasswordIsRefusedAndNeverShown) {
  // The password sits in a different place each time: after the user, with an "@" or a "/" inside
  // it, as a parameter, and as a parameter whose name is partly encoded, %77 being "w".
  for (const char* url :
       {"postgresql://ana:secreto@h/d", "postgres://ana:s@secreto@h", "postgresql://ana:1/secreto@h/d",
        "postgresql://h/d?password=secreto", "postgresql://h/d?pass%77ord=secreto"}) {
    const DatabaseError error = ErrorOf([&] { Open(url, SmallSchema()); }).value();
    EXPECT_THAT(error.what(), testing::StartsWith("La dirección")) << url;
    // Location() is searched too, so a refused address may not be kept with its password.
    EXPECT_THAT(error.what() + error.driver_message + Location(), testing::Not(testing::HasSubstr("secreto")));
  }
}

// The server's role pravu_clave must give a password over the socket; the others need none.
TEST_F(Opening, AMissingPasswordSaysWhatThePasswordFileLacks) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database asks for no password";
  if (db.Rows("SELECT 1 FROM pg_roles WHERE rolname = 'pravu_clave'").empty()) db.Run("CREATE ROLE pravu_clave LOGIN");
  db.Run("ALTER ROLE pravu_clave PASSWORD 'clave'; GRANT SELECT ON ALL TABLES IN SCHEMA public TO pravu_clave");
  const std::string url = Replace(db.Location(), "://pravu@", "://pravu_clave@");
  // The process number keeps test runs that share the temporary folder from using each other's
  // file.
  const fs::path file = fs::path(testing::TempDir()) / ("pgpass" + std::to_string(getpid()));
  setenv("PGPASSFILE", file.c_str(), 1);

  // A null line means no file at all, and a null told means the connection succeeds. PostgreSQL's
  // client library ignores a password file that the group or others may read, hence the second
  // case.
  const struct {
    const char* line;
    fs::perms mode;
    const char* told;
  } cases[] = {
      {nullptr, fs::perms::owner_read, "no existe el archivo"},
      {"*:*:*:pravu_clave:clave", fs::perms::owner_read | fs::perms::group_read, "otros usuarios pueden leerlo"},
      {"*:*:*:otro:clave", fs::perms::owner_read, "no tiene una para el usuario pravu_clave"},
      {"*:*:*:pravu_clave:clave", fs::perms::owner_read | fs::perms::owner_write, nullptr},
  };
  for (const auto& [line, mode, told] : cases) {
    // The file of the previous case may be read-only, and an ordinary user couldn't open it for
    // writing again.
    fs::remove(file);
    if (line) {
      // The temporary stream is closed at the end of this statement, so the line is written before
      // the permissions are set.
      std::ofstream(file) << line << '\n';
      fs::permissions(file, mode);
    }
    testing::internal::CaptureStderr();
    const std::optional<DatabaseError> error = ErrorOf([&] { Open(url, SmallSchema()); });
    // The client library's own warnings are in English.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (!told) {
      EXPECT_FALSE(error) << error->what();
      continue;
    }
    ASSERT_TRUE(error) << told;
    EXPECT_THAT(error->what(), testing::HasSubstr(told));
    EXPECT_THAT(error->what(), testing::HasSubstr(file.string()));
    EXPECT_THAT(error->driver_message, testing::HasSubstr("no password supplied"));
  }
  fs::remove(file);
  unsetenv("PGPASSFILE");
}

TEST_F(Opening, ARoleWithoutGrantsIsToldToAskForThem) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database has no grants";
  if (db.Rows("SELECT 1 FROM pg_roles WHERE rolname = 'pravu_sin'").empty()) db.Run("CREATE ROLE pravu_sin LOGIN");
  const DatabaseError error =
      ErrorOf([&] { Open(Replace(db.Location(), "://pravu@", "://pravu_sin@"), SmallSchema()); }).value();
  EXPECT_THAT(error.what(), testing::HasSubstr("no tiene permiso para leer"));
  EXPECT_THAT(error.what(), testing::HasSubstr("Pida a su administrador"));
  // SQLSTATE 42501 is insufficient privilege: the role may connect, but not read the tables.
  EXPECT_EQ(error.driver_code, "42501");
}

TEST_F(Opening, ASchemaThatIsMissingOrNotTheRolesToUseIsNamedAsSuch) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database has no schemas";
  // PostgreSQL accepts a search_path that names a missing schema, so the connection itself
  // succeeds and the trouble shows only afterwards, as SQLSTATE 3F000.
  const DatabaseError error =
      ErrorOf([&] { Open(db.Location() + "&options=-csearch_path%3Dnohay", SmallSchema()); }).value();
  EXPECT_THAT(error.what(), testing::HasSubstr("no puede usar el esquema"));
  EXPECT_EQ(error.driver_code, "3F000");
}

// A port where connections are made and nothing ever answers, as at a server that hangs.
class Silence {
 public:
  Silence() : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Port 0 lets the system pick a free one, which getsockname reads back below.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {.s_addr = htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size), 0);
    // Nobody calls accept. The system completes the connection from the queue, so a client gets
    // through and then waits for an answer.
    EXPECT_EQ(listen(socket_, 1), 0);
    port_ = ntohs(address.sin_port);
  }
  // A copy would close the same descriptor a second time.
  Silence(const Silence&) = delete;
  Silence& operator=(const Silence&) = delete;
  ~Silence() { close(socket_); }
  int Port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

// As the clerk reads it: the cause, and what to do. The server's own words stay in the details. The server's
// pg_hba.conf turns pravu_sin_acceso away.
TEST_F(Opening, AConnectionThatCannotBeMadeNamesItsCause) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database has no server";
  const std::string database = db.Rows("SELECT current_database()").at(0);
  for (const std::string role : {"pravu_clave", "pravu_sin_lugar", "pravu_sin_conexion"}) {
    if (db.Rows("SELECT 1 FROM pg_roles WHERE rolname = '" + role + "'").empty()) {
      db.Run("CREATE ROLE " + role + " LOGIN");
    }
  }
  // Each role fails for one reason. A limit of 0 leaves pravu_sin_lugar no connection. PUBLIC
  // loses the right to connect, and only pravu_clave gets it back, so pravu_sin_conexion lacks it
  // while pravu_clave fails on its password.
  db.Run(
      "ALTER ROLE pravu_clave PASSWORD 'clave'; ALTER ROLE pravu_sin_lugar CONNECTION LIMIT 0; "
      "REVOKE CONNECT ON DATABASE " +
      database + " FROM PUBLIC; GRANT CONNECT ON DATABASE " + database + " TO pravu_clave");
  const fs::path file = fs::path(testing::TempDir()) / ("pgpass" + std::to_string(getpid()));
  // The file gives antigua while the role's password is clave, so the password is present but
  // wrong.
  std::ofstream(file) << "*:*:*:pravu_clave:antigua\n";
  fs::permissions(file, fs::perms::owner_read);
  setenv("PGPASSFILE", file.c_str(), 1);
  const auto as = [&](const std::string& role) { return Replace(db.Location(), "://pravu@", "://" + role + "@"); };
  // The relay offers the server's socket on a TCP port of this computer. It and the silent port
  // must live until the loop ends.
  const WireRelay network(db.ServerSocket(), std::chrono::microseconds(0));
  const std::string through_network = "postgresql://pravu@127.0.0.1:" + std::to_string(network.Port()) + "/" + database;
  const Silence silence;

  // All the phrases in told must appear in the message. The plain address through the relay has
  // none and must connect, so the failure with sslmode=require is due to the encryption and not to
  // the relay. Names under .invalid are reserved and never resolve.
  const struct {
    std::string location;
    std::vector<std::string> told;  // nothing where it connects
  } cases[] = {
      {as("pravu_clave"),
       {"El servidor no aceptó la contraseña del usuario pravu_clave que está en el archivo " + file.string(),
        "Escriba allí la contraseña que tiene ahora pravu_clave"}},
      {as("pravu_sin_acceso"),
       {"no deja entrar al usuario pravu_sin_acceso en la base " + database + " desde este computador",
        "Pida a su administrador que añada en pg_hba.conf una línea para este usuario, esta base y este computador"}},
      {as("pravu_sin_lugar"), {"no admite más conexiones", "Intente de nuevo", "suba el límite"}},
      {as("pravu_sin_conexion"),
       {"El usuario pravu_sin_conexion no tiene permiso para conectarse a la base de datos " + database,
        "GRANT CONNECT ON DATABASE " + database + " TO pravu_sin_conexion"}},
      {"postgresql://pravu@127.0.0.1:1/pravu",
       {"El servidor de la base de datos en 127.0.0.1, puerto 1, no responde", "que PostgreSQL escuche"}},
      {"postgresql://pravu@nohost.invalid/pravu", {"No se encontró el servidor nohost.invalid"}},
      {through_network, {}},
      {through_network + "?sslmode=require",
       {"El servidor de la base de datos en 127.0.0.1, puerto " + std::to_string(network.Port()) +
            ", no admite conexiones cifradas, y la dirección las exige (sslmode=require)",
        "Pida a su administrador que active SSL en el servidor"}},
      {"postgresql://pravu@127.0.0.1:" + std::to_string(silence.Port()) + "/pravu?connect_timeout=2",
       {"no respondió en 2 segundos"}},
  };
  for (const auto& [location, told] : cases) {
    SCOPED_TRACE(location);
    const std::optional<DatabaseError> error = ErrorOf([&] { Open(location, SmallSchema()); });
    if (told.empty()) {
      EXPECT_FALSE(error) << error->what();
      continue;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, Failure::Unavailable);
    for (const std::string& words : told) EXPECT_THAT(error->what(), testing::HasSubstr(words));
    EXPECT_THAT(error->driver_message, testing::Not(IsEmpty()));
  }
  fs::remove(file);
  unsetenv("PGPASSFILE");
}

// On a new database of a server, the tables and the type that ignores case in them are the owner's to create.
TEST_F(Opening, AClerkWhoStartsFirstOnANewDatabaseIsToldThatTheAdministratorStartsFirst) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database is made by whoever opens it first";
  const std::string role = "pravu_oficinista";
  if (db.Rows("SELECT 1 FROM pg_roles WHERE rolname = '" + role + "'").empty()) {
    db.Run("CREATE ROLE " + role + " LOGIN");
  }
  const std::string database = "pravu_nueva_" + std::to_string(getpid());
  db.Run("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
  // template0 is the server's pristine template, so nothing added to the usual one, such as the
  // citext extension, is there beforehand.
  db.Run("CREATE DATABASE " + database + " TEMPLATE template0");
  const std::string administrator = Replace(db.Location(), db.Rows("SELECT current_database()").at(0), database);
  const std::string clerk = Replace(administrator, "://pravu@", "://" + role + "@");

  const std::optional<DatabaseError> refusal = ErrorOf([&] { Open(clerk, SmallSchema()); });
  ASSERT_TRUE(refusal);
  EXPECT_THAT(refusal->what(), testing::HasSubstr("solo su dueño puede crearlas"));
  EXPECT_THAT(refusal->what(),
              testing::HasSubstr("Pida a su administrador que abra el programa primero, como indica el paso 5"));
  // Granting rights wouldn't help, because there are no tables yet, so the message must not advise
  // it.
  EXPECT_THAT(refusal->what(), testing::Not(testing::HasSubstr("conceda")));
  EXPECT_THAT(refusal->driver_message, testing::HasSubstr("citext"));
  Open(administrator, SmallSchema());
  // Runs on the administrator's connection to the new database, after the opening that created the
  // tables; the clerk can read them only from here on.
  Execute("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + role);
  Open(clerk, SmallSchema());
  EXPECT_THAT(Execute("SELECT CONCEPTO FROM CPT").rows, IsEmpty());
  // The program must leave the database before it is dropped. db can drop it because it is
  // connected to another one.
  Close();
  db.Run("DROP DATABASE " + database + " WITH (FORCE)");
}

TEST_F(Opening, WhatCannotBeReachedOrReadIsAnError) {
  EXPECT_EQ(FailureOpening("postgresql://127.0.0.1:1/pravu"), Failure::Unavailable);
  EXPECT_EQ(FailureOpening("/no/such/folder/pravu.db"), Failure::Unavailable);
  if (ScratchDatabase::IsPostgres()) return;
  const std::string garbage(5000, 'x');
  std::ofstream(NewLocation()) << garbage;
  EXPECT_EQ(FailureOpening(NewLocation()), Failure::Damaged);
  // The size is unchanged, so the refused file wasn't turned into a database.
  EXPECT_EQ(fs::file_size(NewLocation()), garbage.size());
  fs::resize_file(db.Location(), 6000);
  EXPECT_EQ(FailureOpening(db.Location()), Failure::Damaged);
}

// A failed copy leaves such a file. Made into a new company, it would hide that the company was lost.
TEST_F(Opening, AnEmptyFileIsRefusedUntouched) {
  if (ScratchDatabase::IsPostgres()) GTEST_SKIP() << "Only SQLite keeps a database in a file.";
  const fs::path file = NewLocation();
  // Creates a file of no bytes, which SQLite by itself would take for a new database.
  std::ofstream(file).close();
  const std::optional<DatabaseError> refusal = ErrorOf([&] { Open(file, SmallSchema(), [] { Add("A"); }); });
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->kind, Failure::Unavailable);
  for (const std::string& told :
       {file.string() + " está vacío", std::string("restáurelo desde su copia de respaldo"), std::string("bórrelo")}) {
    EXPECT_THAT(refusal->what(), testing::HasSubstr(told));
  }
  EXPECT_EQ(fs::file_size(file), 0);
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  // With the file gone, the same call creates and populates the database, so it was the empty file
  // that stood in the way.
  fs::remove(file);
  Open(file, SmallSchema(), [] { Add("A"); });
  EXPECT_THAT(Execute("SELECT CONCEPTO FROM CPT").rows, ElementsAre(Values{"A"}));
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory is listed in no particular order, and ElementsAre compares in order.
  std::ranges::sort(names);
  return names;
}

// Until the disk holds no more.
void Fill(const fs::path& file) {
  std::ofstream filler(file, std::ios::binary);
  const std::string block(4096, 'x');
  // Without the flush a block could sit in the stream's buffer, and the full disk would be noticed
  // late.
  while (filler.write(block.data(), std::ssize(block)) && filler.flush()) {
  }
}

// On PostgreSQL the server's disk fills, under the concepts' table.
TEST_F(Opening, AFullDiskIsNamedAndLeavesNothingBehind) {
  const fs::path folder = fs::path(testing::TempDir()) / ("disco" + std::to_string(getpid()));
  const SmallDisk disk(folder, "256k");
  if (!disk.IsMade()) GTEST_SKIP() << "Only root can make a small disk.";
  const fs::path file = folder / "nomina.db";
  if (ScratchDatabase::IsPostgres()) {
    struct stat server {};
    // The server's process writes in the folder under its own account, so the folder goes to
    // whoever owns the data directory.
    ASSERT_EQ(stat(db.Rows("SHOW data_directory").at(0).c_str(), &server), 0);
    ASSERT_EQ(chown(folder.c_str(), server.st_uid, server.st_gid), 0);
    db.Run("CREATE TABLESPACE pequeno LOCATION '" + folder.string() + "'");
    db.Run("ALTER TABLE CPT SET TABLESPACE pequeno");
  } else {
    // Created while there is room, so that the filler then makes an opening fail and not a
    // creation.
    Open(file, SmallSchema(), [] { Add("A"); });
    Close();
    Fill(folder / "relleno");
    const std::optional<DatabaseError> opening = ErrorOf([&] { Open(file, SmallSchema()); });
    ASSERT_TRUE(opening);
    EXPECT_THAT(opening->what(), testing::HasSubstr("El disco de la base de datos está lleno"));
    // The failed opening may not leave a log or index beside the database.
    EXPECT_THAT(FilesIn(folder), ElementsAre("nomina.db", "relleno"));
    fs::remove(folder / "relleno");
    Open(file, SmallSchema());
  }

  const std::optional<DatabaseError> saving = ErrorOf([] {
    // 100,000 rows with some 39 characters of description come to nearly 4 MB, far beyond the 256k
    // of the disk, so the statement fails partway.
    Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO CPT (CONCEPTO, DESCRIPCION) SELECT 'C' || i, 'Descripción bastante larga del concepto' FROM n");
  });
  ASSERT_TRUE(saving);
  EXPECT_EQ(saving->kind, Failure::Unavailable);
  EXPECT_THAT(saving->what(), testing::ContainsRegex("El disco (del servidor )?de la base de datos está lleno"));
  EXPECT_THAT(saving->what(), testing::HasSubstr("no se guardó nada"));
  // One small row must still go in, so the failed statement hasn't used up the disk or left the
  // connection unusable.
  Add("B");
  EXPECT_THAT(Execute("SELECT CONCEPTO FROM CPT ORDER BY CONCEPTO").rows, testing::Contains(Values{"B"}));
  if (ScratchDatabase::IsPostgres()) {
    // A tablespace can be dropped only when it is empty, so the table moves back first.
    db.Run("ALTER TABLE CPT SET TABLESPACE pg_default; DROP TABLESPACE pequeno");
    return;
  }
  Close();
  EXPECT_THAT(FilesIn(folder), ElementsAre("nomina.db"));
}

// While it lives, the SQLite file and its folder can't be written, even by a test that runs as root.
class WriteProtection {
 public:
  explicit WriteProtection(const fs::path& file) : folder_(file.parent_path()) {
    // The permissions are changed before the user, since nobody couldn't change them. The switch
    // is needed because root ignores permission bits; for an ordinary user it fails, which doesn't
    // matter, as the bits then suffice.
    fs::permissions(file, fs::perms{0444});
    fs::permissions(folder_, fs::perms{0555});
    std::ignore = seteuid(kNobody);
  }
  ~WriteProtection() {
    // The real user never changed, so getuid() tells whom to return to. That comes first, because
    // only then can the folder be opened up again for the clean-up.
    std::ignore = seteuid(getuid());
    fs::permissions(folder_, fs::perms::owner_all);
  }

 private:
  static constexpr uid_t kNobody = 65534;
  fs::path folder_;
};

TEST_F(Opening, AReadOnlyDatabaseCanBeReadButNotWritten) {
  Add("A");
  Close();
  // Empty on PostgreSQL, where the address asks for read-only transactions instead. It ends with
  // the test's body, before the fixture removes its database.
  std::optional<WriteProtection> protection;
  if (!ScratchDatabase::IsPostgres()) protection.emplace(db.Location());
  Open(db.Location() + (protection ? "" : "&options=-cdefault_transaction_read_only%3Don"), SmallSchema());
  const std::optional<DatabaseError> refusal = ErrorOf([] {
    Transaction transaction;
    Add("B");
  });
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->kind, Failure::Unavailable);
  EXPECT_THAT(refusal->what(), testing::HasSubstr("es de solo lectura"));
  EXPECT_THAT(Execute("SELECT CONCEPTO FROM CPT").rows, ElementsAre(Values{"A"}));
}

// The owner of an SQLite file, of the files beside it and of its folder, as an ordinary account. A test that runs as
// root becomes nobody.
class AsOwner {
 public:
  explicit AsOwner(const fs::path& file) {
    // An ordinary account already owns the files it made, so there is nothing to change.
    if (geteuid() != 0) return;
    std::ignore = chown(file.parent_path().c_str(), kNobody, kNobody);
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      std::ignore = chown(entry.path().c_str(), kNobody, kNobody);
    }
    // Last, because after giving up root the process may no longer change owners. The files stay
    // with nobody when the object ends; only the user is restored.
    std::ignore = seteuid(kNobody);
  }
  AsOwner(const AsOwner&) = delete;
  AsOwner& operator=(const AsOwner&) = delete;
  ~AsOwner() { std::ignore = seteuid(getuid()); }

 private:
  static constexpr uid_t kNobody = 65534;
};

// What SQLite writes besides the file: its log and index, which it makes and removes in the file's folder.
TEST_F(Opening, ARefusalToWriteNamesWhatMustBeMadeWritable) {
  if (ScratchDatabase::IsPostgres()) GTEST_SKIP() << "Only SQLite keeps a database in a file.";
  const fs::path file = db.Location();
  // The comma that ends each name matters: the folder's path is also the start of the file's path,
  // and without it a message naming the wrong one would pass.
  const struct {
    fs::path read_only;
    std::string named;
  } cases[] = {
      {file.parent_path(), "en la carpeta " + file.parent_path().string() + ","},
      {file.string() + "-wal", "el archivo " + file.string() + "-wal,"},
  };
  Add("A");
  for (const auto& [read_only, named] : cases) {
    SCOPED_TRACE(read_only);
    Close();
    // Another user keeps the log, holding what he wrote. SQLite itself makes an empty one writable again.
    Connection other(file);
    if (read_only.string().ends_with("-wal")) other.Execute("INSERT INTO CVR (CONCEPTO) VALUES ('otro')");
    {
      const AsOwner owner(file);
      // The execute bit keeps the folder searchable, so reading still works and only writing is
      // refused.
      fs::permissions(read_only, fs::perms::owner_read | fs::perms::owner_exec);
      Open(file, SmallSchema());
      const std::optional<DatabaseError> refusal = ErrorOf([] { Add("B"); });
      ASSERT_TRUE(refusal);
      EXPECT_THAT(refusal->what(), testing::HasSubstr(named));
      EXPECT_THAT(Execute("SELECT CONCEPTO FROM CPT").rows, ElementsAre(Values{"A"}));
      // Closed and made writable again while still the owner, so the next case finds things as
      // they were.
      Close();
      fs::permissions(read_only, fs::perms::owner_all);
    }
  }
}

class ReadOnlyFile : public Opening {
 protected:
  // A is written while that is still possible. Then only the file becomes read-only: its folder
  // stays writable, so SQLite could still leave files there.
  void SetUp() override {
    if (ScratchDatabase::IsPostgres()) GTEST_SKIP() << "Only SQLite keeps a database in a file.";
    Add("A");
    Close();
    owner_.emplace(file);
    fs::permissions(file, fs::perms{0444});
    Open(file, SmallSchema());
  }

  std::vector<std::string> Files() const {
    // Not sorted, which is enough for the single name expected of it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) names.push_back(entry.path().filename());
    return names;
  }

  // db belongs to the base class and is therefore built before this member.
  const fs::path file = db.Location();

 private:
  // Destroyed before the base class's db, so the original user is back when the scratch database
  // is cleaned up.
  std::optional<AsOwner> owner_;
};

TEST_F(ReadOnlyFile, LeavesNothingBehindThatWouldRefuseItsOwnerLater) {
  EXPECT_THAT(Execute("SELECT CONCEPTO FROM CPT").rows, ElementsAre(Values{"A"}));
  EXPECT_THAT(ErrorOf([] { Add("B"); })->what(),
              testing::StartsWith("El archivo de la base de datos es de solo lectura"));
  Close();
  // A log or index made by this reader could stand in the way of the owner's later writing, which
  // the second half tries.
  EXPECT_THAT(Files(), ElementsAre("pravu.db"));

  fs::permissions(file, fs::perms{0644});
  Open(file, SmallSchema());
  Add("B");
  EXPECT_THAT(Execute("SELECT CONCEPTO FROM CPT ORDER BY CONCEPTO").rows, ElementsAre(Values{"A"}, Values{"B"}));
}

TEST_F(ReadOnlyFile, ItsReaderSeesWhatTheOwnerWritesOnceItIsWritable) {
  EXPECT_THAT(Execute("SELECT CONCEPTO FROM CPT").rows, ElementsAre(Values{"A"}));
  // The reader isn't opened again: the same connection must notice what the owner writes and then
  // be able to write C itself.
  fs::permissions(file, fs::perms{0644});
  Connection owner(file);
  owner.Execute("INSERT INTO CPT (CONCEPTO) VALUES ('B')");
  EXPECT_THAT(Execute("SELECT CONCEPTO FROM CPT ORDER BY CONCEPTO").rows, ElementsAre(Values{"A"}, Values{"B"}));
  Add("C");
  // A, B and C: the owner's connection sees the reader's row as well.
  EXPECT_THAT(owner.Execute("SELECT count(*) FROM CPT").rows, ElementsAre(Values{3}));
}

}  // namespace
}  // namespace pravu::storage
