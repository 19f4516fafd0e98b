/*
 * Tests the window that records an employee's move from one structure code to another. Each change
 * is stored in DTRV with the code and date it replaces, so the changes of one index form a chain.
 * When the index is the one that stands for the company, the employee's record is also filed in
 * EMSP, and both are written or neither is. The caller passes the employee, the index, the present
 * and proposed codes and the starting day as text arguments.
 */
#include "fixture.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

class StructureChanges : public DistributionTest {
 protected:
  StructureChanges() {
    db.Run("INSERT INTO TMT (COD_MOTIVO, MOTIVO) VALUES ('01', 'Traslado'), ('02', 'Ascenso')");
    // Makes Area the index that stands for the company, so changes of Area file the employee and
    // changes of Ccosto do not.
    GLO.TRCINDICECIA = "AREA";
    EMP.Find({"E1"});
  }

  // The present code is given as ADM each time, even after a change has been recorded, so a test
  // can see whether the window prefers its own records.
  void Open(const std::string& index, const std::string& proposed, DayNumber since = DayOf(2020, 1, 1)) {
    user.Open("PRAVU:WINCHGDTRV", Request::None, {"EMP", "E1", "Luz", index, "ADM", proposed, std::to_string(since)});
  }

  void Record(std::string_view date, std::string_view motive) {
    user.Type("?LCN:FCAMBIO", date);
    user.Type("?LCN:COD_MOTIVO", motive);
    user.Press("Aceptar");
  }
};

TEST_F(StructureChanges, FormAChainAndFileTheEmployeeWhenTheCompanyChanges) {
  Open("Area", "PRO");
  EXPECT_EQ(user.Title(), " Cambio de Área Para E1");
  EXPECT_FALSE(user.CanUse("?LCN:DATOINDICE"));
  EXPECT_EQ(user.Value("?LOC:DESINDICEANT") + user.Value("?LOC:DESINDICE"), "OficinasPlanta");
  Record("01.02.2024", "01");
  EXPECT_EQ(user.Result(), Response::Completed);

  // The last recorded change wins over the arguments: the new row starts from PRO and 2024-02-01,
  // not from ADM and 2020-01-01.
  Open("Area", "");
  EXPECT_EQ(user.Value("?LC0:MOTIVO"), "Traslado");
  user.Type("?LCN:DATOINDICE", "LOG");
  user.In("Códigos de Area").Choose("Adm");
  Record("01.03.2024", "02");

  // Ccosto has no earlier change, so its chain begins with the code and date passed in.
  Open("Ccosto", "C2");
  Record("01.03.2024", "02");

  // The clock stands still, so each identifier gives way to the next.
  EXPECT_THAT(db.Rows("SELECT CNSDTRV, INDICE, DATOINDICEA, FCAMBIO, FVIGENCIA, DATOINDICE, COD_MOTIVO FROM DTRV "
                      "WHERE ENTIDAD = 'EMP' AND USUARIO = 'ANA' AND FREGISTRO = '2024-03-15' ORDER BY CNSDTRV"),
              ElementsAre("202403153780001|Area|ADM|2020-01-01|2024-02-01|PRO|01",
                          "202403153780002|Area|PRO|2024-02-01|2024-03-01|Adm|02",
                          "202403153780003|Ccosto|ADM|2020-01-01|2024-03-01|C2|02"));
  // Filed under the date on which the period that ends had begun, so there are two rows for the
  // two changes of Area and none for Ccosto.
  EXPECT_THAT(db.Rows("SELECT EMPLEADO, FECHA, COMPANIA, CDGCIA, NOMBRES FROM EMSP ORDER BY FECHA"),
              ElementsAre("E1|2020-01-01|01|01|Luz", "E1|2024-02-01|01|01|Luz"));
}

TEST_F(StructureChanges, AreTitledAndPromptedByTheStructuresName) {
  const struct {
    const char *index, *title, *prompt;
    bool offers_codes;
  } cases[] = {
      {"area", " Cambio de Área Para E1", "Área", true},
      {"Caja", " Cambio de  Para E1", "", false},   // the company's, without a definition
      {"Nivel", " Cambio de  Para E1", "", false},  // another company's
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.index);
    Open(each.index, "");
    EXPECT_EQ(user.Title(), each.title);
    EXPECT_EQ(user.Value("?LCN:DATOINDICE:Prompt"), each.prompt);
    EXPECT_EQ(user.Sees("?Button6"), each.offers_codes);
  }
}

TEST_F(StructureChanges, AnEmployeeThatTheCallerLeftOutIsReadOrMissed) {
  const auto change_company = [this] {
    // Empties the buffer that the fixture filled, so the window has to read the employee by the
    // code in its arguments.
    EMP.Clear();
    Open("Area", "PRO");
    Record("01.02.2024", "01");
  };
  // E1 can no longer be found, and then the change itself must not be stored either.
  db.Run("UPDATE EMP SET EMPLEADO = 'E2'");
  change_company();
  user.Answer("No existe el empleado E1");
  EXPECT_THAT(db.Rows("SELECT INDICE FROM DTRV UNION ALL SELECT EMPLEADO FROM EMSP"), IsEmpty());

  db.Run("UPDATE EMP SET EMPLEADO = 'E1'");
  change_company();
  EXPECT_THAT(db.Rows("SELECT EMPLEADO, NOMBRES FROM EMSP"), ElementsAre("E1|Luz"));
}

TEST_F(StructureChanges, AChangeWithoutAStartingDateIsTheOldest) {
  for (const char* date : {"01.02.2024", "01.03.2024"}) {
    // A starting day of 0 means no date, so the first change has nothing to be later than. The
    // third opening has to show the newest change, not the undated beginning.
    Open("Area", "PRO", 0);
    Record(date, "01");
  }
  Open("Area", "PRO", 0);
  EXPECT_EQ(user.Value("?LC0:FCAMBIO"), "01.03.2024");
}

TEST_F(StructureChanges, NeedAMotiveAndALaterDate) {
  Open("Area", "PRO");
  user.Press("Aceptar");
  user.Answer("Diligencie Campos Solicitados");
  // The same day as the start is refused too, although the message speaks of an earlier one.
  Record("01.01.2020", "01");
  user.Answer("Fecha Invalida  - Menor Que Vigencia Anterior ");
  EXPECT_EQ(user.Focused(), "?LCN:FCAMBIO");
  user.Press("Salir");
  EXPECT_EQ(user.Result(), Response::Cancelled);
  EXPECT_THAT(db.Rows("SELECT CNSDTRV FROM DTRV"), IsEmpty());
}

TEST_F(StructureChanges, AFailureWritesNothingAndKeepsTheWindowOpen) {
  Open("Area", "PRO");
  // Refusing each table in turn shows that the two inserts stand or fall together, whichever comes
  // first.
  for (const char* table : {"DTRV", "EMSP"}) {
    db.Refuse("INSERT", table);
    Record("01.02.2024", "01");
    user.Answer(" ADD DTRV ", "Continuar");
    EXPECT_THAT(db.Rows("SELECT INDICE FROM DTRV UNION ALL SELECT EMPLEADO FROM EMSP"), IsEmpty()) << table;
    db.Mend();
  }
  // Nothing is typed again: the window still holds the date and motive from the failed attempts.
  user.Press("Aceptar");
  EXPECT_EQ(user.Result(), Response::Completed);
}

}  // namespace
}  // namespace pravu
