/*
 * Turns fields into what controls and lists show, and answers questions about a control's state.
 * Texts come from the field's present content through its picture, so a row must be in its buffer
 * before CurrentRow is asked for it. Visibility, enablement and tabs are settled by climbing the
 * chain of parents.
 */
#include "windows/control.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/text.h"

namespace pravu {
namespace {

// On one line, and no longer than a text picture allows, unless it is a stored value that its field cannot hold.
std::string Brief(const Picture& picture, const Field& field) {
  std::string text = picture.Format(field);
  // Numbers and misfits are not cut, since a shortened one would read as a different value.
  if (picture.Kind() == Picture::Type::Text && text.size() > picture.Width() && !field.IsMisfit()) {
    text = Left(text, picture.Width());
  }
  std::ranges::replace_if(
      text, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

std::vector<Choice> Choices(std::string_view items) {
  std::vector<Choice> choices;
  if (items.empty()) return choices;
  for (const std::string& item : Split(items, '|')) {
    // "Yes|#Y|No|#N" gives Yes with the value Y and No with N. An item without a "#" part is its
    // own value, and a "#" item with nothing before it counts as an ordinary one.
    if (item.starts_with('#') && !choices.empty()) {
      choices.back().value = item.substr(1);
    } else {
      choices.push_back({item, item});
    }
  }
  return choices;
}

ListColumn::ListColumn(Field& field, std::string header, std::string_view picture)
    : field(&field),
      sort_field(&field),
      header(std::move(header)),
      picture(picture.empty() ? Picture::Of(field) : Picture(picture)),
      alignment(this->picture.Kind() == Picture::Type::Number ? Alignment::Right : Alignment::Left) {}

std::string ListColumn::Cell() const { return Brief(picture, *field); }

ListRow ListContent::CurrentRow() const {
  ListRow row;
  row.cells.reserve(columns.size());
  for (const ListColumn& column : columns) row.cells.push_back(column.Cell());
  if (marks) row.marked = !marks->IsBlank();
  // Only the size of the level counts here: -2 and 2 both give 2.
  if (levels) row.level = std::abs(static_cast<int>(levels->AsNumber()));
  for (std::size_t i = 0; i < colours.size(); ++i) {
    row.colours.at(i) = static_cast<std::int32_t>(colours[i].get().AsNumber());
  }
  return row;
}

bool Control::IsShown() const { return !IsHiddenItself() && (!parent || parent->IsShown()); }

bool Control::IsEnabled() const { return !IsDisabledItself() && (!parent || parent->IsEnabled()); }

bool Control::IsHiddenItself() const { return hidden || hidden_by_rule || (entry && entry->IsHiddenItself()); }

bool Control::IsDisabledItself() const {
  // Of the entry, only its rule and its read-only state count, not its own `disabled`.
  return disabled || disabled_by_rule || (entry && (entry->disabled_by_rule || entry->read_only));
}

bool Control::IsOnCurrentTab() const {
  if (!parent) return true;
  // A tab is current when it is the child that its parent's `choice` points at, counted from 0.
  // The climb goes on, so a tab within a hidden tab is not current.
  if (kind == Kind::Tab && this != &parent->children.at(parent->choice)) return false;
  return parent->IsOnCurrentTab();
}

bool Control::IsInside(const Control& container) const {
  return parent && (parent == &container || parent->IsInside(container));
}

// Null when no ancestor is of this kind.
Control* Control::Enclosing(Kind container) const {
  return !parent || parent->kind == container ? parent : parent->Enclosing(container);
}

std::string Control::Value() const {
  // Text still being typed goes before the field, which may not hold it yet.
  if (typed) return *typed;
  return kind == Kind::Display || keeps_to_picture ? Brief(*picture, *field) : picture->Format(*field);
}

int Control::ChosenItem() const {
  // The first match wins where choices share a value; -1 means that the field's value is not among
  // them.
  const auto item = std::ranges::find_if(choices, [this](const Choice& each) { return field->Is(each.value); });
  return item == choices.end() ? -1 : static_cast<int>(item - choices.begin());
}

}  // namespace pravu
