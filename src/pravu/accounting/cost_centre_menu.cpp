/*
 * A menu of the three ways to give a concept its cost centres, which sets up the state that the
 * called windows share. While it is open, GLO.CPTO_I keeps the concept and GLO.QCL the cost centre
 * codes, without which CostCentres offers nothing.
 */
#include "accounting/cost_centre_codes.h"
#include "frame/procedure.h"
#include "procedures.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

class CostCentreMenu : public Procedure {
 public:
  CostCentreMenu() : Procedure("PVU:WINCCC") {
    Layout("Centros de Costo por Concepto",                    //
           Button("?Button1", "Individual"),                   //
           Button("?Button2", "Por Referencia del Concepto"),  //
           Button("?Button4", "Por Referencia del CCosto"),    //
           CloseButton("?Cancel"));
    HideStatusBar();
    ControlRules({"?Button1", "?Button2", "?Button4", "?Cancel"});
    OnAccepted("?Button1", [] { Call(PVU::BRWCCC); });
    OnAccepted("?Button2", [] { Call(PVU::REFCCC); });
    OnAccepted("?Button4", [] { Call(PVU::REFCCO); });
  }

 private:
  void Opened() override {
    GLO.CPTO_I = CPT.CONCEPTO;
    CrearClasificaciones("EMP");
  }

  void Closed() override {
    GLO.QCL.Free();
    // Fetches the concept by the code kept in GLO, since CPT's buffer may have moved to another
    // row meanwhile.
    CPT.Find({GLO.CPTO_I.AsText()});
  }
};

}  // namespace

void PVU::WINCCC() { CostCentreMenu().Run(); }

}  // namespace pravu
