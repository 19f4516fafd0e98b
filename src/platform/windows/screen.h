#pragma once

#include <memory>
#include <string>

#include "windows/control.h"
#include "windows/input.h"

namespace pravu {

// Everything that a window shows.
struct Scene {
  std::string title;
  Control root;
  bool has_status_bar = true;
  std::string notice;  // why the last input was refused
  std::string action;  // the status bar's second zone
  Control* focus = nullptr;
  int focus_moves = 0;  // an entry's text is selected at each move, even one back to the same entry
};

namespace qt {
class Dialog;
}

// A scene on the screen, above the windows that its thread already has open. It may be used from any one thread.
class Screen {
 public:
  explicit Screen(Scene& scene);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen();

  // Brings the screen up to date and waits for the user.
  Input NextInput();
  // Forgets the rest of a click whose first part was refused.
  void DiscardInput();
  // Paints now, in the middle of a long operation.
  void Redraw();

 private:
  Scene& scene_;
  qt::Dialog* dialog_ = nullptr;
};

}  // namespace pravu
