#pragma once

#include <QHeaderView>
#include <QStringList>

namespace pravu::qt {

// A header in which neighbouring columns of one group share a caption above their own.
class GroupedHeader : public QHeaderView {
 public:
  // One caption for each column; empty for a column outside any group.
  explicit GroupedHeader(QStringList groups);

  QSize sizeHint() const override;
  // What the column needs for its own header and its share of its group's caption.
  int CaptionWidth(int column) const;

 private:
  int ArrowWidth() const;
  void paintSection(QPainter* painter, const QRect& rect, int column) const override;

  // The first column of the column's group, and the one after its last.
  std::pair<int, int> Span(int column) const;
  int BandHeight() const;

  QStringList groups_;
};

}  // namespace pravu::qt
