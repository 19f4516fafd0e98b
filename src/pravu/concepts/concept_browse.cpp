/*
 * Shows the payroll concepts in one list and the variables of the highlighted concept in a second,
 * and opens the other windows that work on a concept. The constructor lays out the controls, then
 * AddLists builds both lists and AddActions ties the buttons to their procedures. The policy help
 * and the documentation window find their concept in the shared CPT buffer, so they depend on the
 * highlighted row. The window also exports the concept list and resets the debug variables of all
 * concepts.
 */
#include <array>
#include <vector>

#include "concepts/questionnaire.h"
#include "frame/browse_window.h"
#include "frame/list_export.h"
#include "frame/variable_value.h"
#include "procedures.h"
#include "siblings/siblings.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

struct Documentation {
  const char* menu_text;
  const char* type;
};

// The menu is filled in this order and the chosen index is looked up here again, so a new entry
// needs only a new row. Choosing "3-.Historico Concepto" gives index 2 and so type "HC".
constexpr auto kDocumentation = std::to_array<Documentation>({
    {"1-.General", "DG"},
    {"2-.FPCs", kQuestionnaireType},
    {"3-.Historico Concepto", "HC"},
    {"4-.Historico Variables", "HV"},
});

void AbrirDocumentacion(const std::string& type) {
  // The questions must be in the table before the browse reads it, or a concept without a
  // questionnaire would open on an empty list.
  if (type == kQuestionnaireType) PrepararDocumentacion();
  Call([&type] { PRAVU::BRWCPTD(type); });
}

void MenuDocumentacion() {
  std::vector<MenuItem> items;
  for (const Documentation& each : kDocumentation) items.push_back({each.menu_text, Icon::Search, true});
  // Leaving the menu without a choice gives an empty result and opens nothing.
  if (const auto chosen = PopupMenu(items)) AbrirDocumentacion(kDocumentation.at(*chosen).type);
}

Control ConceptOrders() {
  return Sheet(
             Tab("Por Concepto", Locator(CPT.CONCEPTO, "Concepto :").Tip("Código del Concepto")).Name("?Tab:1"),
             Tab("Por Tipo/Prioridad", Locator(CPT.TIPO, "Tipo :")).Name("?Tab:2"),
             Tab("Por Política", Locator(CPT.POL_PERIOD, "Política de cálculo Periodica :").Tip("Política de Cálculo"))
                 .Name("?Tab:3"),
             Tab("Por Descripcion", Locator(CPT.DESCRIPCION, "Descripcion :")).Name("?Tab4"))
      .Name("?CurrentTab");
}

Control ConceptList() {
  // Keeps the six policy columns under one common heading. CPT.POL_FCT, which the concept form
  // also edits, has no column here.
  const auto policy = [](Field& code, const char* kind) { return ListColumn(code, kind).Under("Políticas"); };
  return List("?Browse:1", {{CPT.CONCEPTO, "Concepto"},
                            {CPT.DESCRIPCION, "Descripción"},
                            {CPT.TIPO, "Tipo"},
                            {CPT.PRIORIDAD, "Prioridad", "@n2"},
                            policy(CPT.POL_PERIOD, "Períodica"),
                            policy(CPT.POL_FNOM, "Por fuera"),
                            policy(CPT.POL_DEF, "Definitiva"),
                            policy(CPT.POL_CONSOL, "Consolidación"),
                            policy(CPT.POL_RESTRIC, "Restricciones"),
                            policy(CPT.POL_PPTO, "Presupuesto"),
                            {CPT.DSCT_PEND, "Deja Descuentos Pendientes"},
                            {CPT.MOD_PREST, "del Módulo de Prestaciones"},
                            {CPT.ACUMULA, "Forma de Acumulación"},
                            {CPT.TIEMPO, "Horas por Defecto", "@n10.2"},
                            {CPT.FACTOR, "Factor del Básico", "@n10.2"},
                            {CPT.DES_CORTA, "Desc Corta"}})
      .Tip("Consultando Conceptos")
      .Lines(9);
}

Control ConceptButtons() {
  return Row(SelectButton("?Select:2"), UpdateButtons(":3"),
             Button("?KivExportar", "E&xportar", Icon::Export).Tip("Exportar la lista de conceptos"), Stretch(),
             Button("?Button10", "Definicion Contable"), Button("?Button9", "Centros de Costo"),
             Button("?Button16", "Documentacion"), Button("?Button11", "Politicas"),
             Button("?AyudaPLT", "Ayuda de Politicas", Icon::Help));
}

// The datum appears twice: first as shown_value, worked out for each row as it enters the list,
// then as stored in CVR.DATO. As shown_value is not a field of the table, its heading sorts by
// CVR.DATO instead.
Control VariableList(Field& shown_value) {
  return List("?List", {{CVR.RELACION, "Relacion"},
                        {CVR.ARGUMENTO, "Argumento"},
                        {CVR.VARIABLE_, "Nombre de Variable"},
                        {CVR.DESCRIPCION, "Descripción"},
                        ListColumn(shown_value, "Dato").SortBy(CVR.DATO),
                        {CVR.TP_VARIABLE, "Tipo de Variable"},
                        {CVR.DATO, "Dato"},
                        {CVR.REGLA, "Comentarios Adicionales"},
                        {CVR.CONCEPTO, "Concepto"}})
      .Tip("Browsing Records")
      .Lines(6);
}

Control VariableLocator(Field& reset_debugs) {
  return Sheet(Tab("Variables de las Reglas del Negocio",
                   Row(Locator(CVR.VARIABLE_, "Nombre de Variable :"), Stretch(),
                       Check(reset_debugs, "Inactivar Debugs ?").Tip("Limpiar Debugs ?"))));
}

Control VariableButtons() {
  return Row(UpdateButtons(), Button("?Button15", "Exportar", Icon::Export).Tip("Consultar y exportar variables"),
             Button("?Button13", "Duplicación de Variables", Icon::Copy), Stretch(), CloseButton());
}

// The hub: the concepts, the highlighted one's variables, and the way to every other window of a concept.
class ConceptBrowse : public BrowseWindow {
 public:
  ConceptBrowse() : BrowseWindow("PVU:BrwCPT") {
    Layout("Conceptos de Nómina", ConceptOrders(), ConceptList(), ConceptButtons(), VariableLocator(LOC.LIMPIADEBUGS),
           VariableList(LOC.DATO), VariableButtons());
    ControlRules({"?Select:2",    "?Insert:3",    "?Change:3",     "?Delete:3", "?Button9",  "?Button13", CVR.VARIABLE_,
                  "?KivExportar", "?Insert",      "?Change",       "?Delete",   "?AyudaPLT", "?Button11", CPT.CONCEPTO,
                  CPT.TIPO,       CPT.POL_PERIOD, CPT.DESCRIPCION, "?Button16", "?Close",    "?Button15", "?Button10"});
    // The shortest way from one list to the other. The check box, which writes at a touch, is not on it.
    TabOrder({"?CurrentTab", "?Tab:1", CPT.CONCEPTO, "?Tab:2", CPT.TIPO, "?Tab:3", CPT.POL_PERIOD, "?Tab4",
              CPT.DESCRIPCION, "?Browse:1", "?Select:2", "?Insert:3", "?Change:3", "?Delete:3", CVR.VARIABLE_, "?List",
              "?Insert", "?Change", "?Delete"});
    // Ticking this box rewrites variables of every concept, not just those of the highlighted one.
    MassWrites({LOC.LIMPIADEBUGS});
    AddLists();
    AddActions();
  }

 private:
  void AddLists() {
    concepts_ = &AddBrowse(CPT, "?Browse:1")
                     .SortOrder(CPT.CPTLLAVE, CPT.CONCEPTO)
                     .SortOrder(CPT.CPTLLAVE1, CPT.TIPO)
                     .SortOrder(CPT.CPTLLAVE2, CPT.POL_PERIOD)
                     .SortOrder(CPT.CPTLLAVE3, CPT.DESCRIPCION)
                     .SortByHeader()
                     .Selects("?Select:2")
                     .Updates(":3", PVU::FRMCPT)
                     .OnNewSelection([this] {
                       // These four buttons act on the highlighted concept, so they are shut while
                       // the list is empty.
                       Enable(!concepts_->IsEmpty(), {"?Button10", "?Button9", "?Button16", "?AyudaPLT"});
                     });
    // Must follow the assignment of concepts_, because the list hangs from that browse. With
    // concept 010 highlighted it holds the CVR rows whose CONCEPTO is 010.
    AddBrowse(CVR, "?List")
        .Under(*concepts_, {{CVR.CONCEPTO, CPT.CONCEPTO}})
        .SortOrder(CVR.CVRLLAVE3, CVR.VARIABLE_)
        .SortByHeader()
        .SetQueueRecord([this] { LOC.DATO = ShownValue(CVR.TP_VARIABLE, CVR.DATO); })
        .Updates("", PVU::FRMCVR);
  }

  void AddActions() {
    Opens("?Button9", PVU::WINCCC);
    Opens("?Button10", PVU::BRWCCU);
    Opens("?Button13", PVU::DUPCVR);
    Opens("?Button15", PVU::SLCCVR);
    Opens("?AyudaPLT", PRAVU::AYUDAPLT);
    Opens("?Button11", GARUN::BRWPLT);
    OnAccepted("?KivExportar", [this] { ExportarConceptos(); });
    OnAccepted("?Button16", MenuDocumentacion);
    OnAccepted(LOC.LIMPIADEBUGS, [this] {
      Try([this] { LimpiarDebugs(); }, "No se pudieron inactivar los debugs.");
      // The tick is taken off whether or not the reset succeeded, so the box works like a button
      // that can be used again.
      LOC.LIMPIADEBUGS = 0;
      // The rows on screen may still show the old values, and the loop has moved the CVR buffer
      // through rows of other concepts.
      concepts_->Reload();
    });
  }

  // The procedure is moved into the handler, which has to outlive this call.
  void Opens(const ControlRef& button, Callee procedure) {
    OnAccepted(button, [procedure = std::move(procedure)] { Call(procedure); });
  }

  void Ready() override { FilterSelfService(*concepts_, "CPT"); }

  void ExportarConceptos() { ExportList(*this, *concepts_); }

  // Of every concept. A variable that cannot be written is reported, and the others are still reset, after one wait
  // for another user's lock for them all.
  void LimpiarDebugs() {
    const storage::OneLockWait one_wait;
    // The name may hold DEBUG anywhere, so both DEBUG_1 and XDEBUG match. Each row arrives in the
    // CVR buffer, which the body reads and changes.
    CVR.ForEach("SELECT * FROM CVR WHERE CVR.VARIABLE_ LIKE '%DEBUG%' ORDER BY CVR.VARIABLE_", [this] {
      // The neutral value depends on the type: a "Numerica" variable holding 1 becomes 0, an
      // "Alfanumerica" one holding S becomes empty. Variables of other types are left as they are.
      const bool numeric = CVR.TP_VARIABLE.Is("Numerica");
      if (!numeric && !CVR.TP_VARIABLE.Is("Alfanumerica")) return;
      CVR.DATO = numeric ? "0" : "";
      Try([] { CVR.Update(); },
          "No se pudo inactivar " + CVR.VARIABLE_.AsText() + " del concepto " + CVR.CONCEPTO.AsText() + ".");
    });
  }

  // Values that belong to the window and to no table. They are built before the constructor body
  // runs, so Layout can already take references to them.
  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text DATO{*this, "DATO", 20};
    Byte LIMPIADEBUGS{*this, "LIMPIADEBUGS"};
  } LOC;
  // Null until AddLists sets it from the constructor. The export, the reset and Ready use it
  // without a test, so AddLists has to run before any of them.
  Browse* concepts_ = nullptr;
};

}  // namespace

void PVU::BRWCPT() { ConceptBrowse().Run(); }

}  // namespace pravu
