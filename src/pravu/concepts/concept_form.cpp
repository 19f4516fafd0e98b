/*
 * Edits one concept of the CPT table on two tabs, general data and policies. PolicyEntries is the
 * one list from which the policies tab, the policy lookups and the closing check are made, so the
 * three agree on which policies there are. The form gives a new concept its defaults, locks code
 * and description of an existing one unless a setting opens them, and refuses a concept with no
 * policy. After writing, it passes the image from before the change on to the concept's history.
 */
#include <algorithm>
#include <vector>

#include "frame/concept_heading.h"
#include "frame/concept_history.h"
#include "frame/form.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

// Labels alternate with the value to store after "#", so "Si" stores S and "No" stores N.
constexpr const char* kNoOrYes = "No|#N|Si|#S";

struct PolicyEntry {
  // A reference to the CPT field itself, not a copy of its value: controls and lookups are bound
  // through it, and its address tells which policy the entry is.
  Field& code;
  const char* prompt;
  const char* button;
};

// A policy added here gets its entry, its lookup and its place in the closing check. FieldRules
// and ControlRules name the fields one by one and must be extended by hand. A new button needs a
// free name: ?CallLookup:3 and ?CallLookup:7 already serve the grouping and the association.
std::vector<PolicyEntry> PolicyEntries() {
  return {{CPT.POL_PERIOD, "Periodica :", "?CallLookup"},
          {CPT.POL_DEF, "Liquidación definitiva :", "?CallLookup:5"},
          {CPT.POL_CONSOL, "Consolidación :", "?CallLookup:4"},
          {CPT.POL_FNOM, "Por fuera de Nómina :", "?CallLookup:2"},
          {CPT.POL_RESTRIC, "Restricciones :", "?CallLookup:6"},
          {CPT.POL_PPTO, "De Presupuesto :", "?CallLookup:9"},
          {CPT.POL_FCT, "Política para Facturacion :", "?CallLookup:8"}};
}

Control GeneralTab() {
  return Tab(
      "General",  //
      Entry(CPT.CONCEPTO, "Concepto :").Tip("CONCEPTO DE PAGO/DEDUCCIóN"), Entry(CPT.DESCRIPCION, "Descripcion :"),
      Entry(CPT.TIPO, "Tipo :").Tip("1 - Devengado\n2 - Deduccion"),
      Entry(CPT.PRIORIDAD, "Prioridad en Liquidación :").Picture("@n-6").Tip("PRIORIDAD LIQUIDACION PERIODICA"),
      Radios(CPT.MOD_PREST, "del Módulo de Prestamos", kNoOrYes),
      Radios(CPT.MOD_AHORRO, "del Módulo de Ahorros ", kNoOrYes),
      Radios(CPT.DSCT_PEND, "Deja Descuentos Pendientes ", kNoOrYes),
      Radios(CPT.ACUMULA, "Forma de Acumulación ", "Periodo|#P|No|#N"),
      Group("Valores por Defecto", Row(Entry(CPT.TIEMPO, "Horas :").Picture("@n-7.0").Tip("Horas por Defecto"),
                                       Entry(CPT.VALOR, "Valor :").Picture("@n-15.4").Tip("Valor por Defecto"),
                                       Entry(CPT.FACTOR, "Factor :").Picture("@n-14.4").Tip("Factor del Básico"))));
}

Control PoliciesTab() {
  Controls policies;
  for (const auto& [code, prompt, button] : PolicyEntries()) {
    policies.push_back(Row(Entry(code, prompt), LookupButton(button)));
    // Compares addresses and not contents, since two policies may hold the same code. The priority
    // then comes right after the consolidation policy, and the seven policies give eight cells to
    // the grid.
    if (&code == &CPT.POL_CONSOL) {
      policies.push_back(Entry(CPT.PRIOR_DEF, "Prioridad Liquidación Definitiva :").Picture("@n-6"));
    }
  }
  return Tab("Politicas", ConceptHeading(CPT.CONCEPTO, CPT.DESCRIPCION),
             Group("Definición de Políticas ", Grid(2, policies)),
             Grid(2, Row(Entry(CPT.AGRUP_TRAB, "Agrupacion de Empleados :"), LookupButton("?CallLookup:3")),
                  Entry(CPT.DATO, "Dato :"), Entry(CPT.TABLA, "Tabla :"),
                  Row(Entry(CPT.ASOCIACION, "Asociacion :"), LookupButton("?CallLookup:7")),
                  Entry(CPT.DES_CORTA, "Descripción Corta :")));
}

Source OwnAssociations() {
  // An association is looked up within its concept, so the concept is set in the ASCP buffer
  // first. The typed code is not needed for that.
  return Catalogue(ASCP, ASCP.ASOCIACION, PVU::SLCASC).Priming([](const std::string& /*code*/) {
    ASCP.CONCEPTO = CPT.CONCEPTO;
  });
}

// CPT.DATO is a value of the chosen grouping and means nothing without one. Only the buffer
// changes here; the row follows when the form is saved.
void DropValueWithoutGrouping() {
  if (CPT.AGRUP_TRAB.IsBlank()) CPT.DATO.Clear();
}

class ConceptForm : public Form {
 public:
  ConceptForm() : Form("PVU:FrmCPT", CPT) {
    Layout("Registro de Conceptos de Nómina", Sheet(GeneralTab(), PoliciesTab()).Name("?CurrentTab"), FormButtons());
    FieldRules({CPT.CONCEPTO,   CPT.DESCRIPCION, CPT.TIPO,        CPT.PRIORIDAD,  CPT.TIEMPO,
                CPT.VALOR,      CPT.FACTOR,      CPT.POL_PERIOD,  CPT.POL_DEF,    CPT.POL_CONSOL,
                CPT.PRIOR_DEF,  CPT.POL_FNOM,    CPT.POL_RESTRIC, CPT.POL_PPTO,   CPT.POL_FCT,
                CPT.AGRUP_TRAB, CPT.DATO,        CPT.TABLA,       CPT.ASOCIACION, CPT.DES_CORTA});
    ControlRules({CPT.CONCEPTO,    CPT.DESCRIPCION, CPT.TIPO,       CPT.PRIORIDAD,   CPT.TIEMPO,      CPT.VALOR,
                  CPT.FACTOR,      CPT.POL_PERIOD,  "?CallLookup",  CPT.POL_DEF,     "?CallLookup:5", CPT.POL_CONSOL,
                  "?CallLookup:4", CPT.PRIOR_DEF,   CPT.POL_FNOM,   "?CallLookup:2", CPT.POL_RESTRIC, "?CallLookup:6",
                  CPT.POL_PPTO,    "?CallLookup:9", CPT.POL_FCT,    "?CallLookup:8", CPT.AGRUP_TRAB,  "?CallLookup:3",
                  CPT.DATO,        CPT.TABLA,       CPT.ASOCIACION, "?CallLookup:7", CPT.DES_CORTA,   "?OK",
                  "?Cancel",       "?Help"});
    AddLookups();
  }

 private:
  // Saving does not check the codes again: a long policy code is cut to fit its field, and the associations of a
  // renamed concept follow it only once it is saved.
  void AddLookups() {
    for (const PolicyEntry& policy : PolicyEntries()) {
      Lookup(policy.code, policy.button, Policies("Politica")).OnlyWhenEdited();
    }
    // Picking a grouping also brings its value into CPT.DATO. Emptying the grouping by hand picks
    // nothing, so the step after the lookup clears the value.
    Lookup(CPT.AGRUP_TRAB, "?CallLookup:3", EmployeeGroupings().OnPicked([] { CPT.DATO = AGD.DATO; }))
        .OnlyWhenEdited()
        .Then(DropValueWithoutGrouping);
    Lookup(CPT.ASOCIACION, "?CallLookup:7", OwnAssociations()).OnlyWhenEdited();
  }

  // Each default is one of the values that its control offers: N from kNoOrYes, P for "Periodo"
  // and 1 for "Devengado".
  void PrimeFields() override {
    CPT.DSCT_PEND = "N";
    CPT.MOD_PREST = "N";
    CPT.MOD_AHORRO = "N";
    CPT.ACUMULA = "P";
    CPT.TIPO = "1";
  }

  void Opened() override {
    // Also covers a stored concept that has a value but a blank grouping: the value is gone from
    // the buffer as soon as the form opens.
    DropValueWithoutGrouping();
    const std::string permitted = LEERVSV("Sys:PermiteChgCPT", "Permite cambiar datos CPT", "Alfanumerica", "N");
    // On an insert both fields are open whatever the setting says, as a new concept needs them.
    // Otherwise they open only if the first five characters of the setting match "S"; with "N"
    // they stay locked.
    Enable(CurrentRequest() == Request::Insert || SameText(Left(permitted, 5), "S"), {CPT.CONCEPTO, CPT.DESCRIPCION});
  }

  Level TakeCompleted() override {
    // One filled policy of any kind is enough to go on; the message appears only when all seven
    // are blank.
    if (!std::ranges::all_of(PolicyEntries(), [](const PolicyEntry& policy) { return policy.code.IsBlank(); })) {
      return Level::Continue;
    }
    Message("Debe de Definir al Menos una Politica", "Revise", Icon::Exclamation);
    Focus(CPT.POL_PERIOD);
    return Level::Stop;
  }

  void Write() override {
    // The row is written first, so an exception from the write leaves no history of a change that
    // did not happen.
    Form::Write();
    AddConceptHistory("HC", CPT.CONCEPTO, ImageBefore(), CurrentRequest());
  }
};

}  // namespace

void PVU::FRMCPT() { ConceptForm().Run(); }

}  // namespace pravu
