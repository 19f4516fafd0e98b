/*
 * Copies the account lines (CCU) of concept 0010, with the CPS rows under them, to another concept
 * through the duplication window, and reads the result back from the database. The constructor
 * stores two lines with three rows, OpenFor opens the window from the browse and types the target,
 * and Copies and CopiedRows show what concept 0020 then holds. Source data is changed before
 * OpenFor, while what another user does meanwhile comes after it.
 */
#include "fixture.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

class Duplication : public AccountingTest {
 protected:
  Duplication() {
    // The CPS rows count on the two lines being numbered 1 and 2 in this order. C2 is stored
    // before C1, so a copy sorted by code would be noticed.
    db.Run("INSERT INTO CCU (CONCEPTO, CUENTA, TIPO, IDF_PRV) VALUES ('0010', '2505', 'C', 'N'), ('0010', '" +
           kLongAccount +
           "', 'D', 'S');"
           "INSERT INTO CPS (CNSCCU, CONCEPTO, CUENTA, VARIABLE_) VALUES (1, '0010', '2505', 'C2'),"
           " (1, '0010', '2505', 'C1'), (2, '0010', '" +
           kLongAccount + "', 'Em')");
  }

  void OpenFor(std::string_view target) {
    user.Open("PVU:BRWCCU");
    user.Press("Duplicacion");
    user.Type("?LOC:CPTSLD", target);
  }

  std::vector<std::string> Copies(const std::string& columns = "CUENTA, TIPO") const {
    return db.Rows("SELECT " + columns + " FROM CCU WHERE CONCEPTO = '0020' ORDER BY CUENTA, TIPO");
  }

  // Those that agree with their line.
  std::vector<std::string> CopiedRows() const {
    // A copied row that kept the account or concept of its source line fails the join and is
    // missing from the result.
    return db.Rows(
        "SELECT S.CUENTA, S.VARIABLE_ FROM CPS S JOIN CCU L ON L.CNSCCU = S.CNSCCU AND L.CUENTA = S.CUENTA"
        " AND L.CONCEPTO = S.CONCEPTO WHERE L.CONCEPTO = '0020' ORDER BY S.CNSCPS");
  }
};

TEST_F(Duplication, CopiesEveryValueWholeWithTheRowsOfEachLine) {
  const std::string columns =
      "CUENTA, TIPO, IND_TERCERO, NIT, COD_FISCAL, COMPROBANTE, TP_FTE, CUENTA_DIF, IDF_PRV, IND_CCO, CCOSTO, CCO_EQ,"
      " TIPOCTAAMA, TIPOTERCERO, ESTRUCTURA";
  // There is no WHERE, so both lines are filled. On the second line COD_FISCAL and CUENTA_DIF take
  // all 30 digits of the account, and a copy that cut them short would differ from its source.
  db.Run(
      "UPDATE CCU SET IND_TERCERO = 'P', NIT = '123456789012345', COD_FISCAL = CUENTA, CUENTA_DIF = CUENTA,"
      " COMPROBANTE = 'COMPROBANTE DE VEINT', TP_FTE = 'A', IND_CCO = 'Particular', CCOSTO = 'CENTRO DE VEINTE LET',"
      " CCO_EQ = 1, TIPOCTAAMA = 'Fondo', TIPOTERCERO = 'PROVEEDOR', ESTRUCTURA = 'Area'");
  OpenFor("0020");
  EXPECT_EQ(user.Value("?LOC:CPTDES"), "Sueldo");
  user.Press("Todos");
  EXPECT_EQ(user.In("Conceptos Cuentas Contables").Value("?CPT:DESCRIPCION"), "Sueldo");
  EXPECT_EQ(Copies(columns), db.Rows("SELECT " + columns + " FROM CCU WHERE CONCEPTO = '0010' ORDER BY CUENTA"));
  // The source lines were stored without IND_APLICA, so it is checked apart from the columns that
  // must equal their source.
  EXPECT_THAT(Copies("IND_APLICA"), ElementsAre("1", "1"));
  EXPECT_THAT(CopiedRows(), ElementsAre("2505|C2", "2505|C1", kLongAccount + "|Em"));
}

TEST_F(Duplication, AMarkedRowIsCopiedAsItWasEdited) {
  OpenFor("0020");
  user.DoubleClick("2505");
  user.Type("?QCCU:CUENTA", "5105");
  user.Press("Cancelar");
  // Finds the row only if the cancelled edit left it at 2505.
  user.DoubleClick("2505");
  user.Type("?QCCU:CUENTA", "5205");
  user.Pick("?QCCU:IDF_PRV", "T Tesoreria");
  user.Press("Aceptar");
  user.Highlight(kLongAccount);
  // Marks start off: Space marks the long account, and inverting moves the mark to the edited row,
  // so one line is copied.
  user.Keys("Space");
  user.Press("Invertir Marcas");
  user.Press("Porcesar Marcados");
  EXPECT_THAT(user.Cells(0), ElementsAre("0", "0"));
  EXPECT_THAT(Copies("CUENTA, IDF_PRV"), ElementsAre("5205|T"));
  EXPECT_THAT(CopiedRows(), ElementsAre("5205|C2", "5205|C1"));
}

TEST_F(Duplication, SkipsOnlyTheAccountsThatTheTargetHadBefore) {
  // The source now has 2505 as C and as D, and the target already has the long account. Both 2505
  // lines are copied, because the first of them was not there before the run, while the long
  // account stays C and its source row Em is not brought over.
  db.Run("INSERT INTO CCU (CONCEPTO, CUENTA, TIPO) VALUES ('0010', '2505', 'D'), ('0020', '" + kLongAccount +
         "', 'C')");
  OpenFor("0020");
  user.Press("Todos");
  EXPECT_THAT(Copies(), ElementsAre("2505|C", "2505|D", kLongAccount + "|C"));
  EXPECT_THAT(CopiedRows(), SizeIs(2));
  // Of two new lines with the same account, the rows go with the one whose source line had them.
  EXPECT_THAT(db.Rows("SELECT L.TIPO, S.VARIABLE_ FROM CPS S JOIN CCU L ON L.CNSCCU = S.CNSCCU"
                      " WHERE S.CONCEPTO = '0020' ORDER BY S.CNSCPS"),
              ElementsAre("C|C2", "C|C1"));
}

TEST_F(Duplication, ALineIsNeverSavedWithoutItsRowsAndThenKeepsItsMark) {
  db.Refuse("INSERT", "CPS", "NEW.VARIABLE_ = 'C1'");
  OpenFor("0020");
  user.Press("Invertir Marcas");
  user.Press("Porcesar Marcados");
  // These are read before the message is answered: the second line has already lost its mark and
  // the failed one still has it.
  user.Beneath([this] {
    EXPECT_EQ(user.Value("?GLO:TREG"), "100");
    EXPECT_THAT(user.Cells(0), ElementsAre("1", "0"));
  });
  user.Answer(" cps ");
  EXPECT_THAT(user.Cells(0), ElementsAre("1", "0"));
  EXPECT_THAT(Copies(), ElementsAre(kLongAccount + "|D"));
  EXPECT_THAT(CopiedRows(), SizeIs(1));

  user.Press("Todos");
  user.Answer(" cps ");
  user.In("Conceptos Cuentas Contables");
  EXPECT_EQ(GLOBALRESPONSE, Response::Cancelled);
}

// Another tool stored a number that the line's field cannot hold: the line is not copied with another.
TEST_F(Duplication, ALineWithANumberItsFieldCannotHoldIsLeftOutAndTold) {
  db.Run("UPDATE CCU SET CCO_EQ = 40000 WHERE CUENTA = '2505'");
  OpenFor("0020");
  user.Press("Todos");
  user.Answer("El número guardado 40000 no cabe en CCO_EQ.");
  user.In("Conceptos Cuentas Contables");
  EXPECT_THAT(Copies("CUENTA, CCO_EQ"), ElementsAre(kLongAccount + "|0"));
}

TEST_F(Duplication, ATargetThatAnotherClerkDeletedIsToldAsAnEverydayRefusal) {
  OpenFor("0020");
  db.Run("DELETE FROM CPT WHERE CONCEPTO = '0020'");
  for (const char* button : {"Porcesar Marcados", "Todos"}) {
    SCOPED_TRACE(button);
    // The first button is refused although no row is marked, so the target is checked even when
    // there is nothing to copy.
    user.Press(button);
    // The window's own message, not the stop prompt that offers to end the program.
    user.In("PRAVU:DupCCU").Answer("Ya no existe el concepto 0020. Otro usuario borró o cambió ese código.");
    EXPECT_EQ(user.Focused(), "?LOC:CPTSLD");
  }
  user.Type("?LOC:CPTSLD", "0030");
  user.Press("Todos");
  EXPECT_EQ(db.Rows("SELECT COUNT(*) FROM CCU WHERE CONCEPTO = '0030'"), std::vector<std::string>{"2"});
  EXPECT_THAT(Copies(), IsEmpty());
}

TEST_F(Duplication, NeedsLinesAndAnotherConcept) {
  OpenFor("0010");
  user.Answer("Concepto No puede ser Igual");
  EXPECT_EQ(user.Value("?LOC:CPTSLD"), "");
  EXPECT_FALSE(user.Sees("Todos"));

  user.CloseEverything();
  // Concept 0030 has no lines and differs from the target, so the lack of lines alone hides the
  // button here.
  CPT.Find({"0030"});
  OpenFor("0020");
  EXPECT_FALSE(user.Sees("Todos"));
}

TEST_F(Duplication, ASecondWindowIsRefusedAndLeavesTheFirstItsRows) {
  OpenFor("0020");
  User other(User::Thread::Own);
  other.Open("PRAVU:DUPCCU");
  other.Answer("Ya hay una duplicación abierta");
  EXPECT_TRUE(other.IsDone());
  user.Press("Todos");
  EXPECT_THAT(Copies(), SizeIs(2));
}

TEST_F(Duplication, TheRowEditorShowsWhatItsChoicesNeed) {
  const struct {
    const char *control, *item, *seen;
  } cases[] = {
      {"?QCCU:IND_TERCERO", "Particular", "NIT"},
      {"?QCCU:IND_TERCERO", "Empleado", ""},
      {"?QCCU:IND_CCO", "Particular", "CCOSTO CCO_EQ"},
      {"?QCCU:IND_CCO", "Movimiento", "CCO_EQ"},
      {"?QCCU:IND_CCO", "No", ""},
  };
  OpenFor("0020");
  user.DoubleClick("2505");
  // One form goes through the cases in order, so a later case also checks that earlier fields are
  // hidden again. IND_TERCERO ends on Empleado, which keeps NIT out of the IND_CCO cases.
  for (const auto& [control, item, seen] : cases) {
    user.Pick(control, item);
    EXPECT_EQ(Seen("QCCU", {"NIT", "CCOSTO", "CCO_EQ"}), seen) << control << " " << item;
  }
}

TEST_F(Duplication, TheRowEditorChecksCodesForTheUsersCompany) {
  OpenFor("0020");
  user.DoubleClick("2505");
  // AJENO belongs to company 02. The CBT record is left on it just before the code is typed, and
  // the list must open all the same.
  CBT.Find({"02", "AJENO"});
  user.Type("?QCCU:COMPROBANTE", "AJENO");
  user.In("Comprobantes").Choose("NOM");
  user.Pick("?QCCU:IND_CCO", "Particular");
  user.Type("?QCCU:CCOSTO", "AJENO");
  user.In("Códigos de Ccosto de la Compañía 01").Choose("VENTAS");
  user.Press("Aceptar");
  EXPECT_THAT(user.Highlighted(), HasSubstr("VENTAS|2505|NOM"));
}

}  // namespace
}  // namespace pravu
