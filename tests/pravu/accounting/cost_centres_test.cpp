/*
 * Exercises the assignment of cost centres to payroll concepts, stored in CCC, through its menu,
 * browse, form and host procedures. An assignment copies rows from a pattern to a target, either
 * adding what the target lacks or first deleting what it has. `AssignConcept` and
 * `AssignCostCentre` open the menu, fill in the window and let `Assign` set the deletion box and
 * start the work; `Stored` then reads the table back. By concept, the target is the current one,
 * '0010', while by cost centre it is typed.
 */
#include "fixture.h"
#include "storage/database.h"

namespace pravu {
namespace {

class CostCentres : public AccountingTest {
 protected:
  CostCentres() {
    // '0010' and '0020' share VENTAS with different account codes, so the code in the last column
    // tells whether a row was kept or copied.
    db.Run(
        "INSERT INTO CCC (CONCEPTO, CCOSTO, COD_CONTABLE) VALUES ('0010', 'VENTAS', 'a'),"
        " ('0010', 'VIEJO', 'b'), ('0020', 'VENTAS', 'c'), ('0020', 'ADMINISTRACION', 'd'),"
        " ('0030', 'ADMINISTRACION', 'e')");
  }

  void OpenFromMenu(const char* button) {
    user.Open("PVU:WINCCC");
    user.Press(button);
  }

  void AssignConcept(std::string_view pattern, bool deleting) {
    OpenFromMenu("Por Referencia del Concepto");
    user.Type("?GLO:CPTO_P", pattern);
    Assign(deleting);
  }

  void AssignCostCentre(std::string_view target, std::string_view pattern, bool deleting) {
    OpenFromMenu("Por Referencia del CCosto");
    user.Type("?GLO:CCOSTO_I", target);
    user.Type("?GLO:CCOSTO_P", pattern);
    Assign(deleting);
  }

  void Assign(bool deleting) {
    // Pressing the box toggles it, so it is pressed only when its state differs from the one
    // wanted.
    if ((user.Value("?GLO:BORRA_A") == "1") != deleting) user.Press("?GLO:BORRA_A");
    user.Press("Asignar");
  }

  std::vector<std::string> Stored(const std::string& condition = "1 = 1") const {
    // The fixed sort lets whole results be compared, before against after.
    return db.Rows("SELECT CONCEPTO, CCOSTO, COD_CONTABLE FROM CCC WHERE " + condition + " ORDER BY CONCEPTO, CCOSTO");
  }
};

TEST_F(CostCentres, TheBrowseListsTheConceptsRowsThatSelfServiceAllows) {
  db.Run("INSERT INTO CCO (CCOSTO, DESCRIPCION) VALUES ('VENTAS', 'Comercial')");
  OpenFromMenu("Individual");
  // VIEJO has no row in CCO, so its description is blank, but it is still listed.
  EXPECT_THAT(user.Rows(), ElementsAre(StartsWith("VENTAS||Comercial|a"), StartsWith("VIEJO|||b")));
  AllowOnly("CCOSTO", "VIEJO");
  OpenFromMenu("Individual");
  EXPECT_THAT(user.Cells(0), ElementsAre("VIEJO"));
}

TEST_F(CostCentres, TheFormChecksTheCostCentreAndTheAccounts) {
  OpenFromMenu("Individual");
  user.Press("Insertar");
  user.Type("?CCC:CCOSTO", "AJENO");
  // "AJENO" is not a known cost centre, so leaving the entry opens the list to choose from. The
  // unknown account "nada" does the same with the chart of accounts.
  user.In("Códigos de Ccosto").Choose("ADMINISTRACION");
  user.Type("?CCC:CUENTA_CR", "2505");
  user.Type("?CCC:CTA_DBATFN", "nada");
  user.In("Plan de Cuentas").Choose("5105");
  user.Press("?CallLookup:19");
  user.Choose(kLongAccount);
  user.Press("Aceptar");
  // The new row is the only one with a blank COD_CONTABLE, as the fixture's five have it filled.
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, CCOSTO, CUENTA_CR, CTA_DBATFN, CTA_CRATFN FROM CCC WHERE COD_CONTABLE = ''"),
              ElementsAre("0010|ADMINISTRACION|2505|5105|" + kLongAccount));
}

TEST_F(CostCentres, AfterTheMenuClosesACostCentreIsTakenAsTyped) {
  user.Open("PVU:WINCCC");
  user.Open("PVU:BRWCCC");
  user.Press("Insertar");
  // "LIBRE" is stored without the list of cost centres opening, unlike "AJENO" in the form test
  // above.
  user.Write("LIBRE\n");
  EXPECT_THAT(Stored("CCOSTO = 'LIBRE'"), SizeIs(1));
}

TEST_F(CostCentres, APatternConceptAddsWhatIsMissingOrReplacesEverything) {
  AssignConcept("0020", false);
  // Only ADMINISTRACION was missing. VENTAS keeps its own code "a" instead of taking the pattern's
  // "c".
  EXPECT_THAT(Stored("CONCEPTO = '0010'"), ElementsAre("0010|ADMINISTRACION|d", "0010|VENTAS|a", "0010|VIEJO|b"));
  user.Press("Individual");
  // Reading the rows of '0020' must leave '0010' as the current concept, or the next assignment
  // would go to the wrong one.
  EXPECT_EQ(user.Value("?CPT:CONCEPTO"), "0010");

  AssignConcept("0020", true);
  // With deletion VIEJO goes and VENTAS now carries the pattern's "c", while the three rows of
  // other concepts stay.
  EXPECT_THAT(Stored("CONCEPTO = '0010'"), ElementsAre("0010|ADMINISTRACION|d", "0010|VENTAS|c"));
  EXPECT_THAT(Stored("CONCEPTO <> '0010'"), SizeIs(3));
}

TEST_F(CostCentres, APatternCostCentreAddsWhatIsMissingOrReplacesEverything) {
  AssignCostCentre("VENTAS", "ADMINISTRACION", false);
  // The pattern exists under '0020' and '0030'. '0020' already has VENTAS and keeps "c", so only
  // '0030' gains a row.
  EXPECT_THAT(Stored("CCOSTO = 'VENTAS'"), ElementsAre("0010|VENTAS|a", "0020|VENTAS|c", "0030|VENTAS|e"));
  AssignCostCentre("VENTAS", "ADMINISTRACION", true);
  // '0010' loses VENTAS for good, because the pattern has no row under that concept to replace it.
  EXPECT_THAT(Stored("CCOSTO = 'VENTAS'"), ElementsAre("0020|VENTAS|d", "0030|VENTAS|e"));
}

TEST_F(CostCentres, TheHostAssignsWithoutAWindowAndValuesArriveWhole) {
  const std::string copied =
      "COD_CONTABLE, CUENTA_DB_FP, CUENTA_DB_SI, CUENTA_DBSIF, CUENTA_CR, CUENTA_CR_FP, CUENTA_CR_SI, CUENTA_CRSIF,"
      " COMPROBANTE, TERCERO";
  // The long texts would show any shortening on the way, and the distinct digits any two columns
  // exchanged.
  db.Run("INSERT INTO CCC (CONCEPTO, CCOSTO, GRUPO, CTA_DBINT, " + copied +
         ") VALUES ('0040', 'CENTRO DE VEINTE LET', 'G', 'x', '" + kLongAccount +
         "', '2', '3', '4', '5', '6', '7', '8', 'COMPROBANTE DE VEINT', 'TERCERO DE VEINTE LE')");
  GLO.CPTO_P = "0040";
  GLO.CPTO_I = "0010";
  user.Open("OASIGNAR");
  // The first call gave '0010' this cost centre, so the second can copy it to NUEVO there. The row
  // compared below is thus a copy of a copy.
  GLO.CCOSTO_P = "CENTRO DE VEINTE LET";
  GLO.CCOSTO_I = "NUEVO";
  user.Open("OASIGNAR_CCO");
  EXPECT_EQ(db.Rows("SELECT " + copied + " FROM CCC WHERE CONCEPTO = '0010' AND CCOSTO = 'NUEVO'"),
            db.Rows("SELECT " + copied + " FROM CCC WHERE GRUPO = 'G'"));
  // GRUPO and CTA_DBINT are not copied, so the inserted row remains the only one that has them.
  EXPECT_THAT(Stored("GRUPO <> '' OR CTA_DBINT <> ''"), SizeIs(1));
}

TEST_F(CostCentres, AnUnsoundAssignmentChangesNothing) {
  const auto before = Stored();
  // Deletion is asked for in each case, so a check made too late would already have cost the
  // target its rows.
  AssignConcept("", true);
  user.Answer("Indique Concepto Patron");
  AssignConcept("0010", true);
  user.Answer("no puede ser igual");
  AssignCostCentre("", "VENTAS", true);
  user.Answer("Indique Centro de Costo a Asignar");
  AssignCostCentre("VENTAS", "", true);
  user.Answer("Indique Centro de Costo Patron");
  // The two names differ only in case and count as the same cost centre.
  AssignCostCentre("VENTAS", "ventas", true);
  user.Answer("no puede ser igual");
  db.Run("INSERT INTO CPT (CONCEPTO) VALUES ('0050')");
  AssignConcept("0050", true);
  user.Answer("Concepto a Asignar no tiene centros de Costo");

  user.CloseEverything();
  // With no current concept there is no target, although the pattern is a good one.
  CPT.Clear();
  AssignConcept("0020", true);
  user.Answer("Indique Concepto a Asignar");
  EXPECT_EQ(Stored(), before);
}

TEST_F(CostCentres, AFailedAssignmentIsReportedAndChangesNothing) {
  const auto before = Stored();
  // Refusing INSERT is the harder case: the target's rows have been deleted by then, and they must
  // come back.
  for (const char* operation : {"DELETE", "INSERT"}) {
    db.Refuse(operation, "CCC");
    AssignConcept("0020", true);
    user.Answer("No se pudo hacer la asignación");
    user.In("Asignacion por Referencia del Concepto");
    EXPECT_EQ(Stored(), before);
    db.Mend();
  }
}

TEST_F(CostCentres, ProgressMovesDuringALongAssignment) {
  // With the fixture's two rows each, the pattern has 40,000 rows and the target 10,000; '0030'
  // adds one more.
  db.Run(
      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 39998) "
      "INSERT INTO CCC (CONCEPTO, CCOSTO) SELECT '0020', 'C' || I FROM N;"
      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 9998) "
      "INSERT INTO CCC (CONCEPTO, CCOSTO) SELECT '0010', 'D' || I FROM N");
  std::vector<int> percentages;
  storage::Observe([&](std::string_view) {
    // A figure is kept only when it changes, as several statements may see the same one.
    if (percentages.empty() || percentages.back() != GLO.TREG) percentages.push_back(GLO.TREG);
  });
  AssignConcept("0020", true);
  // The observer holds a reference to `percentages` and would also see the queries below, so it is
  // removed first.
  storage::Observe({});
  // Reading the pattern's 40,000 rows and deleting the target's 10,000 count against all 50,001 of CCC; adding the
  // pattern's 40,000 reaches the end. Each figure is seen by the statement after it, so not the pattern's last.
  EXPECT_THAT(percentages, ElementsAre(0, 39, 0, 9, 19, 0, 12, 25, 37, 50, 62, 75, 87, 100));
  EXPECT_THAT(Stored("CONCEPTO = '0010'"), SizeIs(40000));
}

// On a server, each subtransaction that writes takes a transaction id of its own, and a session keeps only 64 of them
// in memory before other sessions' reads must look them up on disk. A row keeps the id that wrote it.
TEST_F(CostCentres, ALongAssignmentTakesOneTransactionIdHoweverManyStatementsItSends) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database numbers no transactions";
  db.Run(
      "INSERT INTO CCC (CONCEPTO, CCOSTO) SELECT '0020', 'C' || I FROM generate_series(1, 39998) I;"
      "INSERT INTO CCC (CONCEPTO, CCOSTO) SELECT '0010', 'D' || I FROM generate_series(1, 9998) I");
  int statements = 0;
  storage::Observe([&](std::string_view /*statement*/) { ++statements; });
  AssignConcept("0020", true);
  storage::Observe({});
  EXPECT_THAT(Stored("CONCEPTO = '0010'"), SizeIs(40000));
  // A subtransaction for each batch would leave several ids among these rows. The statement count
  // is printed only when the check fails.
  EXPECT_THAT(db.Rows("SELECT DISTINCT xmin::text FROM CCC WHERE CONCEPTO = '0010'"), SizeIs(1))
      << statements << " statements";
}

}  // namespace
}  // namespace pravu
