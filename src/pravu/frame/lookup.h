#pragma once

#include <functional>
#include <optional>

#include "frame/source.h"
#include "vanto/window_manager.h"

namespace pravu {

// A field that the rules keep from the user, or that can only be read, as in a form that views, is not filled from a
// list or a calendar either, nor is a row about to be deleted.
bool MayPickInto(const WindowManager& window, const Control& entry);

// Asked each time, for a field whose table depends on other fields. Nothing means that the code is taken as typed.
using SourceChoice = std::function<std::optional<Source>()>;

// A coded field. A typed code is checked in its source, unless it is blank and optional; one that is not there opens
// the selection, and keeps the user in the entry until it is mended. The button opens the selection at once.
class CodeLookup {
 public:
  CodeLookup(WindowManager& window, Control& entry, Control& button, SourceChoice source);
  CodeLookup(const CodeLookup&) = delete;
  CodeLookup& operator=(const CodeLookup&) = delete;

  // The code was found or picked, and its row is in the buffer.
  CodeLookup& OnFound(std::function<void()> routine);
  // After OnFound, when the button picked the code. A code picked from the list that a typed miss opened counts as
  // typed.
  CodeLookup& OnPickedByButton(std::function<void()> routine);
  // After every check that did not stop the event, a blank code's included, and after every press of the button.
  CodeLookup& Then(std::function<void()> routine);
  // A stored code that the user left alone is not checked again when the form is saved.
  CodeLookup& OnlyWhenEdited();
  // The button acts when it receives the focus, not when it is pressed.
  CodeLookup& PicksOnFocus();

  const Field& Code() const { return *entry_.field; }
  // Reads the row of the code into its buffers, for what the window shows beside it, and runs none of the routines. A
  // code that is not there leaves them as they are.
  void Describe() const;

 private:
  Level Check();
  void TakeButton();
  bool Pick(const Source& source);

  WindowManager& window_;
  Control& entry_;
  Control& button_;
  SourceChoice source_;
  std::function<void()> on_found_ = [] {};
  std::function<void()> on_picked_by_button_ = [] {};
  std::function<void()> then_ = [] {};
  bool only_when_edited_ = false;
  bool picks_on_focus_ = false;
};

}  // namespace pravu
