/*
 * Lets the user change one row of the queue of lines waiting to be duplicated, on controls shared
 * with the line form. The controls are bound to the buffer of QCCU, so the row to edit must be the
 * current one when the window opens, and OK puts that buffer back.
 */
#include "accounting/cost_centre_codes.h"
#include "accounting/duplication_queue.h"
#include "accounting/line_editor.h"
#include "procedures.h"

namespace pravu {
namespace {

// Edits the current row of QCCU, and writes to no table.
class DuplicationRowEditor : public LineEditor<Procedure, DuplicationQueue> {
 public:
  DuplicationRowEditor() : LineEditor(QCCU, "PRAVU:WinChgDupCCU") {
    Layout("Cambiar Contabilizacion",
           Sheet(Tab("General",                //
                     AccountControls("@s30"),  //
                     CostCentreKind("Tipo de Ccosto :"),
                     Row(Entry(QCCU.CCOSTO, "Centro de Costo :"), LookupButton("?Button9")),  //
                     EquivalentCostCentre(),                                                  //
                     Radios(QCCU.TP_FTE, "Tipo de Fuente", "Liquidacion|#L|Ajuste|#A"),
                     Drop(QCCU.IDF_PRV, "Contabilizacion de :", ProcessChoices("SPANLCUT")))),
           Row(Stretch(), OkButton("?Button8"), CancelButton()));
    AttachSharedControls({QCCU.CCOSTO, "?Button9", "?Button8", "?Cancel"});
    Lookup(QCCU.CCOSTO, "?Button9", CostCentres);
    OnAccepted(QCCU.IND_TERCERO, [this] { MostrarNit(); });
    OnAccepted("?Button8", [this] {
      // TIPOCONT is derived from IDF_PRV, so it is renewed before Put stores the row; in the other
      // order the queue would keep the old name.
      QCCU.NameProcess();
      QCCU.Put();
      Complete();
    });
  }

 private:
  void Opened() override {
    CrearClasificaciones("APE");
    MostrarNit();
    MostrarCentroCosto();
  }

  void Closed() override { GLO.QCL.Free(); }
};

}  // namespace

void PRAVU::WINCHGDUPCCU() { DuplicationRowEditor().Run(); }

}  // namespace pravu
