/*
 * Builds the peers of controls that hold other controls: grids, groups, tabs, rows and sheets.
 * Each constructor passes its children to Dialog::Add() in order and lays out the widgets of the
 * peers it gets back. A prompt is laid out by the container and not by the child it belongs to; a
 * row hands its first prompt up to the grid around it. After that, RenderValue() brings group
 * titles, visible tabs and the chosen tab up to date.
 */
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "windows/qt/dialog.h"
#include "windows/qt/look.h"
#include "windows/qt/peer.h"

namespace pravu::qt {
namespace {

using Kind = Control::Kind;

constexpr int kSpacing = 6;
constexpr int kPadding = 9;
constexpr int kGutter = 12;  // before a prompt that follows another control

// The control that decides where a cell starts.
const Control& Leader(const Control& cell) {
  // Goes down through nested rows to the first control that is not a row; an empty row is its own
  // leader.
  const Control* leader = &cell;
  while (leader->kind == Kind::Row && !leader->children.empty()) leader = &leader->children.front();
  return *leader;
}

bool HasPrompts(const Control& grid, int column) {
  // The step of across stays in one column: with across 2, column 1 looks at cells 1, 3, 5 and so
  // on.
  for (int cell = column; cell < std::ssize(grid.children); cell += grid.across) {
    if (!Leader(grid.children[cell]).prompt.empty()) return true;
  }
  return false;
}

// Whether the control takes all the width it is given.
bool Widens(const Control& control) {
  if (control.kind == Kind::Row) return std::ranges::any_of(control.children, Widens);
  if (control.kind == Kind::Display) return control.picture->Width() > 20;
  return !control.children.empty() || control.lines > 0 || control.kind == Kind::Stretch ||
         control.kind == Kind::Progress || control.kind == Kind::Calendar;
}

// A grid, a group or a tab. Each cell has two columns of the layout: its prompt's and its own.
template <typename Frame>
class GridPeer : public PeerOf<Frame> {
 public:
  GridPeer(Dialog& dialog, Control& control) : PeerOf<Frame>(dialog, control), grid_(*new QGridLayout(&this->view_)) {
    const int padding = control.kind == Kind::Grid ? 0 : kPadding;
    grid_.setContentsMargins(padding, padding, padding, padding);
    grid_.setSpacing(kSpacing);

    for (int cell = 0; Control & child : control.children) {
      const int column = cell % control.across;
      Place(child, cell / control.across, 2 * column, HasPrompts(control, column));
      ++cell;
    }
    for (int column = 0; column < control.across; ++column) grid_.setColumnStretch(2 * column + 1, 1);
    // When nothing grows, an empty last row takes the spare height and the cells stay together at
    // the top.
    if (!Grows(control)) grid_.setRowStretch(grid_.rowCount(), 1);
  }

 private:
  void Place(Control& child, int line, int column, bool prompted) {
    const Peer& peer = this->dialog_.Add(child);
    if (QLabel* prompt = peer.Prompt()) {
      if (column > 0) prompt->setIndent(kGutter);
      grid_.addWidget(prompt, line, column, Grows(child) ? Qt::AlignTop : Qt::AlignVCenter);
    }
    if (child.kind == Kind::Label && prompted && column > 0) peer.Widget().setContentsMargins(kGutter, 0, 0, 0);
    // An editor without a prompt still starts in the second column when others in its column have
    // prompts, so the editors line up; what is not indented spans both columns.
    const bool indented = peer.Prompt() || (prompted && Leader(child).IsEditor());
    const bool fills = Widens(child) || child.kind == Kind::Row || child.kind == Kind::Label ||
                       (child.kind == Kind::Button && !prompted);
    grid_.addWidget(&peer.Widget(), line, column + (indented ? 1 : 0), 1, indented ? 1 : 2,
                    fills ? Qt::Alignment() : Qt::AlignLeft);
    // The layout shares out the whole height by these weights, so a sheet's must count its tabs and buttons too.
    if (Grows(child)) grid_.setRowStretch(line, std::max(grid_.rowStretch(line), peer.Widget().sizeHint().height()));
  }

  void RenderValue(const Control& control) override {
    if constexpr (std::is_same_v<Frame, QGroupBox>) {
      if (this->view_.title() != ToQt(control.text)) this->view_.setTitle(ToQt(control.text));
    }
  }

  QGridLayout& grid_;
};

class RowPeer : public PeerOf<QWidget> {
 public:
  RowPeer(Dialog& dialog, Control& control) : PeerOf(dialog, control) {
    auto* row = new QHBoxLayout(&view_);
    row->setContentsMargins({});
    row->setSpacing(kSpacing);
    for (Control& child : control.children) {
      if (child.kind == Kind::Stretch) {
        // The fixed gap keeps the two sides apart even when no width is left for the stretch.
        if (row->count() > 0) row->addSpacing(kGutter);
        row->addStretch(1);
        continue;
      }
      const Peer& peer = dialog.Add(child);
      if (&child == &control.children.front()) {
        // Not added to the row: Prompt() offers it to the container, which can line it up with the
        // prompts of other cells.
        first_prompt_ = peer.Prompt();
      } else if (peer.Prompt()) {
        peer.Prompt()->setIndent(kGutter);
        row->addWidget(peer.Prompt());
      }
      row->addWidget(&peer.Widget(), Widens(child) ? 1 : 0);
    }
    // Without weight of its own, it takes the spare width only when no widening control is showing.
    row->addStretch(0);
  }

  QLabel* Prompt() const override { return first_prompt_; }

 private:
  QLabel* first_prompt_ = nullptr;
};

class SheetPeer : public PeerOf<QTabWidget> {
 public:
  SheetPeer(Dialog& dialog, Control& control) : PeerOf(dialog, control) {
    for (Control& tab : control.children) view_.addTab(&dialog.Add(tab).Widget(), ToQt(tab.text));
    view_.setUsesScrollButtons(false);
    // Qt hides the bar only while there are fewer than two tabs, so this matters for a single tab
    // without a caption. The sheet needs at least one child.
    view_.setTabBarAutoHide(control.children.front().text.empty());
    if (!Grows(control)) view_.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged.
    connect(&view_, &QTabWidget::currentChanged, this, [this](int tab) { Post(Input::Kind::Choose, tab); });
  }

  QWidget* Ringed() const override { return view_.tabBar(); }

 private:
  void RenderValue(const Control& control) override {
    // Visibility is settled first: hiding the current tab makes Qt move to another, and
    // setCurrentIndex() then has the last word.
    for (int tab = 0; tab < view_.count(); ++tab) {
      const bool shown = control.children[tab].IsShown();
      if (view_.isTabVisible(tab) != shown) view_.setTabVisible(tab, shown);
    }
    view_.setCurrentIndex(control.choice);
  }
};

}  // namespace

std::unique_ptr<Peer> MakeContainerPeer(Dialog& dialog, Control& control) {
  switch (control.kind) {
    case Kind::Row:
      return std::make_unique<RowPeer>(dialog, control);
    case Kind::Sheet:
      return std::make_unique<SheetPeer>(dialog, control);
    case Kind::Group:
      return std::make_unique<GridPeer<QGroupBox>>(dialog, control);
    default:
      return std::make_unique<GridPeer<QWidget>>(dialog, control);
  }
}

}  // namespace pravu::qt
