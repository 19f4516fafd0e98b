/*
 * Shows a bare dialog, in the size given by two arguments or else its default, and runs the event
 * loop.
 */
#include <QApplication>
#include <QStringList>
#include <optional>

#include "harness/bare_dialog.h"

// Usage: bare_program [WIDTH HEIGHT]
int main(int argc, char** argv) {
  const QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  std::optional<pravu::BareDialog> dialog;
  // The count includes the program's own name.
  if (arguments.size() == 3) {
    dialog.emplace(QSize(arguments[1].toInt(), arguments[2].toInt()));
  } else {
    dialog.emplace();
  }
  return QApplication::exec();
}
