#pragma once

#include <string>
#include <string_view>

#include "frame/form.h"

namespace pravu {

// A form over a table that holds one row, which it finds by itself: it changes that row, or adds it when there is none.
// Of the caller's request only View counts. A save writes the fields that the user changed over the row as it stands
// then, so that it keeps what others saved meanwhile; it is refused when they changed one of those fields too, and
// the next save then builds on what they saved.
class SingleRowForm : public Form {
 protected:
  // `step` and `detail` make up the stop prompt for a table that cannot be read, as in TryOrStop.
  SingleRowForm(std::string name, Table& table, std::string step, StopDetail detail);

  // The window's entries, in tab order.
  ControlRefs Entries() const;

 private:
  void LoadRecord() final;
  bool ReadAgain() final;
  void Write() final;

  // Reads the row into the buffer, and settles by it whether the request is to change or to insert.
  void FindRow();
  // The fields that the window edits.
  FieldList OwnFields() const;
  // Gives the field what the user typed into it, unless that is as it was shown.
  static void Overwrite(Field& field, std::string_view typed_row, std::string_view shown_row);

  Table& table_;
  std::string step_;
  StopDetail detail_;
};

// "Aceptar", "Cancelar" and "Ayuda", each with a letter that presses it.
Control LetteredFormButtons();

}  // namespace pravu
