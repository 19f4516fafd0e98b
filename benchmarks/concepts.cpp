/*
 * Measures the hub window over 100,000 concepts in two ways: by time, against itself with 100 rows
 * and against a bare dialog, and by the number of SQL statements it sends. The statement counts
 * for the small list are taken first, because CompareSizes then refills the database and leaves
 * the large one open for the rest of the test.
 */
#include "vanto/tables/concepts.h"

#include <QCoreApplication>

#include "harness/benchmark.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

const std::string kHub = "PVU:BRWCPT";
constexpr int kFew = 100;
constexpr int kMany = 100'000;

// Ten variables each.
std::string ConceptsWithVariables(int rows) {
  // The multiplication scatters the descriptions, so their order differs from that of the codes: N
  // = 0 gives 'Concepto 1095941' and N = 1 gives 'Concepto 1003857'. The second insert pairs every
  // row of CPT with the ten of the series, so 100,000 concepts bring a million variables.
  return "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, POL_PERIOD) SELECT " + SpreadCode(rows) +
         ", 'Concepto ' || (1000000 + (N + 50) * 7919 % 100003), 1 + (N + 1) % 2, N % 90, 'POL' || ((N + 5) % 10) "
         "FROM " +
         Series(rows) +
         "; INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO) "
         "SELECT CONCEPTO, 'No', 'No', 'Variable ' || N, 'Fecha', 80000 + N FROM CPT, " +
         Series(10);
}

class Hub : public Benchmark {
 protected:
  struct Statements {
    double opening;
    double moving;
  };

  Statements CountStatements() {
    const int opening = StatementsDuring([this] { user.Open(kHub); });
    // Counted in the window that the line above opened, so the cost of opening is not in it.
    const int moving = StatementsDuring([this] { user.Keys("Down"); });
    user.CloseEverything();
    return {static_cast<double>(opening), static_cast<double>(moving)};
  }

  void MoveOneRow() {
    user.Keys("Down");
    // The move is only worth timing if the variables followed the highlighted concept.
    EXPECT_EQ(CVR.CONCEPTO.AsText(), CPT.CONCEPTO.AsText());
  }

  void VisitEveryTab() {
    for (int tab = 0; tab < 4; ++tab) {
      user.Keys("Ctrl+Tab");
      // Each tab is laid out before the next key; otherwise the four changes could merge into one
      // painting.
      QCoreApplication::processEvents();
    }
  }
};

TEST_F(Hub, AHundredThousandConcepts) {
  RuleControl("PVU:BrwCPT", "?Button9", "1D");
  db.Run(ConceptsWithVariables(kFew));
  const Statements few = CountStatements();
  // CompareSizes runs the same script on this database, and it expects empty tables.
  db.Run("DELETE FROM CVR; DELETE FROM CPT; DELETE FROM SCC");

  CompareSizes({kFew, kMany, ConceptsWithVariables},
               {Within(kHub, {"Hub moves one row", [this] { MoveOneRow(); }}),
                Within(kHub, {"Hub visits its four tabs", [this] { VisitEveryTab(); }})},
               1.5);
  Compare(Opening("Hub opens, 100,000 rows", kHub), OpeningBareDialog(SizeOf(kHub)), 4);
  EXPECT_THAT(user.Cells(2, "?List"), Contains("Variable 0"));

  for (const char* control : {"?Button9", "?Button10", "?Button11", "?Button13", "?Button15", "?Button16"}) {
    RuleControl("PVU:BrwCPT", control, "1D");
  }
  const Statements many = CountStatements();
  // A factor of 1: neither a thousand times the rows nor five more rules may add a single
  // statement.
  Report({"Hub opens, 100,000 rows, 6 rules", many.opening, "100 rows, 1 rule", few.opening, "SQL", 1});
  Report({"Hub moves, 100,000 rows, 6 rules", many.moving, "100 rows, 1 rule", few.moving, "SQL", 1});
}

}  // namespace
}  // namespace pravu
