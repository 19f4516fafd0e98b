/*
 * Finds the words by which a message can call a control or a field, trying one source after
 * another. A blank name means that a source has nothing to offer, and the next is tried. The name
 * of a field is mostly that of a control found by ControlShowing, so both ShownName functions rest
 * on BareName.
 */
#include "windows/names.h"

#include <algorithm>

#include "runtime/text.h"

namespace pravu {
namespace {

// As a sentence names a prompt: "Descripción :" is "Descripción", and the check box "Reversar Cierre ?" is "Reversar
// Cierre".
std::string Named(std::string_view prompt) {
  // "&Total ? :" becomes "Total ? :", then "Total ?", then "Total". A prompt of marks alone ends
  // up blank, which also ends the loop.
  std::string name = Trim(Replace(prompt, "&", ""));
  while (name.ends_with(':') || name.ends_with('?')) name = Trim(name.substr(0, name.size() - 1));
  return name;
}

std::string OwnName(const Control& control) {
  if (control.kind == Control::Kind::Check || control.kind == Control::Kind::Label) return Named(control.text);
  return Named(control.prompt);
}

// The prompt or label nearest before the control in its row, or in its line of a grid.
std::string NameBefore(const Control& control) {
  const Control* line = control.parent;
  if (!line || (line->kind != Control::Kind::Row && line->kind != Control::Kind::Grid)) return {};
  const auto& cells = line->children;
  // Cells are compared by address, so `control` must be the one in the window's tree, not a copy.
  const auto at = static_cast<std::size_t>(
      std::ranges::find_if(cells, [&control](const Control& cell) { return &cell == &control; }) - cells.begin());
  // In a grid 3 across, cell 7 stands in the line that starts at 7 - 7 % 3 = 6, so only cell 6 is
  // tried. For a row, at + 1 makes the start 0, so all cells before it count. The maximum keeps
  // the divisor from being zero.
  const auto across = line->kind == Control::Kind::Grid ? static_cast<std::size_t>(std::max(line->across, 1)) : at + 1;
  for (std::size_t before = at; before > at - at % across;) {
    if (std::string name = OwnName(cells[--before]); !name.empty()) return name;
  }
  return {};
}

// Only the nearest group counts: if its caption is blank, an outer group is not tried.
const Control* GroupOf(const Control& control) {
  const Control* group = control.Enclosing(Control::Kind::Group);
  return group && !Named(group->text).empty() ? group : nullptr;
}

std::string BareName(const Control& control) {
  if (std::string name = OwnName(control); !name.empty()) return name;
  if (std::string name = NameBefore(control); !name.empty()) return name;
  if (const Control* group = GroupOf(control)) return Named(group->text);
  if (std::string name = Named(control.tip); !name.empty()) return name;
  // A column's name means nothing to the user.
  return control.field ? "" : Named(control.name);
}

}  // namespace

std::string ShownName(const Window& window, const Control& control) {
  std::string name = BareName(control);
  const Control* group = GroupOf(control);
  // The last test catches a name that already came from the group's caption, which would otherwise
  // be said twice.
  if (!group || name.empty() || Named(group->text) == name) return name;
  // Groups are compared by address, and a control outside any captioned group counts as standing
  // elsewhere. Controls without a field never force the caption. BareName is used for the others
  // because ShownName would scan the window again for each.
  const bool reads_alike = std::ranges::any_of(window.AllControls(), [&](const Control* other) {
    return other->field && GroupOf(*other) != group && BareName(*other) == name;
  });
  return reads_alike ? Named(group->text) + " " + name : name;
}

std::string ShownName(const Window& window, const Field& field) {
  // The very same field is looked for first, by address; a match by name alone may belong to
  // another record, so it waits until the list headers have failed too.
  const Control* control = ControlShowing(window, [&field](const Field& shown) { return &shown == &field; });
  if (std::string name = control ? ShownName(window, *control) : ""; !name.empty()) return name;
  for (const Control* each : window.AllControls()) {
    for (const ListColumn& column : each->list.columns) {
      if (column.field == &field && !Named(column.header).empty()) return Named(column.header);
    }
  }
  // A row's copy of another row's field is shown by that field, as an employee's code by the employee's.
  const auto namesake = [&field](const Field& shown) { return shown.Name() == field.Name(); };
  const Control* namesake_shown = ControlShowing(window, namesake);
  if (std::string name = namesake_shown ? ShownName(window, *namesake_shown) : ""; !name.empty()) return name;
  return field.Name();
}

const Control* ControlShowing(const Window& window, const std::function<bool(const Field&)>& shows) {
  // Holds the first control that merely shows a match, while the search goes on for an editor,
  // which wins at once.
  const Control* shown = nullptr;
  for (const Control* control : window.AllControls()) {
    if (!control->field || !shows(*control->field)) continue;
    if (control->IsEditor()) return control;
    if (!shown) shown = control;
  }
  return shown;
}

}  // namespace pravu
