#pragma once

#include <chrono>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "windows/input.h"
#include "windows/layout.h"
#include "windows/screen.h"

namespace pravu {

enum class Level {
  Continue = 0,
  Refused = 3,  // the window must not run
  Stop = 5,     // the event ends here
};

// A routine that answers a Level, or nothing when it never stops the event.
class Handler {
 public:
  template <std::invocable Routine>
  Handler(Routine routine)
      : call_([routine = std::move(routine)]() mutable {
          if constexpr (std::is_void_v<std::invoke_result_t<Routine>>) {
            routine();
            return Level::Continue;
          } else {
            return routine();
          }
        }) {}

  Level operator()() const { return call_(); }

 private:
  std::function<Level()> call_;
};

// A layout, the routines attached to its controls, and the loop that runs them. Controls always show what their fields
// hold, and a field takes its control's value before any routine runs: there is nothing to copy or redisplay.
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  // Once, before anything that names a control. A name that comes twice gets ":2" the second time.
  template <typename... Content>
  void Layout(std::string title, Content&&... content) {
    SetLayout(std::move(title), Column(std::forward<Content>(content)...));
  }
  // These controls first, in this order; without it the focus moves in the order of the layout.
  void TabOrder(const ControlRefs& controls);
  // Moves one control to just before another in the tab order, as a lookup button that is reached before its entry.
  void TabBefore(const ControlRef& control, const ControlRef& next);
  void HideStatusBar() { scene_.has_status_bar = false; }

  // An entry was edited and left, an item or tab was chosen, a button was pressed, or a list's row was double-clicked
  // or entered. Level::Stop keeps the user in the entry.
  void OnAccepted(const ControlRef& control, Handler handler);
  // As OnAccepted and before it, but also run by AcceptAll, edited or not.
  void OnCheck(const ControlRef& control, Handler handler);
  // The user moved the focus onto the control.
  void OnSelected(const ControlRef& control, Handler handler);
  // The user highlighted another row of a list over a queue.
  void OnNewSelection(const ControlRef& list, Handler handler);
  void OnKey(Key key, Handler handler);
  // Sees a control's input before the window does; true means that it was dealt with.
  void OnInput(const ControlRef& control, std::function<bool(const Input&)> filter);

  // Throws std::logic_error when the window has no such control.
  Control& Find(const ControlRef& control);
  bool Has(const ControlRef& control) const;
  // Every control, containers included, in tab order.
  const std::vector<Control*>& AllControls() const { return order_; }
  void Show(bool shown, const ControlRefs& controls);
  void Enable(bool enabled, const ControlRefs& controls);
  void Require(bool required, const ControlRefs& controls);
  // Both, or neither.
  void ShowAndRequire(bool wanted, const ControlRefs& controls);

  // Also shows the control's tab. Before the window opens, it names the first field.
  void Focus(const ControlRef& control);
  Control* Focused() const { return scene_.focus; }
  // Fetches the highlighted row of a list into its queue's buffer; false when there is none.
  bool FetchHighlighted(const ControlRef& list);
  void Highlight(const ControlRef& list, std::size_t row);
  // Reads the queue from that row on, and highlights the first that matches; false when none does.
  bool HighlightFirst(const ControlRef& list, std::size_t from, const std::function<bool()>& matches);

  const std::string& Title() const { return scene_.title; }
  void SetTitle(std::string title) { scene_.title = std::move(title); }
  void SetAction(std::string text) { scene_.action = std::move(text); }
  // Says in the status bar why something was refused, until the user's next move.
  void Notify(std::string text) { scene_.notice = std::move(text); }
  // Paints now, in the middle of a long operation.
  void Redraw();
  // As Redraw, but at most a few times a second however often it is called, and not before the operation that the
  // user started has taken a noticeable while.
  void ShowProgress();

  // As if the user did it.
  void Press(const ControlRef& button);
  // Makes the entry count as edited, with what its field holds or with `typed`, so that leaving it checks it.
  void MarkEdited(Control& entry, std::optional<std::string> typed = {});
  // The entry's value has been vouched for by other means.
  void MarkChecked(const Control& entry);
  bool IsEdited(const Control& entry) const { return edited_ == &entry; }
  bool HasEdit() const { return edited_ != nullptr; }
  // Accepts the entry being edited; false when it was refused.
  bool AcceptEdit();
  // Runs the check of every usable field in tab order, and stops with the focus on the first that fails or that is
  // required and blank.
  bool AcceptAll();
  // Sends the user to a field that must not stay blank.
  void Demand(const ControlRef& control);

  // Shows the window and serves the user until Close.
  void Ask();
  void Close() { closed_ = true; }
  bool IsClosed() const { return closed_; }

 protected:
  virtual void TakeEvent(const Input& input);
  virtual void TakePressed(Control& button);
  // Esc, the close box or the cancel button.
  virtual void TakeCloseEvent() { Close(); }

 private:
  struct Routines {
    std::vector<Handler> check, accepted, selected, new_selection;
    std::vector<std::function<bool(const Input&)>> filters;
  };

  void SetLayout(std::string title, Control root);
  void Adopt(Control& control);
  void PrepareScene();
  void SetFocus(Control& control);
  Control* NextStop(const Control* from, int step) const;
  Control* RestingStop(const Control* from) const;

  bool StoreEdit();
  bool Refuse(Control& control);
  bool LeaveFor(const Control& next, bool pressing);
  bool MoveFocus(Control& next);
  void Arrive(Control& next);

  void TakeControlInput(Control& control, const Input& input);
  void TakeKey(Key key);
  void TakeTab(int step);
  void TakeEnter();
  void TakeMnemonic(const std::string& letter);
  void TakeChoice(Control& control, int choice);
  void TakeStep(Control& spin, int steps);
  void TurnSheet(int step);
  void OpenTab(Control& sheet, int tab);

  Scene scene_;
  std::unique_ptr<Screen> screen_;
  std::vector<Control*> order_;
  std::map<std::string, Control*> by_name_;
  std::map<const Control*, Routines> routines_;
  std::map<Key, std::vector<Handler>> keys_;
  Control* edited_ = nullptr;
  std::chrono::steady_clock::time_point last_redraw_;
  // When the user's latest input came.
  std::chrono::steady_clock::time_point busy_since_;
  bool closed_ = false;
};

}  // namespace pravu
