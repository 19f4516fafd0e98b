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
      {"the concept form saving one field: the row, its history and the commit",
       Saving(Part::Writes,
              [&] {
                user.Type(CPT.PRIORIDAD, "7");
                user.Press("Aceptar");
              }),
       4},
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

}  // namespace
}  // namespace pravu
