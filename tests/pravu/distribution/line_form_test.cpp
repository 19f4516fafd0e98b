/*
 * Tests the form for the lines under a distribution header. The kind of header decides whether a
 * line names a target or gets a number, and numbered lines also carry a list of structure codes
 * that starts from the employee's own. Choosing a code in that list can set others below it, and
 * accepting the line writes the codes to their columns in DNOX. Two tests fork a second process,
 * so that another clerk saves while the first form is still open.
 */
#include <sys/wait.h>

#include "fixture.h"

namespace pravu {
namespace {

class DistributionLines : public DistributionTest {
 protected:
  // The button acts on the header that is highlighted when the list opens, so the tests add a
  // single one.
  void OpenLine(const char* button = "?Insert") {
    user.Open("PVU:BRWDNOM");
    user.Press(button);
  }

  void EditRow(std::string_view index) {
    user.Highlight(index, "?LIST3");
    user.Press("Editar");
    user.In("Asignar Clasificacion");
  }
};

TEST_F(DistributionLines, EachKindHasItsOwnTargets) {
  // The kinds are spelled in varying case because the form must recognise them regardless. A kind
  // without a selection shows the structure list instead.
  const struct {
    const char* kind;
    const char* index;
    const char* selection;  // null when lines are numbered
    const char* target;
    bool has_share;
    const char* listed;
  } cases[] = {
      {"concepto", "", "Conceptos", "1001", true, "1001|Sueldo|100.00|"},
      {"Estructura", "Area", "Códigos de Area de la Compañía 01", "pro", true, "pro|Planta|100.00|"},
      {"Empleado", "ccosto", "Códigos de CCOSTO", "C2", true, "C2|Tostión|100.00|"},
      {"MultipleEstEmp", "", nullptr, "000001", true, "Multiple|Multiples Estrucuturas|100.00|ADM||C1|"},
      {"CambioEstructura", "", "Estructuras Administrativas", "Area", false, "Area|Cambio de Area|100.00|"},
      {"PROPINA", "", nullptr, "000001", false, "000001|Propina|100.00|ADM||C1|"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.kind);
    db.Run("DELETE FROM DNOM; DELETE FROM DNOX");
    AddHeader(each.kind, each.index);
    OpenLine();
    EXPECT_EQ(user.Sees(DNOX.PORCENTAJE), each.has_share);
    EXPECT_EQ(user.Sees("?LIST3"), each.selection == nullptr);
    EXPECT_FALSE(user.Sees(DNOX.MNJAGRUPACION));
    if (each.selection) {
      // LOG is a code only in company 02, so it is a miss for every kind that asks for a target
      // and brings up the selection.
      user.Type(DNOX.CODIGODIST, "LOG");
      user.In(each.selection).Choose(each.target);
    }
    user.Press("Aceptar");
    EXPECT_THAT(user.Rows("?List"), ElementsAre(StartsWith(each.listed)));
    EXPECT_THAT(db.Rows("SELECT CNSDNOM, SIGNO, MNJAGRUPACION, CODIGODIST FROM DNOX"),
                ElementsAre(std::string("D1|+|0|") + each.target));
  }
}

TEST_F(DistributionLines, ANewLinesNumberIsAboveTheHighest) {
  AddHeader("Propina");
  // The next number is 000004: the gap at 000002 is not filled, and the 000009 under D2 does not
  // count.
  db.Run("INSERT INTO DNOX (CNSDNOM, CODIGODIST) VALUES ('D1', '000001'), ('D1', '000003'), ('D2', '000009')");
  OpenLine();
  user.Press("Aceptar");
  EXPECT_THAT(user.Cells(0, "?List"), ElementsAre("000001", "000003", "000004"));
}

// Neither clerk sees the number that the form gives a line, so neither can mend it.
TEST_F(DistributionLines, TwoClerksAddingLinesUnderOneHeaderBothSaveThemUnderTheirOwnNumbers) {
  for (const char* kind : {"MultipleEstEmp", "Propina"}) {
    SCOPED_TRACE(kind);
    db.Run("DELETE FROM DNOM; DELETE FROM DNOX");
    AddHeader(kind);
    db.Run("INSERT INTO DNOX (CNSDNOM, CODIGODIST) VALUES ('D1', '000002')");
    // Opened before the fork, while 000002 is still the highest number. The other clerk then takes
    // 000003, and this form has to move on to 000004 when it saves.
    OpenLine();
    const pid_t first = db.Fork([this] {
      // The child inherits the open form and has to start again from the list with its own.
      user.CloseEverything();
      OpenLine();
      user.Press("Aceptar");
    });
    // Starts as a failure, so that a wait that never fills it in cannot pass for a clean exit.
    int status = -1;
    waitpid(first, &status, 0);
    ASSERT_EQ(status, 0);
    user.Press("Aceptar");
    // Back at the list, which means that the clash was settled without troubling the clerk.
    EXPECT_EQ(user.Title(), "Distribucion de Nomina");
    EXPECT_THAT(db.Rows("SELECT CODIGODIST, AREA FROM DNOX ORDER BY CODIGODIST"),
                ElementsAre("000002|", "000003|ADM", "000004|ADM"));
  }
}

TEST_F(DistributionLines, GroupingsComeFromTheTableThatTheHandlingNames) {
  AddHeader("Concepto");
  // Switches on the handling field, which is hidden without it; lower case and trailing blanks are
  // accepted.
  SetVariable("Dnox:MnjAgrupacion", "s  ");
  db.Run(
      "INSERT INTO CUG (COMPANIA, AGRUPACION) VALUES ('01', 'MIA'), ('02', 'AJENA'); "
      "INSERT INTO AGC (AGRUPACION) VALUES ('IBC')");
  OpenLine();
  user.Type(DNOX.CODIGODIST, "1001");
  user.Type(DNOX.PORCENTAJE, "mitad");
  EXPECT_EQ(user.Value("?Status"), "El número no es válido.");
  user.Type(DNOX.PORCENTAJE, "33.33333");
  EXPECT_FALSE(user.Sees(DNOX.AGRUPACIONSUMA));

  user.Pick(DNOX.MNJAGRUPACION, "1-Cuentas");
  // AJENA belongs to company 02, so the selection opens.
  user.Type(DNOX.AGRUPACIONSUMA, "AJENA");
  user.In("Agrupaciones de Cuentas Contables").Choose("MIA");
  EXPECT_EQ(user.Value(DNOX.AGRUPACIONSUMA), "MIA");

  // MIA was valid among the account groupings but is not a grouping of concepts. Accepting
  // therefore checks it again and asks for a replacement.
  user.Pick(DNOX.MNJAGRUPACION, "2-Conceptos");
  user.Type(DNOX.AGRUPACIONDIST, "IBC");
  user.Press("Aceptar");
  user.In("Agrupaciones de Conceptos").Choose("IBC");
  EXPECT_THAT(db.Rows("SELECT PORCENTAJE, MNJAGRUPACION, AGRUPACIONSUMA, AGRUPACIONDIST FROM DNOX"),
              ElementsAre("33.33333|2|IBC|IBC"));
}

TEST_F(DistributionLines, StructureRowsAreLoadedPropagatedAndWrittenBack) {
  AddHeader("MultipleEstEmp");
  // Choosing Pro for Area should bring C2 into Ccosto. The other two rows must have no effect:
  // company 01 does not use Nivel, and the last belongs to company 02.
  db.Run(
      "INSERT INTO DTUP (COMPANIA, INDICEPAPA, CODIGOPAPA, INDICE, CODIGO) VALUES ('01', 'Area', 'Pro', 'ccosto', "
      "'c2'), "
      "('01', 'Area', 'Pro', 'Nivel', 'N1'), ('02', 'Area', 'Pro', 'Ccosto', 'C1')");
  OpenLine();
  // The employee's codes in upper case. Caja is missing because lines have no column for it.
  const std::vector<std::string> loaded{"AREA|ADM|Oficinas|1", "CCOSTO|C1|GERENCIA|0", "OFICIO|||0"};
  EXPECT_EQ(user.Rows("?LIST3"), loaded);

  // The check at the top of the second round proves that Cancelar changed nothing, neither Area
  // nor the code below it.
  for (const char* button : {"Cancelar", "Aceptar"}) {
    EXPECT_EQ(user.Rows("?LIST3"), loaded);
    EditRow("AREA");
    user.Press("?Button3");
    user.In("Códigos de AREA").Choose("pro");
    user.Press(button);
  }
  // Only "..." describes the code; one found, or picked after a typed miss, counts as typed.
  EditRow("CCOSTO");
  // Puts back C1 after the choice of Area had set C2. The description stays TOSTIÓN, which belongs
  // to C2 and so shows that the choice did reach this row.
  user.Type("?QTRC:CODIGO", "c1");
  user.Press("Aceptar");
  EditRow("OFICIO");
  user.Type("?QTRC:CODIGO", "NOHAY");
  user.In("Oficios").Choose("MEC");
  user.Press("Aceptar");
  EXPECT_THAT(user.Rows("?LIST3"), ElementsAre("AREA|PRO|PLANTA|1", "CCOSTO|C1|TOSTIÓN|0", "OFICIO|MEC||0"));

  user.Press("Aceptar");
  // NIVEL and SUC_CIA stay empty since the company has no such rows, while CDG_CCF is taken from
  // the employee.
  EXPECT_THAT(db.Rows("SELECT AREA, CCOSTO, OFICIO, NIVEL, SUC_CIA, CDG_CCF FROM DNOX"),
              ElementsAre("PRO|C1|MEC|||F1"));
}

// Each clerk in a process of their own, as in an office.
TEST_F(DistributionLines, OfTwoClerksOnOneLineTheSecondKeepsTheStructureThatTheFirstSaved) {
  AddHeader("MultipleEstEmp");
  db.Run(
      "INSERT INTO DTUP (COMPANIA, INDICEPAPA, CODIGOPAPA, INDICE, CODIGO) VALUES ('01', 'Area', 'Pro', 'Ccosto', "
      "'c2');"
      "INSERT INTO DNOX (CNSDNOM, CODIGODIST, SIGNO, PORCENTAJE, MNJAGRUPACION, AREA, CCOSTO) VALUES "
      "('D1', '000002', '+', 100, '0', 'ADM', 'C1')");
  // This form has read ADM and C1 before the other clerk changes them.
  OpenLine("?Change");
  const pid_t first = db.Fork([this] {
    user.CloseEverything();
    OpenLine("?Change");
    EditRow("AREA");
    user.Press("?Button3");
    user.In("Códigos de AREA").Choose("pro");
    user.Press("Aceptar");
    user.Press("Aceptar");
  });
  int status = -1;
  waitpid(first, &status, 0);
  ASSERT_EQ(status, 0);
  EXPECT_THAT(db.Rows("SELECT PORCENTAJE, AREA, CCOSTO FROM DNOX"), ElementsAre("100|PRO|C2"));

  user.Type(DNOX.PORCENTAJE, "40");
  // Saves nothing yet. The form finds that the stored structure has changed, reports it, reloads
  // the rows and keeps the 40; the second Aceptar then writes both.
  user.Press("Aceptar");
  user.Answer("Ahora tiene:\nAREA: PRO Planta\nCCOSTO: C2 TOSTIÓN\nLo que usted escribió se conserva");
  EXPECT_THAT(user.Rows("?LIST3"), ElementsAre("AREA|PRO|Planta|1", "CCOSTO|C2|TOSTIÓN|0", "OFICIO|||0"));
  user.Press("Aceptar");
  EXPECT_EQ(user.Title(), "Distribucion de Nomina");
  EXPECT_THAT(db.Rows("SELECT PORCENTAJE, AREA, CCOSTO FROM DNOX"), ElementsAre("40|PRO|C2"));
}

TEST_F(DistributionLines, CodesAreDescribedUnderTheEmployeesCompany) {
  AddHeader("Propina");
  // The company now comes from the employee's SUC_CIA, 02, so ADM is described as "De la otra" and
  // not as "Oficinas".
  GLO.TRCINDICECIA = "SUCURSAL";
  OpenLine();
  EXPECT_THAT(user.Rows("?LIST3"), Contains("AREA|ADM|De la otra|1"));
}

TEST_F(DistributionLines, ABlankCodeKeepsItsOwnIndexsFlag) {
  AddHeader("Propina");
  db.Run("INSERT INTO DNOX (CNSDNOM, CODIGODIST, AREA) VALUES ('D1', '000001', 'log')");
  OpenLine("?Change");
  // The flag of AREA must not carry over to the blank rows after it. LOG is unknown in company 01
  // but is kept and marked as such.
  EXPECT_THAT(user.Rows("?LIST3"), ElementsAre("AREA|LOG|No existe|1", "CCOSTO|||0", "OFICIO|||0"));
}

TEST_F(DistributionLines, CodesStayAsStoredWhenTheRowsCannotBeRead) {
  AddHeader("MultipleEstEmp");
  db.Run("INSERT INTO DNOX (CNSDNOM, CODIGODIST, SIGNO, AREA, CCOSTO) VALUES ('D1', '000001', '+', 'adm', 'c1')");
  // Without TRC the structures themselves cannot be listed; without DTS they can, but the shared
  // codes of Ccosto cannot be read.
  for (const char* table : {"TRC", "DTS"}) {
    SCOPED_TRACE(table);
    user.Open("PVU:BRWDNOM");
    // Broken after the list is open, so that only the form runs into it.
    db.Break(table);
    user.Press("?Change");
    EXPECT_THAT(user.Details(), testing::HasSubstr(std::string("FROM ") + table));
    user.Answer("La base de datos rechazó la operación.");
    user.Answer("Estructura Administrativa No encontrada");
    // There are no rows to edit, so the line form stays in front.
    user.Press("Editar");
    user.In("Registro de Detalles").Type(DNOX.PORCENTAJE, "40");
    user.Press("Aceptar");
    db.Mend();
    // Still in lower case: writing back from the rows would have turned them into capitals, or
    // emptied them.
    EXPECT_THAT(db.Rows("SELECT PORCENTAJE, AREA, CCOSTO FROM DNOX"), ElementsAre("40|adm|c1"));
  }
}

}  // namespace
}  // namespace pravu
