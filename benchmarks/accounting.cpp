/*
 * Races two bulk writes made from the windows against plain SQL that writes the same rows: 10,000
 * cost centres assigned at once, and 1,000 lines duplicated with their 5,000 rows. Each test seeds
 * concept 0010, hands its trial and a floor to CompareWrite, then makes the write once more to
 * count what arrived under concept 0020.
 */
#include "vanto/tables/accounting.h"

#include "harness/concept_copy.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

class Accounting : public ConceptCopyBenchmark {
 protected:
  // EmptyTarget deletes in this order, so the CPS rows go before the CCU lines whose CNSCCU they
  // carry.
  Accounting() : ConceptCopyBenchmark({"CPS", "CCU", "CCC"}) {}
};

TEST_F(Accounting, AssigningCostCentresAlsoOverTheNetwork) {
  db.Run(
      "INSERT INTO CCC (CONCEPTO, CCOSTO, COD_CONTABLE, CUENTA_CR) SELECT '0010', 'C' || N, '510506', '250505' FROM " +
      Series(10'000));
  const Trial assigning{"Assign 10,000 cost centres", [this] { user.Press("Asignar"); },
                        [this] {
                          EmptyTarget();
                          GLO.CPTO_P = "0010";
                          GLO.CPTO_I = "0020";
                          user.Open("PVU:REFCCC");
                        }};
  CompareWrite({}, assigning, SetBased({CopyOfSource(CCC) + " WHERE CONCEPTO = '0010'"}), 8);

  // The race ends with rows in the target; preparing again empties it, so the count below belongs
  // to this one run.
  assigning.prepare();
  assigning.run();
  ExpectInTarget("CCC", "10000");
}

TEST_F(Accounting, DuplicatingLinesAlsoOverTheNetwork) {
  db.Run("INSERT INTO CCU (CONCEPTO, CUENTA, TIPO) SELECT '0010', '51' || N, 'D' FROM " + Series(1000));
  // A cross join with the series: 1,000 lines times 5 gives the 5,000 rows expected at the end.
  db.Run("INSERT INTO CPS (CNSCCU, CONCEPTO, CUENTA, PRIORIDAD) SELECT CNSCCU, CONCEPTO, CUENTA, N FROM CCU, " +
         Series(5));
  const Trial duplicating{"Duplicate 1,000 lines of 5 rows", [this] { user.Press("Todos"); },
                          [this] {
                            EmptyTarget();
                            CPT.Find({"0010"});
                            user.Open("PRAVU:DUPCCU");
                            user.Type("?LOC:CPTSLD", "0020");
                          }};
  // The lines first, and then their rows, each under its new line. The lines come from the window, where the clerk
  // may have changed them, so they are sent from outside; their rows are copied within the database.
  const std::string rows = CopyOfSource(CPS, &CPS.CNSCPS, {{"CNSCCU", "CCU.CNSCCU"}}) +
                           " JOIN CCU ON CCU.CONCEPTO = '0020' AND CCU.CUENTA = CPS.CUENTA WHERE CPS.CONCEPTO = '0010'";
  // InsertOfTheCopies reads concept 0010 at this point, so the seeding must come first. Each
  // CUENTA is '51' and a different N, so the join finds exactly one new line for each old row.
  Trial floor = SetBased({InsertOfTheCopies(CCU, &CCU.CNSCCU), rows});
  floor.name = "set-based, lines from outside";
  CompareWrite({}, duplicating, floor, 4);

  duplicating.prepare();
  duplicating.run();
  ExpectInTarget("CPS", "5000");
}

}  // namespace
}  // namespace pravu
