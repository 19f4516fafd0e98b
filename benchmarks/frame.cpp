/*
 * Measures the program's frame: opening its widest browse, starting the whole process, and moving
 * through a million rows. The floors are a bare dialog, a bare process, and the same browse with
 * 1,000 rows.
 */
#include <QCoreApplication>

#include "harness/benchmark.h"
#include "harness/program.h"
#include "storage/database.h"
#include "support/x_server.h"

namespace pravu {
namespace {

const std::string kBrowse = "PVU:BRWTUR";
const std::string kHub = "PVU:BRWCPT";

std::string Shifts(int rows) {
  return "INSERT INTO TUR (TURNO, DESCRIPCION) SELECT " + SpreadCode(rows) + ", 'Turno ' || (1000000 + N) FROM " +
         Series(rows);
}

using Frame = Benchmark;

// The hub: the widest list there is, with its sixteen columns.
TEST_F(Frame, OpeningABrowse) {
  db.Run("INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO) SELECT " + SpreadCode(1000) +
         ", 'Concepto ' || (1000000 + N), 1 + N % 2 FROM " + Series(1000));
  Compare(Opening("Hub opens, painted", kHub), OpeningBareDialog(SizeOf(kHub)), 3);
  // Race runs the figure after the floor, so the hub of the last round is still open here, on the
  // first code of the series.
  EXPECT_THAT(user.Highlighted(), StartsWith("0000|"));
}

TEST_F(Frame, StartingTheProgram) {
  db.Run(Shifts(1000));
  storage::Execute("UPDATE USR SET USUARIO = ?", {storage::AuthenticatedUser()});
  const XServer x;
  // Both processes start on the same X server, so its share of the time is equal.
  Program bare(x, "bare_program", {});
  Program pravu(x, "pravu", {"--database", db.Location().c_str(), "--open", kBrowse.c_str()});

  Compare(pravu.Starting("Process reaches a browse"), bare.Starting("bare process"), 3);
  Report({"Process memory at a browse", pravu.Megabytes(), "bare process", bare.Megabytes(), "MB", {}, 80});
}

TEST_F(Frame, AMillionRows) {
  const auto page_down = [this](int times) {
    for (int page = 0; page < times; ++page) {
      user.Keys("PgDown");
      QCoreApplication::processEvents();
    }
  };
  const auto locate = [this] {
    // G is digit 16 of 32, so the code sought lies halfway down the list at either size.
    user.Write("G0\n");
    EXPECT_THAT(user.Highlighted(), StartsWith("G0|"));
  };
  CompareSizes({1000, 1'000'000, Shifts},
               {Opening("Browse opens", kBrowse),  //
                Within(kBrowse, {"PageDown ten times", [&] { page_down(10); }}),
                Within(kBrowse, {"End", [this] { user.Keys("End"); }}),  //
                Within(kBrowse, {"Locate", locate})},
               1.5);

  user.Open(kBrowse);
  page_down(1000);  // lets go of what the earlier windows held
  const double few = PeakMemoryDuring([&] { page_down(100); });
  const double many = PeakMemoryDuring([&] { page_down(3000); });
  // Thirty times the pages may raise the peak by 5 percent at most, so pages left behind must be
  // released.
  Report({"Memory scrolling 3,000 pages", many, "100 pages", few, "MB", 1.05});
}

}  // namespace
}  // namespace pravu
