/*
 * Keeps a window of a view's rows in lines_, reading pages at either end and dropping rows far
 * from the screen. top_ and current_, the first line on screen and the highlight, are indexes into
 * lines_ that may point outside it for a moment: moves set them freely, and Settle then reads
 * rows, clamps both, trims and estimates. above_ and below_ describe what lies beyond each end, so
 * code that changes lines_ must update them too.
 */
#include "vanto/pager.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <utility>

namespace pravu {
namespace {

constexpr std::size_t kPage = 50;
// Rows kept on either side of the screen.
constexpr int kMargin = 100;
// Rows are counted this far for the scroll bar, and no further.
constexpr std::int64_t kCounted = 1000;

}  // namespace

void Pager::ShowNothing() {
  lines_.clear();
  above_ = below_ = {.exhausted = true};
  top_ = current_ = 0;
}

// The scroll bar's count comes with the rows.
void Pager::ShowFirst() {
  // Read before ShowNothing, so that a read that throws leaves the present lines in place.
  View::Surroundings first = view_.AtEnd(Direction::Ascending, kPage, kPage + kCounted);
  ShowNothing();
  below_ = {.exhausted = false, .ahead = ReadAhead{std::move(first.from), first.counted_from}};
  Append(ReadBelow());
  Settle();
}

void Pager::ShowLast() {
  View::Surroundings last = view_.AtEnd(Direction::Descending, kPage, kPage + kCounted);
  ShowNothing();
  above_ = {.exhausted = false, .ahead = ReadAhead{std::move(last.before), last.counted_before}};
  // Prepend leaves the highlight one past the last row and Settle pulls it back: with 50 rows and
  // a 20-line screen, current_ goes from 50 to 49 and top_ to 30.
  Prepend(ReadAbove());
  Settle();
}

// What Settle is likely to need, and the counts that Estimate would make, come in one statement.
void Pager::ShowAt(const View::Row& row, int line) {
  StartAt(row, line, view_.Around(row, kPage, kPage + kCounted));
  Settle();
}

bool Pager::ShowAt(std::int64_t id, int line) { return StartAround(view_.Around(id, kPage, kPage + kCounted), line); }

bool Pager::ShowNearest(const Field& field, int line) {
  return StartAround(view_.AroundNearest(field, kPage, kPage + kCounted), line);
}

bool Pager::StartAround(std::optional<View::Surroundings> around, int line) {
  if (!around) return false;
  const View::Row row = around->from.front();
  StartAt(row, line, std::move(*around));
  Settle();
  return true;
}

void Pager::StartAt(const View::Row& row, int line, View::Surroundings around) {
  ShowNothing();
  above_ = {.edge = row, .ahead = ReadAhead{std::move(around.before), around.counted_before}};
  below_.ahead = {std::move(around.from), around.counted_from};
  top_ = -line;
  Append(ReadBelow());
}

void Pager::Seek(double fraction) {
  const auto place = [fraction](std::int64_t total) { return std::llround(fraction * static_cast<double>(total - 1)); };
  if (above_.exhausted && below_.exhausted) return Scroll(static_cast<int>(place(Size())) - current_);
  if (fraction <= 0) return ShowFirst();
  if (fraction >= 1) return ShowLast();

  const std::int64_t total = view_.Count();
  const std::optional<View::Row> row = view_.At(std::max<std::int64_t>(place(total), 0));
  if (!row) return ShowLast();
  StartAt(*row, CurrentLine(), view_.Around(*row, kPage, kPage + kCounted));
  // Set before Settle, which keeps positive estimates: halfway through 1001 rows, 500 lie above
  // and, with 50 read, 451 below.
  above_.rows = place(total);
  below_.rows = total - above_.rows - Size();
  Settle();
}

void Pager::Move(int rows) {
  current_ += rows;
  Settle();
}

void Pager::Scroll(int rows) {
  top_ += rows;
  Move(rows);
}

void Pager::Resize(int lines) {
  screen_ = lines;
  Settle();
}

void Pager::ForEachOnScreen(const std::function<void(Line&)>& visit) {
  for (int i = top_; i < std::min(top_ + screen_, Size()); ++i) visit(lines_[i]);
}

std::vector<View::Row> Pager::ReadAbove() {
  return ReadBeyond(above_, [this] { return view_.Before(*above_.edge, kPage); });
}

std::vector<View::Row> Pager::ReadBelow() {
  return ReadBeyond(below_, [this] { return view_.After(*below_.edge, kPage); });
}

std::vector<View::Row> Pager::ReadBeyond(Beyond& beyond, const std::function<std::vector<View::Row>()>& read) {
  if (!beyond.ahead || !beyond.ahead->page) {
    beyond.ahead.reset();
    return read();
  }
  std::vector<View::Row> rows = *std::exchange(beyond.ahead->page, std::nullopt);
  // The count took in the page itself, so what remains lies beyond it: 1050 less 50 leaves 1000.
  beyond.ahead->counted -= std::ssize(rows);
  return rows;
}

void Pager::Append(std::vector<View::Row> rows) {
  // Fullness is judged before admits_ drops rows, and the edge may be a row it dropped, so reading
  // neither stops early nor repeats rows.
  below_.exhausted = rows.size() < kPage;
  below_.rows -= std::ssize(rows);
  if (!rows.empty()) below_.edge = rows.back();
  for (View::Row& row : rows) {
    if (admits_(row)) lines_.push_back({std::move(row)});
  }
}

void Pager::Prepend(std::vector<View::Row> rows) {
  above_.exhausted = rows.size() < kPage;
  above_.rows -= std::ssize(rows);
  if (!rows.empty()) above_.edge = rows.front();
  for (View::Row& row : std::views::reverse(rows)) {
    if (!admits_(row)) continue;
    lines_.push_front({std::move(row)});
    // Each row put in front shifts the indexes by one, so both keep pointing at the same rows.
    ++top_;
    ++current_;
  }
}

// Reads what the wanted screen and highlight need, then brings both within the rows that exist.
void Pager::Settle() {
  while (!below_.exhausted && Size() <= std::max(current_, top_ + screen_)) Append(ReadBelow());
  while (!above_.exhausted && (std::min(current_, top_) < 0 || Size() < screen_)) Prepend(ReadAbove());
  while (!below_.exhausted && Size() < screen_) Append(ReadBelow());

  // The outer max comes last so that an empty list gives 0, not -1.
  current_ = std::max(std::min(current_, Size() - 1), 0);
  top_ = std::clamp(top_, current_ - screen_ + 1, current_);
  top_ = std::max(std::min(top_, Size() - screen_), 0);
  Trim();
  // Must come before the resets below, since it takes its counts from what was read ahead.
  Estimate();
  // A page read ahead and not needed is left to be read afresh when it is.
  above_.ahead.reset();
  below_.ahead.reset();
}

void Pager::Trim() {
  // A top_ of 130 drops 30 lines and becomes 100; the estimate above grows by the same 30.
  if (const int spare = top_ - kMargin; spare > 0) {
    lines_.erase(lines_.begin(), lines_.begin() + spare);
    above_ = {.edge = lines_.front().row, .rows = std::max<std::int64_t>(above_.rows, 0) + spare};
    top_ -= spare;
    current_ -= spare;
  }
  if (const int spare = Size() - top_ - screen_ - kMargin; spare > 0) {
    lines_.erase(lines_.end() - spare, lines_.end());
    below_ = {.edge = lines_.back().row, .rows = std::max<std::int64_t>(below_.rows, 0) + spare};
  }
}

void Pager::Estimate() {
  if (above_.exhausted) {
    above_.rows = 0;
  } else if (above_.rows <= 0) {
    // Counts only once the estimate is used up, so most scrolling needs no counting.
    above_.rows = above_.ahead ? std::min(above_.ahead->counted, kCounted) : view_.CountBefore(*above_.edge, kCounted);
  }
  if (below_.exhausted) {
    below_.rows = 0;
  } else if (below_.rows <= 0) {
    below_.rows = below_.ahead ? std::min(below_.ahead->counted, kCounted) : view_.CountAfter(*below_.edge, kCounted);
  }
}

}  // namespace pravu
