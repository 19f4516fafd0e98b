/*
 * Times trials and measures memory for the benchmarks. A Trial passes through Race, which
 * alternates it with its floor and keeps the best time of each, and Compare adds the allowed
 * factor and reports. The fixture's methods build trials around windows, and CompareSizes runs
 * them on two databases in turn, switching the connection before each run.
 */
#include "harness/benchmark.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QLocale>
#include <chrono>
#include <fstream>
#include <limits>
#include <memory>
#include <utility>

#include "harness/bare_dialog.h"
#include "quira/security.h"
#include "storage/database.h"

namespace pravu {
namespace {

// One pass lays the windows out, and asks for the painting that the next one does.
void Paint() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// The painting that the preparation causes is finished before the clock starts, so it is not
// charged to the run.
double Milliseconds(const Trial& trial) {
  trial.prepare();
  Paint();
  const auto start = std::chrono::steady_clock::now();
  trial.run();
  Paint();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string RowsText(int rows) { return QLocale(QLocale::English).toString(rows).toStdString() + " rows"; }

}  // namespace

Figure Race(const Trial& figure, const Trial& floor, int rounds) {
  // Starting from infinity, the first round always replaces both values; at least one round is
  // needed.
  constexpr double kNever = std::numeric_limits<double>::infinity();
  Figure best{.name = figure.name, .value = kNever, .floor_name = floor.name, .floor = kNever};
  for (int round = 0; round < rounds; ++round) {
    best.floor = std::min(best.floor, Milliseconds(floor));
    best.value = std::min(best.value, Milliseconds(figure));
  }
  return best;
}

void Compare(const Trial& figure, const Trial& floor, double times_floor, int rounds) {
  Figure best = Race(figure, floor, rounds);
  best.times_floor = times_floor;
  Report(std::move(best));
}

Trial OpeningBareDialog(QSize size) {
  // The two functions are copied separately, so they share the dialog through a pointer. Preparing
  // destroys the last one off the clock.
  const auto dialog = std::make_shared<std::optional<BareDialog>>();
  return {"bare dialog", [dialog, size] { dialog->emplace(size); }, [dialog] { dialog->reset(); }};
}

std::string Series(int rows) {
  // The first row comes before any test of `rows`, which must be at least 1. Series(3) gives 0, 1
  // and 2.
  return "(WITH RECURSIVE SERIE(N) AS (SELECT 0 UNION ALL SELECT N + 1 FROM SERIE WHERE N + 1 < " +
         std::to_string(rows) + ") SELECT N FROM SERIE) SERIE";
}

std::string SpreadCode(int rows) {
  std::string code = "''";
  for (const int weight : {32 * 32 * 32, 32 * 32, 32, 1}) {
    // Scales N to the 32^4 = 1048576 codes and takes one digit for each weight. With 1,000 rows, N
    // = 500 becomes 524288; divided by 32768 that is 16, so 'G', and the rest are 0: "G000". The
    // cast to BIGINT is needed because the product passes 32 bits from N = 2048.
    code += " || SUBSTR('0123456789ABCDEFGHIJKLMNOPQRSTUV', CAST(CAST(N AS BIGINT) * 1048576 / " +
            std::to_string(rows) + " / " + std::to_string(weight) + " % 32 AS INTEGER) + 1, 1)";
  }
  return code;
}

double PeakMemory(const std::string& process) {
  constexpr std::string_view kLabel = "VmHWM:";
  std::ifstream status("/proc/" + process + "/status");
  for (std::string line; std::getline(status, line);) {
    // The kernel gives the value in kB, and std::stod stops before the unit.
    if (line.starts_with(kLabel)) return std::stod(line.substr(kLabel.size())) / 1024;
  }
  throw std::runtime_error("process " + process + " is not running");
}

double PeakMemoryDuring(const std::function<void()>& work) {
  // Returns freed heap to the system, so that leftovers of earlier work do not raise the peak.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // forgets the peak so far
  work();
  return PeakMemory("self");
}

Trial Benchmark::Opening(const std::string& name, const std::string& procedure) {
  const auto open = [this, procedure] { user.Open(procedure); };
  // As in a working day, it is not the first time.
  return {name, open, [this, open] {
            open();
            user.CloseEverything();
          }};
}

QSize Benchmark::SizeOf(const std::string& procedure) {
  user.Open(procedure);
  const QSize size = user.Top().size();
  user.CloseEverything();
  return size;
}

Trial Benchmark::Within(const std::string& procedure, Trial move) {
  // The trial's own preparation is captured before it is replaced, and runs in the window just
  // opened.
  move.prepare = [this, procedure, prepare = move.prepare] {
    user.Open(procedure);
    prepare();
  };
  return move;
}

void Benchmark::CompareSizes(const Sizes& sizes, const std::vector<Trial>& trials, double times_floor) {
  // The windows are closed first, as they show data of the database being left.
  const auto use = [this](const ScratchDatabase& database) {
    user.CloseEverything();
    storage::Open(database.Location(), DictionarySchema());
  };
  const auto on = [&](const ScratchDatabase& database, const Trial& trial, std::string name) {
    return Trial{std::move(name), trial.run, [&] {
                   use(database);
                   trial.prepare();
                 }};
  };
  db.Run(sizes.script(sizes.large));
  // A server in use has its statistics; one that was filled a moment ago would plan blindly.
  if (ScratchDatabase::IsPostgres()) db.Run("ANALYZE");
  {
    const ScratchDatabase small(DictionarySchema());
    AddAdministrator(QRA.USUARIO.AsText(), GLO.CIAUSR.AsText());
    small.Run(sizes.script(sizes.small));
    for (const Trial& trial : trials) {
      Compare(on(db, trial, trial.name + ", " + RowsText(sizes.large)), on(small, trial, RowsText(sizes.small)),
              times_floor);
    }
    // Closed while the small database still exists; it goes at the end of this block.
    user.CloseEverything();
  }
  use(db);
}

}  // namespace pravu
