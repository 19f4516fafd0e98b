/*
 * Edits the current row of the GLO.QCL queue: its priority and the range from DESDE to HASTA. On
 * opening, the row's CLASIFICA decides where the lookups find their codes, first from a fixed
 * table and then from the structures. Date classifications have no table entry, so their buttons
 * pick a day instead. The row goes back to the queue only when the window is accepted.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "distribution/structures.h"
#include "frame/procedure.h"
#include "frame/variable_value.h"
#include "procedures.h"
#include "siblings/siblings.h"
#include "vanto/tables/catalogues.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

ClassificationQueue& QCL = GLO.QCL;

// Holds functions rather than sources, so that only the one whose name equals CLASIFICA is built,
// when the window opens.
constexpr auto kCatalogues = std::to_array<std::pair<const char*, Source (*)()>>({
    {"Empleado", Employees},
    {"Relacion Laboral", LabourRelations},
    {"Relacion Sindical", UnionRelations},
    {"Caja de Compensacion", [] { return Catalogue(CCF, CCF.CDG_CCF, DORAVEL::BRWCCF); }},
    {"Oficio", Jobs},
    {"Nomina", Payrolls},
    {"Turno", Shifts},
    {"Horario", [] { return Catalogue(HOR, HOR.HORARIO, PVU::BRWHOR); }},
    {"Tipo Contrato", ContractTypes},
    {"Conceptos", Concepts},
});

bool IsDate() {
  return QCL.CLASIFICA == "Fecha Antiguedad" || QCL.CLASIFICA == "Fecha Ingreso" || QCL.CLASIFICA == "Fecha Retiro";
}

// Compares as text: with DESDE 20 and HASTA 10, HASTA becomes 20. An empty HASTA takes DESDE as
// well.
void RaiseEndToStart() {
  if (QCL.HASTA.AsText() < QCL.DESDE.AsText()) QCL.HASTA = QCL.DESDE;
}

// Edits the row in the GLO.QCL buffer.
class ClassificationEditor : public Procedure {
 public:
  ClassificationEditor() : Procedure("PRAVU:FrmQCLInf") {
    Layout("Asignar Clasificacion",  //
           Display(QCL.CLASIFICA, "Clasificacion :").Picture("@s20"),
           Row(Spin(QCL.CNS, "Prioridad").Picture("@n3").Tip("Prioridad"), Display(QCL.CAMPO)),
           Row(Entry(QCL.DESDE, "Desde").Tip("Desde"), LookupButton("?Button3")),
           Row(Entry(QCL.HASTA, "Hasta").Tip("Hasta"), LookupButton("?Button4")),
           Row(Stretch(), OkButton("?Button2"), CancelButton()));
    ControlRules({QCL.DESDE, "?Button3", QCL.HASTA, "?Button4", "?Button2", "?Cancel"});
    RangeEnd(QCL.DESDE, "?Button3").Then(RaiseEndToStart);
    RangeEnd(QCL.HASTA, "?Button4");
    OnAccepted("?Button2", [this] { Store(); });
  }

 private:
  CodeLookup& RangeEnd(Text& end, const ControlRef& button) {
    // The reference is to a field of the queue buffer, not to a local, so the handler can use it
    // after this method returns.
    OnAccepted(button, [&end] {
      if (IsDate()) PickDayNumber(end);
    });
    // Read at each lookup, because codes_ is still empty while the constructor runs and is filled
    // in Opened.
    return Lookup(end, button, [this] { return codes_; });
  }

  void Opened() override {
    for (const auto& [name, source] : kCatalogues) {
      if (QCL.CLASIFICA == name) codes_ = source().Direct();
    }
    PrepararBotones();
  }

  void PrepararBotones() {
    if (std::ranges::count(kCodedStructures, QCL.CLASIFICA.AsText()) > 0) VerificarIndice();
  }

  void VerificarIndice() {
    const Structure structure = StructureOf(QCL.CLASIFICA);
    Show(structure.is_defined, {"?Button3", "?Button4"});
    if (!structure.is_defined) return;
    QCL.IND_CIA = structure.per_company ? 1 : 0;
    codes_ = StructureCodes(structure.index, structure.per_company);
  }

  void Store() {
    // The sort key takes the edited priority before Put, so that the sort places the row by its
    // new value.
    QCL.CNSORDEN = QCL.CNS;
    QCL.Put();
    QCL.Sort(QCL.CNSORDEN);
    Complete();
  }

  // Without it, what is typed is taken as it is.
  std::optional<Source> codes_;
};

}  // namespace

void PRAVU::FRMQCLINF() { ClassificationEditor().Run(); }

}  // namespace pravu
