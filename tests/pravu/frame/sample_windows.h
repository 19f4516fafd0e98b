#pragma once

#include "frame/browse_window.h"
#include "frame/form.h"
#include "support/window_test.h"
#include "vanto/tables/catalogues.h"
#include "vanto/tables/neighbours.h"

// A form and a browse that use the whole frame and have nothing of their own.
namespace pravu {

class SampleForm : public Form {
 public:
  SampleForm() : Form("TST:Form", PCI) {
    Layout("Ficha", Row(Entry(PCI.PROCESO, "Proceso :"), LookupButton("?Lookup"), Display(PLT.DESCRIPCION)),
           Entry(PCI.DESCRIPCION, "Descripción :"), Entry(PCI.PRIORIDAD, "Prioridad :"), Check(PCI.ESTADO, "Inactivo"),
           FormButtons());
    FieldRules({PCI.PROCESO, PCI.DESCRIPCION});
    ControlRules({PCI.PRIORIDAD, "?OK"});
    Audit();
    Lookup(PCI.PROCESO, "?Lookup", Policies(""));
  }

  using Form::ConfirmCancel;

 private:
  void PrimeFields() override { PCI.PRIORIDAD = 5; }
  void Ready() override {
    Show(true, {PCI.PRIORIDAD, PCI.DESCRIPCION});
    Enable(true, {PCI.PRIORIDAD, PCI.DESCRIPCION});
  }
};

class SampleBrowse : public BrowseWindow {
 public:
  SampleBrowse() : BrowseWindow("TST:Browse") {
    Layout("Lista", Sheet(Tab("Proceso", Locator(PCI.PROCESO)), Tab("Prioridad", Locator(PCI.PRIORIDAD))),
           List("?List", {{PCI.PROCESO, "Proceso"}, {PCI.DESCRIPCION, "Descripción"}, {PCI.PRIORIDAD, "Prioridad"}}),
           Row(SelectButton("?Select"), UpdateButtons(), Button("?All", "Todos"), CloseButton(), HelpButton()));
    ControlRules({"?Insert", "?Change", "?Delete"});
    MassWrites({"?All"});
    AddBrowse(PCI, "?List")
        .SortOrder(PCI.PCILLAVE, PCI.PROCESO)
        .SortOrder(PCI.PCILLAVE1, PCI.PRIORIDAD)
        .SortByHeader()
        .Selects("?Select")
        .Updates("", [] { SampleForm().Run(); });
  }
};

class FrameTest : public WindowTest {
 protected:
  FrameTest() {
    db.Run(
        "INSERT INTO PLT (CODIGO, DESCRIPCION) VALUES ('A', 'Política A'), ('C', 'Política C'), ('E', 'Política E');"
        "INSERT INTO PCI (PROCESO, DESCRIPCION, PRIORIDAD) VALUES ('A', 'Uno', 2), ('E', 'Dos', 1)");
  }

  template <typename Window>
  void Open(Request request = Request::None) {
    user.Start([request] { Call([] { Window().Run(); }, request); });
  }

  // On the row "A", in the thread of `who`.
  template <typename Window = SampleForm>
  static void OpenForm(User& who, Request request) {
    who.Start([request] {
      PCI.Find({"A"});
      Call([] { Window().Run(); }, request);
    });
  }
  void OpenForm(Request request) { OpenForm(user, request); }

  std::vector<std::string> Stored() const {
    return db.Rows("SELECT PROCESO, DESCRIPCION, PRIORIDAD FROM PCI ORDER BY PROCESO");
  }
  void ExpectNothingSaved() const { EXPECT_THAT(Stored(), ElementsAre("A|Uno|2", "E|Dos|1")); }

  std::string StateOf(const ControlRef& control) const {
    return !user.Sees(control) ? "hidden" : user.CanUse(control) ? "usable" : "disabled";
  }
  // As an audit entry holds a row.
  static Image Padded(Image image) { return image.append(1500 - image.size(), ' '); }
};

}  // namespace pravu
