/*
 * Lets the user look up, choose and maintain shifts in the TUR table, through a browse and an edit
 * form. The browse hands inserts, changes and deletes to PVU::FRMTUR, which runs the form, and
 * both windows bind their controls to the fields of the same TUR record.
 */
#include "frame/browse_window.h"
#include "frame/form.h"
#include "procedures.h"
#include "vanto/tables/catalogues.h"

namespace pravu {
namespace {

class ShiftBrowse : public BrowseWindow {
 public:
  ShiftBrowse() : BrowseWindow("PVU:BrwTUR") {
    Layout("Turnos",  //
           Sheet(Tab("Turno", Locator(TUR.TURNO, "Turno :").Picture("@s2").Tip("Grupo de Turno"))),
           List("?Browse:1", {{TUR.TURNO, "Turno", "@s2"}, {TUR.DESCRIPCION, "Descripción"}}).Tip("Consultando Turnos"),
           Row(SelectButton("?Select:2"), UpdateButtons(":3"), Stretch(), CloseButton(), HelpButton()));
    ControlRules({"?Select:2", "?Insert:3", "?Change:3", "?Delete:3", TUR.TURNO, "?Close", "?Help"});
    // The ":3" given to Updates must match the one given to UpdateButtons, since it ties the form
    // to ?Insert:3, ?Change:3 and ?Delete:3.
    AddBrowse(TUR, "?Browse:1")
        .SortOrder(TUR.TURLLAVE, TUR.TURNO)
        .Filter(kSelfServiceFilter, SelfServiceRows(QRA.SELFSV.TURNO, TUR.TURNO))
        .Selects("?Select:2")
        .Updates(":3", PVU::FRMTUR);
  }
};

class ShiftForm : public Form {
 public:
  ShiftForm() : Form("PVU:FrmTUR", TUR) {
    Layout("Registro de Turnos",
           Sheet(Tab("General",  //
                     Entry(TUR.TURNO, "Turno :").Picture("@s2").Tip("Grupo de Turno"),
                     Entry(TUR.DESCRIPCION, "Descripción :").Tip("Descripció"))),
           FormButtons());
    FieldRules({TUR.TURNO, TUR.DESCRIPCION});
    ControlRules({TUR.TURNO, TUR.DESCRIPCION, "?OK", "?Cancel", "?Help"});
    Audit();
  }
};

}  // namespace

void PVU::BRWTUR() { ShiftBrowse().Run(); }
void PVU::FRMTUR() { ShiftForm().Run(); }

}  // namespace pravu
