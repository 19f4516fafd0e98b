/*
 * Runs a blocking procedure in step with a test, either on a second stack of the test's thread or
 * on a thread of its own. Settle alternates between letting the procedure go on and handling Qt's
 * events, until the procedure's desk waits for the user or the procedure has ended, and then
 * rethrows what it threw.
 */
#include "support/runner.h"

#include <ucontext.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <atomic>
#include <thread>
#include <utility>

namespace pravu {
namespace {

// Until the GUI has nothing left to do: a window that has just changed lays itself out over several rounds, and which
// of them one call would reach depends on the clock.
void ProcessEvents() {
  do {
    // processEvents alone may leave the deletions asked for with deleteLater to an outer event
    // loop, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  } while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents));
}

std::exception_ptr Catching(const std::function<void()>& procedure) {
  try {
    procedure();
    return nullptr;
  } catch (...) {
    return std::current_exception();
  }
}

class FiberRunner : public Runner {
 public:
  explicit FiberRunner(std::function<void()> procedure) : procedure_(std::move(procedure)) {
    // makecontext only alters a context that getcontext has filled in.
    getcontext(&fiber_.context);
    fiber_.context.uc_stack = {.ss_sp = stack_.get(), .ss_size = kStackSize};
    makecontext(&fiber_.context, &FiberRunner::Enter, 0);
    fiber_.bottom = stack_.get();
    fiber_.size = kStackSize;
    // Enter takes no arguments and reads this at the first switch, so a runner has to be settled
    // once before the next is made.
    starting = this;
  }

  void Settle() override {
    do {
      if (!finished_ && !OwnDesk().IsWaiting()) {
        // Has to be called on the procedure's stack, as it saves the running context as the
        // fiber's. Hence it is taken away again before the test's own stack handles events.
        qt::Desktop::Instance()->SetIdle([this] { Switch(fiber_, test_); });
        Switch(test_, fiber_);
        qt::Desktop::Instance()->SetIdle({});
      }
      ProcessEvents();
    } while (!finished_ && !OwnDesk().IsWaiting());
    // The exchange empties failure_, so a later Settle doesn't throw it again.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

  bool IsFinished() const override { return finished_; }
  qt::Desk& OwnDesk() const override { return *qt::Desk::Mine(); }

 private:
  static constexpr std::size_t kStackSize = 4 << 20;

  struct Stack {
    ucontext_t context{};
    const void* bottom = nullptr;
    std::size_t size = 0;
  };

  static void Enter() {
    FiberRunner& self = *starting;
    // The first arrival on this stack doesn't pass through the end of Switch, so it is reported
    // here; this also records the bounds of the test's stack.
    Arrived(self.test_);
    self.failure_ = Catching(self.procedure_);
    self.finished_ = true;
    // Enter must not return, as its context has no uc_link to go on to. With finished_ set, Settle
    // doesn't switch here again.
    Switch(self.fiber_, self.test_);
  }

  // The address sanitizer must be told of each change of stack. Its own swapcontext is avoided: it only warns.
  static void Switch(Stack& from, Stack& to) {
    // getcontext returns twice: once after saving, with resumed false, and again when the other
    // side switches back, with resumed true. Being volatile, the flag is read from the stack and
    // not from a register restored to its old value.
    volatile bool resumed = false;
    getcontext(&from.context);
    if (resumed) return Arrived(to);
    resumed = true;
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_start_switch_fiber(nullptr, to.bottom, to.size);
#endif
    setcontext(&to.context);
  }

  static void Arrived([[maybe_unused]] Stack& left) {
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_finish_switch_fiber(nullptr, &left.bottom, &left.size);
#endif
  }

  static inline FiberRunner* starting = nullptr;

  std::function<void()> procedure_;
  std::unique_ptr<char[]> stack_ = std::make_unique_for_overwrite<char[]>(kStackSize);
  Stack test_;
  Stack fiber_;
  std::exception_ptr failure_;
  bool finished_ = false;
};

class ThreadRunner : public Runner {
 public:
  explicit ThreadRunner(std::function<void()> procedure) {
    std::promise<std::shared_ptr<qt::Desk>> desk;
    auto arrived = desk.get_future();
    thread_ = std::jthread([this, desk = std::move(desk), procedure = std::move(procedure)]() mutable {
      desk.set_value(qt::Desk::Mine());
      failure_ = Catching(procedure);
      finished_ = true;
    });
    // Waits until the new thread has handed over its desk, so desk_ is set before Settle or
    // OwnDesk can use it.
    desk_ = arrived.get();
  }

  void Settle() override {
    // Takes two rounds of events in a row after which the desk is waiting: waiting, busy, waiting,
    // waiting ends after the fourth.
    for (int calm = 0; calm < 2 && !finished_; calm = desk_->IsWaiting() ? calm + 1 : 0) {
      ProcessEvents();
      std::this_thread::yield();
    }
    if (finished_ && failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

  bool IsFinished() const override { return finished_; }
  qt::Desk& OwnDesk() const override { return *desk_; }

 private:
  std::shared_ptr<qt::Desk> desk_;
  std::exception_ptr failure_;
  // Set after failure_ is written, so whoever sees it true may read failure_ from the other
  // thread.
  std::atomic<bool> finished_ = false;
  // Declared last, so it is destroyed first and joins the thread while the members that the thread
  // writes still exist.
  std::jthread thread_;
};

}  // namespace

std::unique_ptr<Runner> Runner::OnThisThread(std::function<void()> procedure) {
  return std::make_unique<FiberRunner>(std::move(procedure));
}

std::unique_ptr<Runner> Runner::OnNewThread(std::function<void()> procedure) {
  return std::make_unique<ThreadRunner>(std::move(procedure));
}

}  // namespace pravu
