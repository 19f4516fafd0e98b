#include "vanto/tables/variables.h"

#include "harness/concept_copy.h"
#include "runtime/text.h"
#include "storage/database.h"
#include "vanto/columns.h"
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

  // `before` readies the open window, as a user would, after the range and the receiver are typed. Against `floor`,
  // or else the same rows copied within the database.
  void Measure(
      std::string name, const std::function<void()>& before = [] {}, const std::optional<Trial>& floor = {},
      long most_round_trips = 8) {
    const auto ready = [this, before] {
      CPT.Find({"0010"});
      user.Open("PVU:DUPCVR");
      user.Type("?LOC:VRBINI", "V10000");
      user.Type("?LOC:VRBFNL", "V19999");
      user.Type("?LOC:CPTSLD", "0020");
      before();
    };
    const Trial run{std::move(name), [this] { user.Press("Aceptar"); }, [this] { EmptyTarget(); }};
    CompareWrite(ready, run, floor.value_or(SetBased({CopyOfSource(CVR) + " WHERE CONCEPTO = '0010'"})),
                 most_round_trips);
    ready();
    run.prepare();
    run.run();
    ExpectInTarget("CVR", "10000");
  }
};

TEST_F(Variables, CopyingAlsoOverTheNetwork) { Measure("Copy 10,000 variables"); }

// The records come from a file, from outside the database, so the floor is the same records sent in one statement.
// The pattern and the receiver are read, then the rows go with the commit.
TEST_F(Variables, ImportingAlsoOverTheNetwork) {
  Trial load = SetBased({InsertOfTheCopies(CVR)});
  load.name = "set-based, from outside";
  // The file is written afresh each time the window is readied, so that every import reads the same 10,000 records.
  Measure(
      "Import 10,000 variables",
      [this] {
        user.Pick("?LOC:GENFIL", "ASCII");
        user.Press("?LOC:DELFIL");
        user.Press("Aceptar");
        user.Press("?LOC:DELFIL");
        user.Press("?LOC:IMPFIL");
      },
      load, 3);
}

}  // namespace
}  // namespace pravu
