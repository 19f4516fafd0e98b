#pragma once

#include <QPushButton>

namespace pravu::qt {

// A flat button with a description under its text, highlighted like a list's row while it has the focus. Qt's own
// command link does not show the focus.
class CommandButton : public QPushButton {
 public:
  CommandButton(const QString& text, QString description);

  QSize sizeHint() const override;

 private:
  void paintEvent(QPaintEvent* event) override;
  QFont TextFont() const;

  QString description_;
};

}  // namespace pravu::qt
