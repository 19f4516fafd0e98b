#include "frame/browse_window.h"
#include "frame/form.h"
#include "frame/variable_value.h"
#include "procedures.h"
#include "vanto/tables/neighbours.h"
#include "vanto/tables/variables.h"
#include "variables/path_choice.h"

namespace pravu {
namespace {

constexpr const char* kImageMasks = "*.Bmp|*.Bmp|*.GIF|*.GIF|*.pcx|*.PCX|*.JPG|*.JPG|*.WMF|*.WMF|Todos|*.*";

bool HoldsDates() { return VEP.TP_VARIABLE == "Fecha"; }
bool HoldsImages() { return VEP.TP_VARIABLE == "Imagen"; }

void FetchEmployee() { EMP.Find({EMV.EMPLEADO.AsText()}); }
std::string EmployeeName() { return EMP.APELLIDOS.AsText() + " " + EMP.NOMBRES.AsText(); }

Control VariableHeading(Field& name) {
  return Row(Heading(name).Tip("Nombre de Variable"), Heading(VEP.DESCRIPCION).Picture("@s40"));
}

class EmployeeValueBrowse : public BrowseWindow {
 public:
  EmployeeValueBrowse() : BrowseWindow("PRAVU:BrwEMV") {
    Layout("Variables para Empleado",  //
           VariableHeading(VEP.VARIABLE_),
           Sheet(Tab("Por Documento de Identidad ",
                     Locator(EMV.DOCTO_IDENT, "Documento de Identidad :").Tip("Documento de Identidad"))),
           List("?Browse:1", {{EMV.DOCTO_IDENT, "Documento de Identidad"},
                              {LOC.NOMBRE, "Apellidos y Nombre"},
                              {LOC.DATO, "Dato"},
                              {EMV.DATO, "Dato", "@s40"},
                              {EMV.EMPLEADO, "Empleado"},
                              {EMV.VARIABLE_, "Nombre de Variable"}}),
           Row(SelectButton("?Select:2"), UpdateButtons(":3"), Stretch(), CloseButton(), HelpButton()));
    ControlRules({"?Select:2", "?Insert:3", "?Change:3", "?Delete:3", EMV.DOCTO_IDENT, "?Close", "?Help"});
    AddBrowse(EMV, "?Browse:1")
        .SortOrder(EMV.EMVLLAVE1, EMV.DOCTO_IDENT)
        .Range(EMV.VARIABLE_, VEP.VARIABLE_.AsText())
        .Related(EMP, {EMV.EMPLEADO})
        .SetQueueRecord([this] { SetQueueRecord(); })
        .Selects("?Select:2")
        .Updates(":3", PRAVU::FRMEMV);
  }

 private:
  struct Locals : Record {
    Locals() : Record("LOC") {}
    FixedText NOMBRE{*this, "NOMBRE", 45};
    Text DATO{*this, "DATO", 40};
  } LOC;

  // Every row has the same definition, so it is read once.
  void Opened() override { VEP.Fetch(VEP.VEPLLAVE); }

  void SetQueueRecord() {
    LOC.DATO = HoldsDates() ? ShownValue(VEP.TP_VARIABLE, EMV.DATO) : EMV.DATO.AsText();
    LOC.NOMBRE = EmployeeName();
  }
};

class EmployeeValueForm : public Form {
 public:
  EmployeeValueForm() : Form("PRAVU:FrmEMV", EMV) {
    Layout("Registro de Variables para el Empleado",  //
           VariableHeading(EMV.VARIABLE_),
           Sheet(Tab("General",
                     Row(Entry(EMP.EMPLEADO, "Empleado :").Tip("Código asignado al Empleado"),
                         LookupButton("?CallLookup"), Display(LOC.NOMBRE), Display(EMP.DOCTO_IDENT)),
                     Row(Entry(EMV.DATO, "Dato :").Picture("@s40").Tip("Dato"), LookupButton("?Button5", "C"),
                         Display(LOC.FECHA).Picture("@d6.")))),
           FormButtons());
    ControlRules({EMP.EMPLEADO, "?CallLookup", EMV.DATO, "?Button5", "?OK", "?Cancel", "?Help"});
    PrimedByCaller({EMV.VARIABLE_});
    ActionTexts("Insertando Variables por Empleado", "Cambiando Variables por Empleado");
    Lookup(EMP.EMPLEADO, "?CallLookup", Employees()).OnFound([] { EMV.EMPLEADO = EMP.EMPLEADO; }).Then([this] {
      ShowEmployee();
    });
    OnAccepted("?Button5", [this] { PickValue(); });
  }

 private:
  struct Locals : Record {
    Locals() : Record("LOC") {}
    FixedText NOMBRE{*this, "NOMBRE", 45};
    Long FECHA{*this, "FECHA"};
  } LOC;

  void Opened() override {
    EMP.Clear();
    ShowEmployee();
    VEP.Find({EMV.VARIABLE_.AsText()});
    SetUpForType();
  }

  // A blank entry leaves the row with the employee that it has, so that one is shown.
  void ShowEmployee() {
    if (EMP.EMPLEADO.IsBlank()) FetchEmployee();
    LOC.NOMBRE = EmployeeName();
  }

  void SetUpForType() {
    Require(!HoldsImages(), {EMV.DATO});
    Enable(!HoldsDates(), {EMV.DATO});
    Show(HoldsDates() || HoldsImages(), {"?Button5"});
    if (!HoldsImages()) return;
    Find("?Button5").text = "...";
    // One more than the field holds, so that too long a path is refused rather than cut.
    Find(EMV.DATO).Picture("@s" + std::to_string(EMV.DATO.Width() + 1));
  }

  bool MayPickValue() { return Find("?Button5").IsUsable() && MayPickInto(*this, Find(EMV.DATO)); }

  void PickValue() {
    if (!MayPickValue()) return;
    if (HoldsImages()) return ChoosePath(EMV.DATO, "Buscar Imagen", kImageMasks);
    PickDayNumber(EMV.DATO);
    LOC.FECHA = EMV.DATO;
  }

  Level TakeCompleted() override {
    // A date is required too, though its entry is disabled and so not checked with the others.
    if (HoldsDates() && EMV.DATO.IsBlank() && MayPickValue()) {
      Demand("?Button5");
      return Level::Stop;
    }
    return Level::Continue;
  }

  // A row without a document takes the employee's; one that has a document keeps it, whoever its employee now is.
  // Done in the save itself, so that a save refused for another clerk's change leaves it as the clerk typed it.
  void Write() override {
    if (CurrentRequest() != Request::Delete && EMV.DOCTO_IDENT.IsBlank()) EMV.DOCTO_IDENT = EMP.DOCTO_IDENT;
    Form::Write();
  }
};

}  // namespace

void PRAVU::BRWEMV() { EmployeeValueBrowse().Run(); }
void PRAVU::FRMEMV() { EmployeeValueForm().Run(); }

}  // namespace pravu
