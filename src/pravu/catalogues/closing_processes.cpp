/*
 * Shows the closing processes held in PCI in a browse and edits one of them in a form, which the
 * browse opens through PVU::FRMPCI. Two further buttons flip a flag across the whole table instead
 * of on the highlighted row. The browse, the form and the flips all work on the one global PCI
 * record, so the functions that flip take no argument and act on whichever row is loaded there.
 */
#include <optional>

#include "frame/browse_window.h"
#include "frame/form.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/catalogues.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

// Any value but 1 becomes 1, so 0 gives 1 and 1 gives 0. A second pass undoes the first for rows
// that hold 0 or 1.
void InvertInactive() { PCI.ESTADO = PCI.ESTADO == 1 ? 0 : 1; }
// Tested as a number but assigned as text: 0 gives "1", and any other number gives "0".
void InvertReversal() { PCI.REVERSAR = PCI.REVERSAR.AsNumber() == 0 ? "1" : "0"; }

class ClosingProcessBrowse : public BrowseWindow {
 public:
  ClosingProcessBrowse() : BrowseWindow("PVU:BrwPCI") {
    Layout("Procesos del Cierre",
           Sheet(Tab("Por Proceso", Locator(PCI.PROCESO, "Proceso :")),
                 Tab("Por Prioridad", Locator(PCI.PRIORIDAD, "Prioridad :").Picture("@n2").Tip("Prioridad")),
                 Tab("Por Descripcion", Locator(PCI.DESCRIPCION, "Descripcion :"))),
           List("?Browse:1", {{PCI.PROCESO, "Proceso"},
                              {PCI.DESCRIPCION, "Descripcion"},
                              {PCI.PRIORIDAD, "Prioridad", "@n2"},
                              ListColumn(PCI.ESTADO, "Inacitvo", "@n1").Align(Alignment::Left),
                              {PCI.REVERSAR, "Reversar Cierre"}})
               .Tip("Browsing Records"),
           Row(SelectButton("?Select:2"), UpdateButtons(":3"), Button("?Button7", "Inactivar"),
               Button("?Button8", "Reversar"), Stretch(), CloseButton(), HelpButton()));
    ControlRules({"?Select:2", "?Insert:3", "?Change:3", "?Delete:3", "?Button7", "?Button8", PCI.PROCESO,
                  PCI.PRIORIDAD, PCI.DESCRIPCION, "?Close", "?Help"});
    MassWrites({"?Button7", "?Button8"});
    // The sort orders stand in the same sequence as the tabs: process, priority, description. The
    // ":3" given to Updates is the suffix of the three update buttons, so it has to change
    // together with UpdateButtons and the names in ControlRules.
    AddBrowse(PCI, "?Browse:1")
        .SortOrder(PCI.PCILLAVE, PCI.PROCESO)
        .SortOrder(PCI.PCILLAVE1, PCI.PRIORIDAD)
        .SortOrder(PCI.PCILLAVE2, PCI.DESCRIPCION)
        .Selects("?Select:2")
        .Updates(":3", PVU::FRMPCI);
    OnAccepted("?Button7", [this] { AlternarMarca(InvertInactive); });
    OnAccepted("?Button8", [this] { AlternarMarca(InvertReversal); });
  }

 private:
  // Each row is written on its own. Those that fail do not stop the pass, and are reported together at its end, after
  // one wait for another user's lock, however many rows it holds.
  void AlternarMarca(void (*invert)()) {
    // Collects the process codes of the rows whose update failed. Only the last error is kept: if
    // three rows fail, the report names all three but carries the error of the third.
    std::vector<std::string> unchanged;
    std::optional<DatabaseError> failure;
    const auto switch_row = [&] {
      invert();
      // Catching here, inside the step for one row, is what lets ForEach go on to the next. The
      // code is copied out at once, because PCI is the record that the following row is handled
      // in.
      try {
        PCI.Update();
      } catch (const DatabaseError& error) {
        unchanged.push_back(PCI.PROCESO.AsText());
        failure = error;
      }
    };
    // An error raised by the SELECT itself is outside the catch in switch_row, so it leaves the
    // lambda and is left to TryOrStop.
    TryOrStop(
        " PCI ",
        [&] {
          const storage::OneLockWait one_wait;
          PCI.ForEach(" SELECT * FROM PCI  ORDER BY PCI.PRIORIDAD,PCI.PROCESO", switch_row);
        },
        StopDetail::Statement);
    if (failure) Errors().Report(*failure, "Estos procesos quedaron como estaban: " + Join(unchanged, ", ") + ".");
  }
};

class ClosingProcessForm : public Form {
 public:
  ClosingProcessForm() : Form("PVU:FrmPCI", PCI) {
    Layout("Registro de Procesos del Cierre",
           Sheet(Tab("General",  //
                     Row(Entry(PCI.PROCESO, "Proceso :"), LookupButton("?CallLookup")),
                     Entry(PCI.DESCRIPCION, "Descripcion :"),
                     Entry(PCI.PRIORIDAD, "Prioridad :").Picture("@n2").Tip("Prioridad"),
                     Check(PCI.ESTADO, "Inactivo").Tip("Estado"),
                     Check(PCI.REVERSAR, "Reversar Cierre ?").Tip("Reversar Cierre"))),
           FormButtons());
    FieldRules({PCI.PROCESO, PCI.DESCRIPCION, PCI.PRIORIDAD});
    ControlRules({PCI.PROCESO, "?CallLookup", PCI.DESCRIPCION, PCI.PRIORIDAD, "?OK", "?Cancel", "?Help"});
    Audit();
    HistoryKey(Key::CtrlGrave);
    // Only a blank description is filled in, so one that the user has already typed survives the
    // choice of another policy.
    Lookup(PCI.PROCESO, "?CallLookup", Policies("Politica")).OnFound([] {
      if (PCI.DESCRIPCION.IsBlank()) PCI.DESCRIPCION = PLT.DESCRIPCION;
    });
  }
};

}  // namespace

void PVU::BRWPCI() { ClosingProcessBrowse().Run(); }
void PVU::FRMPCI() { ClosingProcessForm().Run(); }

}  // namespace pravu
