/*
 * Runs a window from its declaration to its closing. SetLayout takes the tree of controls and
 * indexes it by name and tab order, handlers are then attached to controls and keys, and Ask
 * loops: it prepares the scene, waits for an input and passes it to the method for its kind. An
 * edit stays pending in edited_ until the user leaves the entry, when it is stored and checked
 * before the focus may move. The indexes hold plain pointers into the tree, so its controls must
 * not be moved or removed after SetLayout.
 */
#include "windows/window.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/text.h"

namespace pravu {
namespace {

using Kind = Control::Kind;
using Role = Control::Role;

constexpr std::chrono::milliseconds kProgressInterval(200);

// Handlers run in the order given, and the first that does not return Continue keeps the rest from
// running. Whatever else it returns is reported as Stop; an empty list gives Continue.
Level RunAll(const std::vector<Handler>& handlers) {
  for (const Handler& handler : handlers) {
    if (handler() != Level::Continue) return Level::Stop;
  }
  return Level::Continue;
}

bool HasSeveralTabs(const Control& control) {
  return control.kind == Kind::Sheet && std::ranges::count_if(control.children, &Control::IsShown) > 1;
}

bool CanHoldFocus(const Control& control) {
  const bool interactive =
      control.IsEditor() || control.kind == Kind::Button || control.kind == Kind::List || HasSeveralTabs(control);
  return interactive && control.IsUsable() && control.IsOnCurrentTab();
}

// A memo that can only be read is still a stop, so that it can be scrolled.
bool IsTabStop(const Control& control) {
  return CanHoldFocus(control) && (!control.read_only || control.kind == Kind::Memo);
}

// Counts from the start of the parent's vector, so the third child gives 2. The control must be an
// element of that vector, not a copy, and have its parent set.
int PlaceInParent(const Control& control) { return static_cast<int>(&control - control.parent->children.data()); }

void LeaveHiddenTab(Control& sheet) {
  // When no tab is shown at all, the choice stays as it is.
  if (sheet.children.at(sheet.choice).IsShown()) return;
  const auto shown = std::ranges::find_if(sheet.children, &Control::IsShown);
  if (shown != sheet.children.end()) sheet.choice = PlaceInParent(*shown);
}

void FollowQueue(Control& control) {
  ListContent& list = control.list;
  // Rows are copied again only when the queue's revision has changed, so calling this before every
  // picture costs little.
  if (list.revision != list.queue->Revision()) {
    list.revision = list.queue->Revision();
    list.rows.clear();
    list.queue->Inspect([&list] { list.rows.push_back(list.CurrentRow()); });
  }
  // The order of the two limits matters for an empty list, which must end at -1. With 3 rows a
  // choice of 5 becomes 2, and a choice of -1 becomes 0, so a list that fills up again gets its
  // first row highlighted.
  control.choice = std::min(std::max(control.choice, 0), static_cast<int>(list.rows.size()) - 1);
}

void SwitchMark(const ListContent& list, std::size_t row) {
  // Get brings the row into the record that the marks field belongs to, and Put writes it back, so
  // the change has to come between them.
  if (!list.queue->Get(row)) return;
  list.marks->Set(list.marks->IsBlank() ? 1 : 0);
  list.queue->Put();
}

}  // namespace

Window::~Window() = default;

// Declaring.

void Window::SetLayout(std::string title, Control root) {
  scene_.title = std::move(title);
  scene_.root = std::move(root);
  // Only after the move do the controls have their final addresses, which Adopt records.
  Adopt(scene_.root);
}

void Window::Adopt(Control& control) {
  if (control.name.empty()) control.name = "?" + std::to_string(order_.size());
  const std::string name = control.name;
  // Names are compared in capitals, and emplace fails for one already taken. Three controls called
  // "Total" become "Total", "Total:2" and "Total:3"; the suffix is added to the original name, so
  // suffixes do not pile up.
  for (int repeat = 2; !by_name_.emplace(Upper(control.name), &control).second; ++repeat) {
    control.name = name + ":" + std::to_string(repeat);
  }
  // A parent is entered before its children, so the tab order is at first the order of
  // declaration.
  order_.push_back(&control);

  Control* editor = nullptr;
  for (Control& child : control.children) {
    child.parent = &control;
    if (child.IsEditor()) editor = &child;
    // A lookup button belongs to the nearest editor before it among its siblings, and to none if
    // it comes first.
    if (child.role == Role::Lookup) child.entry = editor;
    Adopt(child);
  }
}

void Window::TabOrder(const ControlRefs& controls) {
  auto next = order_.begin();
  for (const ControlRef& control : controls) {
    // Each named control is pulled to the front part and the others keep their order: A B C D with
    // D and B named becomes D A B C, then D B A C. A control may be named only once, because the
    // search starts behind those already placed.
    const auto found = std::find(next, order_.end(), &Find(control));
    std::rotate(next++, found, found + 1);
  }
}

void Window::TabBefore(const ControlRef& control, const ControlRef& next) {
  Control* const moved = &Find(control);
  // Erased before the place is looked up, since erasing shifts what follows it.
  std::erase(order_, moved);
  order_.insert(std::ranges::find(order_, &Find(next)), moved);
}

void Window::OnAccepted(const ControlRef& control, Handler handler) {
  routines_[&Find(control)].accepted.push_back(std::move(handler));
}

void Window::OnCheck(const ControlRef& control, Handler handler) {
  routines_[&Find(control)].check.push_back(std::move(handler));
}

void Window::OnSelected(const ControlRef& control, Handler handler) {
  routines_[&Find(control)].selected.push_back(std::move(handler));
}

void Window::OnNewSelection(const ControlRef& list, Handler handler) {
  routines_[&Find(list)].new_selection.push_back(std::move(handler));
}

void Window::OnKey(Key key, Handler handler) { keys_[key].push_back(std::move(handler)); }

void Window::OnInput(const ControlRef& control, std::function<bool(const Input&)> filter) {
  routines_[&Find(control)].filters.push_back(std::move(filter));
}

// Controls.

Control& Window::Find(const ControlRef& control) {
  const auto found = by_name_.find(Upper(control.Name()));
  // An unknown name is a mistake in the program, not in the data, and so throws; Has asks without
  // throwing.
  if (found == by_name_.end()) throw std::logic_error("no control " + control.Name() + " in " + scene_.title);
  return *found->second;
}

bool Window::Has(const ControlRef& control) const { return by_name_.contains(Upper(control.Name())); }

void Window::Show(bool shown, const ControlRefs& controls) {
  for (const ControlRef& control : controls) Find(control).hidden = !shown;
}

void Window::Enable(bool enabled, const ControlRefs& controls) {
  for (const ControlRef& control : controls) Find(control).disabled = !enabled;
}

void Window::Require(bool required, const ControlRefs& controls) {
  for (const ControlRef& control : controls) Find(control).required = required;
}

void Window::ShowAndRequire(bool wanted, const ControlRefs& controls) {
  Show(wanted, controls);
  Require(wanted, controls);
}

bool Window::FetchHighlighted(const ControlRef& list) {
  Control& control = Find(list);
  FollowQueue(control);
  // An empty list has the choice -1, which must be caught before it is used as a row number. On
  // success the highlighted row is the one fetched, ready for handlers to read.
  return control.choice >= 0 && control.list.queue->Get(control.choice);
}

void Window::Highlight(const ControlRef& list, std::size_t row) { Find(list).choice = static_cast<int>(row); }

bool Window::HighlightFirst(const ControlRef& list, std::size_t from, const std::function<bool()>& matches) {
  Queue& queue = *Find(list).list.queue;
  // Ends at the first row that cannot be fetched. The matching row is left fetched; without a
  // match the highlight does not change.
  for (std::size_t row = from; queue.Get(row); ++row) {
    if (matches()) {
      Highlight(list, row);
      return true;
    }
  }
  return false;
}

// The focus.

void Window::Focus(const ControlRef& control) {
  Control& target = Find(control);
  // Opens each tab around the control, from the innermost outwards. On a tab that is not current
  // it could not hold the focus, and PrepareScene would move it elsewhere.
  for (Control* tab = target.Enclosing(Kind::Tab); tab; tab = tab->Enclosing(Kind::Tab)) {
    tab->parent->choice = PlaceInParent(*tab);
  }
  SetFocus(target);
}

void Window::SetFocus(Control& control) {
  scene_.focus = &control;
  ++scene_.focus_moves;
}

Control* Window::NextStop(const Control* from, int step) const {
  const auto count = std::ssize(order_);
  const auto start = from ? std::ranges::find(order_, from) - order_.begin() : -1;
  for (std::ptrdiff_t distance = 1; distance <= count; ++distance) {
    // Twice the count is added because the sum can fall to -1 - count. With 5 controls, no start
    // and step -1, the last distance gives -1 - 5 + 10 = 4, where a single count would leave -1.
    // The starting control is tried last, so a lone stop finds itself.
    Control* candidate = order_[(start + distance * step + 2 * count) % count];
    if (IsTabStop(*candidate)) return candidate;
  }
  return nullptr;
}

// Where the focus goes when nothing sends it anywhere: on to the next field, past tabs and lookup buttons, so that a
// window that puts a button before its entry still opens where Enter presses the default button.
Control* Window::RestingStop(const Control* from) const {
  Control* const first = NextStop(from, 1);
  for (Control* next = first; next; next = NextStop(next, 1)) {
    if (next->kind != Kind::Sheet && next->role != Role::Lookup) return next;
    // Back at the first stop, the circle holds nothing but sheets and lookup buttons, and the
    // first has to do.
    if (NextStop(next, 1) == first) break;
  }
  return first;
}

bool Window::MoveFocus(Control& next) {
  // Staying in place succeeds without running the selected handlers again. False means that the
  // pending edit was refused, and callers then drop what they were about to do.
  if (&next == scene_.focus) return true;
  if (!LeaveFor(next, false)) return false;
  Arrive(next);
  return true;
}

void Window::Arrive(Control& next) {
  SetFocus(next);
  // Runs after the focus is set, so that a handler may send it somewhere else and have that last.
  RunAll(routines_[&next].selected);
}

// Editing.

void Window::MarkEdited(Control& entry, std::optional<std::string> typed) {
  // Typed text is what the field does not hold yet; without it the field already has the value and
  // only the checks are due. One entry at a time can be pending, so callers bring the focus to it
  // first.
  entry.typed = std::move(typed);
  edited_ = &entry;
}

void Window::MarkChecked(const Control& entry) {
  if (IsEdited(entry)) edited_ = nullptr;
}

bool Window::Refuse(Control& control) {
  // The edit stays pending, so the next attempt to leave checks it again. The constant false lets
  // callers return this call directly.
  Focus(control);
  if (screen_) screen_->DiscardInput();
  return false;
}

bool Window::StoreEdit() {
  if (!edited_->typed) return true;
  if (auto refusal = edited_->picture->Store(*edited_->typed, *edited_->field)) {
    Notify(std::move(*refusal));
    // The typed text is kept on a refusal, so that the user can correct it; it is dropped only
    // once the field has taken it.
    return Refuse(*edited_);
  }
  edited_->typed.reset();
  return true;
}

bool Window::AcceptEdit() {
  if (!edited_) return true;
  Control& entry = *edited_;
  if (!StoreEdit()) return false;
  const Routines& routines = routines_[&entry];
  // The field is stored first, so that both kinds of handler see the new value, and the accepted
  // ones run only if every check passes. The entry was taken as a reference beforehand because a
  // handler may change edited_.
  if (RunAll(routines.check) == Level::Stop || RunAll(routines.accepted) == Level::Stop) return Refuse(entry);
  MarkChecked(entry);
  return true;
}

bool Window::LeaveFor(const Control& next, bool pressing) {
  // A cancel button needs no valid data, so the user can always reach it from a bad entry.
  if (!edited_ || edited_ == &next || next.role == Role::Cancel) return true;
  // An entry's own button is about to open the very list that its check would open.
  const bool looks_up = next.entry == edited_ && (pressing || !routines_[&next].selected.empty());
  // Storing alone leaves the entry pending, so its check still runs when the user really moves on.
  return looks_up ? StoreEdit() : AcceptEdit();
}

bool Window::AcceptAll() {
  // The pending edit goes first, so that the checks below see what was typed last. They then cover
  // usable editors that the user never visited; a read-only one skips its check but must still be
  // filled if it is required.
  if (!AcceptEdit()) return false;
  for (Control* control : order_) {
    if (!control->IsEditor() || !control->IsUsable()) continue;
    if (!control->read_only && RunAll(routines_[control].check) == Level::Stop) return Refuse(*control);
    if (control->required && control->field->IsBlank()) {
      Demand(*control);
      return false;
    }
  }
  return true;
}

void Window::Demand(const ControlRef& control) {
  Notify("Este dato es obligatorio.");
  Refuse(Find(control));
}

void Window::Press(const ControlRef& button) {
  Control& control = Find(button);
  if (!control.IsUsable()) return;
  if (control.role == Role::Cancel) return TakeCloseEvent();
  if (control.role == Role::Help) return TakeKey(Key::AltF11);
  // Asked again because accepting the edit runs handlers, which may have disabled or hidden the
  // button.
  if (!LeaveFor(control, true) || !control.IsUsable()) return;

  // A press leaves the focus where the user was working, unless the button acts on receiving it.
  if (scene_.focus != &control) {
    if (!routines_[&control].selected.empty()) {
      Arrive(control);
    } else if (control.entry && IsTabStop(*control.entry)) {
      SetFocus(*control.entry);
    }
  }
  TakePressed(control);
}

void Window::TakePressed(Control& button) { RunAll(routines_[&button].accepted); }

// The loop.

void Window::Ask() {
  if (closed_) return;
  PrepareScene();
  screen_ = std::make_unique<Screen>(scene_);
  while (!closed_) {
    const Input input = screen_->NextInput();
    // A resize is not an answer to the notice, so it leaves it standing. Clearing comes before the
    // event is taken, so that a notice set by its handlers reaches the next picture.
    if (input.kind != Input::Kind::Resize) scene_.notice.clear();
    TakeEvent(input);
    PrepareScene();
  }
  screen_.reset();
}

void Window::PrepareScene() {
  for (Control* control : order_) {
    // Tabs and rows are settled before the focus, because whether a control can hold it depends on
    // the current tab.
    if (control->kind == Kind::Sheet) LeaveHiddenTab(*control);
    if (control->list.queue) FollowQueue(*control);
  }
  // Asks for less than a tab stop: a read-only entry that was clicked keeps the focus, though Tab
  // passes it by.
  if (scene_.focus && CanHoldFocus(*scene_.focus)) return;
  if (Control* next = RestingStop(scene_.focus)) SetFocus(*next);
}

void Window::Redraw() {
  if (!screen_) return;
  PrepareScene();
  screen_->Redraw();
  last_redraw_ = std::chrono::steady_clock::now();
}

void Window::ShowProgress() {
  // Measured from the later of the last picture and the start of the current event, so an event
  // that began 150 ms ago paints nothing, however old the last picture is.
  if (std::chrono::steady_clock::now() - std::max(last_redraw_, busy_since_) >= kProgressInterval) Redraw();
}

void Window::TakeEvent(const Input& input) {
  busy_since_ = std::chrono::steady_clock::now();
  Control* control = input.kind == Input::Kind::Key ? scene_.focus : input.control;
  // A key is offered to the filters of the focused control, other inputs to those of the control
  // they name. The first filter to return true consumes the input.
  if (control && std::ranges::any_of(routines_[control].filters, [&](const auto& filter) { return filter(input); })) {
    return;
  }
  switch (input.kind) {
    case Input::Kind::Key:
      return TakeKey(input.key);
    case Input::Kind::Mnemonic:
      return TakeMnemonic(input.text);
    case Input::Kind::Close:
      return TakeCloseEvent();
    case Input::Kind::Press:
      return Press(*control);
    default:
      if (control && control->IsUsable()) TakeControlInput(*control, input);
  }
}

void Window::TakeControlInput(Control& control, const Input& input) {
  switch (input.kind) {
    case Input::Kind::Focus:
      MoveFocus(control);
      break;
    case Input::Kind::Edit:
      // Moving first settles an edit pending elsewhere; if that is refused, the new text is
      // dropped.
      if (!control.read_only && MoveFocus(control)) MarkEdited(control, input.text);
      break;
    case Input::Kind::Step:
      TakeStep(control, input.Index());
      break;
    case Input::Kind::Choose:
      TakeChoice(control, input.Index());
      break;
    case Input::Kind::Highlight:
      control.choice = input.Index();
      // Fetching also brings the row number into range, and the handlers run with that row loaded.
      if (FetchHighlighted(control)) RunAll(routines_[&control].new_selection);
      break;
    case Input::Kind::Mark:
      SwitchMark(control.list, input.Index());
      break;
    case Input::Kind::Activate:
      if (control.list.queue && FetchHighlighted(control)) RunAll(routines_[&control].accepted);
      break;
    default:
      break;
  }
}

void Window::TakeKey(Key key) {
  switch (key) {
    case Key::Tab:
      return TakeTab(1);
    case Key::BackTab:
      return TakeTab(-1);
    case Key::NextSheet:
      return TurnSheet(1);
    case Key::PreviousSheet:
      return TurnSheet(-1);
    case Key::Enter:
      return TakeEnter();
    case Key::Escape:
      return TakeCloseEvent();
    default:
      RunAll(keys_[key]);
  }
}

void Window::TakeTab(int step) {
  // This first stop only tells LeaveFor where the user is heading; the real one is looked up again
  // below.
  const Control* next = NextStop(scene_.focus, step);
  const int moves = scene_.focus_moves;
  if (!next || !LeaveFor(*next, false)) return;
  // Accepting the entry may have placed the focus, or changed what comes next.
  if (moves != scene_.focus_moves) return;
  if (Control* stop = NextStop(scene_.focus, step)) Arrive(*stop);
}

void Window::TakeEnter() {
  if (Control* focus = scene_.focus) {
    if (focus->kind == Kind::Button) return Press(*focus);
    if (focus->role == Role::Search) {
      // Marked even when nothing was typed, so that Enter repeats a search; AcceptEdit would
      // otherwise find nothing pending and return at once.
      MarkEdited(*focus, focus->typed);
      AcceptEdit();
      return;
    }
    // A list without such handlers lets Enter through to the default button, and a window without
    // a usable one treats Enter as Tab.
    if (focus->list.queue && !routines_[focus].accepted.empty()) {
      return TakeControlInput(*focus, {.kind = Input::Kind::Activate});
    }
  }
  const auto button =
      std::ranges::find_if(order_, [](const Control* each) { return each->role == Role::Default && each->IsUsable(); });
  if (button == order_.end()) return TakeTab(1);
  Press(**button);
}

// The search starts at the focus, so that of two lists' buttons the nearer is pressed.
void Window::TakeMnemonic(const std::string& letter) {
  std::vector<Control*> candidates = order_;
  // With the order A B C D and the focus on C, the search runs C D A B. Without a focus the order
  // stays as it is.
  std::ranges::rotate(candidates, std::ranges::find(candidates, scene_.focus));
  for (Control* control : candidates) {
    if (!ContainsText(control->text, "&" + letter) || !control->IsUsable()) continue;
    if (control->kind == Kind::Tab) return OpenTab(*control->parent, PlaceInParent(*control));
    if (control->kind == Kind::Button && control->IsOnCurrentTab()) return Press(*control);
  }
}

void Window::TakeChoice(Control& control, int choice) {
  if (control.kind == Kind::Sheet) return OpenTab(control, choice);
  if (control.read_only || !MoveFocus(control)) return;
  // For these two kinds the number is itself the value; for the others it is a place in the list
  // of choices.
  if (control.kind == Kind::Check || control.kind == Kind::Calendar) {
    control.field->Set(choice);
  } else if (choice >= 0 && choice < std::ssize(control.choices)) {
    control.field->Set(control.choices[choice].value);
  }
  RunAll(routines_[&control].accepted);
}

void Window::TakeStep(Control& spin, int steps) {
  // Typed text is stored first, so that the steps count from the value the user sees.
  if (spin.read_only || !MoveFocus(spin) || (IsEdited(spin) && !StoreEdit())) return;
  const auto [lowest, highest, size] = spin.steps;
  // A value below the range, such as "no time", is no point to count steps from.
  const double from = spin.field->AsNumber();
  // In a range of 0 to 10 with size 5, one step up from 8 gives 13, held to 10. From -1 any step,
  // up or down, lands on 0.
  const double value = from < lowest ? lowest : std::clamp(from + steps * size, lowest, highest);
  if (spin.field->Holds(value)) spin.field->Set(value);
  MarkEdited(spin);
}

void Window::TurnSheet(int step) {
  Control* sheet = scene_.focus ? scene_.focus->Enclosing(Kind::Sheet) : nullptr;
  // With no sheet to turn around the focus, the first in tab order that has several tabs is
  // turned.
  if (!sheet || !HasSeveralTabs(*sheet)) {
    const auto first = std::ranges::find_if(order_, [](const Control* each) { return HasSeveralTabs(*each); });
    if (first == order_.end()) return;
    sheet = *first;
  }
  const int count = static_cast<int>(sheet->children.size());
  int tab = sheet->choice;
  // Ends because the sheet has at least two tabs shown. Adding the count keeps the number from
  // going negative: from tab 0 of 3, a step of -1 gives 2.
  do {
    tab = (tab + step + count) % count;
  } while (!sheet->children[tab].IsShown());
  OpenTab(*sheet, tab);
}

void Window::OpenTab(Control& sheet, int tab) {
  // The edit is accepted before the tab changes, so a refused entry stays in sight.
  if (tab == sheet.choice || !AcceptEdit()) return;
  sheet.choice = tab;
  if (scene_.focus && scene_.focus->IsInside(sheet)) {
    // A focus inside the sheet would be left on a hidden tab, so it moves to the next resting stop
    // after the new tab's own place in the order. The selected handlers do not run for this move.
    if (Control* first = RestingStop(&sheet.children.at(tab))) SetFocus(*first);
  }
  RunAll(routines_[&sheet].accepted);
}

}  // namespace pravu
