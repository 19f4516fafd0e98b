#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace pravu {

// One line of the table. It has a target for its ratio to the floor, or a ceiling in its own unit.
struct Figure {
  std::string name;
  double value;
  std::string floor_name;
  double floor;
  std::string unit = "ms";
  std::optional<double> times_floor;
  std::optional<double> ceiling;
};

void Report(Figure figure);

// False when a target was missed, or when there is no figure at all.
bool PrintFigures(std::ostream& out);

}  // namespace pravu
