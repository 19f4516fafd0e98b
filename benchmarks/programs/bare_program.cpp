#include <QApplication>

#include "harness/bare_dialog.h"

int main(int argc, char** argv) {
  const QApplication application(argc, argv);
  const pravu::BareDialog dialog;
  return QApplication::exec();
}
