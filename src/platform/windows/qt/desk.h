#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

// Module code never runs inside a Qt callback. Widgets only note what the user did; the procedure's own thread takes it
// from there, and hands all its screen work to the GUI thread.
namespace pravu::qt {

// Runs `work` on the GUI thread and waits for it.
void OnGuiThread(const std::function<void()>& work);
// On the GUI thread, does the screen work that other threads are waiting for. Elsewhere it does nothing.
void ServeOtherThreads();

// One thread's open windows, of which only the topmost listens to the user. Qt's own modality would drop the keys that
// are typed ahead of a window, so the desk keeps them until its thread waits again.
// Apart from Mine and WaitUntil, it is for the GUI thread only.
class Desk {
 public:
  static const std::shared_ptr<Desk>& Mine();

  void Push(QWidget& window);
  void Pop(QWidget& window);
  QWidget* Top() const { return windows_.empty() ? nullptr : windows_.back(); }

  // Gives up the module lock and serves the user until `done`. Both functions run on the GUI thread.
  void WaitUntil(const std::function<void()>& prepare, const std::function<bool()>& done);
  bool IsWaiting() const { return wait_.has_value(); }
  // To be called when `done` may have come true.
  void Poll();

  void TakeKey(const QKeyEvent& key);
  bool IsDelivering() const { return delivering_; }

 private:
  struct Wait {
    std::function<bool()> done;
    std::promise<void> finished;
  };

  void DeliverNextKey();

  std::vector<QWidget*> windows_;
  std::deque<std::unique_ptr<QKeyEvent>> keys_;
  QChar accent_;  // typed, and waiting for its letter
  std::optional<Wait> wait_;
  bool delivering_ = false;
};

// Routes the whole application's keys and clicks to the desks. There is one, on the GUI thread, for as long as the
// application lives.
class Desktop : public QObject {
 public:
  Desktop();
  ~Desktop() override;

  // Null while there is no application.
  static Desktop* Instance() { return instance_; }
  static bool IsGuiThread();

  // What the GUI thread does while one of its own windows waits: by default, sleep until the next event.
  void Idle() const;
  // An empty function restores the default.
  void SetIdle(std::function<void()> idle) { idle_ = std::move(idle); }

  // A closed window stays a moment, hidden, to catch the keys that were already on their way to it.
  void Retire(QWidget& window);

 private:
  bool eventFilter(QObject* target, QEvent* event) override;

  static inline Desktop* instance_ = nullptr;

  std::function<void()> idle_;
  std::vector<QPointer<QWidget>> retired_;
};

}  // namespace pravu::qt
