#include "windows/qt/house_style.h"

#include <QPainter>
#include <QStyleOption>

namespace pravu::qt {
namespace {

// Qt has one measure for how far a focus frame reaches and for the margin of a cell's text.
constexpr int kMargin = 4;
constexpr int kRingWidth = 2;
constexpr int kButtonPadding = 10;

void DrawFocusRing(const QStyleOption& option, QPainter& painter) {
  const int inset = kMargin - kRingWidth / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(option.palette.color(QPalette::Active, QPalette::Highlight), kRingWidth));
  painter.drawRoundedRect(option.rect.adjusted(inset, inset, -inset, -inset), 3, 3);
  painter.restore();
}

}  // namespace

int HouseStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const bool ours = metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin || metric == PM_HeaderMargin;
  return ours ? kMargin : QProxyStyle::pixelMetric(metric, option, widget);
}

int HouseStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* answer) const {
  // Above, so that the row or grid that holds a control does not clip its ring.
  return hint == SH_FocusFrame_AboveWidget ? 1 : QProxyStyle::styleHint(hint, option, widget, answer);
}

QSize HouseStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                   const QWidget* widget) const {
  const QSize padding(type == CT_PushButton ? kButtonPadding : 0, 0);
  const QSize size = QProxyStyle::sizeFromContents(type, option, contents + padding, widget);
  // A header needs its margin at the sides only.
  return type == CT_HeaderSection ? size - QSize(0, kMargin) : size;
}

void HouseStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  if (element == CE_FocusFrame) return DrawFocusRing(*option, *painter);
  if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option); header && element == CE_HeaderLabel) {
    QStyleOptionHeaderV2 taller;
    static_cast<QStyleOptionHeader&>(taller) = *header;
    taller.rect.adjust(0, -kMargin, 0, kMargin);
    return QProxyStyle::drawControl(element, &taller, painter, widget);
  }
  const auto* button = element == CE_PushButtonLabel ? qstyleoption_cast<const QStyleOptionButton*>(option) : nullptr;
  if (!button || button->icon.isNull()) return QProxyStyle::drawControl(element, option, painter, widget);
  QStyleOptionButton spaced = *button;
  spaced.text.prepend(' ');
  QProxyStyle::drawControl(element, &spaced, painter, widget);
}

void HouseStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
  const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (!group) return QProxyStyle::drawComplexControl(control, option, painter, widget);
  QFont bold = painter->font();
  bold.setBold(true);
  QStyleOptionGroupBox captioned = *group;
  captioned.fontMetrics = QFontMetrics(bold);
  painter->save();
  painter->setFont(bold);
  QProxyStyle::drawComplexControl(control, &captioned, painter, widget);
  painter->restore();
}

}  // namespace pravu::qt
