// Preloaded into a Qt program, it writes a line when the program has painted its first list.

#include <QAbstractItemView>
#include <QApplication>
#include <QTimer>
#include <iostream>

namespace {

class PaintProbe : public QObject {
 public:
  using QObject::QObject;

 private:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::Paint && qobject_cast<QAbstractItemView*>(target->parent())) {
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, this, [] { std::cout << "painted\n" << std::flush; });
    }
    return false;
  }
};

void InstallProbe() { qApp->installEventFilter(new PaintProbe(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
