#pragma once

#include <QSize>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/figures.h"
#include "support/window_test.h"

// A benchmark is a TEST_F on a fixture derived from Benchmark, named for its area. It works the windows as a test does,
// asserts that the work was really done, and reports figures.
namespace pravu {

// Something to time, up to the end of the painting that it causes.
struct Trial {
  std::string name;
  std::function<void()> run;
  std::function<void()> prepare = [] {};  // before each run, off the clock
};

// The best time of each, as a figure without a target. They take turns, so that a busy machine slows both alike.
Figure Race(const Trial& figure, const Trial& floor, int rounds = 25);
// Reports the race, held against the floor.
void Compare(const Trial& figure, const Trial& floor, double times_floor, int rounds = 25);

// The floor for opening a window of that size.
Trial OpeningBareDialog(QSize size = {900, 500});

// A table for FROM, whose column N counts from 0 to `rows` - 1.
std::string Series(int rows);
// An expression over such a series: codes of four digits in base 32, spread evenly from "0000" to "VVVV".
std::string SpreadCode(int rows);

// In megabytes: the most that a process has held. `process` is its number, or "self".
double PeakMemory(const std::string& process);
// The most that this process holds while it does `work`.
double PeakMemoryDuring(const std::function<void()>& work);

class Benchmark : public WindowTest {
 protected:
  struct Sizes {
    int small;
    int large;
    // The script that fills an empty database with that many rows.
    std::function<std::string(int rows)> script;
  };

  Trial Opening(const std::string& name, const std::string& procedure);
  // The size of the window that `procedure` opens, for a floor of the same size.
  QSize SizeOf(const std::string& procedure);
  // A move of the user's in `procedure`, which is opened anew before each run.
  Trial Within(const std::string& procedure, Trial move);

  // Holds each trial's time on the large database against its own on the small one. It leaves `db` the large one.
  void CompareSizes(const Sizes& sizes, const std::vector<Trial>& trials, double times_floor);
};

}  // namespace pravu
