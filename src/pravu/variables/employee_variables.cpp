/*
 * Lists the variable definitions in VEP and opens a form to insert, change or delete them. From
 * the list a button also opens the window with the employees' values for the selected variable.
 * That window takes no argument: it reads the variable from the shared VEP record.
 */
#include "frame/browse_window.h"
#include "frame/form.h"
#include "procedures.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

class EmployeeVariableBrowse : public BrowseWindow {
 public:
  EmployeeVariableBrowse() : BrowseWindow("PVU:BrwVEP") {
    Layout("Definicion de Variables por Empleado",
           Sheet(Tab("Por &Variable", Locator(VEP.VARIABLE_, "Nombre de Variable :").Tip("Nombre de Variable"))),
           List("?Browse:1", {{VEP.VARIABLE_, "Nombre de Variable"},
                              {VEP.TP_VARIABLE, "Tipo de Variable"},
                              {VEP.DESCRIPCION, "Descripción", "@s40"}}),
           Row(SelectButton("?Select:2"), UpdateButtons(":3"), Button("?Button7", "Empleados", Icon::View), Stretch(),
               CloseButton(), HelpButton()));
    ControlRules({"?Select:2", "?Insert:3", "?Change:3", "?Delete:3", "?Button7", VEP.VARIABLE_, "?Close", "?Help"});
    Browse& list = AddBrowse(VEP, "?Browse:1");
    // The button follows the selection, because an empty list leaves VEP without a definition for
    // the employees' window to work on.
    list.SortOrder(VEP.VEPLLAVE, VEP.VARIABLE_)
        .Selects("?Select:2")
        .Updates(":3", PVU::FRMVEP)
        .OnNewSelection([this, &list] { Enable(!list.IsEmpty(), {"?Button7"}); });
    Show(CurrentRequest() != Request::Select, {"?Button7"});
    OnAccepted("?Button7", [] { Call(PRAVU::BRWEMV); });
  }
};

class EmployeeVariableForm : public Form {
 public:
  EmployeeVariableForm() : Form("PVU:FrmVEP", VEP) {
    // The employees' windows compare TP_VARIABLE with the words Fecha and Imagen to decide how a
    // value is shown and picked, so these choices must keep the same spelling there and here.
    Layout(
        "Registro de Definicion de Variables por Empleado",
        Sheet(Tab(
            "General",  //
            Entry(VEP.VARIABLE_, "Nombre de Variable :").Tip("Nombre de Variable"),
            Drop(VEP.TP_VARIABLE, "Tipo de Variable :", "Fecha|Numerica|Alfanumerica|Imagen").Tip("Tipo de Variable"),
            Entry(VEP.DESCRIPCION, "Descripción :").Picture("@s40").Tip("Descripción"),
            Entry(VEP.DLL_LIQ, "Proceso de Liquidacion :").Tip("Proceso de Liquidacion"))),
        FormButtons());
    FieldRules({VEP.VARIABLE_, VEP.DESCRIPCION, VEP.DLL_LIQ});
    ControlRules({VEP.VARIABLE_, VEP.DESCRIPCION, VEP.DLL_LIQ, "?OK", "?Cancel", "?Help"});
    Audit();
  }
};

}  // namespace

void PVU::BRWVEP() { EmployeeVariableBrowse().Run(); }
void PVU::FRMVEP() { EmployeeVariableForm().Run(); }

}  // namespace pravu
