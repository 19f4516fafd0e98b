/*
 * Edits a group's rights and control rules on one procedure, and the field rules and audit setting
 * of its table. Each list row is built from a table buffer, and each edit goes back through that
 * buffer into the drafts, keyed by table and primary key. Choosing another group reloads the
 * screen from the drafts first and the database second, so unsaved edits of several groups live
 * side by side. Nothing is written until the accept button saves all the drafts in one
 * transaction.
 */
#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "quira/dialogs.h"
#include "quira/security.h"
#include "vanto/globals.h"
#include "vanto/tables/security.h"
#include "vanto/window_manager.h"

namespace pravu {
namespace {

using RowKey = std::vector<std::string>;

// Rows that were edited and not saved yet.
class Drafts {
 public:
  // Puts the row into its table's buffer as last edited or as stored; false, with a blank row, when there is neither.
  bool Load(Table& table, const RowKey& key) const {
    const auto draft = rows_.find({&table, key});
    if (draft == rows_.end()) return table.Find(key);
    table.SetBytes(draft->second);
    return true;
  }

  // Takes the buffer as the row with that key.
  void Keep(Table& table, const RowKey& key) {
    // The buffer may have been loaded from another row, as when default rights are shown, so its
    // key fields are overwritten before the image is taken. Keys must list their values in the
    // order of the primary key; a shorter one throws.
    for (std::size_t i = 0; Field & field : table.PrimaryKey().Fields()) field.Set(key.at(i++));
    rows_[{&table, key}] = table.Bytes();
  }

  void Save() const {
    storage::Transaction transaction;
    for (const auto& [place, image] : rows_) {
      Table& table = *place.first;
      const SavedBuffer on_show(table);
      // Find tells an update from an insert, but it also fills the buffer, so the draft's image
      // must go in after it.
      const bool stored = table.Find(place.second);
      table.SetBytes(image);
      stored ? table.Update() : table.Insert();
    }
    transaction.Commit();
  }

 private:
  // One image for each table and key: a later edit of the same row replaces the earlier one.
  std::map<std::pair<Table*, RowKey>, Image> rows_;
};

// In the order of ControlRule.
constexpr const char* kControlRules = "Normal|Oculto|Deshabilitado|Deshabilitado al cambiar";
// SCCNOEJEC and SCCVER for each rule, the inverse of StoredControlRule: item 2 stores "1" and "D",
// which reads back as Disable.
constexpr std::array<std::pair<const char*, const char*>, 4> kControlCodes{
    {{"", ""}, {"1", ""}, {"1", "D"}, {"2", "D"}}};

// After "Normal", in the order of FieldFlags, where the first one set prevails.
constexpr const char* kFieldRules = "Normal|Oculto|Deshabilitado|Opcional|Obligatorio";
// SFCNM is left out because it combines with any of these and has its own radios.
FieldList FieldFlags() { return {SFC.SFCNV, SFC.SFCNC, SFC.SFCNR, SFC.SFCSR}; }

// UNION drops duplicates, so a group with users but no rights, or the reverse, is listed once.
std::vector<Choice> Groups() {
  std::vector<Choice> groups;
  for (const storage::Values& row :
       storage::Execute("SELECT GRUPO FROM USR UNION SELECT GRUPO FROM SPR ORDER BY 1").rows) {
    groups.push_back({storage::TextOf(row[0]), storage::TextOf(row[0])});
  }
  return groups;
}

class SecurityEditor : public WindowManager {
 public:
  SecurityEditor(std::vector<std::string> controls, std::vector<SecuredField> fields)
      : WindowManager(std::string(kSecurityEditor)), controls_(std::move(controls)), fields_(std::move(fields)) {
    Layout(
        "Seguridad de " + procedure_,
        Drop(LOC.GRUPO, "Grupo :", std::vector<Choice>()).Tip("Los cambios de todos los grupos se guardan al aceptar"),
        Sheet(RightsTab(), ControlsTab(), FieldsTab()),
        Row(Label("Los cambios rigen al abrir de nuevo la ventana."), Stretch(), OkButton("?OK", "&Aceptar"),
            CancelButton()));
    Show(!controls_.empty(), {"?ControlsTab"});
    Show(!fields_.empty(), {"?FieldsTab", LOC.AUDITAR});
    // Only a user marked view-only who has no right to add, change or remove is kept from
    // accepting.
    Enable(QRA.A_VERONLY == 0 || QRA.A_ADI + QRA.A_MOD + QRA.A_BOR > 0, {"?OK"});

    OnAccepted(LOC.GRUPO, [this] { LoadGroup(); });
    OnEdit({SPR.ADMITIDO, SPR.A_ADI, SPR.A_MOD, SPR.A_BOR, SPR.A_VERONLY}, [this] { KeepRights(); });
    OnEdit({LOC.AUDITAR}, [this] { KeepAudit(); });
    OnEdit({SFL.SFLSEGC, SFL.SFLSEGU}, [this] { KeepSwitches(); });
    OnEdit({QCT.REGLA}, [this] { KeepControl(); });
    OnEdit({QCM.REGLA, QCM.CAMBIO, QCM.ROTULO}, [this] { KeepField(); });
    // The rule must advance before it is kept, since KeepControl stores whichever item is chosen
    // by then.
    OnAccepted("?Controls", [this] { NextRule(QCT.REGLA), KeepControl(); });
    OnAccepted("?Fields", [this] { NextRule(QCM.REGLA), KeepField(); });
    OnAccepted("?OK", [this] { drafts_.Save(), Complete(); });
  }

 private:
  static constexpr const char* kListTip = "Intro o doble clic pasa a la regla siguiente";

  Control RightsTab() {
    return Tab(
        "&Derechos",
        Group("Del grupo en esta ventana", Check(SPR.ADMITIDO, "Puede abrirla"), Check(SPR.A_ADI, "Puede insertar"),
              Check(SPR.A_MOD, "Puede cambiar"), Check(SPR.A_BOR, "Puede borrar"),
              Check(SPR.A_VERONLY, "Solo puede ver").Tip("Cuenta cuando no puede insertar, cambiar ni borrar"),
              Label("Son los derechos generales del grupo: aún no tiene unos propios aquí.").Name("?Inherited")),
        Check(LOC.AUDITAR, "Auditar los cambios de la tabla " + TableName())
            .Tip("Para todos los grupos. Los conceptos y sus variables llevan su propio historial"));
  }

  Control ControlsTab() {
    return Tab("&Controles",
               List("?Controls", QCT, {{QCT.CONTROL, "Control"}, {QCT.REGLA, "Regla"}}).Lines(10).Tip(kListTip),
               Radios(QCT.REGLA, "Regla :", kControlRules))
        .Name("?ControlsTab");
  }

  Control FieldsTab() {
    const std::vector<ListColumn> columns{
        {QCM.CAMPO, "Campo"}, {QCM.REGLA, "Regla"}, {QCM.CAMBIO, "Al cambiar"}, {QCM.ROTULO, "Rótulo"}};
    return Tab("Ca&mpos",
               Row(Check(SFL.SFLSEGC, "Aplicar reglas a los campos de " + TableName()), Stretch(),
                   Radios(SFL.SFLSEGU, "", "Por grupo|#1|Iguales para todos|#0")),
               Column(List("?Fields", QCM, columns).Lines(8).Tip(kListTip), Radios(QCM.REGLA, "Regla :", kFieldRules),
                      Radios(QCM.CAMBIO, "Al cambiar :", "Editable|Fijo"),
                      Entry(QCM.ROTULO, "Rótulo :").Tip("En blanco conserva el de la ventana"))
                   .Name("?FieldRules"))
        .Name("?FieldsTab");
  }

  void OnEdit(const ControlRefs& controls, const Handler& handler) {
    for (const ControlRef& control : controls) OnAccepted(control, handler);
  }

  // The first field names the table for all of them, so the caller must pass fields of a single
  // table.
  std::string TableName() const { return fields_.empty() ? "" : fields_.front().ARCHIVO; }
  RowKey RightsKey() const { return {LOC.GRUPO.AsText(), application_, procedure_}; }
  RowKey ControlKey() const { return {application_, procedure_, LOC.GRUPO.AsText(), QCT.CONTROL.AsText()}; }
  // With shared rules the group part is blank, so every group reads and edits the same rows.
  RowKey FieldKey() const { return {TableName(), SFL.SFLSEGU == "1" ? LOC.GRUPO.AsText() : "", QCM.CAMPO.AsText()}; }

  // Loading.

  Level Init() override {
    Find(LOC.GRUPO).choices = Groups();
    LOC.GRUPO = QRA.GRUPO;
    SFL.Find({TableName()});
    // A blank switch becomes per group while field rules are off, but shared by all groups when
    // they are already on.
    SFL.SFLSEGU = SFL.SFLSEGU.AsNumber() != 0 || (SFL.SFLSEGU.IsBlank() && SFL.SFLSEGC != "1") ? "1" : "0";
    LOC.AUDITAR = SFL.AUDITORIA.IsBlank() ? 0 : 1;
    LoadGroup();
    return Level::Continue;
  }

  void LoadGroup() {
    const bool own = drafts_.Load(SPR, RightsKey());
    // Without a row of its own the group shows its default rights. The first edit then copies
    // them, with the change, into a row for this procedure.
    if (!own) SPR.Find({LOC.GRUPO.AsText(), application_, std::string(kEveryProcedure)});
    Show(!own, {"?Inherited"});
    LoadControls();
    LoadFields();
  }

  void LoadControls() {
    QCT.Free();
    for (const std::string& control : controls_) {
      QCT.CONTROL = control;
      drafts_.Load(SCC, ControlKey());
      ChooseRule(QCT.REGLA, static_cast<std::size_t>(StoredControlRule()));
      QCT.Add();
    }
    FetchHighlighted("?Controls");
  }

  void LoadFields() {
    QCM.Free();
    const FieldList flags = FieldFlags();
    for (const SecuredField& field : fields_) {
      QCM.CAMPO = field.NOMBRECAMPO;
      drafts_.Load(SFC, FieldKey());
      const auto set = std::ranges::find_if(flags, [](const Field& flag) { return flag.Is("1"); });
      // The first flag set wins: with SFCNC and SFCSR both "1", the index is 1 and the item 2,
      // "Deshabilitado".
      ChooseRule(QCM.REGLA, set == flags.end() ? 0 : set - flags.begin() + 1);
      QCM.CAMBIO = SFC.SFCNM == "1" ? "Fijo" : "Editable";
      QCM.ROTULO = SFC.SFCPROMPT;
      QCM.Add();
    }
    FetchHighlighted("?Fields");
    Enable(SFL.SFLSEGC == "1", {SFL.SFLSEGU, "?FieldRules"});
  }

  // Editing.

  void ChooseRule(Field& rule, std::size_t item) {
    const std::vector<Choice>& choices = Find(rule).choices;
    // The remainder makes the rules go round: after the last of four, item 4 becomes 0, "Normal".
    rule.Set(choices[item % choices.size()].value);
  }

  void NextRule(Field& rule) { ChooseRule(rule, Find(rule).ChosenItem() + 1); }

  void KeepRights() {
    drafts_.Keep(SPR, RightsKey());
    Show(false, {"?Inherited"});
  }

  void KeepAudit() {
    SFL.AUDITORIA = LOC.AUDITAR != 0 ? "S" : "";
    // LoadGroup never reloads SFL, so its buffer carries the audit setting and both switches
    // together from one edit to the next.
    drafts_.Keep(SFL, {TableName()});
  }

  void KeepSwitches() {
    drafts_.Keep(SFL, {TableName()});
    // SFLSEGU changes the key of the field rules, so the list is read again. Drafts made under the
    // other choice stay and are saved too.
    LoadFields();
  }

  void KeepControl() {
    QCT.Put();
    std::tie(SCC.SCCNOEJEC, SCC.SCCVER) = kControlCodes.at(Find(QCT.REGLA).ChosenItem());
    drafts_.Keep(SCC, ControlKey());
  }

  void KeepField() {
    QCM.Put();
    // Items count from 1 here because 0 is "Normal", which matches no flag and clears all four;
    // item 3 leaves only SFCNR set.
    for (int item = 1; Field & flag : FieldFlags()) flag.Set(item++ == Find(QCM.REGLA).ChosenItem() ? "1" : "");
    SFC.SFCNM = QCM.CAMBIO == "Fijo" ? "1" : "";
    SFC.SFCPROMPT = QCM.ROTULO;
    drafts_.Keep(SFC, FieldKey());
  }

  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text GRUPO{*this, "GRUPO", 4};
    Byte AUDITAR{*this, "AUDITAR"};
  } LOC;

  struct ControlQueue : Queue {
    ControlQueue() : Queue("QCT") {}
    Text CONTROL{*this, "CONTROL", 41};
    // Holds the rule's own text, so the width must fit the longest choice, "Deshabilitado al
    // cambiar", of 24 letters and blanks.
    Text REGLA{*this, "REGLA", 24};
  } QCT;

  struct FieldQueue : Queue {
    FieldQueue() : Queue("QCM") {}
    Text CAMPO{*this, "CAMPO", 41};
    Text REGLA{*this, "REGLA", 13};
    Text CAMBIO{*this, "CAMBIO", 8};
    Text ROTULO{*this, "ROTULO", 20};
  } QCM;

  // Both are copied from QRA before the constructor's body runs, which needs the procedure for the
  // title; the keys of the drafts use them afterwards.
  const std::string application_ = QRA.APLICACION.AsText();
  const std::string procedure_ = QRA.PROCESO.AsText();
  const std::vector<std::string> controls_;
  const std::vector<SecuredField> fields_;
  Drafts drafts_;
};

}  // namespace

// QRA must already hold the application and procedure to be edited, since only the controls and
// fields come as arguments.
void QRA045(const std::vector<std::string>& controls, const std::vector<SecuredField>& fields) {
  SecurityEditor(controls, fields).Run();
}

}  // namespace pravu
