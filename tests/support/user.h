#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vanto/exports.h"
#include "vanto/request.h"
#include "windows/control.h"

class QWidget;

namespace pravu {

class LoadedModule;
class Runner;

// The module, loaded once for the whole test program.
const LoadedModule& TestedModule();

// Someone at the real widgets. Each action works on the topmost window and returns when the procedure waits again or
// has ended. What cannot be done, as when an unexpected window is in the way, throws and so fails the test; so does a
// message that is still open at the end.
class User {
 public:
  // On the test's thread the procedure shares the test's buffers. Only one such user can have windows open.
  enum class Thread { Test, Own };

  explicit User(Thread thread = Thread::Test);
  ~User();

  // Each of these first closes whatever the last one left open.
  void Open(std::string_view procedure, Request request = Request::None, const Arguments& arguments = {});
  void Start(std::function<void()> procedure);
  void CloseEverything();

  // Insists that the topmost window's title contains this.
  User& In(std::string_view title);

  // A control on another tab is reached by clicking that tab.
  // Replaces an entry's text and leaves it with Tab.
  void Type(const ControlRef& entry, std::string_view text);
  // Replaces an entry's text and stays in it.
  void Edit(const ControlRef& entry, std::string_view text);
  // Clicks a button, check box or entry, named by its name or, for a button, by its text without "&".
  void Press(const ControlRef& control);
  // Chooses the item of a drop list, or the radio, with this text.
  void Pick(const ControlRef& control, std::string_view item);
  void OpenTab(std::string_view caption);
  // Keys as Qt names them, separated by blanks: "Tab Ctrl+Return Alt+F11 PgDown Del Esc". They go to the focus, all of
  // them before the window gets to react, as a quick typist's would.
  void Keys(std::string_view keys);
  void Write(std::string_view text);
  void CloseWindow();
  void MakeTaller(int pixels);

  // Without a name, these mean the window's first list. A row is named by the text of any of its cells.
  void Highlight(std::string_view cell, const ControlRef& list = "");
  void DoubleClick(std::string_view cell, const ControlRef& list = "");
  void RightClick(const ControlRef& list = "");
  void ClickHeader(int column, const ControlRef& list = "", bool with_shift = false);
  void DragScrollBar(double fraction, const ControlRef& list = "");
  // Highlights the row and presses Enter.
  void Choose(std::string_view cell);

  // Insists on a message that contains `text`, and presses that button; without one, Enter.
  void Answer(std::string_view text, std::string_view button = {});
  // Presses the message's "Detalles", and answers what that brings out.
  std::string Details();
  void ChooseMenu(std::string_view item);
  // Nothing cancels the file dialog.
  void ChooseFile(const std::optional<std::string>& path);

  bool IsDone() const;
  // Of a procedure that has ended.
  Response Result() const;
  std::string Title() const;
  bool HasMessage() const;
  int Height() const;
  // Where a control, or a group named by its caption, lies in the window: in pixels from its top left corner, and up to
  // its right and bottom edges.
  struct Place {
    int left, top, right, bottom;
  };
  Place Where(const ControlRef& control) const;
  // An entry's or label's text, a drop list's or radio's item, "1" or "0" for a check box, a sheet's current tab.
  // "?X:Prompt" is the prompt of "?X"; "?Status" and "?Action" are the status bar; "?Message" is a message's text.
  std::string Value(const ControlRef& control) const;
  // Of a drop list; without a name, of the open menu.
  std::vector<std::string> Items(const ControlRef& drop = "") const;
  // On whichever tab it lies.
  bool Sees(const ControlRef& control) const;
  // Shown, enabled and not read-only.
  bool CanUse(const ControlRef& control) const;
  // The name of the control that has the focus.
  std::string Focused() const;
  // The rows on show, their cells joined by "|"; in a tree, indented by one blank for each level.
  std::vector<std::string> Rows(const ControlRef& list = "") const;
  // One column of the rows on show.
  std::vector<std::string> Cells(int column, const ControlRef& list = "") const;
  std::string Highlighted(const ControlRef& list = "") const;
  static std::string Clipboard();
  void Photograph(const std::string& png_file) const;

  // Runs `read` on the window under the topmost one, such as the one that a message covers, as it shows meanwhile.
  void Beneath(const std::function<void()>& read);

  // For what the actions above do not cover: do it to the widgets, then let the procedure react.
  QWidget& Top() const;
  void Settle();

 private:
  // By the widget's name alone.
  bool Has(const std::string& name) const;
  QWidget& Find(const ControlRef& control) const;
  QWidget& Reach(const ControlRef& control);
  [[noreturn]] void Fail(const std::string& what) const;

  Thread thread_;
  std::unique_ptr<Runner> runner_;
  Response result_ = Response::None;
  bool beneath_ = false;
};

}  // namespace pravu
