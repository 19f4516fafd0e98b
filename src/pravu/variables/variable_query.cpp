/*
 * Lists the variables of the concept in CPT, by name or by description, to choose one or export
 * the list. The window sets up a browse over CVR and adds to it a readable value for each row and
 * its own handling of a rejected query.
 */
#include "frame/browse_window.h"
#include "frame/concept_heading.h"
#include "frame/list_export.h"
#include "frame/variable_value.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

bool StopForFilter(const DatabaseError& error) {
  // False leaves other kinds of failure to the browse; a rejected statement is answered here by
  // showing the condition on the concept.
  if (error.kind != Failure::Rejected) return false;
  Stop("A.CONCEPTO = " + FNSQLFMT(CPT.CONCEPTO));
  return true;
}

class VariableQuery : public BrowseWindow {
 public:
  VariableQuery() : BrowseWindow("PVU:SlcCvr") {
    Layout("Consultar Variables Por Concepto",  //
           ConceptHeading(CPT.CONCEPTO, CPT.DESCRIPCION),
           Sheet(Tab("Por &Variable", Locator(CVR.VARIABLE_, "Variable :")),
                 Tab("Por &Descripción", Locator(CVR.DESCRIPCION, "Descripción :"))),
           List("?Browse:1", {{CVR.VARIABLE_, "Nombre de Variable"},
                              {CVR.DESCRIPCION, "Descripción"},
                              {CVR.RELACION, "Relacion"},
                              {CVR.ARGUMENTO, "Argumento"},
                              {CVR.TP_VARIABLE, "Tipo de Variable"},
                              {LOC.DATO, "Dato"},
                              {CVR.CONCEPTO, "Concepto"}}),
           Row(SelectButton("?Select:2"), Button("?KivExportar", "E&xportar", Icon::Export), Stretch(), CloseButton(),
               HelpButton()));
    ControlRules({"?Select:2", CVR.VARIABLE_, CVR.DESCRIPCION, "?Close", "?Help", "?KivExportar"});
    Browse& list = AddBrowse(CVR, "?Browse:1");
    // The sort orders stand in the order of the tabs, name and then description. The concept's
    // code is taken as text here, in the constructor, so CPT must already hold the concept.
    list.SortOrder(CVR.CVRLLAVE3, CVR.VARIABLE_)
        .SortOrder(CVR.CVRLLAVE1, CVR.DESCRIPCION)
        .Range(CVR.CONCEPTO, CPT.CONCEPTO.AsText())
        .Filter(kSelfServiceFilter, SelfServiceRows(QRA.SELFSV.CONCEPTO, CVR.CONCEPTO))
        .SetQueueRecord([this] { LOC.DATO = ShownValue(CVR.TP_VARIABLE, CVR.DATO); })
        .OnFailure(StopForFilter)
        .Selects("?Select:2");
    OnAccepted("?KivExportar", [this, &list] { ExportarVariables(list); });
  }

 private:
  void ExportarVariables(Browse& list) const { ExportList(*this, list); }

  struct Locals : Record {
    Locals() : Record("LOC") {}
    // Filled for each row by SetQueueRecord, since how a value is shown depends on its type.
    Text DATO{*this, "DATO", 20};
  } LOC;
};

}  // namespace

void PVU::SLCCVR() { VariableQuery().Run(); }

}  // namespace pravu
