#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/sample.h"
#include "storage/database.h"
#include "support/window_test.h"
#include "support/wire_relay.h"
#include "vanto/tables/all.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {
using namespace std::chrono_literals;

// Counted on the wire, where each round trip costs what an office's network costs.
class RoundTrips : public WindowTest {
 protected:
  void SetUp() override {
    if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "only a server across a network charges for round trips";
    LoadSample();
    relay.emplace(folder / db.ServerSocket().filename(), db.ServerSocket(), 0us);
    storage::Open(db.LocationThrough(folder), DictionarySchema());
  }

  std::function<long()> Whole(std::function<void()> work) {
    return [this, work = std::move(work)] { return relay->RoundTripsDuring(work); };
  }

  // A save, split at the moment that its writes last: the form's own statements before it, the lists' after.
  enum class Part { Writes, Reading };
  std::function<long()> Saving(Part part, std::function<void()> work) {
    return [this, part, work = std::move(work)] {
      const Spent spent = SpentDuring(work, [this] { return relay->RoundTrips(); });
      EXPECT_TRUE(spent.round_trips_to_save) << "nothing was saved, or nothing read afterwards";
      const long saving = spent.round_trips_to_save.value_or(0);
      return part == Part::Writes ? saving : spent.round_trips - saving;
    };
  }

  std::optional<WireRelay> relay;
};

TEST_F(RoundTrips, EverydayActionsCostFewAndNoneGrowsWithTheWindowsControls) {
  user.Open("PVU:BRWCPT");
  // As in a working day: the form's first opening ever makes the system variables that it reads.
  user.Keys("Ctrl+Return Esc");
  const struct {
    const char* action;
    std::function<long()> round_trips;
    long ceiling;
  } steps[] = {
      // The hub's list and its child list of the concept's variables: each finds its row and reads what lies around
      // it in one statement.
      {"locating a concept", Whole([&] { user.Write("1101\n"); }), 2},
      {"locating a concept typed over the locator's value", Whole([&] {
         user.Keys("Shift+Tab");
         user.Write("1201\n");
       }),
       2},
      {"changing tab", Whole([&] { user.Keys("Ctrl+Tab"); }), 1},
      {"changing tab back", Whole([&] { user.Keys("Ctrl+Tab"); }), 1},
      {"the concept form, from the hub", Whole([&] { user.Keys("Ctrl+Return"); }), 4},
      {"the concept form saving one field: the row, then its history with the commit",
       Saving(Part::Writes,
              [&] {
                user.Type(CPT.PRIORIDAD, "7");
                user.Press("Aceptar");
              }),
       3},
      {"the concept form, from the hub again", Whole([&] { user.Keys("Ctrl+Return"); }), 4},
      {"both lists, read again after the form saves",
       Saving(Part::Reading,
              [&] {
                user.Type(CPT.PRIORIDAD, "8");
                user.Press("Aceptar");
              }),
       2},
      {"the concept form, from the hub once more", Whole([&] { user.Keys("Ctrl+Return"); }), 4},
      {"the concept form, cancelled", Whole([&] { user.Keys("Esc"); }), 0},
      {"PVU:WINCCC, which names every classification's structure index", Whole([&] { user.Press("?Button9"); }), 2},
      {"PVU:WINCCC, closed with Esc", Whole([&] { user.Keys("Esc"); }), 3},
      {"PVU:FRMCVR, which names every index of the company",
       Whole([&] { user.Keys("Tab Tab Tab Tab Tab Ctrl+Return"); }), 5},
      {"PVU:FRMCVR, cancelled", Whole([&] { user.Keys("Esc"); }), 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.action);
    EXPECT_LE(step.round_trips(), step.ceiling);
  }
  user.CloseEverything();
}

// A locator finds its row, and the list reads its screen with the rows that its lines show, in one round trip; a child
// list, which follows, in one more. A value past the last row finds the last.
TEST_F(RoundTrips, EveryListLocatesInTwo) {
  const struct {
    const char* procedure;
    const char* typed;
    const Field& found;
    const char* code;
  } cases[] = {
      {"PVU:BRWCPT", "1101", CPT.CONCEPTO, "1101"}, {"PVU:BRWCPT", "9", CPT.CONCEPTO, "2401"},
      {"PVU:BRWHCP", "03", HCP.HORARIO, "03"},      {"PVU:BRWHCP", "9", HCP.HORARIO, "04"},
      {"PVU:BRWHOR_HCP", "02", HOR.HORARIO, "02"},  {"PVU:BRWHOR_HCP", "9", HOR.HORARIO, "05"},
  };
  for (const auto& [procedure, typed, found, code] : cases) {
    SCOPED_TRACE(std::string(procedure) + " " + typed);
    HOR.Find({"01"});
    user.Open(procedure);
    EXPECT_LE(relay->RoundTripsDuring([&] { user.Write(std::string(typed) + "\n"); }), 2);
    EXPECT_EQ(found.AsText(), code);
    user.CloseEverything();
  }
}

// Counted from the user's last word: a deletion with the rows that go with it, a duplication of many lines with their
// rows, and a save that checks a code.
TEST_F(RoundTrips, WritesCostTheirFewWhateverTheRows) {
  db.Run(
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, POL_PERIOD) VALUES ('0020', 'Bono', '1', 'P'), ('0030', 'Otro', "
      "'1', 'P'), ('0040', 'Copia', '1', 'P');"
      "INSERT INTO ASCP (CONCEPTO, ASOCIACION) SELECT '0020', 'A' || N FROM generate_series(1, 1000) N;"
      "INSERT INTO CCU (CONCEPTO, CUENTA, TIPO) SELECT '0030', '51' || N, 'D' FROM generate_series(1, 1000) N;"
      "INSERT INTO CPS (CNSCCU, CONCEPTO, CUENTA, PRIORIDAD) SELECT CNSCCU, CONCEPTO, CUENTA, N FROM CCU, "
      "generate_series(1, 5) N WHERE CCU.CONCEPTO = '0030';"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO) SELECT '0030', 'No', 'No', "
      "'V' || (10000 + N), 'Numerica', '1' FROM generate_series(0, 9999) N");
  const struct {
    const char* action;
    std::function<void()> ready;
    std::function<void()> write;
    long ceiling;
  } steps[] = {
      {"deleting a concept and its 1,000 associations: the row locked, checked as read and for refusing children, the "
       "deletion with its history and the commit",
       [&] {
         CPT.Find({"0020"});
         user.Open("PVU:FRMCPT", Request::Delete);
         user.Press("?OK");
       },
       [&] { user.Answer("¿Desea borrar este registro?", "Sí"); }, 1},
      {"duplicating 1,000 lines of 5 rows: the target held, the lines locked and the target's read; the lines, their "
       "rows, the commit",
       [&] {
         CPT.Find({"0030"});
         user.Open("PRAVU:DUPCCU");
         user.Type("?LOC:CPTSLD", "0040");
       },
       [&] { user.Press("Todos"); }, 4},
      {"importing 10,000 variables from the transfer file into a concept that it creates: the pattern, then the "
       "receiver, then the rows and the concept with the commit",
       [&] {
         CPT.Find({"0030"});
         user.Open("PVU:DUPCVR");
         user.Type("?LOC:VRBINI", "V10000");
         user.Type("?LOC:VRBFNL", "V19999");
         user.Type("?LOC:CPTSLD", "0050");
         user.Pick("?LOC:GENFIL", "ASCII");
         user.Press("?BtnAcp");
         user.Answer("0050 No Existe", "No");
         user.Press("?LOC:IMPFIL");
       },
       [&] {
         user.Press("?BtnAcp");
         user.Answer("0050 No Existe");
       },
       3},
      {"PVU:FRMDNOM saving a description: its code checked, the row, the commit, and both lists read again",
       [&] {
         user.Open("PVU:BRWDNOM");
         user.Press("?Change:3");
         user.Type(DNOM.DESCRIPCION, "Otra");
       },
       [&] { user.Press("Aceptar"); }, 6},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.action);
    step.ready();
    EXPECT_LE(relay->RoundTripsDuring(step.write), step.ceiling);
    user.CloseEverything();
  }
  EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM ASCP WHERE CONCEPTO = '0020'"), ElementsAre("0"));
  EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM CPS WHERE CONCEPTO = '0040'"), ElementsAre("5000"));
  EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM CVR JOIN CPT USING (CONCEPTO) WHERE CONCEPTO = '0050'"),
              ElementsAre("10000"));
  EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM DNOM WHERE DESCRIPCION = 'Otra'"), ElementsAre("1"));
}

}  // namespace
}  // namespace pravu
