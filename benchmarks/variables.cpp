#include "vanto/tables/variables.h"

#include "harness/concept_copy.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

class Variables : public ConceptCopyBenchmark {
 protected:
  Variables() : ConceptCopyBenchmark({"CVR"}) {
    db.Run(
        "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO, DESCRIPCION, REGLA) "
        "SELECT '0010', 'No', 'No', 'V' || (10000 + N), 'Numerica', '00000030', 'Días ' || N, 'Según la ley' FROM " +
        Series(10'000));
    CPT.Find({"0010"});
    user.Open("PVU:DUPCVR");
    user.Type("?LOC:VRBINI", "V10000");
    user.Type("?LOC:VRBFNL", "V19999");
    user.Type("?LOC:CPTSLD", "0020");
  }

  void Measure(std::string name) {
    const Trial run{std::move(name), [this] { user.Press("Aceptar"); }, [this] { EmptyTarget(); }};
    Compare(run, Writing({CVR}), 3, kRounds);
    run.prepare();
    run.run();
    ExpectInTarget("CVR", "10000");
  }
};

TEST_F(Variables, Copying) { Measure("Copy 10,000 variables"); }

TEST_F(Variables, Importing) {
  user.Pick("?LOC:GENFIL", "ASCII");
  user.Press("Aceptar");
  user.Press("?LOC:IMPFIL");
  Measure("Import 10,000 variables");
}

}  // namespace
}  // namespace pravu
