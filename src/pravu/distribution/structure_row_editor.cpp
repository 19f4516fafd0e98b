/*
 * Lets the user give a code to the row held in the QTRC buffer and puts the row back into the
 * queue when it is accepted. The row's index decides which list of codes the lookup offers and
 * which field describes the code picked. On opening, the definition of the index may hide the
 * lookup button and refresh IND_CIA, which then selects between the codes of one company and the
 * shared ones. The caller must have the row in the buffer before the window runs.
 */
#include <algorithm>
#include <optional>

#include "distribution/structure_rows.h"
#include "distribution/structures.h"
#include "frame/procedure.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/neighbours.h"
#include "vanto/tables/structures.h"

namespace pravu {
namespace {

bool IsCodedStructure() {
  return std::ranges::any_of(kCodedStructures, [](std::string_view name) { return QTRC.INDICE.Is(name); });
}

// Where the codes of the row's index are, and what describes the one picked.
struct RowCodes {
  Source source;
  const Field& description;
};

// The two indexes with sources of their own are tried before the coded ones. Any other index gives
// nothing, and so no lookup source. For "Depto", IND_CIA 1 takes the description from DTX and 0
// takes it from DTS.
std::optional<RowCodes> CodesOfRow() {
  if (QTRC.INDICE.Is("Oficio")) return RowCodes{Jobs(), OFI.DESCRIPCION};
  if (QTRC.INDICE.Is("RelacionLaboral")) return RowCodes{LabourRelations(), REL.DESCRIPCION};
  if (!IsCodedStructure()) return std::nullopt;
  const bool per_company = QTRC.IND_CIA != 0;
  return RowCodes{StructureCodes(QTRC.INDICE.AsText(), per_company), per_company ? DTX.DESCRIPCION : DTS.DESCRIPCION};
}

// Edits the row in the QTRC buffer.
class StructureRowEditor : public Procedure {
 public:
  StructureRowEditor() : Procedure("PRAVU:FrmQTRC") {
    Layout("Asignar Clasificacion",  //
           Display(QTRC.INDICE, "Indice :"),
           Row(Entry(QTRC.CODIGO, "Codigo :").Status("Desde"), LookupButton("?Button3"),
               Display(QTRC.DESCRIPCION).Picture("@s30")),
           Row(Stretch(), OkButton("?Button2"), CancelButton()));
    ControlRules({QTRC.CODIGO, "?Button3", "?Button2", "?Cancel"});
    Lookup(QTRC.CODIGO, "?Button3", [] {
      // Asked inside the callback and not while the layout is built, because VerificarIndice can
      // still change IND_CIA when the window opens.
      std::optional<RowCodes> codes = CodesOfRow();
      return codes ? std::optional(std::move(codes->source).Direct()) : std::nullopt;
    }).OnPickedByButton([] {
      // A typed code keeps the description that the row had.
      if (const std::optional<RowCodes> codes = CodesOfRow()) QTRC.DESCRIPCION = codes->description;
    });
    OnAccepted("?Button2", [this] { Store(); });
  }

 private:
  void Opened() override { PrepararBoton(); }

  void PrepararBoton() {
    // These three are offered whether they have a definition or not.
    const bool is_basic = QTRC.INDICE.Is("Area") || QTRC.INDICE.Is("Depto") || QTRC.INDICE.Is("Ccosto");
    if (IsCodedStructure() && !is_basic) VerificarIndice();
  }

  void VerificarIndice() {
    const Structure structure = StructureOf(QTRC.INDICE);
    Show(structure.is_defined, {"?Button3"});
    // CodesOfRow chooses its table by this flag, so it has to agree with the definition just read.
    // An undefined index leaves the flag as the row brought it.
    if (structure.is_defined) QTRC.IND_CIA = structure.per_company ? 1 : 0;
  }

  void Store() {
    QTRC.INDICE1 = QTRC.INDICE;
    // The loop covers the description and INDICE1 as well as the code, so a typed " ab1 " is
    // stored as "AB1".
    for (Field& field : QTRC.Fields()) {
      if (field.IsText()) field.Set(Capitals(field));
    }
    QTRC.Put();
    Complete();
  }
};

}  // namespace

void PRAVU::FRMQTRC() { StructureRowEditor().Run(); }

}  // namespace pravu
