/*
 * Two windows gather the pattern and the target of an assignment and run it, with a common base
 * for the layout and the button. The controls edit GLO itself, and the Assignment is read back
 * from GLO when the button is pressed, so nothing else passes between them. Run tells the user
 * what went wrong, and the base acts only on its answer.
 */
#include "accounting/assignment.h"
#include "accounting/cost_centre_codes.h"
#include "frame/procedure.h"
#include "procedures.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

// Asks for the parameters of an assignment, and runs it.
class AssignmentWindow : public Procedure {
 protected:
  using Procedure::Procedure;

  void Declare(std::string title, Control target, Control pattern, Assignment (*assignment)()) {
    Layout(std::move(title),   //
           std::move(target),  //
           Check(GLO.BORRA_A, "Borrar Asignaciones Anteriores ?"),
           Heading("Asignar Cuentas por Centros de Costo Iguales a :"),  //
           std::move(pattern),                                           //
           Progress(GLO.TREG),                                           //
           Row(Stretch(), OkButton("?Button3", "Asignar"), CancelButton()));
    // The factory is handed over uncalled because it copies the codes, the tick and any refusal
    // out of GLO at once: an Assignment built here would hold what GLO had before the user typed.
    OnAccepted("?Button3", [this, assignment] {
      // Run also answers true when the pattern has no rows, after its message, so the window
      // completes then too. A refusal or a database error skips Complete().
      if (assignment().Run([this] { ShowProgress(); })) Complete();
    });
  }

 private:
  void Opened() override { GLO.TREG = 0; }
};

class AssignmentByConcept : public AssignmentWindow {
 public:
  AssignmentByConcept() : AssignmentWindow("PVU:RefCCC") {
    // The target is displayed, not asked for, so GLO.CPTO_I must be set before this window runs.
    Declare("Asignacion por Referencia del Concepto",  //
            Display(GLO.CPTO_I, "Concepto a Asignar"),
            Row(Entry(GLO.CPTO_P, "Concepto Patron :"), LookupButton("?CallLookup")),  //
            Assignment::ByConcept);
    ControlRules({"?glo:cpto_p", "?CallLookup", "?Button3", "?Cancel"});
    Lookup(GLO.CPTO_P, "?CallLookup", Concepts());
    Focus(GLO.CPTO_P);
  }

 private:
  // The pattern's lookup must not change the concept that the caller's other windows work on.
  const SavedBuffer callers_concept_{CPT};
};

class AssignmentByCostCentre : public AssignmentWindow {
 public:
  AssignmentByCostCentre() : AssignmentWindow("PVU:RefCCO") {
    Declare("Asignacion por Referencia del Ccosto",
            Row(Entry(GLO.CCOSTO_I, "Centro de Costo a Asignar :"), LookupButton("?Button4")),
            Row(Entry(GLO.CCOSTO_P, "Centro de Costo Patron :"), LookupButton("?Button5")),  //
            Assignment::ByCostCentre);
    ControlRules({"?glo:ccosto_i", "?Button4", "?glo:ccosto_p", "?Button5", "?Button3", "?Cancel"});
    Lookup(GLO.CCOSTO_I, "?Button4", CostCentres);
    Lookup(GLO.CCOSTO_P, "?Button5", CostCentres);
  }
};

}  // namespace

void PVU::REFCCC() { AssignmentByConcept().Run(); }
void PVU::REFCCO() { AssignmentByCostCentre().Run(); }

}  // namespace pravu
