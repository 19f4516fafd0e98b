#include "windows/qt/grouped_header.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace pravu::qt {
namespace {

constexpr int kCaptionPadding = 11;

}  // namespace

GroupedHeader::GroupedHeader(QStringList groups) : QHeaderView(Qt::Horizontal), groups_(std::move(groups)) {
  setSectionsClickable(true);
  setSectionsMovable(false);
  setMinimumSectionSize(kCaptionPadding);
}

int GroupedHeader::BandHeight() const {
  return std::ranges::all_of(groups_, &QString::isEmpty) ? 0 : fontMetrics().height() + 5;
}

QSize GroupedHeader::sizeHint() const { return QHeaderView::sizeHint() + QSize(0, BandHeight()); }

std::pair<int, int> GroupedHeader::Span(int column) const {
  int first = column;
  int end = column + 1;
  while (first > 0 && groups_[first - 1] == groups_[column]) --first;
  while (end < groups_.size() && groups_[end] == groups_[column]) ++end;
  return {first, end};
}

int GroupedHeader::CaptionWidth(int column) const {
  const auto [first, end] = Span(column);
  const int own = fontMetrics().size(0, model()->headerData(column, Qt::Horizontal).toString()).width();
  const int caption = std::max(own, fontMetrics().horizontalAdvance(groups_[column]) / (end - first)) + kCaptionPadding;
  return caption + (sectionsClickable() ? ArrowWidth() : 0);
}

// The style draws a sort arrow beside the caption, half as wide as the header is high and with margins. A header that
// sorts keeps that room all along, so that sorting cuts no caption and moves no column.
int GroupedHeader::ArrowWidth() const {
  return sizeHint().height() / 2 + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
}

void GroupedHeader::paintSection(QPainter* painter, const QRect& rect, int column) const {
  if (groups_.value(column).isEmpty()) return QHeaderView::paintSection(painter, rect, column);

  const auto [first, end] = Span(column);
  const int left = sectionViewportPosition(first);
  QStyleOptionHeader band;
  initStyleOption(&band);
  band.rect = QRect(left, rect.top(), sectionViewportPosition(end - 1) + sectionSize(end - 1) - left, BandHeight());
  band.text = groups_[column];
  band.textAlignment = Qt::AlignCenter;
  painter->save();
  painter->setClipRect(rect);
  style()->drawControl(QStyle::CE_Header, &band, painter, this);
  painter->restore();

  QHeaderView::paintSection(painter, rect.adjusted(0, BandHeight(), 0, 0), column);
}

}  // namespace pravu::qt
