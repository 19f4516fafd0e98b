/*
 * Tests routines that run on a database and on global records: quoting for SQL, system variables,
 * structure definitions, limits by user, lists of codes and the last number given. Most tests put
 * rows in with db.Run, call a routine, and check its answer along with what it left in the tables
 * or globals. QRA, GLO and the table records are shared by everything, so the fixture clears what
 * the routines read.
 */
#include "nifta/nifta.h"

#include "support/dictionary_fixture.h"
#include "vanto/globals.h"
#include "vanto/view.h"

namespace pravu {
namespace {

using testing::ElementsAre;

class Nifta : public DictionaryTest {
 protected:
  Nifta() {
    QRA.Clear();
    GLO.QCL.Free();
    GLO.QTX.Free();
  }
  // The observers below hold references to a test's locals, so none may stay in place after the
  // test.
  ~Nifta() override { storage::Observe({}); }

  static std::string Tolerance() { return LEERVSV("BRUZ:tolerancia", "Tolerancia", "Numerica", "10"); }

  // The slot must be a field of QRA.SELFSV. Clearing comes first, so that the routine sees this
  // one value and nothing from an earlier question.
  static bool Ask(SelfService form, Field& slot, std::string_view value) {
    QRA.SELFSV.Clear();
    slot.Set(value);
    return O_VERSELFSV(form);
  }
};

TEST_F(Nifta, HostileValuesComeBackUnchanged) {
  db.Run("INSERT INTO CVR (CONCEPTO) VALUES ('10')");
  for (const std::string value : {"O'Neil", "''", "'; DROP TABLE CVR; --", "a\\", "\\'", "otra..CPT", "? :x $1 %1",
                                  "/* ñ", "\"CVR.DATO = \"", " dos\nlíneas", "FOR UPDATE", ""}) {
    // The two blanks added at the end must be gone when the row is read, while the one that leads
    // " dos" stays.
    storage::Execute("UPDATE CVR SET CVR.REGLA = " + FNSQLFMT(value + "  ") +
                     " WHERE CVR.CONCEPTO = " + FNSQLFMT("10"));
    EXPECT_THAT(db.Rows("SELECT REGLA FROM CVR"), ElementsAre(value));
    CVR.REGLA = value;
    EXPECT_TRUE(CVR.FetchFirst("SELECT * FROM CVR WHERE CVR.REGLA = " + FNSQLFMT(CVR.REGLA))) << value;
  }
}

TEST_F(Nifta, ASystemVariableIsCreatedOnceAndFallsBackOnItsDefault) {
  // A mark in the shared record: the last check shows that reading a variable leaves it alone.
  VSV.NOMBRE = "otra";
  EXPECT_EQ(Tolerance(), "10");
  EXPECT_THAT(db.Rows("SELECT NOMBRE, DESCRIPCION, TIPO, VALOR FROM VSV"),
              ElementsAre("BRUZ:tolerancia|Tolerancia|Numerica|10"));
  // The name is now in capitals, and must still be found.
  db.Run("UPDATE VSV SET VALOR = '5', NOMBRE = 'BRUZ:TOLERANCIA'");
  EXPECT_EQ(Tolerance(), "5");
  db.Run("UPDATE VSV SET VALOR = NULL");
  EXPECT_EQ(Tolerance(), "10");
  EXPECT_EQ(VSV.NOMBRE, "otra");
}

TEST_F(Nifta, ASystemVariableIsReadWhenItCannotBeCreated) {
  // The insert may travel inside the statement that reads the variable.
  const auto writes = [](std::string_view statement) { return statement.find("INSERT") != std::string_view::npos; };
  storage::Observe([&](std::string_view statement) {
    if (writes(statement)) throw DatabaseError(Failure::Unavailable);
  });
  EXPECT_EQ(Tolerance(), "10");

  bool raced = false;
  storage::Observe([&](std::string_view statement) {
    // Plays another session that creates the variable just before the first insert. The flag is
    // set before db.Run, so an insert is added only once. The other session's 7 must win over the
    // default 10.
    if (!writes(statement) || std::exchange(raced, true)) return;
    db.Run("INSERT INTO VSV (NOMBRE, VALOR) VALUES ('BRUZ:tolerancia', '7')");
  });
  EXPECT_EQ(Tolerance(), "7");
}

TEST_F(Nifta, StructureDefinitionsReachTheClassifications) {
  db.Run("INSERT INTO DTR (INDICE, PROMPT, IND_CIA) VALUES ('CCOSTO', 'Centro de Costo', 1), ('Area', '', 0)");
  EXPECT_EQ(VERDTR("nada"), "");
  // The answer has the stored spelling, whatever the case and trailing blanks of the question.
  EXPECT_EQ(VERDTR("AREA "), "Area");

  O_CREARQCL("EMP");
  EXPECT_EQ(DTR.INDICE, "Area");
  ASSERT_TRUE(GLO.QCL.Find(GLO.QCL.CLASIFICA, "Ccosto"));
  EXPECT_EQ(GLO.QCL.IND_CIA, 1);
  EXPECT_EQ(GLO.QCL.NOMBRE, "Centro de Costo");
  ASSERT_TRUE(GLO.QCL.Find(GLO.QCL.CLASIFICA, "Area"));
  EXPECT_EQ(GLO.QCL.IND_CIA, 0);

  // With every field alike, each classification's expression must give "X", whichever field it
  // names.
  for (Field& field : EMP.Fields()) field.Set("X");
  GLO.QCL.ForEach(
      [] { EXPECT_EQ(Evaluate(OCHGCAMPO(GLO.QCL.CAMPO.AsText(), ".", ":")), "X") << GLO.QCL.CAMPO.AsText(); });
}

TEST_F(Nifta, SelfServiceLimitsOnlyTheClassesListedForTheUser) {
  db.Run(
      "INSERT INTO SSV (USUARIO, CLASE, CODIGO) VALUES ('o''neil', 'CONCEPTO', '10'), ('o''neil', 'DNOM', 'D1'), "
      "('ana', 'CONCEPTO', '20'), ('ana', 'TURNO', 'T1');"
      "INSERT INTO CPT (CONCEPTO) VALUES ('10'), ('20'); INSERT INTO DNOM (CNSDNOM) VALUES ('D1'), ('D2')");
  // The rows say 'o''neil': case doesn't matter, and the quote must survive in the statements.
  QRA.USUARIO = "O'NEIL";
  EXPECT_TRUE(Ask(SelfService::Row, QRA.SELFSV.CONCEPTO, "10"));
  EXPECT_FALSE(Ask(SelfService::Row, QRA.SELFSV.CONCEPTO, "20"));
  // No TURNO is listed for this user, so any is allowed.
  EXPECT_TRUE(Ask(SelfService::Row, QRA.SELFSV.TURNO, "T2"));
  // Asking about a table leaves a condition in GLO.FILTRO_SELF, which the view then applies. For
  // "ana", who has no DNOM listed, it lets both rows through.
  const auto visible = [](Table& table) {
    EXPECT_FALSE(Ask(SelfService::Table, QRA.SELFSV.TABLA, table.Name()));
    View view(table);
    view.SetFilters({GLO.FILTRO_SELF});
    return view.Count();
  };
  EXPECT_EQ(visible(CPT), 1);
  EXPECT_EQ(visible(DNOM), 1);
  EXPECT_TRUE(Ask(SelfService::Table, QRA.SELFSV.TABLA, "TUR"));
  EXPECT_EQ(GLO.FILTRO_SELF, "");

  QRA.USUARIO = "ana";
  EXPECT_FALSE(Ask(SelfService::Row, QRA.SELFSV.TURNO, "T2"));
  EXPECT_EQ(visible(DNOM), 2);
}

TEST_F(Nifta, AListGivesItsCodes) {
  O_BUSCAGR("(0010, 0020 ,,30,)");
  std::vector<std::string> codes;
  GLO.QTX.ForEach([&] { codes.push_back(GLO.QTX.CODIGO.AsText()); });
  EXPECT_THAT(codes, ElementsAre("0010", "0020", "30"));
}

TEST_F(Nifta, TheLastNumberIsThisThreadsOwn) {
  // Only this insert counts: neither the row added by db.Run nor the record that Find moves to
  // changes the answer of 1.
  CCU.Insert();
  db.Run("INSERT INTO CCU (CONCEPTO) VALUES ('10')");
  CCU.Find({"2"});
  EXPECT_EQ(O_TRAE_IDENT("ccu"), 1);
  EXPECT_EQ(O_TRAE_IDENT("CPS"), -1);
  EXPECT_EQ(O_TRAE_IDENT("NOHAY"), -1);
}

}  // namespace
}  // namespace pravu
