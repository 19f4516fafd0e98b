/*
 * Keeps a paged list in step with a table: input moves a pager, and the rows it lands on are
 * copied into the list control. The chained declarations come first; Configure then turns them
 * into the view's order, range and filters, and Present carries out a move, publishes the lines,
 * sets the buttons and lets the child lists follow. The table's buffer is shared state: it serves
 * as scratch space while rows are checked and drawn, and Publish ends by putting the highlighted
 * row back. Ask and Select rely on that when they read the row afresh for a form or for the
 * caller.
 */
#include "vanto/browse.h"

#include <algorithm>

#include "runtime/text.h"
#include "vanto/window_manager.h"
#include "windows/dialogs.h"

namespace pravu {
namespace {

// How many rows ForEach holds at a time. A list of 1200 comes as 500, 500 and 200, and a last,
// empty page ends the walk.
constexpr std::size_t kWalkingPage = 500;

struct Shortcut {
  Key key;
  const char* name;
  std::vector<Request> requests;  // the first that can be made
};

// The order within a line matters: Enter selects where that button is usable, otherwise changes,
// otherwise views. TakeKey also uses this table to tell a shortcut from a movement key.
const std::vector<Shortcut> kShortcuts{
    {Key::Enter, "Intro", {Request::Select, Request::Change, Request::View}},
    {Key::CtrlEnter, "Ctrl+Intro", {Request::Change}},
    {Key::Insert, "Ins", {Request::Insert}},
    {Key::Delete, "Supr", {Request::Delete}},
};

}  // namespace

Control SelectButton(std::string name, std::string text) {
  return Button(std::move(name), std::move(text), Icon::Select);
}

// Updates looks these buttons up by the same names, so both need the same suffix: with "2" they
// are "?Insert2", "?Change2" and "?Delete2".
Controls UpdateButtons(const std::string& suffix) {
  return {Button("?Insert" + suffix, "&Insertar", Icon::Insert), Button("?Change" + suffix, "&Cambiar", Icon::Change),
          Button("?Delete" + suffix, "&Borrar", Icon::Delete)};
}

// Declaring.

Browse::Browse(WindowManager& window, Table& table, Control& list)
    : window_(window), table_(table), list_(list), view_(table), pager_(view_, [this](const View::Row& row) {
        // Runs on reading, long after construction, so a ValidateRecord routine declared later
        // still counts.
        return Admits(row);
      }) {
  pager_.Resize(list.lines);
  window.OnInput(list, [this](const Input& input) { return TakeInput(input); });
  // Of several lists in a window, the first one declared takes the focus, unless something already
  // has it.
  if (!window.Focused()) window.Focus(list);
}

// CurrentOrder hands out references into orders_ and order_in_force_ keeps one as a pointer, so
// declare all orders before the first reading; another push_back could move them.
Browse& Browse::SortOrder(const Table::Key& key, Field& locator) {
  const auto& controls = window_.AllControls();
  const auto found = std::ranges::find_if(
      controls, [&](const Control* each) { return each->field == &locator && each->role == Control::Role::Search; });
  Control* entry = found == controls.end() ? nullptr : *found;
  orders_.push_back({&key, &locator, entry});
  if (!entry) return *this;

  window_.OnAccepted(*entry, [this, &locator] { TakeLocator(locator); });
  // Lets the user walk through the rows without leaving the locator. What was typed is accepted
  // first; if that is refused the list stays put, but the key still counts as taken.
  window_.OnInput(*entry, [this](const Input& input) {
    const bool moves = input.kind == Input::Kind::Key && MovesByRows(input.key);
    if (moves && window_.AcceptEdit()) TakeKey(input.key);
    return moves;
  });
  if (const Control* sheet = entry->Enclosing(Control::Kind::Sheet)) window_.OnAccepted(*sheet, [this] { TakeTab(); });
  return *this;
}

Browse& Browse::SortByHeader() {
  sorts_by_header_ = list_.list.sorts_by_header = true;
  return *this;
}

Browse& Browse::Range(Field& field, std::string value) {
  // One limit for a field: a new value replaces the old one. FollowParent depends on this, as it
  // sets the linked fields again on each reload.
  std::erase_if(range_, [&](const auto& limit) { return limit.first == &field; });
  range_.emplace_back(&field, std::move(value));
  return *this;
}

Browse& Browse::InsertsOnlyWithinRange(std::string why) {
  blank_range_refusal_ = std::move(why);
  return *this;
}

// Both lists keep plain pointers to each other, so neither may be used after the other is gone.
// From here on the parent does the reading, through FollowParent.
Browse& Browse::Under(Browse& parent, std::vector<Link> links) {
  parent_ = &parent;
  links_ = std::move(links);
  parent.children_.push_back(this);
  related_.Consult(parent.related_);
  return *this;
}

Browse& Browse::Filter(const std::string& name, std::string condition) {
  filters_[name] = std::move(condition);
  return *this;
}

Browse& Browse::OnFailure(std::function<bool(const DatabaseError&)> routine) {
  on_failure_ = std::move(routine);
  return *this;
}

Browse& Browse::ValidateRecord(std::function<bool()> routine) {
  validate_record_ = std::move(routine);
  return *this;
}

Browse& Browse::Related(Table& related, std::vector<KeyPart> key, std::function<bool()> applies) {
  related_.Add(related, std::move(key), std::move(applies));
  related_.Accompany(view_, table_);
  return *this;
}

Browse& Browse::SetQueueRecord(std::function<void()> routine) {
  set_queue_record_ = std::move(routine);
  return *this;
}

Browse& Browse::OnNewSelection(std::function<void()> routine) {
  on_new_selection_ = std::move(routine);
  return *this;
}

Browse& Browse::Selects(const ControlRef& button, Field* typed) {
  typed_ = typed;
  Attach(Request::Select, button);
  // Has to come after Attach, because IsSelecting looks for the button in buttons_.
  window_.Show(IsSelecting(), {button});
  return *this;
}

Browse& Browse::Updates(const std::string& suffix, Callee form) {
  form_ = std::move(form);
  Attach(Request::Insert, "?Insert" + suffix);
  Attach(Request::Change, "?Change" + suffix);
  Attach(Request::Delete, "?Delete" + suffix);
  return *this;
}

// Call it after Updates. Attach switches the buttons off in a window opened for view, and this
// lifts that again; the other way round there would be no buttons to find yet, and Attach would
// then switch them off.
Browse& Browse::AfterUpdate(std::function<void()> routine) {
  after_update_ = std::move(routine);
  for (const Request request : {Request::Insert, Request::Change, Request::Delete}) {
    if (Control* button = ButtonFor(request)) button->disabled_by_rule = false;
  }
  return *this;
}

Browse& Browse::Views(const ControlRef& button) {
  Attach(Request::View, button);
  return *this;
}

void Browse::Attach(Request request, const ControlRef& button) {
  Control& control = window_.Find(button);
  buttons_[request] = &control;
  control.disabled_by_rule = window_.CurrentRequest() == Request::View;
  window_.OnAccepted(button, [this, request] { request == Request::Select ? Select() : Ask(request); });
}

Control* Browse::ButtonFor(Request request) const {
  const auto found = buttons_.find(request);
  return found == buttons_.end() ? nullptr : found->second;
}

// Reading.

const Browse::Order& Browse::CurrentOrder() const {
  const auto current =
      std::ranges::find_if(orders_, [](const Order& order) { return order.entry && order.entry->IsOnCurrentTab(); });
  if (current != orders_.end()) return *current;
  return order_in_force_ ? *order_in_force_ : orders_.at(0);
}

bool Browse::IsSelecting() const { return ButtonFor(Request::Select) && window_.CurrentRequest() == Request::Select; }

// Overwrites the table's buffer with the row under test. Publish puts the highlighted row back
// afterwards.
bool Browse::Admits(const View::Row& row) {
  if (!validate_record_) return true;
  table_.Load(row.position);
  return validate_record_();
}

void Browse::PrimeRange() {
  for (const auto& [field, value] : range_) field->SetWhole(value);
}

// Hands the declarations to the view, so a changed filter, range or order counts from here on. A
// column sorted by its header takes precedence over the key of the order, though order_in_force_
// is still noted for the locator and for TakeTab.
void Browse::Configure() {
  order_in_force_ = &CurrentOrder();
  if (const int column = list_.list.sorted_column; column >= 0) {
    view_.SetOrder({*list_.list.columns[column].sort_field}, list_.list.sorted_direction);
  } else {
    view_.SetOrder(order_in_force_->key->Fields());
  }
  std::vector<View::Limit> limits;
  for (const auto& [field, value] : range_) limits.push_back({field, value});
  view_.SetRange(std::move(limits));

  std::vector<std::string> conditions;
  for (const auto& [name, condition] : filters_) {
    if (!IsBlank(condition)) conditions.push_back(condition);
  }
  view_.SetFilters(std::move(conditions));
}

void Browse::Open() {
  // A child list is first read when its parent presents its own rows.
  if (parent_) return;
  Configure();
  // Configure must have run by now, since it is what sets order_in_force_.
  const Field& typed = typed_ ? *typed_ : *order_in_force_->locator;
  Present([&] { IsSelecting() ? ShowNearest(typed) : pager_.ShowFirst(); }, true);
}

void Browse::Reload() {
  if (IsOrphan()) return Present([this] { pager_.ShowNothing(); }, true);
  Configure();
  // The exchange uses up the row that a form wrote, so that a later reload stays on the highlight
  // instead of jumping back to it.
  Present([this] { ShowRow(std::exchange(written_, std::nullopt)); }, true);
}

// Shows the row with that identity; failing that, the highlighted one or whatever has taken its place.
void Browse::ShowRow(std::optional<std::int64_t> id) {
  const int line = pager_.CurrentLine();
  if (id && pager_.ShowAt(*id, line)) return;
  if (IsEmpty()) return pager_.ShowFirst();
  // Tries the identity first, which still finds a row whose sort value has changed. If the row is
  // gone, its old place in the order decides what is shown.
  if (const View::Row current = pager_.Current(); !pager_.ShowAt(current.position.id, line)) {
    pager_.ShowAt(current, line);
  }
}

void Browse::ShowNearest(const Field& field) {
  if (field.IsBlank()) return pager_.ShowFirst();
  if (!pager_.ShowNearest(field, pager_.ScreenSize() / 4)) pager_.ShowNothing();
}

// A header sort keeps the locator but points it at the column that orders the list now.
Field& Browse::Located(Field& locator) const {
  const int column = list_.list.sorted_column;
  return column < 0 ? locator : *list_.list.columns.at(column).sort_field;
}

// The parent's row decides how much is done. Going from row 7 to row 9 empties this list and reads
// it again; staying on 7 reads again only if `reload` asks for it, and otherwise just refills the
// buffer.
void Browse::FollowParent(bool reload) {
  const auto row = IsOrphan() ? std::nullopt : std::optional(parent_->pager_.Current().position.id);
  if (std::exchange(parent_row_, row) != row) {
    // Without this, Reload would look for the row highlighted under the previous parent.
    pager_.ShowNothing();
  } else if (!reload) {
    return UpdateBuffer();
  }
  // Reads the parent's buffer, which holds its highlighted row because Present publishes before it
  // calls the children.
  for (const Link& link : links_) Range(link.field, link.parent_field.AsText());
  Reload();
}

// The order of steps counts: the children and the selection routine need the buffer that Publish
// fills, and a failure is reported last, when the list, the buttons and the children already agree
// that there is nothing to show. Only a DatabaseError is caught.
void Browse::Present(const std::function<void()>& change, bool reload_children) {
  std::optional<DatabaseError> failure;
  try {
    change();
    Publish();
  } catch (const DatabaseError& error) {
    failure = error;
    // The pager may have stopped halfway through the change, so it is emptied and published again.
    pager_.ShowNothing();
    Publish();
  }
  EnableButtons();
  for (Browse* child : children_) child->FollowParent(reload_children);
  if (on_new_selection_) window_.Try(on_new_selection_);
  if (failure && !(on_failure_ && on_failure_(*failure))) {
    window_.Errors().Report(*failure, "No se pudo leer la lista.");
  }
}

// Rebuilds the control's rows from the pager. A line that already has its text in `shown` is
// reused, so moving the highlight works out just the new lines. Loading those lines overwrites the
// buffer, hence the UpdateBuffer at the end.
void Browse::Publish() {
  ListContent& content = list_.list;
  // At revision 0 nothing has been published yet, so a list that is empty from the start still has
  // its fields cleared once.
  const bool was_empty = content.revision > 0 && content.rows.empty();
  content.rows.clear();
  ++content.revision;
  ReadRelated();
  pager_.ForEachOnScreen([&](Pager::Line& line) {
    if (!line.shown) {
      table_.Load(line.row.position);
      related_.Load();
      if (set_queue_record_) set_queue_record_();
      line.shown = content.CurrentRow();
    }
    content.rows.push_back(*line.shown);
  });
  list_.choice = IsEmpty() ? -1 : pager_.CurrentLine();
  content.position = pager_.Position();
  content.total = pager_.Total();

  // A list that stays empty keeps what the user typed in its locator.
  if (IsEmpty() && !was_empty) {
    table_.Clear();
    for (const ListColumn& column : content.columns) column.field->Clear();
  }
  UpdateBuffer();
}

// Those of every line on the screen, once one of them is new, so that the highlight can move without reading.
void Browse::ReadRelated() {
  std::vector<const Position*> rows;
  bool any_new = false;
  pager_.ForEachOnScreen([&](const Pager::Line& line) {
    rows.push_back(&line.row.position);
    any_new |= !line.shown;
  });
  any_new ? related_.Read(table_, rows) : related_.ForgetOffers();
}

void Browse::UpdateBuffer() {
  // Without a row, the fields of the range still get their values.
  if (IsEmpty()) return PrimeRange();
  table_.Load(pager_.Current().position);
  related_.Load();
  if (set_queue_record_) set_queue_record_();
}

void Browse::EnableButtons() {
  // Inserting needs no row, only a parent that has one; the other actions need a highlighted row.
  for (const auto& [request, button] : buttons_) button->disabled = request == Request::Insert ? IsOrphan() : IsEmpty();
  list_.status = KeyHints();
}

// The keys that work now, each with the text of the button that it presses.
std::string Browse::KeyHints() const {
  std::string hints;
  for (const Shortcut& shortcut : kShortcuts) {
    const Control* button = ButtonFor(shortcut.key);
    // Where Enter already presses the same button, Ctrl+Enter is not listed twice. With only
    // update buttons usable the first hint reads "Intro: Cambiar".
    if (!button || (shortcut.key == Key::CtrlEnter && button == ButtonFor(Key::Enter))) continue;
    hints += std::string(shortcut.name) + ": " + Replace(button->text, "&", "") + "\n";
  }
  return hints + "Esc: Salir";
}

// Walks the view by itself and leaves the pager where it is. Each page is checked first, then the
// related rows of those admitted are read together, and only then is each row loaded again for
// `visit`.
void Browse::ForEach(const std::function<void()>& visit) {
  if (IsOrphan()) return;
  const SavedBuffer saved(table_);
  // Goes on from the last row read, not the last one admitted, so a page on which no row is
  // admitted doesn't stop the walk. `admitted` points into `rows`, which lives until the next
  // page.
  for (auto rows = view_.First(kWalkingPage); !rows.empty(); rows = view_.After(rows.back(), kWalkingPage)) {
    std::vector<const Position*> admitted;
    for (const View::Row& row : rows) {
      table_.Load(row.position);
      if (!validate_record_ || validate_record_()) admitted.push_back(&row.position);
    }
    related_.Read(table_, admitted);
    for (const Position* row : admitted) {
      table_.Load(*row);
      related_.Load();
      if (set_queue_record_) set_queue_record_();
      visit();
    }
  }
}

// The user's moves.

bool Browse::TakeInput(const Input& input) {
  switch (input.kind) {
    case Input::Kind::Key:
      return TakeKey(input.key);
    case Input::Kind::Resize:
      if (input.Index() != pager_.ScreenSize()) Present([&] { pager_.Resize(input.Index()); });
      return true;
    case Input::Kind::Highlight:
      Present([&] { pager_.Move(input.Index() - pager_.CurrentLine()); });
      return true;
    case Input::Kind::Scroll:
      Present([&] { pager_.Scroll(input.Index()); });
      return true;
    case Input::Kind::Seek:
      Present([&] { pager_.Seek(input.number); });
      return true;
    case Input::Kind::Activate:
      return TakeKey(Key::Enter);
    case Input::Kind::Type:
      TakeTyping(input.text);
      return true;
    case Input::Kind::Header:
    case Input::Kind::ShiftHeader:
      TakeHeader(input.Index(), input.kind == Input::Kind::ShiftHeader);
      return true;
    case Input::Kind::Popup:
      ShowPopup();
      return true;
    default:
      return false;
  }
}

// A shortcut key counts as taken even when no button can be pressed for it now.
bool Browse::TakeKey(Key key) {
  if (std::ranges::count(kShortcuts, key, &Shortcut::key) == 0) return TakeMovement(key);
  if (const Control* button = ButtonFor(key)) window_.Press(*button);
  return true;
}

bool Browse::TakeMovement(Key key) {
  if (!MovesByRows(key) && !MovesToAnEnd(key)) return false;
  if (IsOrphan()) return true;
  const int step = key == Key::Up || key == Key::PageUp ? -1 : 1;
  Present([&] {
    if (key == Key::End) return pager_.ShowLast();
    // An empty list may be one that could not be read.
    if (key == Key::Home || IsEmpty()) return pager_.ShowFirst();
    // Up and Down go one row; the page keys go a screenful, so PageUp on 20 lines scrolls by -20.
    key == Key::Up || key == Key::Down ? pager_.Move(step) : pager_.Scroll(step * pager_.ScreenSize());
  });
  return true;
}

// With a locator on the tab, the text goes there as the start of an edit. Otherwise it searches in
// the list itself: with Ana, Antonio and Berta, typing A on Ana goes to Antonio, and typing it
// again finds that Berta doesn't match and looks up "A" from the start.
void Browse::TakeTyping(const std::string& text) {
  const Order& order = CurrentOrder();
  if (order.entry) {
    if (!order.entry->IsUsable() || IsBlank(text)) return;
    window_.Focus(*order.entry);
    return window_.MarkEdited(*order.entry, text);
  }
  if (IsEmpty()) return;
  Field& located = Located(*order.locator);
  Present([&] {
    // The same character again goes on to the next row that begins with it.
    const auto begins_so = [&] {
      // Moving the pager doesn't change the buffer, so the row has to be loaded before its field
      // is compared.
      table_.Load(pager_.Current().position);
      return StartsWithText(located.AsText(), text);
    };
    if (const std::int64_t from = pager_.Current().position.id; begins_so()) {
      pager_.Move(1);
      // On the last row the move goes nowhere and the identity stays the same; without that test
      // the search would stick there instead of starting over.
      if (pager_.Current().position.id != from && begins_so()) return;
    }
    located.Set(text);
    ShowNearest(located);
  });
}

void Browse::TakeLocator(Field& field) {
  if (IsOrphan()) return window_.Focus(list_);
  Field& located = Located(field);
  // While a header sorts the list, the text typed in the locator is looked up in that column
  // instead.
  if (&located != &field) located.Set(field.AsText());
  Present([&] { ShowNearest(located); });
  window_.Focus(list_);
}

// Clicks on one column give ascending, descending and then -1, the list's own order; the direction
// left behind is not used at -1. With `ascending_only` it is ascending each time. Columns whose
// sort field belongs to another table are ignored.
void Browse::TakeHeader(int column, bool ascending_only) {
  ListContent& content = list_.list;
  if (!sorts_by_header_ || &content.columns.at(column).sort_field->Owner() != &table_) return;
  const bool again = column == content.sorted_column && !ascending_only;
  const bool was_ascending = content.sorted_direction == Direction::Ascending;
  content.sorted_column = again && !was_ascending ? -1 : column;
  content.sorted_direction = again ? Direction::Descending : Direction::Ascending;
  // The highlighted row's place belongs to the old order. With an empty pager, Reload starts at
  // the top.
  pager_.ShowNothing();
  Reload();
}

void Browse::TakeTab() {
  // Compares addresses, so a tab that leads to the same order changes nothing and keeps a header
  // sort.
  if (&CurrentOrder() == order_in_force_) return;
  list_.list.sorted_column = -1;
  // The highlighted row's place belongs to the old order; only its identity carries over.
  Configure();
  Present([this] {
    if (IsEmpty() || !pager_.ShowAt(pager_.Current().position.id, pager_.CurrentLine())) pager_.ShowFirst();
  });
}

// `buttons` and `items` grow together, so the index that the menu returns fits both.
void Browse::ShowPopup() {
  std::vector<const Control*> buttons;
  std::vector<MenuItem> items;
  for (const auto& [request, button] : buttons_) {
    if (!button->IsUsable()) continue;
    buttons.push_back(button);
    items.push_back({button->text, button->icon});
  }
  if (!has_popup_ || items.empty()) return;
  window_.Redraw();  // the click that asked for the menu may have highlighted another row
  if (const auto chosen = PopupMenu(items)) window_.Press(*buttons[*chosen]);
}

// The key must be one of kShortcuts, since the result of the search is used unchecked; TakeKey
// tests for that, and KeyHints takes its keys from there.
const Control* Browse::ButtonFor(Key key) const {
  for (const Request request : std::ranges::find(kShortcuts, key, &Shortcut::key)->requests) {
    if (const Control* button = ButtonFor(request); button && button->IsUsable()) return button;
  }
  return nullptr;
}

// The row as it is now, which may not be as the list shows it.
bool Browse::FetchCurrent() {
  if (IsEmpty()) return false;
  // Refetches whatever row the buffer holds, which is the highlighted one since the last Publish.
  if (!table_.Refetch()) throw DatabaseError(Failure::Changed, "Otro usuario borró este registro.");
  return true;
}

void Browse::Ask(Request request) {
  window_.Focus(list_);
  const bool blank_range = std::ranges::any_of(range_, [](const auto& limit) { return IsBlank(limit.second); });
  if (request == Request::Insert && blank_range && !blank_range_refusal_.empty()) {
    Message(blank_range_refusal_, window_.Title(), Icon::Exclamation);
    return;
  }
  if (request == Request::Insert) {
    // Clearing comes first, or it would wipe the values of the range that the new row starts with.
    table_.Clear();
    PrimeRange();
  } else if (!FetchCurrent()) {
    return;
  }
  // Taken before the form runs, to tell afterwards whether a cancelled form saved something all
  // the same.
  const std::uint64_t writes = storage::LastingWrites();
  const Response response = window_.Run(form_, request);
  // The next Reload comes back on this row, for instance one just inserted.
  if (response == Response::Completed && table_.CurrentPosition()) written_ = table_.CurrentPosition()->id;
  // With such a routine, keeping or rereading the rows is left to it: KeepRows is not reached.
  if (after_update_) return after_update_();
  // A form can answer cancelled after its own buttons saved rows, which the lists must then show.
  if (response == Response::Cancelled && storage::LastingWrites() == writes) window_.KeepRows();
}

// The caller takes the row by its code.
void Browse::Select() {
  if (!FetchCurrent()) return;
  // Comes before Complete, so that a code that is refused doesn't close the selection.
  table_.RefuseMisfitCode(&window_);
  window_.Complete();
}

}  // namespace pravu
