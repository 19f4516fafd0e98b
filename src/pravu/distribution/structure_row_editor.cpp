#include <algorithm>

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

Source DescribedBy(const Field& description, Source source) {
  return std::move(source).Direct().OnPicked([&description] { QTRC.DESCRIPCION = description; });
}

std::optional<Source> RowCodes() {
  if (QTRC.INDICE.Is("Oficio")) return DescribedBy(OFI.DESCRIPCION, Jobs());
  if (QTRC.INDICE.Is("RelacionLaboral")) return DescribedBy(REL.DESCRIPCION, LabourRelations());
  if (!IsCodedStructure()) return std::nullopt;
  const bool per_company = QTRC.IND_CIA != 0;
  return DescribedBy(per_company ? DTX.DESCRIPCION : DTS.DESCRIPCION,
                     StructureCodes(QTRC.INDICE.AsText(), per_company));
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
    Lookup(QTRC.CODIGO, "?Button3", RowCodes);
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
    if (structure.is_defined) QTRC.IND_CIA = structure.per_company ? 1 : 0;
  }

  void Store() {
    QTRC.INDICE1 = QTRC.INDICE;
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
