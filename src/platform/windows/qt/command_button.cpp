/*
 * Draws a push button as two lines of text, bold caption above and plain description below, over a
 * rounded background when it has the window's focus or the mouse. sizeHint() and paintEvent()
 * share TextFont() and kPadding, so the room asked for matches what is drawn.
 */
#include "windows/qt/command_button.h"

#include <QPainter>
#include <algorithm>

namespace pravu::qt {
namespace {

constexpr QMargins kPadding(10, 6, 10, 6);
constexpr int kCornerRadius = 4;
constexpr int kHoverAlpha = 50;
constexpr double kDescriptionOpacity = 0.75;

}  // namespace

CommandButton::CommandButton(const QString& text, QString description)
    : QPushButton(text), description_(std::move(description)) {
  setAccessibleDescription(description_);
  // Makes Qt repaint when the mouse enters or leaves, which the underMouse() test in paintEvent()
  // relies on.
  setAttribute(Qt::WA_Hover);
  setAutoDefault(false);
  setFocusPolicy(Qt::TabFocus);
}

QFont CommandButton::TextFont() const {
  QFont bold = font();
  bold.setBold(true);
  return bold;
}

QSize CommandButton::sizeHint() const {
  const QSize above = QFontMetrics(TextFont()).size(Qt::TextShowMnemonic, text());
  const QSize below = fontMetrics().size(0, description_);
  return QSize(std::max(above.width(), below.width()), above.height() + below.height() + 2).grownBy(kPadding);
}

void CommandButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The window's own focus widget stays the same while another window is active, so the highlight
  // stays too.
  const bool current = window()->focusWidget() == this;
  if (current || underMouse()) {
    QColor background = palette().color(QPalette::Highlight);
    if (!current) background.setAlpha(kHoverAlpha);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(rect(), kCornerRadius, kCornerRadius);
  }
  painter.setPen(palette().color(current ? QPalette::HighlightedText : QPalette::WindowText));
  painter.setFont(TextFont());
  painter.drawText(rect() - kPadding, Qt::AlignTop | Qt::TextShowMnemonic, text());
  painter.setFont(font());
  if (!current) painter.setOpacity(kDescriptionOpacity);
  painter.drawText(rect() - kPadding, Qt::AlignBottom, description_);
}

}  // namespace pravu::qt
