/*
 * Queues the keys typed into dialogs and hands them out one at a time while a procedure waits for
 * input, so that keys typed ahead arrive in order. Desktop filters application events on the GUI
 * thread and passes keys to the desk of the dialog they were aimed at. A procedure calls
 * WaitUntil() from its own thread or the GUI thread; Poll() then alternates between testing its
 * condition and delivering a key. Push() and Pop() keep the stack of windows, whose top receives
 * the keys unless a popup is open.
 */
#include "windows/qt/desk.h"

#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

#include "windows/module_lock.h"
#include "windows/qt/dialog.h"

namespace pravu::qt {
namespace {

constexpr std::chrono::milliseconds kRetirement(500);

void BringForward(QWidget* window) {
  if (!window || window->windowType() == Qt::Popup) return;
  window->raise();
  window->activateWindow();
}

// Under X, keys typed between the hiding of a window and the window manager's choice of the next reach neither.
void PassKeyboardTo(const QWidget& window) {
  if (QApplication::platformName() != "xcb") return;
  xcb_connection_t* server = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  const auto request = xcb_set_input_focus_checked(server, XCB_INPUT_FOCUS_PARENT, window.winId(), XCB_CURRENT_TIME);
  xcb_discard_reply(server, request.sequence);  // it fails, harmlessly, when the window is not on show
}

bool IsClick(QEvent::Type type) { return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick; }

QKeyEvent KeyFor(const QString& text) { return {QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text}; }

// In an entry, accented letters arrive composed, not as keys; they wait their turn like any key.
bool HoldComposedText(const Dialog& dialog, const QInputMethodEvent& event) {
  Desk& desk = dialog.OwnDesk();
  // Composed text goes straight to the entry when its dialog is on top and being waited for;
  // otherwise it is queued as a made-up key. An empty commit string leaves nothing to queue.
  if (event.commitString().isEmpty() || (desk.IsWaiting() && desk.Top() == &dialog)) return false;
  desk.TakeKey(KeyFor(event.commitString()));
  return true;
}

// The combining mark of a dead key; null for any other key.
QChar AccentOf(const QKeyEvent& key) {
  if (key.modifiers().testFlag(Qt::ControlModifier)) return {};
  switch (key.key()) {
    case Qt::Key_Dead_Grave:
      return u'\u0300';
    case Qt::Key_Dead_Acute:
      return u'\u0301';
    case Qt::Key_Dead_Circumflex:
      return u'\u0302';
    case Qt::Key_Dead_Tilde:
      return u'\u0303';
    case Qt::Key_Dead_Diaeresis:
      return u'\u0308';
    default:
      return {};
  }
}

}  // namespace

void OnGuiThread(const std::function<void()>& work) {
  // A blocking queued call to the thread's own queue would never return, so the GUI thread runs
  // the work directly.
  if (Desktop::IsGuiThread()) return work();
  QMetaObject::invokeMethod(Desktop::Instance(), work, Qt::BlockingQueuedConnection);
}

void ServeOtherThreads() {
  if (Desktop::IsGuiThread()) QCoreApplication::sendPostedEvents(Desktop::Instance(), QEvent::MetaCall);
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
  if (Top() && QApplication::activeWindow()) PassKeyboardTo(*Top());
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
  // The GUI thread must keep events moving while it waits; any other thread simply blocks in
  // get().
  while (Desktop::IsGuiThread() && finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    Desktop::Instance()->Idle();
  }
  finished.get();
}

void Desk::Poll() {
  // The condition is tested before each key, so with Enter and b queued, an Enter that meets it
  // leaves b for the next wait. While a key is being delivered, a nested call returns at once and
  // the outer loop goes on.
  while (wait_ && !delivering_) {
    if (wait_->done()) {
      std::exchange(wait_, std::nullopt)->finished.set_value();
      // Idle() may be asleep waiting for events, and WaitUntil() looks at the future only once it
      // returns.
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
  // Qt composes accents only while an entry has the focus: not in a list, nor ahead of a form.
  if (const QChar accent = AccentOf(key); !accent.isNull()) {
    accent_ = accent;
    return;
  }
  // A key without text, such as Shift, leaves the accent pending. Acute then e composes to the
  // single letter é; acute then x stays two characters, so x goes on alone and the accent is
  // dropped.
  const QChar accent = key.text().isEmpty() ? QChar() : std::exchange(accent_, {});
  const QString composed = (key.text() + accent).normalized(QString::NormalizationForm_C);
  keys_.emplace_back(!accent.isNull() && composed.size() == 1 ? KeyFor(composed).clone() : key.clone());
  Poll();
}

void Desk::DeliverNextKey() {
  // The event filter lets events through while this is set; without it, the event sent below would
  // be queued again.
  const QScopedValueRollback delivering(delivering_, true);
  const std::unique_ptr<QKeyEvent> key = std::move(keys_.front());
  keys_.pop_front();

  // An open popup, such as a drop-down list, takes keys before the top window. A queued key
  // implies a window, since Pop() clears the queue with the last one.
  QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : Top();
  if (auto* dialog = dynamic_cast<Dialog*>(window)) return dialog->TakeKey(*key);
  QCoreApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, key.get());
}

Desktop::Desktop() {
  instance_ = this;
  qApp->installEventFilter(this);
}

Desktop::~Desktop() {
  for (const QPointer<QWidget>& window : std::exchange(retired_, {})) delete window;
  instance_ = nullptr;
}

bool Desktop::IsGuiThread() { return instance_ && QThread::currentThread() == instance_->thread(); }

void Desktop::Idle() const {
  if (idle_) return idle_();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Desktop::Retire(QWidget& window) {
  window.hide();
  std::erase(retired_, nullptr);
  retired_.emplace_back(&window);
  QTimer::singleShot(kRetirement, this, [window = retired_.back()] { delete window; });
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
      return HoldComposedText(*dialog, *static_cast<QInputMethodEvent*>(event));
    default:
      // Only the top window gets clicks, wheel and menus; a click on another brings the top one
      // forward and is swallowed.
      if (desk.Top() == dialog) return false;
      if (IsClick(type) || (type == QEvent::WindowActivate && target == dialog)) BringForward(desk.Top());
      return type != QEvent::WindowActivate;
  }
}

}  // namespace pravu::qt
