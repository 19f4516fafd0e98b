#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/procedure.h"
#include "frame/shown_records.h"
#include "quira/security.h"

namespace pravu {

// "Aceptar", "Cancelar" and "Ayuda", at the right.
Control FormButtons();
// For ControlRules: these controls, and then those three buttons.
ControlRefs WithFormButtons(ControlRefs controls);

// The frame of a window that adds, changes, deletes or shows one row: the one in its table's buffer. Its OK button is
// "?OK". Viewing and deleting show the row read-only; a cancelled form leaves the buffer as it found it.
//
//   gate → LoadRecord (PrimeFields) → Opened → rules → Ready → the user works
//        → every check → TakeCompleted → Write → audit → Closed
//
// A save that another user's change to the row refuses tells what that user changed, and opens the window again on the
// row as it stands then: its parents are read again, and Opened and Ready run again, so that what the window shows and
// keeps beyond the row follows it. Over that lies what this user changed since opening, in the row and in whatever else
// the window shows, and beside each code the description of the code shown: the next save writes that, or adds the row
// again if it was deleted and the user may add.
class Form : public Procedure {
 protected:
  Form(std::string name, Table& table);

  // The fields that the table's field rules cover. Without it the form consults none of the table's switches.
  void FieldRules(ControlRefs fields) { secured_fields_ = std::move(fields); }
  void Audit() { audited_ = true; }
  // The fields of a new row that keep what the caller put into them.
  void PrimedByCaller(FieldList fields) { primed_by_caller_ = std::move(fields); }
  // The key that gives a field the value it had in the row last saved here. Key::None for no such key.
  void HistoryKey(Key key) { history_key_ = key; }
  // A field of a new row that the form numbers and the user does not type, such as a line's number under its header.
  // Where another row took that number by the time of the save, the save takes `next` afresh.
  void Numbers(Field& field, std::function<std::string()> next) { numbered_ = {&field, std::move(next), {}}; }
  // What the status bar says when inserting and when changing; when viewing it says "View Record".
  void ActionTexts(std::string inserting, std::string changing);
  void ConfirmCancel() { confirms_cancel_ = true; }

  bool IsReadOnly() const { return CurrentRequest() == Request::View || CurrentRequest() == Request::Delete; }
  // The row as it was loaded, or primed for an insert, or as it stood when another user's change refused a save.
  const Image& ImageBefore() const { return loaded_.image; }
  // Whether the form deleted its row, or saved one that differs from ImageBefore.
  bool HasChangedRow() const;

  // The defaults of a new row.
  virtual void PrimeFields() {}
  // The form's own last checks and touches before an insert or a change; Level::Stop keeps it open.
  virtual Level TakeCompleted() { return Level::Continue; }
  // Writes the row. It runs inside a transaction, so whatever an override adds is saved with the row or not at all; it
  // must not show anything, and asks for a stop prompt through RunStep.
  virtual void Write();

  // For a form that finds its row by itself: prepares the buffer and settles the request.
  virtual void LoadRecord();
  // After another user's change refused a save: reads into the buffer the row as it stands now, by the buffer's
  // position unless the form finds its row by itself, and settles the request of the next save. False when the row
  // is gone; the next save adds it again where the user may add. Fails, naming the parent, when a parent that the
  // row names is gone too.
  virtual bool ReadAgain();
  void PrimeRecord();
  // Makes the buffer the row as loaded: what Write changes, and what the audit shows as "before".
  void TakeAsLoaded() { loaded_ = table_.Save(); }

 private:
  // The window as it opened, or as it opened again after another user's change.
  struct Opening {
    Image row;
    ShownRecords::State beyond;
    std::vector<std::string> codes;  // of the lookups
  };

  Level Prepare() final;
  void Settled() final;
  void ApplyRules() final;
  std::vector<SecuredField> SecuredFields() const final;
  void Kill() final;
  void TakeEvent(const Input& input) final;
  void TakeCloseEvent() final;

  // The number that the form gave a new row.
  struct Numbered {
    Field* field = nullptr;
    std::function<std::string()> next;
    std::string given;
  };

  void ApplyFieldRule(Control& field, const FieldRule& rule) const;
  bool TakesItsRow();
  void TakeOk();
  void Save();
  void TakeOthersChange(const Table::State& typed, const ShownRecords::State& typed_beyond);
  Opening TakeOpening() const { return {table_.Bytes(), shown_->Take(), LookupCodes()}; }
  // What the window shows as `is` that it did not as `was`, as a message lists it after its first sentence: each thing
  // named as the user sees it, and what it holds.
  std::string ChangedLines(const Opening& was, const Opening& is);
  // A row of a list of a queue: what its first column says, and then the rest.
  struct ListedRow {
    std::string name;
    std::vector<std::string> cells;
  };
  // What each control says, and each row of its lists of queues.
  struct Shown {
    std::vector<std::string> said;
    std::vector<ListedRow> rows;
  };
  // Puts the window back as it stood at `opening`, on the row at `position`, and reads what it shows.
  Shown ShownAs(const Opening& opening, const std::optional<Position>& position);
  void OpenAgain();
  void Insert();
  void RestoreField();
  void WriteAudit() const;

  Table& table_;
  Table::State received_;
  Table::State loaded_;
  std::optional<ShownRecords> shown_;
  Opening opened_;
  TableRules table_rules_;
  ControlRefs secured_fields_;
  FieldList primed_by_caller_;
  std::map<Request, std::string> action_texts_;
  Numbered numbered_;
  Key history_key_ = Key::CtrlQuote;
  bool audited_ = false;
  bool confirms_cancel_ = false;
  // Whether Write deletes the row with its checks in one message.
  bool deletes_at_once_ = false;
};

}  // namespace pravu
