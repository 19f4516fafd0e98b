#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "vanto/view.h"
#include "windows/control.h"

namespace pravu {

// A bounded stretch of a view's rows, with a screenful of them on show and one highlighted. It reads on by key as the
// user moves, so neither its time nor its memory depends on the size of the table.
class Pager {
 public:
  struct Line {
    View::Row row;
    std::optional<ListRow> shown;  // worked out when first needed
  };

  // `admits` says whether a row may be listed.
  Pager(const View& view, std::function<bool(const View::Row&)> admits) : view_(view), admits_(std::move(admits)) {}

  // Each of these reads afresh.
  void ShowNothing();
  void ShowFirst();
  void ShowLast();
  // Highlights the row, or the next where it is gone, on line `line` of the screen where that can be.
  void ShowAt(const View::Row& row, int line);
  // The same for the row with this identity as it is now; false, changing nothing, where the view does not show it.
  bool ShowAt(std::int64_t id, int line);
  // The same for the row that View::Nearest answers for `field`, or else the last; false, changing nothing, where the
  // view shows no row.
  bool ShowNearest(const Field& field, int line);
  void Seek(double fraction);

  // Moves the highlight, and the screen only as far as it must.
  void Move(int rows);
  // Moves the screen and the highlight together.
  void Scroll(int rows);
  void Resize(int lines);

  bool IsEmpty() const { return lines_.empty(); }
  const View::Row& Current() const { return lines_.at(current_).row; }
  int ScreenSize() const { return screen_; }
  // The highlighted line, counted from the top of the screen.
  int CurrentLine() const { return current_ - top_; }
  void ForEachOnScreen(const std::function<void(Line&)>& visit);

  // For the scroll bar: exact in a small table or after Seek, and otherwise an estimate.
  std::int64_t Position() const { return above_.rows + current_; }
  std::int64_t Total() const { return above_.rows + Size() + below_.rows; }

 private:
  // Read with the rows around a start, in the same statement, for the Settle that follows it.
  struct ReadAhead {
    std::optional<std::vector<View::Row>> page;  // the next page beyond the edge, until it is taken
    std::int64_t counted = 0;                    // the rows beyond the edge, counted up to kCounted beyond the page
  };

  // What lies beyond one end of the stretch.
  struct Beyond {
    std::optional<View::Row> edge;  // the outermost row read, listed or not
    bool exhausted = false;
    std::int64_t rows = 0;
    std::optional<ReadAhead> ahead;  // holds only until the edge passes the page read ahead
  };

  int Size() const { return static_cast<int>(lines_.size()); }
  void StartAt(const View::Row& row, int line, View::Surroundings around);
  bool StartAround(std::optional<View::Surroundings> around, int line);
  std::vector<View::Row> ReadAbove();
  std::vector<View::Row> ReadBelow();
  static std::vector<View::Row> ReadBeyond(Beyond& beyond, const std::function<std::vector<View::Row>()>& read);
  void Append(std::vector<View::Row> rows);
  void Prepend(std::vector<View::Row> rows);
  void Settle();
  void Trim();
  void Estimate();

  const View& view_;
  std::function<bool(const View::Row&)> admits_;
  std::deque<Line> lines_;
  Beyond above_{.exhausted = true};
  Beyond below_{.exhausted = true};
  int top_ = 0;
  int current_ = 0;
  int screen_ = 1;
};

}  // namespace pravu
