/*
 * Runs a Pager over 700 stored PCI rows and compares it, move by move, with PlainList, which
 * simply holds the id of every listed row. The Paging fixture stores the rows and makes each
 * random move on both sides. Start has to come first in a test: it sets the order, fills the list
 * of all rows and the model, and puts pager and model on the same first row. Two more tests check
 * the scroll bar figures and Seek.
 */
#include "vanto/pager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "support/dictionary_fixture.h"
#include "vanto/tables/catalogues.h"

namespace pravu {
namespace {

// What a list does when it holds every row.
struct PlainList {
  int Size() const { return static_cast<int>(ids.size()); }

  // Brings the current row into the list, then moves top so that this row is on screen, then keeps
  // the page from running past the end. With 100 rows and 10 lines, Show(120, 50) gives current 99
  // and top 90. The list must hold a row, since std::clamp needs an upper bound that is not below
  // the lower one.
  void Show(int wanted_current, int wanted_top) {
    current = std::clamp(wanted_current, 0, Size() - 1);
    top = std::clamp(std::clamp(wanted_top, current - lines + 1, current), 0, std::max(Size() - lines, 0));
  }

  std::vector<std::int64_t> Screen() const { return {ids.begin() + top, ids.begin() + std::min(top + lines, Size())}; }

  std::vector<std::int64_t> ids;
  int current = 0, top = 0, lines = 1;
};

class Paging : public DictionaryTest {
 protected:
  // Runs of equal priorities longer than a page, and inactive rows: scattered, and in long runs inside and at the end.
  Paging() {
    std::vector<Image> images;
    for (int i = 0; i < 700; ++i) {
      PCI.Clear();
      // 701 is prime, so the 700 process numbers all differ and come in scattered order.
      PCI.PROCESO.Set(i * 37 % 701);
      PCI.PRIORIDAD = i % 10;
      // Each priority has 70 rows. Priorities 4 and 5 thus make an inactive run of 140 inside the
      // order, and priority 9 one of 70 at its end, or at its start when descending.
      PCI.ESTADO = i % 7 == 0 || i % 10 == 4 || i % 10 == 5 || i % 10 == 9 ? 1 : 0;
      images.push_back(PCI.Bytes());
    }
    PCI.InsertAll(images);
  }

  // Loads the row into PCI, so a call overwrites what that buffer held.
  static bool IsActive(const View::Row& row) {
    PCI.Load(row.position);
    return PCI.ESTADO == 0;
  }

  void Start(Direction direction) {
    view.SetOrder({PCI.PRIORIDAD}, direction);
    // The limit is above the 700 stored rows, so this is the whole view, inactive rows included.
    all = view.First(1000);
    model = {};
    for (const View::Row& row : all) {
      if (IsActive(row)) model.ids.push_back(row.position.id);
    }
    pager.Resize(1);
    pager.ShowFirst();
  }

  int Any(int lowest, int highest) { return std::uniform_int_distribution(lowest, highest)(random); }

  void MakeAnyMove() {
    const int rows = Any(0, 3) == 0 ? Any(-200, 200) : Any(-20, 20);
    switch (Any(0, 12)) {
      case 0:
        pager.ShowFirst();
        return model.Show(0, 0);
      case 1:
        pager.ShowLast();
        // Both values lie past the end; the clamps in Show turn them into the last row and the
        // last full page.
        return model.Show(model.Size(), model.Size());
      case 2:
        pager.Resize(model.lines = Any(1, 70));
        return model.Show(model.current, model.top);
      case 3:
        return JumpTo(all.begin() + Any(0, 699), Any(0, model.lines - 1));
      case 4:
        return JumpTo(all.begin() + Any(0, 699), Any(0, model.lines - 1), By::Identity);
      case 5:
      case 6:
      case 7:
        pager.Move(rows);
        return model.Show(model.current + rows, model.top);
      // Cases 8 to 12 scroll: current and top move together, so the current row keeps its line
      // until an end of the list stops top.
      default:
        pager.Scroll(rows);
        return model.Show(model.current + rows, model.top + rows);
    }
  }

  enum class By { Place, Identity };

  // A row that is not listed still has its place in the view, where the next listed one takes over.
  void JumpTo(std::vector<View::Row>::iterator row, int line, By by = By::Place) {
    if (by == By::Place) {
      pager.ShowAt(*row, line);
    } else {
      EXPECT_TRUE(pager.ShowAt(row->position.id, line));
    }
    // Counts the active rows before the target, which is the target's own index in the model or,
    // if it is inactive, that of the next active row. After the last active row it equals Size,
    // and Show steps back to the last one.
    const int place = static_cast<int>(std::count_if(all.begin(), row, IsActive));
    model.Show(place, place - line);
  }

  std::vector<std::int64_t> Screen() {
    std::vector<std::int64_t> ids;
    pager.ForEachOnScreen([&](const Pager::Line& line) { ids.push_back(line.row.position.id); });
    return ids;
  }

  View view{PCI};
  Pager pager{view, IsActive};
  std::vector<View::Row> all;
  PlainList model;
  // The default seed gives the same moves on each run with one standard library, so a failing move
  // number can be found again.
  std::mt19937 random;
};

TEST_F(Paging, ShowsWhatAListOfEveryRowWould) {
  for (const Direction direction : {Direction::Ascending, Direction::Descending}) {
    Start(direction);
    for (int move = 0; move < 250; ++move) {
      MakeAnyMove();
      ASSERT_EQ(Screen(), model.Screen()) << "move " << move;
      ASSERT_EQ(pager.Current().position.id, model.ids[model.current]) << "move " << move;
      ASSERT_LT(pager.Position(), pager.Total());
    }
  }
}

// Where nothing is left out and the counts reach every row, the estimate is the truth.
TEST_F(Paging, TheScrollBarIsExactWhereEveryRowIsListed) {
  Pager every(view, [](const View::Row&) { return true; });
  for (const Direction direction : {Direction::Ascending, Direction::Descending}) {
    Start(direction);
    every.Resize(20);
    // The places take in both ends and the neighbours 49 to 51 and 649 to 651, fifty rows from
    // either end.
    for (const int place : {0, 1, 49, 50, 51, 120, 349, 649, 650, 651, 680, 699}) {
      for (const int line : {0, 7, 19}) {
        SCOPED_TRACE(testing::Message() << "row " << place << ", line " << line);
        every.ShowAt(all[place], line);
        EXPECT_EQ(every.Current().position.id, all[place].position.id);
        EXPECT_EQ(every.Position(), place);
        EXPECT_EQ(every.Total(), 700);
        ASSERT_TRUE(every.ShowAt(all[place].position.id, line));
        EXPECT_EQ(every.Current().position.id, all[place].position.id);
        EXPECT_EQ(every.Position(), place);
        EXPECT_EQ(every.Total(), 700);
      }
    }
  }
}

TEST_F(Paging, SeekingRunsFromTheFirstRowToTheLastWithAFullScreen) {
  Start(Direction::Ascending);
  pager.Resize(12);
  std::vector<std::ptrdiff_t> places;
  for (int step = 0; step <= 20; ++step) {
    // The fraction runs from 0 to 1, both included: the ends must hit the first and last listed
    // rows, and the steps between must never go back.
    pager.Seek(step / 20.0);
    EXPECT_EQ(Screen().size(), 12U);
    places.push_back(std::ranges::find(model.ids, pager.Current().position.id) - model.ids.begin());
  }
  EXPECT_TRUE(std::ranges::is_sorted(places));
  EXPECT_EQ(places.front(), 0);
  EXPECT_EQ(places.back(), model.Size() - 1);
}

}  // namespace
}  // namespace pravu
