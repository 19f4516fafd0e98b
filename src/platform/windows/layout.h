#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "windows/control.h"

// A window is one nested expression, shaped like the window. Naming a field binds the control to it and gives it its
// name, its picture and its width. Containers take any mix of controls and vectors of controls.
namespace pravu {

using Controls = std::vector<Control>;

namespace detail {

inline void Append(Controls& all, Control one) { all.push_back(std::move(one)); }
inline void Append(Controls& all, const Controls& more) { all.insert(all.end(), more.begin(), more.end()); }

template <typename... Content>
Control Container(Control::Kind kind, std::string text, Content&&... content) {
  Control container{.kind = kind, .text = std::move(text)};
  (Append(container.children, std::forward<Content>(content)), ...);
  return container;
}

}  // namespace detail

// Cells filled line by line, `across` to a line, with the prompts of each column aligned.
template <typename... Content>
Control Grid(int across, Content&&... content) {
  Control grid = detail::Container(Control::Kind::Grid, {}, std::forward<Content>(content)...);
  grid.across = across;
  return grid;
}

// One below the other, prompts aligned. A window, a group and a tab lay out their content in the same way.
template <typename... Content>
Control Column(Content&&... content) {
  return Grid(1, std::forward<Content>(content)...);
}

// Side by side. The first control's prompt lines up with the prompts above and below the row.
template <typename... Content>
Control Row(Content&&... content) {
  return detail::Container(Control::Kind::Row, {}, std::forward<Content>(content)...);
}

template <typename... Content>
Control Group(std::string caption, Content&&... content) {
  return detail::Container(Control::Kind::Group, std::move(caption), std::forward<Content>(content)...);
}

template <typename... Tabs>
Control Sheet(Tabs&&... tabs) {
  return detail::Container(Control::Kind::Sheet, {}, std::forward<Tabs>(tabs)...);
}

template <typename... Content>
Control Tab(std::string caption, Content&&... content) {
  return detail::Container(Control::Kind::Tab, std::move(caption), std::forward<Content>(content)...);
}

// Takes up a row's spare width, pushing what follows to the right.
Control Stretch();

Control Label(std::string text);
Control Heading(std::string text);
Control Heading(Field& field, std::string prompt = {});
Control Symbol(Icon icon);
// A field's value, which the user cannot edit.
Control Display(Field& field, std::string prompt = {});
// From 0 to 100.
Control Progress(Field& percentage);

Control Entry(Field& field, std::string prompt = {});
// The entry that positions a list on what is typed, and otherwise shows the highlighted row's value.
Control Locator(Field& field, std::string prompt = {});
Control Spin(Field& field, std::string prompt = {});
Control Memo(Field& field, std::string prompt = {});
// Stores 1 or 0.
Control Check(Field& field, std::string text);
// `items` as Choices reads them.
Control Radios(Field& field, std::string prompt, std::string_view items);
Control Drop(Field& field, std::string prompt, std::string_view items);
Control Drop(Field& field, std::string prompt, std::vector<Choice> items);
Control Calendar(Field& day);

// "&" marks the letter that presses it with Alt.
Control Button(std::string name, std::string text, Icon icon = Icon::None);
// In a row, after its entry, which it goes with (Control::IsHiddenItself).
Control LookupButton(std::string name, std::string text = "...");
Control OkButton(std::string name = "?OK", std::string text = "Aceptar");
Control CancelButton(std::string name = "?Cancel", std::string text = "Cancelar");
Control CloseButton(std::string name = "?Close", std::string text = "Salir");
Control HelpButton(std::string name = "?Help", std::string text = "Ayuda");

// A paged list, for a Browse to feed.
Control List(std::string name, std::vector<ListColumn> columns);
// A list that shows a queue and follows its changes.
Control List(std::string name, Queue& queue, std::vector<ListColumn> columns);

}  // namespace pravu
