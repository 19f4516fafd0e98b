/*
 * Picks icons, the colour of disabled text and field widths for the Qt windows. IconOf finds an
 * icon's row in a fixed table and asks the icon theme for the name there; when the theme has none,
 * it turns to the style's standard icon, or to a tick or cross drawn here. ChooseIconTheme and
 * DarkenDisabledText change settings of the whole application rather than of one window.
 */
#include "windows/qt/look.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <array>

namespace pravu::qt {
namespace {

struct IconSource {
  Icon icon;
  const char* theme_name;
  QStyle::StandardPixmap fallback;
};

constexpr auto kIcons = std::to_array<IconSource>({
    {Icon::Accept, "dialog-ok-apply", QStyle::SP_DialogApplyButton},
    {Icon::Cancel, "dialog-cancel", QStyle::SP_DialogCancelButton},
    {Icon::Exit, "system-log-out", QStyle::SP_DialogCloseButton},
    {Icon::Help, "help-browser", QStyle::SP_DialogHelpButton},
    {Icon::Select, "dialog-ok-apply", QStyle::SP_DialogApplyButton},
    {Icon::Insert, "list-add", QStyle::SP_FileIcon},
    {Icon::Change, "accessories-text-editor", QStyle::SP_FileDialogDetailedView},
    {Icon::Delete, "list-remove", QStyle::SP_TrashIcon},
    {Icon::View, "document-print-preview", QStyle::SP_FileDialogContentsView},
    {Icon::Copy, "edit-copy", QStyle::SP_FileIcon},
    {Icon::Paste, "edit-paste", QStyle::SP_FileLinkIcon},
    {Icon::Export, "x-office-spreadsheet", QStyle::SP_DialogSaveButton},
    {Icon::Search, "edit-find", QStyle::SP_FileDialogContentsView},
    {Icon::Mark, "edit-select-all", QStyle::SP_DialogYesButton},
    {Icon::Unmark, "edit-clear", QStyle::SP_DialogResetButton},
    {Icon::Open, "document-open", QStyle::SP_DialogOpenButton},
    {Icon::Save, "document-save", QStyle::SP_DialogSaveButton},
    {Icon::Calculator, "accessories-calculator", QStyle::SP_DirIcon},
    {Icon::Chart, "x-office-spreadsheet", QStyle::SP_DirIcon},
    {Icon::Clock, "appointment-new", QStyle::SP_DirIcon},
    {Icon::Book, "x-office-address-book", QStyle::SP_DirIcon},
    {Icon::Tools, "preferences-system", QStyle::SP_DirIcon},
    {Icon::Monitor, "utilities-system-monitor", QStyle::SP_DirIcon},
    {Icon::Information, "dialog-information", QStyle::SP_MessageBoxInformation},
    {Icon::Question, "help-browser", QStyle::SP_MessageBoxQuestion},
    {Icon::Exclamation, "dialog-warning", QStyle::SP_MessageBoxWarning},
    {Icon::Stop, "dialog-error", QStyle::SP_MessageBoxCritical},
});

// Outlined strokes on a grid of 16, like the theme's plus and minus.
QIcon Strokes(const QList<QLineF>& lines, QColor outline, QColor fill) {
  QIcon icon;
  // Pictures of 16, 32 and 48 pixels let Qt pick one that suits the size it needs. The painter
  // scales the grid, so the same lines serve for all three: at scale 2 a pen 4 wide covers 8
  // pixels.
  for (const int scale : {1, 2, 3}) {
    QPixmap picture(16 * scale, 16 * scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The outline goes first and the narrower fill over it, which leaves a rim of (4 - 2) / 2 = 1
    // unit on each side.
    for (const auto& [colour, width] : {std::pair(outline, 4.0), std::pair(fill, 2.0)}) {
      painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
      painter.drawLines(lines);
    }
    painter.end();
    icon.addPixmap(picture);
  }
  return icon;
}

// The theme that we install has neither a tick nor a cross, and Qt's own do not match it.
QIcon Fallback(QStyle::StandardPixmap name) {
  // Drawn on the first call and then kept, because a pixmap can only be made once the application
  // object exists.
  static const QIcon tick = Strokes({{2.5, 9, 6, 12.5}, {6, 12.5, 13.5, 3.5}}, 0x4E9A06, 0x9BE04A);
  static const QIcon cross = Strokes({{4, 4, 12, 12}, {4, 12, 12, 4}}, 0xB02020, 0xF07070);
  if (name == QStyle::SP_DialogApplyButton) return tick;
  return name == QStyle::SP_DialogCancelButton ? cross : QApplication::style()->standardIcon(name);
}

}  // namespace

void ChooseIconTheme() {
  // Hicolor is the fallback of the icon theme standard, so it counts as having no theme.
  if (!QIcon::themeName().isEmpty() && QIcon::themeName() != "hicolor") return;
  QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
  QIcon::setThemeName("Tango");
}

QIcon IconOf(Icon icon) {
  const auto* source = std::ranges::find(kIcons, icon, &IconSource::icon);
  if (source == kIcons.end()) return {};
  const QIcon themed = QIcon::fromTheme(source->theme_name);
  return themed.isNull() ? Fallback(source->fallback) : themed;
}

void DarkenDisabledText() {
  QPalette palette = QApplication::palette();
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
    QColor colour = palette.color(QPalette::Active, role);
    // Starting from the active colour keeps its hue: black at 0.55 over white shows as a grey of
    // about 115 out of 255.
    colour.setAlphaF(0.55F);
    palette.setColor(QPalette::Disabled, role, colour);
  }
  QApplication::setPalette(palette);
}

int TextWidth(const QWidget& widget, std::size_t characters) {
  // The shorter the text, the likelier that it is all wide capitals.
  const QFontMetrics metrics = widget.fontMetrics();
  const int count = static_cast<int>(characters);
  // Ten characters measure as 4 'M' and 6 '0', three as 3 'M', and none as 0.
  const int wide = std::min(count, 4);
  return wide * metrics.horizontalAdvance('M') + (count - wide) * metrics.horizontalAdvance('0');
}

}  // namespace pravu::qt
