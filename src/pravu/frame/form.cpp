#include "frame/form.h"

#include <algorithm>

#include "runtime/text.h"
#include "vanto/relations.h"
#include "windows/names.h"

namespace pravu {
namespace {

// Of the fields that another user changed, a refusal lists these many and counts the rest; it cuts their values to
// this many characters.
constexpr std::size_t kListedFields = 8;
constexpr std::size_t kLongestValue = 60;

// What a field holds, as its control shows it, and cut short.
std::string Said(const Field& field, const Control* control) {
  if (control && control->kind == Control::Kind::Check) return field.AsNumber() != 0 ? "Sí" : "No";
  if (const int item = control ? control->ChosenItem() : -1; item >= 0) return control->choices[item].text;
  const std::string value = Trim(control ? control->picture->Format(field) : Picture::Of(field).Format(field));
  if (value.empty()) return "(en blanco)";
  return Length(value) > kLongestValue ? Left(value, kLongestValue) + "..." : value;
}

// What a refusal lists of another user's change. Things that the user reads as one, such as a code and the name beside
// it, make one line. What nothing names, as a heading, is listed as it reads, a line for each `place` where it stands.
// What a rule or the window hides is only counted, and so is what reads as part of it.
class ChangeList {
 public:
  void Add(std::string name, const void* place, std::string value, bool hidden) {
    if (!name.empty()) place = nullptr;
    auto line =
        std::ranges::find_if(lines_, [&](const Line& each) { return each.name == name && each.place == place; });
    if (line == lines_.end()) line = lines_.insert(line, {std::move(name), place, {}});
    line->values.push_back(std::move(value));
    line->hidden |= hidden;
  }
  void Count(std::size_t more = 1) { unlisted_ += more; }
  bool IsEmpty() const { return lines_.empty(); }

  // What follows the refusal's first sentence: the lines, or the count alone where the window shows none.
  std::string Told() const {
    std::vector<std::string> lines;
    std::size_t unlisted = unlisted_;
    for (const Line& line : lines_) {
      if (line.hidden || lines.size() == kListedFields) {
        ++unlisted;
      } else {
        lines.push_back((line.name.empty() ? "" : line.name + ": ") + Join(line.values, " "));
      }
    }
    const std::string more = unlisted == 1 ? "un dato" : std::to_string(unlisted) + " datos";
    if (lines.empty()) return unlisted == 0 ? "" : ", en " + more + " que esta ventana no muestra.";
    if (unlisted > 0) lines.push_back("y " + more + " más.");
    return ". Ahora tiene:|" + Join(lines, "|");
  }

 private:
  struct Line {
    std::string name;
    const void* place = nullptr;
    std::vector<std::string> values;
    bool hidden = false;
  };
  std::vector<Line> lines_;
  std::size_t unlisted_ = 0;
};

// For a row that another user changed since the form read it, or added since the form found none.
std::string ChangedRowRefusal(bool was_stored, const std::string& changes, Request next) {
  std::string text = was_stored ? "Otro usuario cambió este registro después de que usted lo abrió"
                                : "Otro usuario agregó este registro después de que usted abrió la ventana";
  text += changes.empty() ? "." : changes;
  return text + (next == Request::Delete
                     ? "|Si pulsa Aceptar, se borrará tal como está ahora."
                     : "|Lo que usted escribió se conserva: al pulsar Aceptar se guardará sobre estos datos.");
}

std::string DeletedRowRefusal(Request next) {
  if (next == Request::Delete) return "Otro usuario ya borró este registro.|Solo puede cancelar.";
  return std::string("Otro usuario borró este registro después de que usted lo abrió.|") +
         (next == Request::Insert ? "Lo que usted escribió se conserva: al pulsar Aceptar se agregará de nuevo."
                                  : "Usted no puede agregarlo de nuevo: solo puede cancelar.");
}

}  // namespace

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

void Form::Settled() {
  shown_.emplace(*this, table_);
  opened_ = TakeOpening();
}

void Form::LoadRecord() {
  if (CurrentRequest() == Request::Change || IsReadOnly()) return;
  SetRequest(Request::Insert);
  PrimeRecord();
}

void Form::PrimeRecord() {
  // A misfit is kept as such, so that the insert refuses it.
  const Table::State kept = table_.Save();
  // Cleared of the row that the caller left, its position included: a new row is none that another user can change.
  table_.Clear();
  table_.Restore({table_.Bytes(), {}, std::nullopt});
  for (Field& field : primed_by_caller_) {
    field.SetBytes(field.BytesIn(kept.image));
    if (const auto misfit = kept.misfits.find(field.Offset()); misfit != kept.misfits.end()) {
      field.SetWhole(misfit->second);
    }
  }
  PrimeFields();
  if (numbered_.field) numbered_.given = numbered_.field->Bytes();
}

// A stored code that its field cannot hold would name another row in the history, the audit and the caller's buffer,
// and a new row cannot be written with a value that its image cannot hold. Viewing needs neither.
bool Form::TakesItsRow() {
  try {
    if (CurrentRequest() == Request::Insert) {
      table_.RefuseMisfits(table_.Fields(), this);
    } else if (CurrentRequest() != Request::View) {
      table_.RefuseMisfitCode(this);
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
  field.SetBytes(field.BytesIn(saved));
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
  // As when the host opens the form without handing it a row: no other user had anything to do with it.
  if (CurrentRequest() != Request::Insert && !loaded_.position) {
    const char* verb = CurrentRequest() == Request::Delete ? "borrar" : "cambiar";
    Message(
        std::string("No hay ningún registro que ") + verb + ": la ventana se abrió sin ninguno.|Solo puede cancelar.",
        Title(), Icon::Exclamation);
    return;
  }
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
  const Table::State loaded = loaded_;
  table_.Restore(typed);
  const ShownRecords::State typed_beyond = shown_->Take();
  // A deletion first goes whole in one message; where the server refuses it there, it is done again step by step,
  // which tells why.
  for (bool at_once : {CurrentRequest() == Request::Delete, false}) {
    try {
      storage::Transaction transaction;
      deletes_at_once_ = at_once;
      Write();
      transaction.Commit();
      return;
    } catch (const DatabaseError& error) {
      // What Write took as loaded is rolled back with the rest.
      loaded_ = loaded;
      table_.Restore(typed);
      if (at_once && storage::IsRefusedLater(error)) {
        shown_->Restore(typed_beyond);
        continue;
      }
      if (error.kind == Failure::Changed) TakeOthersChange(typed, typed_beyond);
      throw;
    }
  }
}

// A refusal for a change to this row tells the user what the other user did, and makes the row as it stands now the
// one that the next save builds on, with what this user changed over it. Any other refusal leaves the form as it was.
void Form::TakeOthersChange(const Table::State& typed, const ShownRecords::State& typed_beyond) {
  const Table::State shown = loaded_;
  const Request request = CurrentRequest();
  const auto leave_as_it_was = [&] {
    SetRequest(request);
    loaded_ = shown;
    table_.Restore({typed.image, typed.misfits, shown.position});
    shown_->Restore(typed_beyond);
  };
  bool found = false;
  try {
    found = ReadAgain();
  } catch (const DatabaseError&) {
    leave_as_it_was();
    throw;
  }
  // What Update compares with, and so what the user's changes are measured from.
  const Image& before = shown.position ? shown.position->image : shown.image;
  const MisfitValues& misfits_before = shown.position ? shown.position->misfits : shown.misfits;
  const std::optional<Position>& now = table_.CurrentPosition();
  const bool unchanged = found ? shown.position && now && now->id == shown.position->id && table_.Bytes() == before &&
                                     table_.Misfits() == misfits_before
                               : !shown.position;
  if (unchanged) return leave_as_it_was();

  SetAction(action_texts_[CurrentRequest()]);
  if (found) {
    loaded_ = table_.Save();
    try {
      OpenAgain();
    } catch (const DatabaseError&) {
      leave_as_it_was();
      throw;
    }
    const Opening reopened = TakeOpening();
    const std::string text =
        ChangedRowRefusal(shown.position.has_value(), ChangedLines(opened_, reopened), CurrentRequest());
    LayOverFields(table_, opened_.row, typed.image);
    shown_->LayOver(opened_.beyond, typed_beyond);
    // What the window shows beside a code follows the code that it shows now, this user's among them.
    DescribeLookups(reopened.codes);
    opened_ = reopened;
    throw DatabaseError(Failure::Changed, text);
  }
  if (CurrentRequest() == Request::Insert) {
    table_.Clear();
    loaded_ = {table_.Bytes(), {}, std::nullopt};
    table_.Restore({typed.image, typed.misfits, std::nullopt});
  }
  throw DatabaseError(Failure::Changed, DeletedRowRefusal(CurrentRequest()));
}

// Opened again on the row as it stands, the window shows and keeps what follows from it.
void Form::OpenAgain() {
  shown_->Restore(opened_.beyond);
  // A parent renamed or changed meanwhile is shown, and followed, as it stands.
  ReadParents(table_);
  Opened();
  Ready();
  DescribeLookups(opened_.codes);
}

std::string Form::ChangedLines(const Opening& was, const Opening& is) {
  const Table::State now = table_.Save();
  const Shown before = ShownAs(was, now.position);
  const Shown after = ShownAs(is, now.position);
  table_.Restore(now);

  ChangeList changes;
  std::vector<const Field*> told;
  for (std::size_t at = 0; at < AllControls().size(); ++at) {
    const Control& control = *AllControls()[at];
    if (before.said[at] == after.said[at] || std::ranges::find(told, control.field) != told.end()) continue;
    told.push_back(control.field);
    changes.Add(ShownName(*this, control), control.parent, after.said[at],
                control.hidden_by_rule || !control.IsShown());
  }
  if (before.rows.size() != after.rows.size()) {
    changes.Count();
  } else {
    for (std::size_t at = 0; at < after.rows.size(); ++at) {
      if (after.rows[at].cells != before.rows[at].cells) {
        changes.Add(after.rows[at].name, &after.rows[at], Join(after.rows[at].cells, " "), false);
      }
    }
  }
  // Other modules' bytes say nothing, nor does a field that no control shows, unless nothing else tells of the change.
  if (changes.IsEmpty()) {
    for (const Field& field : table_.Fields()) {
      const auto is_it = [&field](const Field& shown) { return &shown == &field; };
      if (field.BytesIn(is.row) != field.BytesIn(was.row) && !ControlShowing(*this, is_it)) changes.Count();
    }
  }
  return changes.Told();
}

Form::Shown Form::ShownAs(const Opening& opening, const std::optional<Position>& position) {
  table_.Restore({opening.row, {}, position});
  shown_->Restore(opening.beyond);
  Shown shown;
  for (const Control* control : AllControls()) {
    shown.said.push_back(control->field && !control->list.queue ? Said(*control->field, control) : std::string());
    Queue* queue = control->list.queue;
    if (!queue || control->list.columns.empty()) continue;
    const std::vector<ListColumn>& columns = control->list.columns;
    queue->Inspect([&] {
      ListedRow row{Trim(columns.front().Cell()), {}};
      for (std::size_t column = 1; column < columns.size(); ++column) {
        if (std::string cell = Trim(columns[column].Cell()); !columns[column].header.empty() && !cell.empty()) {
          row.cells.push_back(std::move(cell));
        }
      }
      shown.rows.push_back(std::move(row));
    });
  }
  return shown;
}

bool Form::ReadAgain() {
  if (table_.Refetch()) return true;
  // A row that went with its parent comes back only with it. What a deletion wanted is done.
  if (CurrentRequest() != Request::Delete) RefuseIfParentGone(table_);
  if (CurrentRequest() == Request::Change && UserRights().add) SetRequest(Request::Insert);
  return false;
}

void Form::Write() {
  switch (CurrentRequest()) {
    case Request::Insert:
      HoldNewParents(table_, {});
      return Insert();
    case Request::Change:
      HoldNewParents(table_, loaded_.image);
      return table_.Update();
    default:
      return table_.Delete(deletes_at_once_);
  }
}

// A number that the user changed is the user's own.
void Form::Insert() {
  if (!numbered_.field || numbered_.field->Bytes() != numbered_.given) return table_.Insert();
  InsertNumbered(table_, *numbered_.field, numbered_.next);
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
