#include "frame/form.h"

#include "vanto/relations.h"

namespace pravu {

Control FormButtons() { return Row(Stretch(), OkButton(), CancelButton(), HelpButton()); }

ControlRefs WithFormButtons(ControlRefs controls) {
  controls.insert(controls.end(), {"?OK", "?Cancel", "?Help"});
  return controls;
}

Form::Form(std::string name, Table& table) : Procedure(std::move(name)), table_(table), received_(table.Save()) {}

void Form::ActionTexts(std::string inserting, std::string changing) {
  action_texts_ = {
      {Request::Insert, std::move(inserting)}, {Request::Change, std::move(changing)}, {Request::View, "View Record"}};
}

// Opening.

Level Form::Prepare() {
  if (audited_ || !secured_fields_.empty()) table_rules_ = LEERSFL(table_.Name());
  if (table_rules_.SFLSEGT) return Level::Refused;

  LoadRecord();
  TakeAsLoaded();
  if (UserRights().view_only && !UserRights().MayWrite()) SetRequest(Request::View);
  if (!TakesItsRow()) return Level::Refused;
  for (Control* control : AllControls()) control->read_only |= IsReadOnly() && control->IsEditor();
  SetAction(action_texts_[CurrentRequest()]);
  OnAccepted("?OK", [this] { TakeOk(); });
  return Level::Continue;
}

void Form::LoadRecord() {
  if (CurrentRequest() == Request::Change || IsReadOnly()) return;
  SetRequest(Request::Insert);
  PrimeRecord();
}

void Form::PrimeRecord() {
  // A misfit is kept as such, so that the insert refuses it.
  const Table::State kept = table_.Save();
  table_.Clear();
  for (Field& field : primed_by_caller_) {
    field.SetBytes(std::string_view(kept.image).substr(field.Offset(), field.Size()));
    if (const auto misfit = kept.misfits.find(field.Offset()); misfit != kept.misfits.end()) {
      field.SetWhole(misfit->second);
    }
  }
  PrimeFields();
}

// A stored code that its field cannot hold would name another row in the history, the audit and the caller's buffer,
// and a new row cannot be written with a value that its image cannot hold. Viewing needs neither.
bool Form::TakesItsRow() {
  try {
    if (CurrentRequest() == Request::Insert) {
      table_.RefuseMisfits(table_.Fields());
    } else if (CurrentRequest() != Request::View) {
      table_.RefuseMisfitCode();
    }
    return true;
  } catch (const DatabaseError& error) {
    Message(error.what(), Title(), Icon::Exclamation);
    return false;
  }
}

void Form::ApplyRules() {
  const std::string group = table_rules_.SFLSEGU ? QRA.GRUPO.AsText() : "";
  for (const ControlRef& field : secured_fields_) {
    ApplyFieldRule(Find(field), table_rules_.SFLSEGC ? LEERSFC(table_.Name(), field.Name(), group) : FieldRule{});
  }
  Procedure::ApplyRules();
  if (IsReadOnly() && !Focused()) Focus("?OK");
}

void Form::ApplyFieldRule(Control& field, const FieldRule& rule) const {
  if (!rule.SFCPROMPT.empty()) field.prompt = rule.SFCPROMPT;
  if (rule.SFCNM && CurrentRequest() == Request::Change) field.disabled_by_rule = true;
  if (rule.SFCNV) {
    field.hidden_by_rule = true;
  } else if (rule.SFCNC) {
    field.disabled_by_rule = true;
  } else if (rule.SFCNR || rule.SFCSR) {
    field.required = !rule.SFCNR;
  }
}

std::vector<SecuredField> Form::SecuredFields() const {
  std::vector<SecuredField> fields;
  for (const ControlRef& field : secured_fields_) fields.push_back({field.Name(), table_.Name()});
  return fields;
}

// Working.

void Form::TakeEvent(const Input& input) {
  if (input.kind == Input::Kind::Key && input.key == history_key_) {
    Try([this] { RestoreField(); });
  } else {
    Procedure::TakeEvent(input);
  }
}

void Form::RestoreField() {
  Control* control = Focused();
  const std::string_view saved = History();
  if (saved.empty() || !control || !control->IsEditor() || control->read_only) return;
  Field& field = *control->field;
  if (&field.Owner() != &table_ || (!IsEdited(*control) && !AcceptEdit())) return;
  field.SetBytes(saved.substr(field.Offset(), field.Size()));
  MarkEdited(*control);
  if (control->IsChooser()) AcceptEdit();
}

void Form::TakeCloseEvent() {
  const bool modified = !IsReadOnly() && (HasEdit() || table_.Bytes() != loaded_.image);
  if (confirms_cancel_ && modified && !Confirm("¿Desea salir sin guardar los cambios?", Title())) return;
  Close();
}

void Form::TakeOk() {
  if (CurrentRequest() == Request::View) return Close();
  if (CurrentRequest() == Request::Delete) {
    if (!Confirm("¿Desea borrar este registro?", Title())) return;
    table_.Restore(loaded_);
  } else if (!AcceptAll() || TakeCompleted() != Level::Continue) {
    return;
  }
  try {
    Save();
  } catch (const FailedStep& failure) {
    return failure.Stop();
  }
  if (CurrentRequest() != Request::Delete) History() = table_.Bytes();
  Complete();
}

void Form::Save() {
  // Whatever used the table meanwhile, the row to write is the one that was loaded.
  const Table::State typed{table_.Bytes(), table_.Misfits(), loaded_.position};
  table_.Restore(typed);
  try {
    storage::Transaction transaction;
    Write();
    transaction.Commit();
  } catch (const DatabaseError&) {
    table_.Restore(typed);
    throw;
  }
}

void Form::Write() {
  switch (CurrentRequest()) {
    case Request::Insert:
      HoldNewParents(table_, {});
      return table_.Insert();
    case Request::Change:
      HoldNewParents(table_, loaded_.image);
      return table_.Update();
    default:
      return table_.Delete();
  }
}

// Closing.

bool Form::HasChangedRow() const {
  return IsCompleted() && (table_.Bytes() != loaded_.image || CurrentRequest() == Request::Delete);
}

void Form::Kill() {
  if (!IsCompleted()) table_.Restore(received_);
  const bool inserted = IsCompleted() && CurrentRequest() == Request::Insert;
  if (audited_ && !table_rules_.audit.empty() && (inserted || HasChangedRow())) {
    Try([this] { WriteAudit(); }, "El registro se guardó, pero no se pudo escribir su auditoría.");
  }
  Procedure::Kill();
}

void Form::WriteAudit() const {
  const auto log = [this](const Image& image, int action) {
    MAKELOG(table_rules_.audit, table_.Name(), image, action, QRA.USUARIO.AsText(), Today(), Clock());
  };
  storage::Transaction transaction;
  log(CurrentRequest() == Request::Insert ? Image() : loaded_.image, kImageBefore);
  log(table_.Bytes(), static_cast<int>(CurrentRequest()));
  transaction.Commit();
}

}  // namespace pravu
