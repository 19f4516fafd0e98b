#include "windows/qt/desk.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

#include "windows/module_lock.h"
#include "windows/qt/dialog.h"

namespace pravu::qt {
namespace {

constexpr std::chrono::milliseconds kRetirement(500);

Desktop* desktop = nullptr;
std::function<void()> idle_handler;
std::vector<QPointer<QWidget>> retired;

bool IsGuiThread() { return desktop && QThread::currentThread() == desktop->thread(); }

void Idle() {
  if (idle_handler) return idle_handler();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BringForward(QWidget* window) {
  if (!window || window->windowType() == Qt::Popup) return;
  window->raise();
  window->activateWindow();
}

bool IsClick(QEvent::Type type) { return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick; }

// Accented letters arrive composed, not as keys; they wait their turn like any key.
bool HoldComposedText(Desk& desk, const QInputMethodEvent& event) {
  if (event.commitString().isEmpty() || desk.IsWaiting()) return false;
  desk.TakeKey(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, event.commitString()));
  return true;
}

}  // namespace

void OnGuiThread(const std::function<void()>& work) {
  if (IsGuiThread()) return work();
  QMetaObject::invokeMethod(desktop, work, Qt::BlockingQueuedConnection);
}

void ServeOtherThreads() {
  if (IsGuiThread()) QCoreApplication::sendPostedEvents(desktop, QEvent::MetaCall);
}

const std::shared_ptr<Desk>& Desk::Mine() {
  thread_local const auto desk = std::make_shared<Desk>();
  return desk;
}

void Desk::Push(QWidget& window) { windows_.push_back(&window); }

void Desk::Pop(QWidget& window) {
  std::erase(windows_, &window);
  // Keys left over from one procedure must not work the next, whenever that may come.
  if (windows_.empty()) keys_.clear();
  BringForward(Top());
}

void Desk::WaitUntil(const std::function<void()>& prepare, const std::function<bool()>& done) {
  std::future<void> finished;
  OnGuiThread([&] {
    prepare();
    finished = wait_.emplace(Wait{done}).finished.get_future();
    Poll();
  });
  const ModuleLock::Release released;
  while (IsGuiThread() && finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready) Idle();
  finished.get();
}

void Desk::Poll() {
  while (wait_ && !delivering_) {
    if (wait_->done()) {
      std::exchange(wait_, std::nullopt)->finished.set_value();
      QAbstractEventDispatcher::instance()->wakeUp();
    } else if (keys_.empty()) {
      return;
    } else {
      DeliverNextKey();
    }
  }
}

void Desk::TakeKey(const QKeyEvent& key) {
  if (windows_.empty()) return;
  keys_.emplace_back(key.clone());
  Poll();
}

void Desk::DeliverNextKey() {
  const QScopedValueRollback delivering(delivering_, true);
  const std::unique_ptr<QKeyEvent> key = std::move(keys_.front());
  keys_.pop_front();

  QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : Top();
  if (auto* dialog = dynamic_cast<Dialog*>(window)) return dialog->TakeKey(*key);
  QCoreApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, key.get());
}

Desktop::Desktop() {
  desktop = this;
  qApp->installEventFilter(this);
}

Desktop::~Desktop() {
  for (const QPointer<QWidget>& window : std::exchange(retired, {})) delete window;
  desktop = nullptr;
}

void Desktop::SetIdle(std::function<void()> idle) { idle_handler = std::move(idle); }

void Desktop::Retire(QWidget& window) {
  window.hide();
  std::erase(retired, nullptr);
  retired.emplace_back(&window);
  QTimer::singleShot(kRetirement, desktop, [window = retired.back()] { delete window; });
}

bool Desktop::eventFilter(QObject* target, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool concerns_us = type == QEvent::KeyPress || type == QEvent::ShortcutOverride ||
                           type == QEvent::InputMethod || type == QEvent::WindowActivate || type == QEvent::Wheel ||
                           type == QEvent::ContextMenu || IsClick(type);
  if (!concerns_us || !target->isWidgetType()) return false;
  auto* dialog = dynamic_cast<Dialog*>(static_cast<QWidget*>(target)->window());
  if (!dialog || dialog->OwnDesk().IsDelivering()) return false;
  Desk& desk = dialog->OwnDesk();

  switch (type) {
    case QEvent::ShortcutOverride:  // mnemonics are keys too, and keep their place in the line
      event->accept();
      return true;
    case QEvent::KeyPress:
      desk.TakeKey(*static_cast<QKeyEvent*>(event));
      return true;
    case QEvent::InputMethod:
      return HoldComposedText(desk, *static_cast<QInputMethodEvent*>(event));
    default:
      if (desk.Top() == dialog) return false;
      if (IsClick(type) || (type == QEvent::WindowActivate && target == dialog)) BringForward(desk.Top());
      return type != QEvent::WindowActivate;
  }
}

}  // namespace pravu::qt
