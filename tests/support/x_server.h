#pragma once

#include <QProcess>

namespace pravu {

// A real X server of the test's own, without a window manager, and a keyboard to type on it.
class XServer {
 public:
  XServer();
  ~XServer();

  const QString& Display() const { return display_; }
  // Waits for a window whose title starts with `title` to have the focus.
  void AwaitFocus(const QString& title) const;
  // Waits for that window, then presses keys, named as X names them and separated by blanks, without a pause between
  // them.
  void Type(const QString& title, const QString& keys) const;
  // Goes on with plain text, in which a tab is the Tab key.
  void Write(const QString& text) const;

 private:
  QString FocusedTitle() const;
  QString Run(const QStringList& arguments) const;

  QProcess server_;
  QString display_;
};

}  // namespace pravu
