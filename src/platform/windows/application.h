#pragma once

#include <memory>

namespace pravu {

// What a process needs before it shows a window. The thread that creates it is the GUI thread: windows of other threads
// are served while this one waits in a window of its own.
class Application {
 public:
  // Without a display it says so on standard error and ends the process: the toolkit leaves no way back.
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pravu
