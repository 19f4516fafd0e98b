#pragma once

#include <memory>

namespace pravu {

// The application object of a test program: real widgets on Qt's offscreen platform, and scratch user folders.
class TestApplication {
 public:
  TestApplication();
  ~TestApplication();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pravu
