#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <numeric>

#include "windows/qt/column_widths.h"
#include "windows/qt/dialog.h"
#include "windows/qt/grouped_header.h"
#include "windows/qt/look.h"
#include "windows/qt/peer.h"

namespace pravu::qt {
namespace {

constexpr int kRowRole = Qt::UserRole;
constexpr int kHighlightRoles = Qt::UserRole + 1;  // text, then background

// A column starts with room for a typical value and grows with what it shows, between these numbers of characters.
constexpr std::size_t kTypicalColumn = 10;
constexpr std::size_t kWidestColumn = 44;
// Rather than scroll sideways, a long text is cut down to this many.
constexpr std::size_t kShortestCut = 24;
constexpr int kCellPadding = 12;

QVariant ColourOf(std::int32_t colour) {
  if (colour < 0) return {};
  return QBrush(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

Qt::Alignment AlignmentOf(const ListColumn& column) {
  if (column.alignment == Alignment::Centre) return Qt::AlignCenter;
  return Qt::AlignVCenter | (column.alignment == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft);
}

// A header much wider than its values is broken in two, at the blank nearest its middle.
QString HeaderText(const ListColumn& column) {
  QString text = ToQt(column.header).simplified();
  if (std::cmp_less_equal(text.size(), std::clamp<std::size_t>(column.picture.Width(), 11, 18))) return text;
  const qsizetype middle = text.size() / 2;
  const qsizetype before = text.lastIndexOf(' ', middle);
  const qsizetype after = text.indexOf(' ', middle);
  const qsizetype blank = after < 0 || (before >= 0 && middle - before <= after - middle) ? before : after;
  if (blank >= 0) text[blank] = '\n';
  return text;
}

// Measuring text is slow, and a column's widest value is all but surely among its few longest.
std::vector<std::string_view> LongestCells(const ListContent& list, int column) {
  constexpr std::size_t kFew = 3;
  std::vector<std::string_view> cells;
  for (const ListRow& row : list.rows) {
    const std::string_view cell = row.cells[column];
    if (std::ranges::count(cells, cell) > 0) continue;
    cells.insert(std::ranges::upper_bound(cells, cell.size(), std::greater(), &std::string_view::size), cell);
    if (cells.size() > kFew) cells.pop_back();
  }
  return cells;
}

class RowDelegate : public QStyledItemDelegate {
 public:
  RowDelegate(QObject* parent, int height) : QStyledItemDelegate(parent), height_(height) {}

  QSize sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const override {
    return {0, height_};
  }

 private:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
    if (!(option->state & QStyle::State_Selected)) return;
    // Of two lists, the one without the focus shows its row paler.
    if (option->widget->window()->focusWidget() != option->widget) {
      QColor pale = option->palette.color(QPalette::Active, QPalette::Highlight);
      pale.setAlpha(70);
      option->palette.setColor(QPalette::Highlight, pale);
      option->palette.setBrush(QPalette::HighlightedText, option->palette.text());
    }
    const QVariant text = index.data(kHighlightRoles);
    const QVariant background = index.data(kHighlightRoles + 1);
    if (text.isValid()) option->palette.setBrush(QPalette::HighlightedText, text.value<QBrush>());
    if (background.isValid()) option->palette.setBrush(QPalette::Highlight, background.value<QBrush>());
  }

  int height_;
};

// Asks for the width of its columns and the height of its lines.
class ListView : public QTreeWidget {
 public:
  ListView(const ListContent& list, int lines) : lines_(lines) {
    QStringList groups;
    QStringList headers;
    for (const ListColumn& column : list.columns) {
      groups << ToQt(column.group);
      headers << HeaderText(column);
    }
    setHeader(header_ = new GroupedHeader(groups));
    setHeaderLabels(headers);
    header_->setSectionsClickable(list.sorts_by_header);
    setItemDelegate(new RowDelegate(this, RowHeight()));
    setRootIsDecorated(list.levels != nullptr);
    setAlternatingRowColors(list.levels == nullptr);
    setUniformRowHeights(true);
    setHorizontalScrollMode(ScrollPerPixel);

    for (int i = 0; const ListColumn& column : list.columns) {
      headerItem()->setTextAlignment(i, AlignmentOf(column));
      const int caption = header_->CaptionWidth(i++);
      widths_.push_back({caption, caption, CellWidth(std::min(column.picture.Width(), kTypicalColumn))});
    }
    // The spare width goes to the last column of text, or a number would stand far from its row.
    for (int i = 0; i < columnCount(); ++i) {
      const ListColumn& column = list.columns[i];
      if (column.alignment == Alignment::Left && column.picture.Width() >= kTypicalColumn) elastic_ = i;
    }
    if (list.columns.back().alignment == Alignment::Left) elastic_ = columnCount() - 1;
    connect(header_, &QHeaderView::sectionResized, this, [this] {
      sized_by_user_ |= QApplication::mouseButtons() != Qt::NoButton && header_->underMouse() && !fitting_;
    });
  }

  int RowHeight() const { return fontMetrics().height() + 7; }

  void MakeRoom(int column, const QString& text) {
    ColumnWidth& width = widths_[column];
    const int needed = std::min(fontMetrics().horizontalAdvance(text) + kCellPadding, CellWidth(kWidestColumn));
    if (needed <= width.needed) return;
    width.needed = needed;
    width.least = std::max(width.least, std::min(needed, CellWidth(kShortestCut)));
    FitColumns();
    // A sheet has measured its tabs already, and a window that is not showing yet would not measure them again.
    for (QWidget* widget = this; widget && !widget->isVisible(); widget = widget->parentWidget()) {
      widget->updateGeometry();
    }
  }

  QSize sizeHint() const override {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int columns = 0;
    for (const ColumnWidth& width : widths_) columns += std::max(width.needed, width.typical);
    return {std::max(columns + bar, TextWidth(*this, 50)) + 2 * frameWidth(),
            header_->sizeHint().height() + lines_ * RowHeight() + bar + 2 * frameWidth()};
  }

 private:
  int CellWidth(std::size_t characters) const { return TextWidth(*this, characters) + kCellPadding; }

  void FitColumns() {
    if (sized_by_user_) return;
    const QScopedValueRollback fitting(fitting_, true);
    std::vector<int> widths = ShareWidth(widths_, viewport()->width());
    widths[elastic_] += std::max(viewport()->width() - std::accumulate(widths.begin(), widths.end(), 0), 0);
    for (int column = 0; const int width : widths) setColumnWidth(column++, width);
  }

  void resizeEvent(QResizeEvent* event) override {
    FitColumns();
    QTreeWidget::resizeEvent(event);
  }

  // A row's own highlight colour also covers its indentation.
  void drawBranches(QPainter* painter, const QRect& area, const QModelIndex& index) const override {
    if (selectionModel()->isSelected(index)) painter->fillRect(area, index.data(kHighlightRoles + 1).value<QBrush>());
    QTreeWidget::drawBranches(painter, area, index);
  }

  GroupedHeader* header_;
  std::vector<ColumnWidth> widths_;
  int elastic_ = 0;
  bool fitting_ = false;
  bool sized_by_user_ = false;
  int lines_;
};

class ListPeer : public PeerOf<QWidget> {
 protected:
  ListPeer(Dialog& dialog, Control& control)
      : PeerOf(dialog, control), tree_(*new ListView(control.list, control.lines)) {
    auto* row = new QHBoxLayout(&view_);
    row->setContentsMargins({});
    row->setSpacing(0);
    row->addWidget(&tree_);
    view_.setFocusProxy(&tree_);
    tree_.setAccessibleName(view_.accessibleName());
    WatchClicks(tree_, *tree_.viewport());

    connect(&tree_, &QTreeWidget::currentItemChanged, this, [this](const QTreeWidgetItem* item) {
      if (item) Post(Input::Kind::Highlight, RowOf(*item));
    });
    connect(&tree_, &QTreeWidget::itemDoubleClicked, this, [this] { Post(Input::Kind::Activate); });
  }

  static int RowOf(const QTreeWidgetItem& item) { return item.data(0, kRowRole).toInt(); }

  void RenderValue(const Control& control) override {
    if (std::exchange(revision_, control.list.revision) != control.list.revision) RenderRows(control.list);
    QTreeWidgetItem* current = control.choice >= 0 ? items_.at(control.choice) : nullptr;
    if (tree_.currentItem() != current || (current && !current->isSelected())) {
      tree_.setCurrentItem(current, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
  }

  ListView& tree_;

 private:
  void RenderRows(const ListContent& list) {
    if (list.levels || list.rows.size() != items_.size()) BuildItems(list);
    for (std::size_t i = 0; i < list.rows.size(); ++i) Fill(*items_[i], list.rows[i], list);
    for (int column = 0; column < tree_.columnCount(); ++column) {
      const bool has_box = column == 0 && list.marks;
      for (const std::string_view cell : LongestCells(list, column)) {
        tree_.MakeRoom(column, ToQt(cell) + (has_box ? "MM" : ""));
      }
    }
  }

  void BuildItems(const ListContent& list) {
    tree_.clear();
    items_.clear();
    QList<QTreeWidgetItem*> roots;
    std::vector<std::pair<int, QTreeWidgetItem*>> ancestors;
    for (const ListRow& row : list.rows) {
      while (!ancestors.empty() && ancestors.back().first >= row.level) ancestors.pop_back();
      auto* item =
          ancestors.empty() ? roots.emplace_back(new QTreeWidgetItem) : new QTreeWidgetItem(ancestors.back().second);
      item->setData(0, kRowRole, static_cast<int>(items_.size()));
      for (int i = 0; const ListColumn& column : list.columns) item->setTextAlignment(i++, AlignmentOf(column));
      ancestors.emplace_back(row.level, item);
      items_.push_back(item);
    }
    tree_.addTopLevelItems(roots);
    if (list.levels) tree_.expandAll();
  }

  static void Fill(QTreeWidgetItem& item, const ListRow& row, const ListContent& list) {
    if (list.marks) item.setCheckState(0, row.marked ? Qt::Checked : Qt::Unchecked);
    for (int column = 0; column < std::ssize(row.cells); ++column) {
      item.setText(column, ToQt(row.cells[column]));
      if (list.colours.empty()) continue;
      item.setData(column, Qt::ForegroundRole, ColourOf(row.colours[0]));
      item.setData(column, Qt::BackgroundRole, ColourOf(row.colours[1]));
      item.setData(column, kHighlightRoles, ColourOf(row.colours[2]));
      item.setData(column, kHighlightRoles + 1, ColourOf(row.colours[3]));
    }
  }

  std::vector<QTreeWidgetItem*> items_;
  std::uint64_t revision_ = 0;
};

// Holds every row, and so moves and scrolls by itself.
class QueueListPeer : public ListPeer {
 public:
  QueueListPeer(Dialog& dialog, Control& control) : ListPeer(dialog, control), has_marks_(control.list.marks) {
    connect(&tree_, &QTreeWidget::itemChanged, this,
            [this](const QTreeWidgetItem* item) { Post(Input::Kind::Mark, RowOf(*item)); });
  }

  bool TakeKey(QKeyEvent& event, Key known) override {
    if (event.key() != Qt::Key_Space || !has_marks_) return Peer::TakeKey(event, known);
    if (tree_.currentItem()) Post(Input::Kind::Mark, RowOf(*tree_.currentItem()));
    return true;
  }

 private:
  bool has_marks_;
};

// Holds one screenful, and asks the window for every move.
class PagedListPeer : public ListPeer {
 public:
  PagedListPeer(Dialog& dialog, Control& control) : ListPeer(dialog, control), bar_(*new QScrollBar(Qt::Vertical)) {
    view_.layout()->addWidget(&bar_);
    tree_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree_.setAutoScroll(false);
    connect(&bar_, &QScrollBar::actionTriggered, this, &PagedListPeer::TakeScrollBar);
    connect(tree_.header(), &QHeaderView::sectionClicked, this, [this](int column) {
      const bool shifted = QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
      Post(shifted ? Input::Kind::ShiftHeader : Input::Kind::Header, column);
    });
  }

  bool TakeKey(QKeyEvent& event, Key /*known*/) override {
    if (event.key() == Qt::Key_Left || event.key() == Qt::Key_Right) {
      QScrollBar& across = *tree_.horizontalScrollBar();
      across.setValue(across.value() + (event.key() == Qt::Key_Right ? 1 : -1) * across.pageStep() / 3);
    } else if (event.key() == Qt::Key_Menu || event.keyCombination() == (Qt::SHIFT | Qt::Key_F10)) {
      Post(Input::Kind::Popup);
    } else if (IsTyping(event)) {
      Post(Input::Kind::Type, 0, event.text());
    } else {
      return false;
    }
    return true;
  }

 private:
  void RenderValue(const Control& control) override {
    ListPeer::RenderValue(control);
    const ListContent& list = control.list;
    tree_.verticalScrollBar()->setValue(0);
    tree_.header()->setSortIndicatorShown(list.sorted_column >= 0);
    tree_.header()->setSortIndicator(
        list.sorted_column, list.sorted_direction == Direction::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (bar_.isSliderDown()) return;
    bar_.setVisible(list.total > std::ssize(list.rows));
    bar_.setMaximum(static_cast<int>(std::max<std::int64_t>(list.total - 1, 0)));
    bar_.setPageStep(capacity_);
    bar_.setValue(static_cast<int>(list.position));
  }

  void TakeScrollBar(int action) {
    if (action == QAbstractSlider::SliderToMinimum || action == QAbstractSlider::SliderToMaximum ||
        (action == QAbstractSlider::SliderMove && std::abs(bar_.sliderPosition() - bar_.value()) > capacity_)) {
      Post(Input::Kind::Seek, static_cast<double>(bar_.sliderPosition()) / std::max(bar_.maximum(), 1));
    } else {
      Post(Input::Kind::Scroll, bar_.sliderPosition() - bar_.value());
    }
  }

  bool eventFilter(QObject* target, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:  // the room that the header takes at first comes with no event of its own
      case QEvent::Resize:
        capacity_ = std::max(tree_.viewport()->height() / tree_.RowHeight(), 1);
        Post(Input::Kind::Resize, capacity_);
        return false;
      case QEvent::Wheel:
        return TakeWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
      case QEvent::ContextMenu:
        Post(Input::Kind::Popup);
        return true;
      default:
        return ListPeer::eventFilter(target, event);
    }
  }

  bool TakeWheel(int eighths_of_a_degree) {
    wheel_ -= eighths_of_a_degree * QApplication::wheelScrollLines();
    if (const int rows = wheel_ / QWheelEvent::DefaultDeltasPerStep) Post(Input::Kind::Scroll, rows);
    wheel_ %= QWheelEvent::DefaultDeltasPerStep;
    return eighths_of_a_degree != 0;
  }

  QScrollBar& bar_;
  int capacity_ = 1;
  int wheel_ = 0;
};

}  // namespace

std::unique_ptr<Peer> MakeListPeer(Dialog& dialog, Control& control) {
  if (control.list.IsPaged()) return std::make_unique<PagedListPeer>(dialog, control);
  return std::make_unique<QueueListPeer>(dialog, control);
}

}  // namespace pravu::qt
