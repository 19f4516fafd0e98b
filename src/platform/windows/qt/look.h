#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <string_view>

#include "windows/control.h"

namespace pravu::qt {

inline QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), std::ssize(text)); }

// Where the desktop has no icon theme of its own.
void ChooseIconTheme();
QIcon IconOf(Icon icon);

// A locked field still has to be read, and the usual grey is too pale for that.
void DarkenDisabledText();

// Room for that many characters of ordinary codes and descriptions.
int TextWidth(const QWidget& widget, std::size_t characters);

}  // namespace pravu::qt
