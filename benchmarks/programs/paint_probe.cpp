// Preloaded into a Qt program, it writes a line once the program has painted everything that it shows: the first time
// that it waits for input with every list of its windows painted, and no painting left to do.

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QSet>
#include <iostream>

namespace {

class PaintProbe : public QObject {
 public:
  using QObject::QObject;

 private:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    if (auto* view = qobject_cast<QAbstractItemView*>(target->parent()); view && target == view->viewport()) {
      painted_.insert(view);
      ++paints_;
    }
    if (!waiting_) {
      waiting_ = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                         &PaintProbe::AboutToWait);
    }
    return false;
  }

  // The program may be about to wait with painting still posted: a mark posted behind it tells.
  void AboutToWait() {
    if (marked_ || !AllPainted()) return;
    marked_ = true;
    paints_at_mark_ = paints_;
    QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
  }

  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    marked_ = false;
    if (paints_ == paints_at_mark_ && AllPainted()) {
      disconnect(waiting_);
      qApp->removeEventFilter(this);
      std::cout << "painted\n" << std::flush;
    }
    return true;
  }

  // A window is on the screen, and each of its lists has been painted.
  bool AllPainted() const {
    bool any = false;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible()) continue;
      for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible()) continue;
        if (!painted_.contains(view)) return false;
        any = true;
      }
    }
    return any;
  }

  QSet<QAbstractItemView*> painted_;
  long paints_ = 0;
  long paints_at_mark_ = 0;
  bool marked_ = false;
  QMetaObject::Connection waiting_;
};

void InstallProbe() { qApp->installEventFilter(new PaintProbe(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
