/*
 * Finds which two of the least, needed and typical totals the available width lies between, then
 * widens the columns from the lower towards the higher in one shared proportion.
 */
#include "windows/qt/column_widths.h"

#include <algorithm>
#include <numeric>

namespace pravu::qt {
namespace {

int Sum(const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

}  // namespace

std::vector<int> ShareWidth(const std::vector<ColumnWidth>& columns, int available) {
  std::vector<int> least;
  std::vector<int> needed;
  std::vector<int> typical;
  for (const ColumnWidth& column : columns) {
    least.push_back(column.least);
    needed.push_back(column.needed);
    typical.push_back(std::max(column.needed, column.typical));
  }
  if (available < Sum(least)) return needed;
  if (available >= Sum(typical)) return typical;

  const bool cuts = available < Sum(needed);
  std::vector<int> widths = cuts ? least : needed;
  const std::vector<int>& wanted = cuts ? needed : typical;
  const int spare = available - Sum(widths);
  const int lacking = std::max(Sum(wanted) - Sum(widths), 1);
  // With least 20 and 40, needed 60 and 60 and 90 available, spare is 30 and lacking 60, so the
  // columns become 40 and 50. The division truncates.
  for (std::size_t i = 0; i < widths.size(); ++i) widths[i] += (wanted[i] - widths[i]) * spare / lacking;
  return widths;
}

}  // namespace pravu::qt
