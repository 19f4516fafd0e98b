#include "storage/database.h"
#include "support/window_test.h"
#include "vanto/tables/catalogues.h"

namespace pravu {
namespace {

// A database whose sessions read a backslash in quotes as an escape unless told otherwise, as an old server's did.
class QuotingOff : public WindowTest {
 protected:
  void SetUp() override {
    if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database has no server settings";
    db.Run(R"(INSERT INTO PCI (PROCESO, DESCRIPCION, PRIORIDAD) VALUES ('A', 'Uno', 1), ('\A', 'Dos', 2),
                ('Z', 'Tres', 3);
              INSERT INTO PLT (CODIGO, DESCRIPCION, TIPO) VALUES ('Z', 'Cierre', 'Politica'))");
    db.Run(
        "DO $$BEGIN EXECUTE format('ALTER DATABASE %I SET standard_conforming_strings = off', "
        "current_database()); END$$");
  }

  // Every session of the program's: its next text is the first of a new one.
  void EndSessions() const {
    db.Run(
        "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = current_database() "
        "AND pid <> pg_backend_pid()");
  }
};

TEST_F(QuotingOff, ATypedValueIsReadAsTypedInTheFirstTextOfASession) {
  const struct {
    const char* session;
    // Before the list opens, and after.
    std::function<void()> start, then;
  } cases[] = {
      {"a new start",
       [&] {
         storage::Close();
         storage::Open(db.Location(), DictionarySchema());
       },
       [] {}},
      {"the server ended the session", [] {}, [&] { EndSessions(); }},
  };
  for (const auto& [session, start, then] : cases) {
    SCOPED_TRACE(session);
    start();
    user.Open("PVU:BRWPCI");
    then();
    user.Type(PCI.PROCESO, R"(\A)");
    EXPECT_THAT(user.Highlighted(), StartsWith(R"(\A|Dos|)"));

    user.Highlight("Z");
    user.Press("Cambiar");
    user.Type(PCI.DESCRIPCION, R"(B\'x; --)");
    EndSessions();
    user.Press("Aceptar");
    EXPECT_FALSE(user.HasMessage());
    EXPECT_THAT(db.Rows("SELECT PROCESO, DESCRIPCION FROM PCI ORDER BY PRIORIDAD"),
                ElementsAre("A|Uno", R"(\A|Dos)", R"(Z|B\'x; --)"));
    EndSessions();
    user.OpenTab("Por Descripcion");
    user.Type(PCI.DESCRIPCION, R"(B\'x)");
    EXPECT_THAT(user.Highlighted(), StartsWith(R"(Z|B\'x; --|)"));
    db.Run("UPDATE PCI SET DESCRIPCION = 'Tres' WHERE PROCESO = 'Z'");
  }
}

}  // namespace
}  // namespace pravu
