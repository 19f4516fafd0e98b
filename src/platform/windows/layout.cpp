/*
 * Builds the single controls of a window's layout as plain Control values; nothing here touches
 * the screen. Controls over a field start from Bound, and the more special builders call a simpler
 * one and then change its role, icon, kind or lines. Fields and queues are kept by address, so
 * they must outlive the controls made from them.
 */
#include "windows/layout.h"

namespace pravu {
namespace {

using Kind = Control::Kind;
using Role = Control::Role;

constexpr int kListLines = 14;
constexpr int kMemoLines = 6;

// Takes the name from ControlRef, "?" and the field's full name, so a ControlRef made from the
// same field names this control.
Control Bound(Kind kind, Field& field, std::string prompt) {
  return {.kind = kind,
          .name = ControlRef(field).Name(),
          .prompt = std::move(prompt),
          .field = &field,
          .picture = Picture::Of(field)};
}

}  // namespace

Control Stretch() { return {.kind = Kind::Stretch}; }

Control Label(std::string text) { return {.kind = Kind::Label, .text = std::move(text)}; }

// As returns a reference to the temporary label; returning by value copies it out before the
// temporary ends.
Control Heading(std::string text) { return Label(std::move(text)).As(Role::Heading); }

Control Heading(Field& field, std::string prompt) { return Display(field, std::move(prompt)).As(Role::Heading); }

Control Symbol(Icon icon) { return {.kind = Kind::Symbol, .icon = icon}; }

Control Display(Field& field, std::string prompt) { return Bound(Kind::Display, field, std::move(prompt)); }

Control Progress(Field& percentage) { return Bound(Kind::Progress, percentage, {}); }

Control Entry(Field& field, std::string prompt) { return Bound(Kind::Entry, field, std::move(prompt)); }

Control Locator(Field& field, std::string prompt) {
  Control locator = Entry(field, std::move(prompt)).As(Role::Search);
  // Nothing typed here is stored, so holding the text to the picture cannot cut a saved value.
  locator.keeps_to_picture = true;
  return locator;
}

Control Spin(Field& field, std::string prompt) { return Bound(Kind::Spin, field, std::move(prompt)); }

Control Memo(Field& field, std::string prompt) { return Bound(Kind::Memo, field, std::move(prompt)).Lines(kMemoLines); }

Control Check(Field& field, std::string text) {
  Control check = Bound(Kind::Check, field, {});
  check.text = std::move(text);
  return check;
}

Control Radios(Field& field, std::string prompt, std::string_view items) {
  // Made as a drop list first, so both kinds read `items` alike; only the kind differs.
  Control radios = Drop(field, std::move(prompt), items);
  radios.kind = Kind::Radios;
  return radios;
}

Control Drop(Field& field, std::string prompt, std::string_view items) {
  // Choices returns a vector, which selects the other overload, so this does not call itself.
  return Drop(field, std::move(prompt), Choices(items));
}

Control Drop(Field& field, std::string prompt, std::vector<Choice> items) {
  Control drop = Bound(Kind::Drop, field, std::move(prompt));
  drop.choices = std::move(items);
  return drop;
}

Control Calendar(Field& day) { return Bound(Kind::Calendar, day, {}); }

Control Button(std::string name, std::string text, Icon icon) {
  return {.kind = Kind::Button, .name = std::move(name), .text = std::move(text), .icon = icon};
}

Control LookupButton(std::string name, std::string text) {
  return Button(std::move(name), std::move(text)).As(Role::Lookup);
}

Control OkButton(std::string name, std::string text) {
  return Button(std::move(name), std::move(text), Icon::Accept).As(Role::Default);
}

Control CancelButton(std::string name, std::string text) {
  return Button(std::move(name), std::move(text), Icon::Cancel).As(Role::Cancel);
}

Control CloseButton(std::string name, std::string text) {
  // Only the icon changes: the Cancel role stays, so this button also closes without checking the
  // entry being edited.
  return CancelButton(std::move(name), std::move(text)).With(Icon::Exit);
}

Control HelpButton(std::string name, std::string text) {
  return Button(std::move(name), std::move(text), Icon::Help).As(Role::Help);
}

// The queue stays null, which is what makes ListContent::IsPaged true. The choice starts at -1, no
// row highlighted, because Control's own default of 0 would mean the first row.
Control List(std::string name, std::vector<ListColumn> columns) {
  return {.kind = Kind::List,
          .name = std::move(name),
          .lines = kListLines,
          .list = {.columns = std::move(columns)},
          .choice = -1};
}

Control List(std::string name, Queue& queue, std::vector<ListColumn> columns) {
  Control list = List(std::move(name), std::move(columns));
  // From here on IsPaged is false.
  list.list.queue = &queue;
  return list;
}

}  // namespace pravu
