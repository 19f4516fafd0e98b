/*
 * Lists schedule rules from HCP together with the descriptions of their schedule and concept, and
 * opens PVU::FRMHCP to edit one. The form takes the schedule of a new rule from HOR, so this
 * window copies the code there when the insert button is pressed.
 */
#include "frame/browse_window.h"
#include "procedures.h"
#include "vanto/tables/catalogues.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

// Two columns come from other tables: HOR.DESCRIPCION and CPT.DESCRIPCION. They depend on the
// Related calls of the browse, which match those tables by schedule and by concept.
std::vector<ListColumn> RuleColumns() {
  return {{HCP.HORARIO, "Horario", "@s2"},
          {HOR.DESCRIPCION, "Descripción"},
          {HCP.CLASE_DIA, "Clase día"},
          {HCP.CONCEPTO, "Concepto"},
          {CPT.DESCRIPCION, "Descripción", "@s30"},
          {HCP.HORAS, "Horas", "@n8.2"},
          {HCP.HOR_VLR, "Identificador de Horas/Valor"},
          ListColumn(HCP.H_INI, "Inicial", "@t1").Under("Horas"),
          ListColumn(HCP.H_FIN, "Final", "@t1").Under("Horas"),
          {HCP.DCTO_ALIM, "Descuento Alimentacion (Horas)", "@n10.2"}};
}

// The rules of every schedule, in one list.
class ScheduleRuleBrowse : public BrowseWindow {
 public:
  ScheduleRuleBrowse() : BrowseWindow("PVU:BrwHCP") {
    Layout("Conceptos de Pago",  //
           Locator(HCP.HORARIO, "Horario :").Picture("@s2").Tip("Horario"),
           List("?List", RuleColumns()).Tip("Browsing Records"),
           Row(SelectButton("?Select"), UpdateButtons(), Stretch(), CloseButton(), HelpButton("?Button6")));
    ControlRules({HCP.HORARIO, "?Select", "?Insert", "?Change", "?Delete", "?Button6", "?Close"});
    // Before the list's own routine clears HCP, which holds the highlighted rule or, failing one, the locator's code.
    OnAccepted("?Insert", [] { HOR.HORARIO = HCP.HORARIO; });
    // The filter hands HCP.CONCEPTO to SelfServiceRows, so here the self-service restriction goes
    // by concept, whereas the lists of schedules apply theirs to the schedule code.
    AddBrowse(HCP, "?List")
        .SortOrder(HCP.HCPLLAVE, HCP.HORARIO)
        .Filter(kSelfServiceFilter, SelfServiceRows(QRA.SELFSV.CONCEPTO, HCP.CONCEPTO))
        .Related(CPT, {HCP.CONCEPTO})
        .Related(HOR, {HCP.HORARIO})
        .Selects("?Select")
        .Updates("", PVU::FRMHCP);
  }
};

}  // namespace

void PVU::BRWHCP() { ScheduleRuleBrowse().Run(); }

}  // namespace pravu
