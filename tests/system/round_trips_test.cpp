#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "host/sample.h"
#include "storage/database.h"
#include "support/window_test.h"
#include "support/wire_relay.h"
#include "vanto/tables/all.h"

namespace pravu {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Counted on the wire, where each round trip costs what an office's network costs.
class RoundTrips : public WindowTest {
 protected:
  void SetUp() override {
    if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "only a server across a network charges for round trips";
    LoadSample();
    const std::string name = ".s.PGSQL." + db.Rows("SHOW port").at(0);
    relay.emplace(folder / name, fs::path(db.Rows("SHOW unix_socket_directories").at(0)) / name, 0us);
    storage::Open(db.Location() + "&host=" + folder.string(), DictionarySchema());
  }

  std::optional<WireRelay> relay;
};

TEST_F(RoundTrips, OpeningAndClosingChildWindowsCostsFewAndNoneGrowsWithItsControls) {
  user.Open("PVU:BRWCPT");
  // As in a working day: the form's first opening ever makes the system variables that it reads.
  user.Keys("Ctrl+Return Esc");
  const struct {
    const char* action;
    std::function<void()> work;
    long ceiling;
  } steps[] = {
      {"the concept form, from the hub", [&] { user.Keys("Ctrl+Return"); }, 5},
      {"the concept form, cancelled", [&] { user.Keys("Esc"); }, 1},
      {"PVU:WINCCC, which names every classification's structure index", [&] { user.Press("?Button9"); }, 4},
      {"PVU:WINCCC, closed with Esc", [&] { user.Keys("Esc"); }, 7},
      {"PVU:FRMCVR, which names every index of the company", [&] { user.Keys("Tab Tab Tab Tab Tab Ctrl+Return"); }, 7},
      {"PVU:FRMCVR, cancelled", [&] { user.Keys("Esc"); }, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.action);
    EXPECT_LE(relay->RoundTripsDuring(step.work), step.ceiling);
  }
  user.CloseEverything();
}

}  // namespace
}  // namespace pravu
