#pragma once

#include <vector>

namespace pravu::qt {

// In pixels.
struct ColumnWidth {
  int least = 0;    // below this it is better to scroll sideways
  int needed = 0;   // shows the caption and every value seen so far
  int typical = 0;  // has room for the values to come
};

// Shares out a list's width: every column gets its least, then as much of what it needs as there is, then of what is
// typical. When not even the least fits, nothing is cut and the list scrolls.
std::vector<int> ShareWidth(const std::vector<ColumnWidth>& columns, int available);

}  // namespace pravu::qt
