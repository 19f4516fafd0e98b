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
    FillOffice();
  }

  // `before` readies the open window, as a user would, after the range and the receiver are typed.
  void Measure(
      std::string name, const std::function<void()>& before = [] {}) {
    const auto ready = [this, before] {
      CPT.Find({"0010"});
      user.Open("PVU:DUPCVR");
      user.Type("?LOC:VRBINI", "V10000");
      user.Type("?LOC:VRBFNL", "V19999");
      user.Type("?LOC:CPTSLD", "0020");
      before();
    };
    const Trial run{std::move(name), [this] { user.Press("Aceptar"); }, [this] { EmptyTarget(); }};
    CompareWrite(ready, run, SetBased({CopyOfSource(CVR) + " WHERE CONCEPTO = '0010'"}), 8);
    ready();
    run.prepare();
    run.run();
    ExpectInTarget("CVR", "10000");
  }
};

TEST_F(Variables, CopyingAlsoOverTheNetwork) { Measure("Copy 10,000 variables"); }

TEST_F(Variables, ImportingAlsoOverTheNetwork) {
  // The file is written afresh each time the window is readied, so that every import reads the same 10,000 records.
  Measure("Import 10,000 variables", [this] {
    user.Pick("?LOC:GENFIL", "ASCII");
    user.Press("?LOC:DELFIL");
    user.Press("Aceptar");
    user.Press("?LOC:DELFIL");
    user.Press("?LOC:IMPFIL");
  });
}

}  // namespace
}  // namespace pravu
