/*
 * Maintains groupings of accounts and the components of each grouping, in one browse with two
 * linked lists and a form for each. The upper list shows the CUG rows of the user's company, and
 * the lower one the CUGH rows of the highlighted grouping. The forms do not ask for the company:
 * each takes it from GLO.CIAUSR. The component form also relies on the CUG buffer for its
 * grouping, so it has to be opened while that buffer holds the right one.
 */
#include "frame/browse_window.h"
#include "frame/form.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/distribution.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

// Shared by the list and the component form, so that a factor looks the same in both.
constexpr const char* kFactorPicture = "@n-10.2";

class GroupingBrowse : public BrowseWindow {
 public:
  GroupingBrowse() : BrowseWindow("PRAVU:BrwCUG") {
    Layout("Agrupaciones de Cuentas Contables",
           Sheet(Tab("Por Agrupación", Locator(CUG.AGRUPACION, "Agrupación:")),
                 Tab("Por Descripción", Locator(CUG.DESCRIPCION, "Descripcion:"))),
           List("?Browse:1", {{CUG.AGRUPACION, "Agrupación"}, {CUG.DESCRIPCION, "Descripcion"}}).Lines(7),
           Row(SelectButton("?Select:2"), UpdateButtons(":3")),  //
           Heading("Componente Para  Agrupaciones de Cuentas"),  //
           Sheet(ComponentsTab()),                               //
           Row(Stretch(), CloseButton("?Close", "Sa&lir"), HelpButton()));
    ControlRules({CUG.AGRUPACION, CUG.DESCRIPCION, "?Select:2", "?Insert:3", "?Change:3", "?Delete:3", "?Insert",
                  "?Change", "?Delete", "?Close", "?Help"});
    // The list is limited to the first two characters of the company code, read once as the window
    // is built. Its buttons carry the suffix ":3", which keeps them apart from the unsuffixed ones
    // of the lower list.
    Browse& groupings = AddBrowse(CUG, "?Browse:1")
                            .Range(CUG.COMPANIA, Left(GLO.CIAUSR.AsText(), 2))
                            .SortOrder(CUG.CUGLLAVE, CUG.AGRUPACION)
                            .SortOrder(CUG.CUGLLAVE1, CUG.DESCRIPCION)
                            .Selects("?Select:2")
                            .Updates(":3", PRAVU::FRMCUG);
    // Both company and grouping link the lists, because two companies may use the same grouping
    // code.
    AddBrowse(CUGH, "?List")
        .Under(groupings, {{CUGH.COMPANIA, CUG.COMPANIA}, {CUGH.AGRUPACION, CUG.AGRUPACION}})
        .SortOrder(CUGH.CUGHLLAVE, CUGH.REFERENCIA)
        .OnNewSelection([this] { NameAccount(); })
        .Updates("", PRAVU::FRMCUGH);
  }

 private:
  Control ComponentsTab() {
    return Tab("Componente",
               List("?List", {{CUGH.REFERENCIA, "Referencia", "@s20"},
                              ListColumn(CUGH.SIGNO, "Signo").Align(Alignment::Centre),
                              ListColumn(CUGH.FACTOR, "Factor", kFactorPicture).Align(Alignment::Centre)})
                   .Lines(5),
               Display(LOC.NOMCUENTA),  //
               Row(UpdateButtons()));
  }

  // Runs at each new selection in the lower list. The account is found by company and reference
  // together, and its name is copied into the window's own field for display under the list.
  void NameAccount() {
    CUE.Find({GLO.CIAUSR.AsText(), CUGH.REFERENCIA.AsText()});
    LOC.NOMCUENTA = CUE.NOMCUENTA;
  }

  // Built before the constructor body runs, so ComponentsTab can already bind its display to the
  // field.
  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text NOMCUENTA{*this, "NOMCUENTA", 45};
  } LOC;
};

class GroupingForm : public Form {
 public:
  GroupingForm() : Form("PRAVU:FrmCUG", CUG) {
    Layout("Registro de Agrupaciones de Cuentas",
           Sheet(Tab("General",  //
                     Entry(CUG.AGRUPACION, "Agrupación:").Tip("Código de la Agrupación"),
                     Entry(CUG.DESCRIPCION, "Descripcion:").Tip("Descripción de la Agrupación"))),
           FormButtons());
    ControlRules({CUG.AGRUPACION, CUG.DESCRIPCION, "?OK", "?Cancel", "?Help"});
    ActionTexts("Adicionando Registo de Agrupaciones", "Cambiandi Registr de Agrupaciones");
  }

 private:
  Level TakeCompleted() override {
    // The company has no control on the form, so it is filled in here, on every completion.
    // Without it a new grouping would fall outside the range of the browse.
    CUG.COMPANIA = GLO.CIAUSR;
    return Level::Continue;
  }
};

class ComponentForm : public Form {
 public:
  ComponentForm() : Form("PRAVU:FrmCUGH", CUGH) {
    Layout("Registro para el detalle de Agrupacion",  //
           Row(Heading(CUG.AGRUPACION), Heading(CUG.DESCRIPCION)),
           Sheet(Tab("General",
                     Row(Entry(CUGH.REFERENCIA, "Referencia :").Picture("@s20").Tip("Código de la Referencia"),
                         LookupButton("?CallLookup"), Display(PUC.NOMCUENTA)),
                     Radios(CUGH.SIGNO, "Signo", "+|-").Tip("Si suma o resta"),
                     Entry(CUGH.FACTOR, "Factor :").Picture(kFactorPicture))),
           FormButtons());
    ControlRules({CUGH.REFERENCIA, "?CallLookup", CUGH.FACTOR, "?OK", "?Cancel", "?Help"});
    ActionTexts("Insertar Componentes de Agrupaciones", "Modificando Componentes de Agrupaciones");
    // The name beside the reference comes from the PUC buffer, so it is fetched again after each
    // lookup.
    Lookup(CUGH.REFERENCIA, "?CallLookup", Accounts()).Then(NameAccount);
  }

 private:
  // Finds the account by its reference alone, unlike the browse, which reads CUE with the company
  // as well.
  static void NameAccount() { PUC.Find({CUGH.REFERENCIA.AsText()}); }

  void PrimeFields() override {
    // Company and grouping have no entry on the form. They are the two fields that link the lists,
    // so a component without them would not show under its grouping.
    CUGH.COMPANIA = GLO.CIAUSR;
    CUGH.AGRUPACION = CUG.AGRUPACION;
    CUGH.SIGNO = "+";
    CUGH.FACTOR = 100;
  }

  // Shows the account name of an existing component at once, before any lookup has run.
  void Opened() override { NameAccount(); }
};

}  // namespace

void PRAVU::BRWCUG() { GroupingBrowse().Run(); }
void PRAVU::FRMCUG() { GroupingForm().Run(); }
void PRAVU::FRMCUGH() { ComponentForm().Run(); }

}  // namespace pravu
