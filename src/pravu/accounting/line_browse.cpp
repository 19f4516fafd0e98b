/*
 * Browses the accounting lines of the concept held in CPT and, beneath them, the substitution rows
 * of the selected line. Searching puts a named filter on the upper list, and a query that fails
 * while that filter is on takes it off again. After a substitution row is updated, the connectors
 * of the line's restrictions are read again and the user is warned when they do not form a chain;
 * the warning undoes nothing. The buffers of CCU, CPS and PUC are shared by the lists and the
 * routines here, so code that walks a table has to keep its buffer.
 */
#include <algorithm>
#include <map>
#include <utility>

#include "accounting/processes.h"
#include "frame/browse_window.h"
#include "frame/concept_heading.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "vanto/tables/accounting.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

// DescribeLine shows a blank for a code that has no entry here.
const std::map<std::string, std::string> kApplications{
    {"1", "No"}, {"2", "Cta X Pagar"}, {"3", "Cta X Cobrar"}, {"4", "Bancos"}};

// The keys have to equal the items of the criterion drop in SearchTab. The values are column names
// and go into the filter unquoted.
const std::map<std::string, std::string> kSearchedColumns{
    {"Comprobante", "COMPROBANTE"}, {"Cuenta", "CUENTA"}, {"Tipo", "IDF_PRV"}};

// For each restriction row of the line, in the order of their chain: whether it is joined to the next.
std::vector<bool> ReadConnectors() {
  // The loop reads its rows into the CPS buffer, which the substitution list and its form also
  // use, so the buffer is kept aside meanwhile.
  const SavedBuffer saved(CPS);
  std::vector<bool> joined;
  // PRIORIDAD decides the order of the chain, and CNSCPS settles ties, so that equal priorities
  // still give one fixed order. By the rules of SQL, a row whose INDRESTRICCION is null does not
  // pass the comparison either.
  CPS.ForEach(" SELECT * FROM CPS  WHERE  CPS.CNSCCU = " + CCU.CNSCCU.AsText() + " AND " + " CPS.INDRESTRICCION <> " +
                  FNSQLFMT("No") + " ORDER BY CPS.PRIORIDAD,CPS.CNSCPS",
              [&] { joined.push_back(CPS.CONCATENACON.Is("AND") || CPS.CONCATENACON.Is("OR")); });
  return joined;
}

// The line is named from the CCU buffer, which must still hold the line whose rows were read.
void WarnOfConnectors(const std::string& fault, std::string_view caption) {
  Message("En el concepto " + CCU.CONCEPTO.AsText() + " | " + " Cuenta " + CCU.CUENTA.AsText() + " Consecutivo " +
              CCU.CNSCCU.AsText() + " | " + fault,
          caption, Icon::Exclamation);
}

// A chain of AND, No reads as true, false and passes. No, AND reads as false, true: one unjoined
// row, but not the last, so the second warning comes alone. No, AND, No gives both warnings, as
// two unjoined rows cannot both be last. A chain joined to its very end gives none.
void VerificarConcatenadores() {
  std::vector<bool> joined;
  // The list is assigned after the whole read has succeeded, so a failed read leaves it empty and
  // raises no warning about connectors.
  const auto read = [&] { joined = ReadConnectors(); };
  TryOrStop(" ", read, StopDetail::StatementAndClipboard);
  if (std::ranges::count(joined, false) > 1) {
    WarnOfConnectors(" Que ACABA DE HACER Tiene Concatenadores incongruentes", "Atencion Revise");
  }
  // Only the last row needs no connector.
  if (!joined.empty() && std::count(joined.begin(), joined.end() - 1, false) > 0) {
    WarnOfConnectors(" Que ACABA DE HACER Tiene Concatenadores Desordenados", "Atencion Revise Prioridades");
  }
}

Control SubstitutionList() {
  return List("?List", {{CPS.CNSCPS, "Cns", "@n12"},
                        {CPS.PRIORIDAD, "Prioridad", "@n2"},
                        {CPS.P_INI, "Posición Inicial", "@n2"},
                        {CPS.LONGITUD, "Longitud", "@n2"},
                        {CPS.VARIABLE_, "Variable"},
                        {CPS.INDRESTRICCION, "Restriccion"},
                        {CPS.INDICE, "Indice"},
                        {CPS.DATOINDICE, "Dato del Indice"},
                        {CPS.CONCATENACON, "Concatenador"},
                        {CPS.TIPOCOMP, "Aplique por"},
                        {CPS.NITALTERNO, "Nit Alterno"},
                        {CPS.AGRUPACION, "Agrupacion"},
                        {CPS.DATO, "Dato"},
                        {CPS.CNSCCU, "CNSCCU", "@n-14"}})
      .Lines(6);
}

class LineBrowse : public BrowseWindow {
 public:
  LineBrowse() : BrowseWindow("PVU:BrwCCU") {
    Layout("Conceptos Cuentas Contables",  //
           ConceptHeading(CPT.CONCEPTO, CPT.DESCRIPCION),
           Sheet(Tab("Cuentas Contables", Locator(CCU.CUENTA, "Cuenta :")), SearchTab()),  //
           LineList(),                                                                     //
           Row(SelectButton("?Select:2"), UpdateButtons(":3"), Display(PUC.NOMCUENTA)),
           Sheet(Tab("Sustituciones",     //
                     SubstitutionList(),  //
                     Row(UpdateButtons(), Stretch()))),
           Row(Button("?Button10", "Duplicacion", Icon::Copy), Stretch(), CloseButton(), HelpButton()));
    ControlRules({"?Select:2", "?Insert:3", "?Change:3", "?Delete:3", "?Insert", "?Change", "?Delete", "?Button10",
                  "?Help", CCU.CUENTA, "?loc:dato", "?Button11", "?Close"});
    // Comes after Layout, because the browses attach to its lists by their control names.
    AddLists();
    OnAccepted("?Button10", [] { Call(PRAVU::DUPCCU); });
    OnAccepted("?Button11", [this] { BuscarLineas(); });
    // A starting criterion that kSearchedColumns knows, so that a search works before the user
    // touches the drop.
    LOC.CRITERIO = "Comprobante";
  }

 private:
  Control SearchTab() {
    return Tab("Criterios de Seleccion",                               //
               Row(Drop(LOC.CRITERIO, "", "Comprobante|Cuenta|Tipo"),  //
                   Entry(LOC.DATO, "Dato "),                           //
                   Check(LOC.LIKE, "Exactamente ?").Tip("Que Contega ?"),
                   Button("?Button11", "Buscar", Icon::Search).As(Control::Role::Default)));
  }

  Control LineList() {
    return List("?Browse:1", {{CCU.CONCEPTO, "Concepto :"},
                              {CCU.CCOSTO, "Centro de Costo", "@s16"},
                              {CCU.CUENTA, "Cuenta"},
                              {CCU.COMPROBANTE, "Comprobante"},
                              ListColumn(CCU.TIPO, "Cuenta").Under("Naturaleza"),
                              ListColumn(LOC.APLICA, "Aplica Para").Under("Naturaleza"),
                              ListColumn(CCU.IND_TERCERO, "Tercero").Under("Requiere NIT"),
                              ListColumn(CCU.NIT, "Nit").Under("Requiere NIT"),
                              {CCU.TP_FTE, "Fuente"},
                              ListColumn(CCU.IDF_PRV, "Tipo").Under("Contabilizar por"),
                              ListColumn(LOC.TIPO, "Descripcion").Under("Contabilizar por"),
                              {CCU.COD_FISCAL, "Código Fiscal", "@s16"},
                              {CCU.TIPOCTAAMA, "Tipo de Cuenta :"},
                              {CCU.IND_APLICA, "Aplica a"},
                              {CCU.CNSCCU, "CNSCCU", "@n-14"}})
        .Lines(6);
  }

  void AddLists() {
    // The concept is taken from CPT as text while the window is being built, so CPT must already
    // hold it by then. The pointer is needed by the lower list and by the search routines, and is
    // therefore set before either uses it.
    lines_ = &AddBrowse(CCU, "?Browse:1")
                  .SortOrder(CCU.CCULLAVE, CCU.CUENTA)
                  .SortByHeader()
                  .Range(CCU.CONCEPTO, CPT.CONCEPTO.AsText())
                  .InsertsOnlyWithinRange(kNoConcept)
                  .Related(PUC, {CCU.CUENTA})
                  .SetQueueRecord([this] { DescribeLine(); })
                  .OnNewSelection([this] { TakeNewSelection(); })
                  .OnFailure([this](const DatabaseError& /*error*/) { return DropFailedSearch(); })
                  .Selects("?Select:2")
                  .Updates(":3", PVU::FRMCCU);
    // The rows follow the selected line through CNSCCU. The check of connectors runs after an
    // update because a change to one row can break the chain of the others.
    AddBrowse(CPS, "?List")
        .SortOrder(CPS.CPSLLAVE, CPS.CNSCPS)
        .Under(*lines_, {{CPS.CNSCCU, CCU.CNSCCU}})
        .Updates("", PVU::FRMCPS)
        .AfterUpdate(VerificarConcatenadores);
  }

  void DescribeLine() {
    const auto application = kApplications.find(CCU.IND_APLICA.AsText());
    LOC.APLICA = application == kApplications.end() ? "" : application->second;
    // Letters outside this list, such as C or I, give a blank description.
    LOC.TIPO = ProcessName(CCU.IDF_PRV, "SNPLAT");
  }

  void TakeNewSelection() {
    if (Find(LOC.DATO).IsOnCurrentTab()) LOC.DATO.Clear();
    // With no line selected, the account name under the list would otherwise remain that of an
    // earlier line.
    if (lines_->IsEmpty()) PUC.Clear();
  }

  // The list is read again after every button.
  void BuscarLineas() {
    const auto column = kSearchedColumns.find(LOC.CRITERIO.AsText());
    // An unknown criterion leaves before anything changes, so the previous filter and the typed
    // text both stay.
    if (column == kSearchedColumns.end()) {
      Message("Debe indicar Criterio Y/o Dato", "Busqueda no realizada", Icon::Stop);
      return;
    }
    // With the criterion Cuenta and the text 5105, the filter asks for CUENTA equal to 5105 when
    // LIKE is 1, and for CUENTA containing 5105 when it is 0.
    const std::string comparison =
        LOC.LIKE != 0 ? " = " + FNSQLFMT(LOC.DATO) : " LIKE " + FNSQLFMT("%" + LOC.DATO.AsText() + "%");
    // A blank text sets an empty filter, which brings back all the lines of the concept. The text
    // is cleared last, since both the comparison and this flag are made from it.
    searching_ = !LOC.DATO.IsBlank();
    lines_->Filter("search", searching_ ? column->second + comparison : "");
    LOC.DATO.Clear();
  }

  // A search that the database refuses is dropped.
  bool DropFailedSearch() {
    // The flag is lowered before the list is reloaded. Should the reload fail as well, this
    // answers false and the failure is not taken for one of the search, so the two cannot call
    // each other without end.
    if (!std::exchange(searching_, false)) return false;
    lines_->Filter("search", "").Reload();
    return true;
  }

  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text APLICA{*this, "APLICA", 19};
    Text TIPO{*this, "TIPO", 12};
    Text CRITERIO{*this, "CRITERIO", 20};
    Text DATO{*this, "DATO", 20};
    Byte LIKE{*this, "LIKE"};  // 1 asks for the exact text
  } LOC;
  // Not owned here; null until AddLists has run.
  Browse* lines_ = nullptr;
  // Stays true after a search that worked, until a blank search or a failure lowers it.
  bool searching_ = false;
};

}  // namespace

void PVU::BRWCCU() { LineBrowse().Run(); }

}  // namespace pravu
