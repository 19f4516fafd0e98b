/*
 * Lists the retirement reasons held in MTR and edits one of them in a form, which the browse opens
 * through PVU::FRMMTR. Both windows work on the global MTR record and are set up entirely in their
 * constructors, with no handlers of their own.
 */
#include "frame/browse_window.h"
#include "frame/form.h"
#include "procedures.h"
#include "vanto/tables/catalogues.h"

namespace pravu {
namespace {

class RetirementReasonBrowse : public BrowseWindow {
 public:
  RetirementReasonBrowse() : BrowseWindow("PVU:BrwMTR") {
    Layout("Motivos de Retiro",  //
           Sheet(Tab("Por Motivo", Locator(MTR.MOT_RETIRO, "Motivo :").Tip("Motivos de Retiro"))),
           List("?List", {{MTR.MOT_RETIRO, "Motivos de Retiro"},
                          {MTR.MOTIVO, "Motivo de Retiro"},
                          {MTR.MOTIVOADICIONAL, "Motivo Adicional"}})
               .Tip("Muestra de Registros"),
           Row(SelectButton("?Select"), UpdateButtons(), Stretch(), CloseButton(), HelpButton("?Button6")));
    // Here the help button is named "?Button6", so the rules must list it under that name.
    ControlRules({MTR.MOT_RETIRO, "?Select", "?Insert", "?Change", "?Delete", "?Close", "?Button6"});
    AddBrowse(MTR, "?List").SortOrder(MTR.MTRLLAVE, MTR.MOT_RETIRO).Selects("?Select").Updates("", PVU::FRMMTR);
  }
};

class RetirementReasonForm : public Form {
 public:
  RetirementReasonForm() : Form("PVU:FrmMTR", MTR) {
    Layout("Registro de Motivos de Retiro",
           Group("",  //
                 Entry(MTR.MOT_RETIRO, "Motivos de Retiro :").Tip("Motivos de Retiro"),
                 Entry(MTR.MOTIVO, "Descripcion :").Tip("Descripción del Motivo de Retiro"),
                 Entry(MTR.MOTIVOADICIONAL, "Motivo Adicional :").Tip("Motivo Adicional")),
           Row(Stretch(), OkButton(), CancelButton()));
    // The three fields appear in both lists, while the buttons appear only in the second. A field
    // added to the layout needs an entry in each to be treated like these.
    FieldRules({MTR.MOT_RETIRO, MTR.MOTIVO, MTR.MOTIVOADICIONAL});
    ControlRules({MTR.MOT_RETIRO, MTR.MOTIVO, MTR.MOTIVOADICIONAL, "?OK", "?Cancel"});
    Audit();
  }
};

}  // namespace

// The window is a temporary object that lives until Run returns, so no window state carries over
// to the next call.
void PVU::BRWMTR() { RetirementReasonBrowse().Run(); }
void PVU::FRMMTR() { RetirementReasonForm().Run(); }

}  // namespace pravu
