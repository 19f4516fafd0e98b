/*
 * Lists the associations of one concept, with their descriptions from ASO, so that one of them can
 * be selected. The window has no update buttons, so it serves for choosing and not for editing.
 */
#include "frame/browse_window.h"
#include "frame/concept_heading.h"
#include "procedures.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

// The associations of the concept in the CPT buffer.
class AssociationSelection : public BrowseWindow {
 public:
  AssociationSelection() : BrowseWindow("PVU:SlcASC") {
    Layout("Consulta de Asociaciones", ConceptHeading(CPT.CONCEPTO, CPT.DESCRIPCION),
           Sheet(Tab("Asociacion", Locator(ASCP.ASOCIACION, "Asociación").Tip("Asociación"))),
           List("?Browse:1", {{ASCP.ASOCIACION, "Asociación"}, {ASO.DESCRIPCION, "Descripción"}}).Lines(8),
           Row(SelectButton("?Select:2"), Stretch(), CloseButton(), HelpButton()));
    ControlRules({"?Select:2", ASCP.ASOCIACION, "?Close", "?Help"});
    // The concept is read as text while the window is being built, so the CPT buffer must hold the
    // right one before PVU::SLCASC is called.
    AddBrowse(ASCP, "?Browse:1")
        .Range(ASCP.CONCEPTO, CPT.CONCEPTO.AsText())
        .SortOrder(ASCP.ASCPLLAVE1, ASCP.ASOCIACION)
        .Filter(kSelfServiceFilter, SelfServiceRows(QRA.SELFSV.CONCEPTO, ASCP.CONCEPTO))
        .Related(ASO, {ASCP.ASOCIACION})
        .Selects("?Select:2");
  }
};

}  // namespace

void PVU::SLCASC() { AssociationSelection().Run(); }

}  // namespace pravu
