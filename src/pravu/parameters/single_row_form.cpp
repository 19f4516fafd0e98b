/*
 * Loads and saves the only row of a table without being told its key. FindRow reads it and sets
 * the request to Change or Insert by whether one was there. LoadRecord uses it on opening,
 * ReadAgain for a reread, and Write once more under a table lock, where the user's changes are put
 * over the fresh row before Form::Write stores it.
 */
#include "parameters/single_row_form.h"

#include <utility>

namespace pravu {

SingleRowForm::SingleRowForm(std::string name, Table& table, std::string step, StopDetail detail)
    : Form(std::move(name), table), table_(table), step_(std::move(step)), detail_(detail) {
  Audit();
}

ControlRefs SingleRowForm::Entries() const {
  ControlRefs entries;
  for (const Control* control : AllControls()) {
    if (control->kind == Control::Kind::Entry) entries.emplace_back(*control);
  }
  return entries;
}

FieldList SingleRowForm::OwnFields() const {
  FieldList fields;
  for (const Control* control : AllControls()) {
    if (control->IsEditor()) fields.emplace_back(*control->field);
  }
  return fields;
}

void SingleRowForm::FindRow() {
  SetRequest(table_.FetchFirst("SELECT * FROM " + table_.Name()) ? Request::Change : Request::Insert);
}

void SingleRowForm::LoadRecord() {
  const bool viewing = CurrentRequest() == Request::View;
  const auto find_row = [this] { FindRow(); };
  // An unread row must not pass for an empty one: saving would then blank it.
  if (!TryOrStop(step_, find_row, detail_)) return Close();
  if (CurrentRequest() == Request::Insert) PrimeRecord();
  // FindRow has just replaced the request by Change or Insert, so View is put back.
  if (viewing) SetRequest(Request::View);
}

bool SingleRowForm::ReadAgain() {
  FindRow();
  return CurrentRequest() == Request::Change;
}

void SingleRowForm::Write() {
  // Both images are taken before FindRow reads over the buffer, or the user's input would be lost.
  const Image typed = table_.Bytes();
  const Image shown = ImageBefore();
  storage::Transaction transaction;
  // With no row to lock, only the whole table keeps two first saves apart.
  const auto lock_and_find_row = [&] {
    transaction.Lock(table_.Name());
    FindRow();
  };
  RunStep(step_, lock_and_find_row, detail_);
  TakeAsLoaded();
  for (Field& field : OwnFields()) Overwrite(field, typed, shown);
  Form::Write();
  transaction.Commit();
}

void SingleRowForm::Overwrite(Field& field, std::string_view typed_row, std::string_view shown_row) {
  const std::string_view typed = field.BytesIn(typed_row);
  const std::string_view shown = field.BytesIn(shown_row);
  if (typed == shown) return;
  // Shown 5 and typed 7: a row still at 5 takes the 7, one already at 7 passes, and one at 6 stops
  // the save.
  if (field.Bytes() != shown && field.Bytes() != typed) throw DatabaseError(Failure::Changed);
  field.SetBytes(typed);
}

Control LetteredFormButtons() {
  return Row(Stretch(), OkButton("?OK", "&Aceptar"), CancelButton("?Cancel", "&Cancelar"),
             HelpButton("?Help", "Ay&uda"));
}

}  // namespace pravu
