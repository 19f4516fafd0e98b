#include "parameters/single_row_form.h"

#include <string_view>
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

bool SingleRowForm::TryFindRow() {
  return TryOrStop(
      step_, [this] { FindRow(); }, detail_);
}

void SingleRowForm::LoadRecord() {
  const bool viewing = CurrentRequest() == Request::View;
  // An unread row must not pass for an empty one: saving would then blank it.
  if (!TryFindRow()) return Close();
  if (CurrentRequest() == Request::Insert) PrimeRecord();
  if (viewing) SetRequest(Request::View);
}

// Write reads the row again, but inside its transaction it could not show the stop prompt.
Level SingleRowForm::TakeCompleted() {
  const SavedBuffer typed(table_);
  return TryFindRow() ? Level::Continue : Level::Stop;
}

void SingleRowForm::Write() {
  // With no row to lock, only the whole table keeps two first saves apart.
  storage::Transaction transaction;
  transaction.Lock(table_.Name());
  const Image typed = table_.Bytes();
  FindRow();
  TakeAsLoaded();
  for (Field& field : OwnFields()) field.SetBytes(std::string_view(typed).substr(field.Offset(), field.Size()));
  Form::Write();
  transaction.Commit();
}

Control LetteredFormButtons() {
  return Row(Stretch(), OkButton("?OK", "&Aceptar"), CancelButton("?Cancel", "&Cancelar"),
             HelpButton("?Help", "Ay&uda"));
}

ControlRefs WithFormButtons(ControlRefs controls) {
  controls.insert(controls.end(), {"?OK", "?Cancel", "?Help"});
  return controls;
}

}  // namespace pravu
