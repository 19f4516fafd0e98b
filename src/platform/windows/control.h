#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/picture.h"
#include "runtime/queue.h"
#include "runtime/record.h"

namespace pravu {

// clang-format off
enum class Icon {
  None,
  // On buttons and menus.
  Accept, Cancel, Exit, Help, Select, Insert, Change, Delete, View, Copy, Paste, Export, Search, Mark, Unmark,
  Open, Save,
  // Over the sections of a menu.
  Calculator, Chart, Clock, Book, Tools, Monitor,
  // In messages.
  Information, Question, Exclamation, Stop,
};
// clang-format on

// One item of a drop list or of a set of radios.
struct Choice {
  std::string text;
  std::string value;
};

// Reads "Horas|#H|Valor|#V". An item that no "#value" follows stores its own text.
std::vector<Choice> Choices(std::string_view items);

enum class Alignment { Left, Centre, Right };

struct ListColumn {
  ListColumn(Field& field, std::string header, std::string_view picture = {});

  // Neighbouring columns of one group share a caption above their headers.
  ListColumn& Under(std::string caption) { return group = std::move(caption), *this; }
  // For a computed column: the table's field that a click on its header sorts by.
  ListColumn& SortBy(Field& other) { return sort_field = &other, *this; }
  // The values and their header. Without it, numbers stand at the right and all else at the left.
  ListColumn& Align(Alignment value) { return alignment = value, *this; }

  // The cell for the values now in the buffers.
  std::string Cell() const;

  Field* field;
  Field* sort_field;
  std::string header;
  std::string group;
  Picture picture;
  Alignment alignment;
};

struct ListRow {
  std::vector<std::string> cells;
  int level = 0;
  bool marked = false;
  // Text and background, then the same when highlighted, as 00BBGGRRh; -1 is the list's own.
  std::array<std::int32_t, 4> colours{-1, -1, -1, -1};
};

// A list either shows a queue whole, or is paged: whoever feeds it hands over one screenful at a time.
struct ListContent {
  bool IsPaged() const { return queue == nullptr; }
  // The row for the values now in the buffers.
  ListRow CurrentRow() const;

  std::vector<ListColumn> columns;
  std::vector<ListRow> rows;
  std::uint64_t revision = 0;  // differs whenever `rows` does

  Queue* queue = nullptr;
  Field* marks = nullptr;
  Field* levels = nullptr;
  FieldList colours;

  std::int64_t position = 0;  // of the highlighted row among `total`, for the scroll bar of a paged list
  std::int64_t total = 0;
  bool sorts_by_header = false;  // a click on a column's header sorts the list by it
  int sorted_column = -1;
  Direction sorted_direction = Direction::Ascending;
};

// One node of a window's layout, built by the functions of layout.h. It is plain data: the screen is brought up to date
// from it, and from the field that it is bound to, whenever the window waits for the user.
struct Control {
  // clang-format off
  enum class Kind {
    Grid, Row, Group, Sheet, Tab, Stretch,
    Label, Symbol, Display, Progress,
    Entry, Spin, Memo, Check, Radios, Drop, Calendar,
    Button, List,
  };
  // clang-format on
  enum class Role {
    Plain,
    Default,  // the button that Enter presses
    Cancel,   // closes like Esc, without checking the entry being edited
    Help,     // does what Alt+F11 does
    Lookup,   // the button that belongs to the entry before it
    Search,   // an entry in which Enter searches, edited or not, and does not press the default button
    Command,  // a menu's large button, which shows its tip under its own
    Answers,  // a row of buttons that their bare letters press, as in a message
    Heading,  // a label or display in bold
    Quoted,   // a label whose text the mouse can select and copy, as a message's
  };

  Control& Name(std::string value) { return name = std::move(value), *this; }
  Control& Picture(std::string_view value) { return picture.emplace(value), *this; }
  Control& Tip(std::string value) { return tip = std::move(value), *this; }
  // Shown in the status bar while the control has the focus; without it, the tip is.
  Control& Status(std::string value) { return status = std::move(value), *this; }
  Control& With(Icon value) { return icon = value, *this; }
  Control& As(Role value) { return role = value, *this; }
  Control& Required() { return required = true, *this; }
  Control& ReadOnly() { return read_only = true, *this; }
  Control& Disabled() { return disabled = true, *this; }
  // How tall a list or memo starts, and so its share of a growing window.
  Control& Lines(int value) { return lines = value, *this; }
  // Of a drop list: it opens in two columns with this header, each item's text and its value.
  Control& WithValues(std::string header) { return choice_header = std::move(header), *this; }
  // Of a spin box.
  Control& Steps(double lowest, double highest, double size = 1) { return steps = {lowest, highest, size}, *this; }
  // Of a list over a queue: the fields that hold each row's mark, its level in a tree, and its four colours.
  Control& Marks(Field& value) { return list.marks = &value, *this; }
  Control& Tree(Field& value) { return list.levels = &value, *this; }
  Control& Colours(FieldList value) { return list.colours = std::move(value), *this; }

  // The user types into it, and its field takes the text when it is left.
  bool IsTextEditor() const { return kind == Kind::Entry || kind == Kind::Spin || kind == Kind::Memo; }
  // The user chooses in it, and its field takes the choice at once.
  bool IsChooser() const {
    return kind == Kind::Check || kind == Kind::Radios || kind == Kind::Drop || kind == Kind::Calendar;
  }
  bool IsEditor() const { return IsTextEditor() || IsChooser(); }
  // These two consider the rules and the containers around the control. A control on another tab counts as shown.
  bool IsShown() const;
  bool IsEnabled() const;
  // These two leave the containers aside. A lookup button goes with its entry: hidden with it however it was hidden,
  // and off while the rules disable it or it can only be read. An entry that the window disables may still be filled
  // from its button.
  bool IsHiddenItself() const;
  bool IsDisabledItself() const;
  bool IsUsable() const { return IsShown() && IsEnabled(); }
  bool IsOnCurrentTab() const;
  bool IsInside(const Control& container) const;
  // The nearest container of that kind; null when there is none.
  Control* Enclosing(Kind container) const;
  // What an entry or display shows.
  std::string Value() const;
  // The item that the field holds, in any case; -1 when it holds none of them.
  int ChosenItem() const;

  Kind kind = Kind::Grid;
  Role role = Role::Plain;
  std::string name;    // "?CPT:CONCEPTO", "?OK"
  std::string prompt;  // stands before the control
  std::string text;    // stands on it: a label, a button, a check box, a group or a tab
  std::string tip;
  std::string status;
  Icon icon = Icon::None;
  Field* field = nullptr;
  std::optional<pravu::Picture> picture;
  std::vector<Choice> choices;
  std::string choice_header;
  std::vector<Control> children;
  int across = 1;  // cells in each line of a grid
  int lines = 0;
  struct {
    double lowest = 0, highest = 999, size = 1;
  } steps;
  ListContent list;

  bool required = false;
  bool read_only = false;
  // Nothing typed here is ever saved, as in a locator, so it shows and takes no more than its picture allows. Other
  // entries show a stored value whole, lest an edit cut it.
  bool keeps_to_picture = false;
  // The window's own doing; these take the prompt along.
  bool hidden = false;
  bool disabled = false;
  // The security rules' doing, which nothing that the window does can undo.
  bool hidden_by_rule = false;
  bool disabled_by_rule = false;

  int choice = 0;                    // a sheet's current tab; a list's highlighted row, or -1
  std::optional<std::string> typed;  // what the user typed and the field has not taken yet
  Control* parent = nullptr;
  Control* entry = nullptr;  // of a lookup button
};

// Names a control, in any case: by its name, or by the field that it shows.
class ControlRef {
 public:
  ControlRef(const char* name) : name_(name) {}
  ControlRef(std::string name) : name_(std::move(name)) {}
  ControlRef(const Field& field) : name_("?" + field.FullName()) {}
  ControlRef(const Control& control) : name_(control.name) {}

  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

using ControlRefs = std::vector<ControlRef>;

}  // namespace pravu
