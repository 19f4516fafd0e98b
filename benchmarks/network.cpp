#include <QCoreApplication>
#include <chrono>
#include <limits>
#include <thread>

#include "harness/benchmark.h"
#include "harness/program.h"
#include "host/sample.h"
#include "storage/database.h"
#include "support/wire_relay.h"
#include "support/x_server.h"
#include "vanto/tables/all.h"

// An office's server across its network: each direction of every round trip is held back by the delay.
namespace pravu {
namespace {

using namespace std::chrono_literals;

const std::string kHub = "PVU:BRWCPT";

struct Action {
  std::string name;
  std::function<void()> prepare;
  std::function<void()> run;
  std::function<void()> tidy;
  long most_round_trips;
};

class Network : public Benchmark {
 protected:
  void SetUp() override {
    if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database has no network";
    LoadSample();
  }

  void Through(std::chrono::milliseconds delay) {
    user.CloseEverything();
    relay_.reset();
    relay_.emplace(folder / db.ServerSocket().filename(), db.ServerSocket(), delay);
    storage::Open(db.LocationThrough(folder), DictionarySchema());
  }

  // The best of a few runs, with what it spent on the wire.
  struct Measure {
    double milliseconds = std::numeric_limits<double>::infinity();
    Spent spent;
  };

  Measure Take(const Action& action) {
    Measure best;
    for (int round = 0; round < 5; ++round) {
      action.prepare();
      QCoreApplication::processEvents();
      const auto start = std::chrono::steady_clock::now();
      const Spent spent = SpentDuring(
          [&] {
            action.run();
            QCoreApplication::processEvents();
          },
          [this] { return relay_->RoundTrips(); });
      const double elapsed =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (elapsed < best.milliseconds) best = {elapsed, spent};
      action.tidy();
    }
    return best;
  }

  // The database's address through the relay, for another process.
  QString ThroughRelay() const { return QString::fromStdString(db.LocationThrough(folder)); }

  std::optional<WireRelay> relay_;
};

TEST_F(Network, EverydayActionsAnswerWithinAQuarterOfASecond) {
  int saves = 0;
  const auto nothing = [] {};
  const auto in_hub = [this] {
    user.CloseEverything();
    user.Open(kHub);
  };
  const std::vector<Action> actions{
      {"Hub opens", [this] { user.CloseEverything(); }, [this] { user.Open(kHub); }, nothing, 3},
      {"Concept form opens", in_hub, [this] { user.Keys("Ctrl+Return"); }, [this] { user.Keys("Esc"); }, 4},
      {"Concept form saves its priority, and both lists read again",
       [this] {
         user.CloseEverything();
         user.Open(kHub);
         user.Keys("Ctrl+Return");
       },
       [&] {
         user.Type(CPT.PRIORIDAD, std::to_string(++saves % 90 + 1));
         user.Press("Aceptar");
       },
       nothing, 5},
      {"Concept form cancelled", [this, in_hub] { in_hub(), user.Keys("Ctrl+Return"); }, [this] { user.Keys("Esc"); },
       nothing, 0},
      {"Hub locates a concept", in_hub, [this] { user.Write("1101\n"); }, nothing, 2},
      {"Hub changes tab", in_hub, [this] { user.Keys("Ctrl+Tab"); }, nothing, 1},
      {"Child window closes with Esc", [this, in_hub] { in_hub(), user.Press("?Button9"); },
       [this] { user.Keys("Esc"); }, nothing, 3},
  };
  // At no delay the same work is the floor: what the network adds is the rest.
  Through(0ms);
  std::vector<Measure> on_the_desk;
  for (const Action& action : actions) {
    const Spent& spent = on_the_desk.emplace_back(Take(action)).spent;
    // A save's own writes and their commit are held to their target; the lists' reading afterwards is a move's.
    if (spent.round_trips_to_save) {
      Report({action.name + ", its writes, round trips",
              static_cast<double>(*spent.round_trips_to_save),
              "statements",
              static_cast<double>(spent.statements),
              "trips",
              {},
              3});
    }
    Report({action.name + ", round trips",
            static_cast<double>(spent.round_trips),
            "statements",
            static_cast<double>(spent.statements),
            "trips",
            {},
            static_cast<double>(action.most_round_trips)});
  }
  for (const auto delay : {1ms, 10ms}) {
    Through(delay);
    for (std::size_t i = 0; i < actions.size(); ++i) {
      Report({actions[i].name + ", " + std::to_string(delay.count()) + " ms each way",
              Take(actions[i]).milliseconds,
              "no delay",
              on_the_desk[i].milliseconds,
              "ms",
              {},
              250});
    }
  }
  user.CloseEverything();
}

// The real program on a real X server, from its start until the whole hub is painted, both lists and their counts: the
// connection, the host's session and gate, the module's start and the hub's opening, among an office's 100,000
// concepts. The floor is a bare Qt process that shows a table as large.
TEST_F(Network, ProcessStartsToTheHub) {
  const QSize size = SizeOf(kHub);
  storage::Execute("UPDATE USR SET USUARIO = ?", {storage::AuthenticatedUser()});
  db.Run("INSERT INTO CPT (CONCEPTO, DESCRIPCION) SELECT CODE, 'Concepto ' || CODE FROM (SELECT " +
         SpreadCode(100'000) + " AS CODE FROM " + Series(100'000) +
         ") CODES WHERE NOT EXISTS (SELECT 1 FROM CPT WHERE CPT.CONCEPTO = CODE); ANALYZE");
  const XServer x;
  Program bare(x, "bare_program", {QString::number(size.width()), QString::number(size.height())});
  for (const auto delay : {0ms, 1ms, 10ms}) {
    Through(delay);
    Program pravu(x, "pravu", {"--database", ThroughRelay(), "--open", QString::fromStdString(kHub)});
    const Trial start =
        pravu.Starting("Process start to the hub painted, " + std::to_string(delay.count()) + " ms each way");
    if (delay == 0ms) {
      const long alone = relay_->RoundTrips();  // this process's own opening, through a new relay
      start.prepare();
      const long trips = relay_->RoundTripsDuring(start.run);
      // Had it painted before the hub was whole, it would go on reading.
      std::this_thread::sleep_for(500ms);
      EXPECT_EQ(relay_->RoundTrips(), alone + trips) << "the program read on after it had painted";
      Report({"Process start to the hub painted, round trips",
              static_cast<double>(trips),
              "a connection alone",
              static_cast<double>(alone),
              "trips",
              {},
              5});
    }
    Figure figure = Race(start, bare.Starting("bare process"), 5);
    figure.ceiling = 400;
    Report(std::move(figure));
  }
}

}  // namespace
}  // namespace pravu
