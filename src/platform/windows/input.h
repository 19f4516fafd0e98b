#pragma once

#include <string>

namespace pravu {

struct Control;

// The keys that mean something to a window. Everything else edits text.
// clang-format off
enum class Key {
  None,
  Tab, BackTab, NextSheet, PreviousSheet, Enter, CtrlEnter, Escape,
  Up, Down, PageUp, PageDown, Home, End, Insert, Delete,
  AltF11, AltF12, CtrlQuote, CtrlGrave, CtrlH,
  Left, Right,  // only from a command
};
// clang-format on

constexpr bool MovesByRows(Key key) {
  return key == Key::Up || key == Key::Down || key == Key::PageUp || key == Key::PageDown;
}
constexpr bool MovesToAnEnd(Key key) { return key == Key::Home || key == Key::End; }

// One thing that the user did.
struct Input {
  enum class Kind {
    Key,          // `key`, with the focus on `control`
    Mnemonic,     // Alt with the letter in `text`
    Close,        // the close box
    Focus,        // a click on `control`
    Press,        // a button
    Edit,         // an entry now holds `text`
    Step,         // `number` steps of a spin box
    Choose,       // item, tab, tick or day `number`
    Highlight,    // row `number` of a list
    Mark,         // the mark of row `number` was switched
    Activate,     // a double click on a list's highlighted row
    Popup,        // a list's menu is wanted
    Header,       // a click on the header of column `number`
    ShiftHeader,  // the same with Shift held
    Type,         // `text` typed in a paged list
    Scroll,       // a paged list by `number` rows
    Seek,         // a paged list to the fraction `number` of its length
    Resize,       // a paged list now has room for `number` rows
  };

  Kind kind;
  Control* control = nullptr;
  Key key = Key::None;
  double number = 0;
  std::string text;

  int Index() const { return static_cast<int>(number); }
};

}  // namespace pravu
