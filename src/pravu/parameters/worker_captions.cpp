/*
 * Runs a form over the DVT record, with one tab of ten caption entries that are built in a loop
 * from numbered fields.
 */
#include "parameters/single_row_form.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/parameters.h"

namespace pravu {
namespace {

constexpr int kWorkerVariables = 10;

Controls Captions() {
  Controls entries;
  for (int variable = 1; variable <= kWorkerVariables; ++variable) {
    // The two-digit number is part of the field's name: 1 gives DESC_01 and 10 gives DESC_10.
    // FindField's result is dereferenced at once, so DVT must have such a field for each number up
    // to kWorkerVariables.
    const std::string number = ZeroFilled(variable, 2);
    entries.push_back(Entry(*DVT.FindField("DESC_" + number), "Variable " + number + " :")
                          .Tip((variable == 1 ? "Nombre de la Variable " : "NOMBRE DE LA VARIABLE ") + number));
  }
  return entries;
}

class WorkerCaptionForm : public SingleRowForm {
 public:
  WorkerCaptionForm() : SingleRowForm("PVU:FrmDVT", DVT, " DVT ", StopDetail::DriverCode) {
    Layout("Registro de Definición Variables de Trabajador",  //
           Sheet(Tab("General", Captions())),                 //
           FormButtons());
    FieldRules(Entries());
    ControlRules(WithFormButtons(Entries()));
  }

 private:
  void PrimeFields() override { DVT.CNSDVT = MomentCode(Today(), Clock()); }
};

}  // namespace

void PVU::FRMDVT() { WorkerCaptionForm().Run(); }

}  // namespace pravu
