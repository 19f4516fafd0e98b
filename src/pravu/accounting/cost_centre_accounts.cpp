/*
 * A browse of the cost centres that one concept has in CCC, and the form that its update buttons
 * open on a row. Both take the concept from CPT's buffer, which must hold it before either window
 * is built. The form derives its account entries, their numbers and their lookup buttons from one
 * table of debit and credit pairs, so the position in that table ties the three together.
 */
#include "accounting/cost_centre_codes.h"
#include "frame/browse_window.h"
#include "frame/concept_heading.h"
#include "frame/form.h"
#include "procedures.h"
#include "vanto/tables/accounting.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

ListColumn AccountColumn(Field& account, std::string header) {
  return ListColumn(account, std::move(header), "@s16").Under("Cuentas Contables");
}

// Shows the first four of the nine pairs in AccountPairs; the other five appear only in the form.
// The description belongs to CCO, which the browse relates through CCC.CCOSTO.
Control CostCentreList() {
  return List("?Browse:1", {{CCC.CCOSTO, "Centro Costo"},
                            {CCC.GRUPO, "Grupo del Ccosto"},
                            {CCO.DESCRIPCION, "Descripción", "@s30"},
                            AccountColumn(CCC.COD_CONTABLE, "Debito"),
                            AccountColumn(CCC.CUENTA_CR, "Crédito"),
                            AccountColumn(CCC.CUENTA_DB_FP, "Cuenta db fp"),
                            AccountColumn(CCC.CUENTA_CR_FP, "Cuenta cr fp"),
                            AccountColumn(CCC.CUENTA_DB_SI, "Cuenta db si"),
                            AccountColumn(CCC.CUENTA_CR_SI, "Cuenta cr si"),
                            AccountColumn(CCC.CUENTA_DBSIF, "Cuenta dbsif"),
                            AccountColumn(CCC.CUENTA_CRSIF, "Cuenta crsif")})
      .Tip("Browsing Records");
}

class CostCentreBrowse : public BrowseWindow {
 public:
  CostCentreBrowse() : BrowseWindow("PVU:BrwCCC") {
    Layout("Conceptos por Centro de Costo",                //
           ConceptHeading(CPT.CONCEPTO, CPT.DESCRIPCION),  //
           Sheet(Tab("Centros de Costo", CostCentreList())),
           Row(SelectButton("?Select:2"), UpdateButtons(":3"), Stretch(), CloseButton(), HelpButton()));
    ControlRules({"?Select:2", "?Insert:3", "?Change:3", "?Delete:3", "?Close", "?Help"});
    // The range's concept is read from CPT while the constructor runs. The ":3" given to Updates
    // has to match the suffix given to UpdateButtons and the names in ControlRules.
    AddBrowse(CCC, "?Browse:1")
        .SortOrder(CCC.CCCLLAVE, CCC.CCOSTO)
        .Range(CCC.CONCEPTO, CPT.CONCEPTO.AsText())
        .InsertsOnlyWithinRange(kNoConcept)
        .Filter(kSelfServiceFilter, SelfServiceRows(QRA.SELFSV.CCOSTO, CCC.CCOSTO))
        .Related(CCO, {CCC.CCOSTO})
        .Selects("?Select:2")
        .Updates(":3", PVU::FRMCCC);
  }
};

// Holds references to CCC's own fields, so the entries made from a pair are bound to the table's
// buffer and not to copies.
struct AccountPair {
  Field& debit;
  Field& credit;
  std::string status;
  std::string tip;  // with one, only the debit entry is explained; without, both show the status text
};

// Order matters: a pair's place numbers its entries and names its lookup buttons. The fifth,
// CTA_DBINT and CTA_CRINT, becomes Ctadb5 and Ctacr5, at indexes 8 and 9, with buttons
// "?CallLookup:10" and "?CallLookup:11". A pair put in the middle renumbers those after it.
std::vector<AccountPair> AccountPairs() {
  return {
      {CCC.COD_CONTABLE, CCC.CUENTA_CR, "Código Contable", "Se utilizan para Contabilizacion de Nomina"},
      {CCC.CUENTA_DB_FP, CCC.CUENTA_CR_FP, "Se utilizan para Contabilizacion de Parafiscales y/o Salario Integral",
       "CONTABILIZACION PARAFISCALES"},
      {CCC.CUENTA_DB_SI, CCC.CUENTA_CR_SI, "Se utilizan para Contabilizacion de Provisiones",
       "CONTABILIZACION PROVISIONES"},
      {CCC.CUENTA_DBSIF, CCC.CUENTA_CRSIF, "Se utilizan para Contabilizacion de Definitivas",
       "CONTABILIZACION DEFINITIVAS"},
      {CCC.CTA_DBINT, CCC.CTA_CRINT, "Contabilizacion Nomina Integrales"},
      {CCC.CTA_DBCONS, CCC.CTA_CRCONS, "Contabilizacion Consolidaciones"},
      {CCC.CTA_DBATEMP, CCC.CTA_CRATEMP, "Contabilizacion Autoliquidacion Empresa"},
      {CCC.CTA_DBATTR, CCC.CTA_CRATTR, "Contabilizacion Autoliquidacion trabajador"},
      {CCC.CTA_DBATFN, CCC.CTA_CRATFN, "Contabilizacion Autoliquidacion Fondo"},
  };
}

// In the order of the window: debit, then credit.
Controls AccountEntries() {
  Controls entries;
  for (const AccountPair& pair : AccountPairs()) {
    // Two entries are added per pair, so with four already there the next pair is 4 / 2 + 1 = 3.
    const std::string number = std::to_string(entries.size() / 2 + 1);
    Control debit = Entry(pair.debit, "Ctadb" + number).Picture("@s16").Status(pair.status).Tip(pair.tip);
    Control credit = Entry(pair.credit, "Ctacr" + number).Picture("@s16");
    // Replaces the empty tip that the debit entry was just given. The credit entry gets no status
    // text in either case.
    if (pair.tip.empty()) debit.tip = credit.tip = pair.status;
    entries.insert(entries.end(), {debit, credit});
  }
  return entries;
}

// Numbers start at 2 for index 0 and reach 19 for the last of the eighteen accounts. The layout,
// the lookups and the control rules all take the name from here, so that they agree.
std::string LookupButtonOf(std::size_t account) { return "?CallLookup:" + std::to_string(account + 2); }

// The headings fill the first row of two cells, and each debit and credit pair then fills another.
// This relies on the entries alternating; one missing would shift every later account to the wrong
// column.
Control AccountGrid(const Controls& entries) {
  Controls cells{Heading("Debitos"), Heading("Creditos")};
  for (std::size_t i = 0; i < entries.size(); ++i) cells.push_back(Row(entries[i], LookupButton(LookupButtonOf(i))));
  return Grid(2, cells);
}

class CostCentreForm : public Form {
 public:
  CostCentreForm() : Form("PVU:FrmCCC", CCC) {
    const Controls accounts = AccountEntries();
    Layout("Registro de Conceptos por Centro de Costo",    //
           ConceptHeading(CPT.CONCEPTO, CPT.DESCRIPCION),  //
           Sheet(Tab("General",
                     Row(Entry(CCC.CCOSTO, "Centro Costo :").Status("Centro de Costo"), LookupButton("?Button22")),
                     Entry(CCC.GRUPO, "Grupo del Ccosto :").Status("Grupo del Ccosto :"),
                     Group("Cuentas Contables", AccountGrid(accounts)))),
           FormButtons());
    // The form has no entry for CCC.CONCEPTO, and its heading shows CPT's field instead, so the
    // key's concept must come from the caller.
    PrimedByCaller({CCC.CONCEPTO});
    Audit();
    Lookup(CCC.CCOSTO, "?Button22", CostCentres);

    // Two parallel lists: the first has only the fields, the second also puts each lookup button
    // right after its entry.
    ControlRefs fields{CCC.CCOSTO, CCC.GRUPO};
    ControlRefs controls{CCC.CCOSTO, "?Button22", CCC.GRUPO};
    for (std::size_t i = 0; i < accounts.size(); ++i) {
      Lookup(accounts[i], LookupButtonOf(i), Accounts());
      fields.emplace_back(accounts[i]);
      controls.insert(controls.end(), {accounts[i], LookupButtonOf(i)});
    }
    FieldRules(std::move(fields));
    ControlRules(WithFormButtons(std::move(controls)));
  }
};

}  // namespace

void PVU::BRWCCC() { CostCentreBrowse().Run(); }
void PVU::FRMCCC() { CostCentreForm().Run(); }

}  // namespace pravu
