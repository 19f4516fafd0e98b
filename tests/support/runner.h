#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "windows/qt/desk.h"

namespace pravu {

// Runs a blocking procedure in lock-step with a test.
class Runner {
 public:
  // On the test's own thread, so that both see the same buffers; the procedure gets a stack of its own.
  static std::unique_ptr<Runner> OnThisThread(std::function<void()> procedure);
  static std::unique_ptr<Runner> OnNewThread(std::function<void()> procedure);

  virtual ~Runner() = default;

  // Lets the procedure go on until it waits for the user or ends, and the screen has caught up with it; throws whatever
  // the procedure ended with.
  virtual void Settle() = 0;
  virtual bool IsFinished() const = 0;
  virtual qt::Desk& OwnDesk() const = 0;
};

}  // namespace pravu
