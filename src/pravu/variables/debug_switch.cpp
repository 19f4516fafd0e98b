/*
 * Lists the concepts that have a CVR row for one given variable and writes the DATO of those rows
 * from a check box, for the marked concepts or for all. The list is a queue, filled by a query
 * when the window opens and again after each update, so that it shows what the database then
 * holds. The variable's name, fixed at construction, restricts both the query and the updates.
 */
#include "frame/marks.h"
#include "frame/procedure.h"
#include "frame/progress_meter.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/system.h"

namespace pravu {
namespace {

// A variable that is neither of the two names is not refused: it gets the title for periodic runs.
std::string TitleFor(const std::string& variable) {
  if (SameText(variable, "ldf:Debug")) return " Manejo debug liquidaciones Definitivas";
  if (SameText(variable, "Pmc:Debug")) return " Manejo debug Consolidaciones ";
  return " Manejo debug liquidaciones Periodicas ";
}

class DebugSwitch : public Procedure {
 public:
  explicit DebugSwitch(const std::string& variable) : Procedure("PRAVU:WinCptDebug"), variable_(variable) {
    Layout(TitleFor(variable),
           Sheet(Tab("Parametros",  //
                     Row(Check(LOC.HABILITA, "Habilitar/Deshabilitar Debug ?").Tip("Habilitar"), Stretch(),
                         Locator(LOC.FIND, "Buscar").Tip("Buscar")),
                     List("?LIST1", LQCPT,
                          {ListColumn(LQCPT.MARCA, "P").Align(Alignment::Left),
                           {LQCPT.CONCEPTO, "Concepto"},
                           {LQCPT.DESCRIPCION, "Descripcion"},
                           {LQCPT.POL_PERIOD, "Politica"},
                           ListColumn(LQCPT.DATO, "Dato").Align(Alignment::Left)})
                         .Marks(LQCPT.MARCA))),
           Row(MarkButtons(), Stretch(), CloseButton("?Cancel")));
    ControlRules({LOC.FIND, "?Button3", "?Button4", "?Button5", "?Button6", "?Cancel"});
    OnAccepted(LOC.FIND, [this] { BuscarConcepto(); });
    AttachMarkButtons(*this, "?LIST1");
    OnAccepted("?Button5", [this] { IniciarProceso(Scope::Marked); });
    OnAccepted("?Button6", [this] { IniciarProceso(Scope::All); });
  }

 private:
  enum class Scope { Marked, All };

  struct Locals : Record {
    Locals() : Record("LOC") {}
    Byte HABILITA{*this, "HABILITA"};
    FixedText FIND{*this, "FIND", 6};
  } LOC;

  struct ConceptQueue : Queue {
    ConceptQueue() : Queue("LQCPT") {}
    Byte MARCA{*this, "MARCA"};
    FixedText CONCEPTO{*this, "CONCEPTO", 4};
    FixedText DESCRIPCION{*this, "DESCRIPCION", 60};
    FixedText POL_PERIOD{*this, "POL_PERIOD", 6};
    Byte DATO{*this, "DATO"};
  } LQCPT;

  void Opened() override {
    CargarConceptos();
    MostrarBotones();
  }

  // The join leaves out concepts that lack this variable, and a concept with several CVR rows for
  // it is listed once for each.
  void CargarConceptos() {
    const std::string statement =
        "SELECT CPT.CONCEPTO,CPT.DESCRIPCION,CPT.POL_PERIOD,CVR.DATO FROM CPT,CVR  WHERE  CPT.CONCEPTO  = CVR.CONCEPTO "
        " AND  CVR.VARIABLE_ = " +
        FNSQLFMT(variable_) + " ORDER BY CPT.CONCEPTO ";
    // This runs again after each update, so without emptying the queue the concepts would be
    // listed twice.
    LQCPT.Free();
    TryOrStop(" ", [&] {
      WDUM.ForEach(statement, [this] {
        LQCPT.CONCEPTO = WDUM.C1;
        LQCPT.DESCRIPCION = WDUM.C2;
        LQCPT.POL_PERIOD = WDUM.C3;
        LQCPT.DATO = WDUM.C4;
        LQCPT.Add();
      });
    });
  }

  void MostrarBotones() { Show(!LQCPT.IsEmpty(), {"?Button5", "?Button6"}); }

  void IniciarProceso(Scope scope) {
    if (LQCPT.IsEmpty()) return;
    // Both branches end in the same UPDATE. The marked one adds one concept to its condition; the
    // other adds nothing, and so reaches each CVR row of the variable, even one added since the
    // list was read.
    scope == Scope::Marked ? ProcesarConceptos() : ActualizarDato();
    CargarConceptos();
  }

  // Each marked concept is written on its own, after one wait for another user's lock for them all.
  void ProcesarConceptos() {
    const storage::OneLockWait one_wait;
    const ProgressMeter progress([this] { ShowProgress(); });
    for (std::size_t row = 0; LQCPT.Get(row); ++row) {
      if (LQCPT.MARCA != 0) ActualizarDato(" AND  CVR.CONCEPTO  = " + FNSQLFMT(LQCPT.CONCEPTO));
      progress.Advance(row + 1, LQCPT.Count());
    }
  }

  void ActualizarDato(const std::string& restriction = {}) {
    const std::string statement =
        "UPDATE CVR SET CVR.DATO = " + FNSQLFMT(LOC.HABILITA) + " WHERE  CVR.VARIABLE_ = " + FNSQLFMT(variable_);
    TryOrStop(" ", [&] { storage::Execute(statement + restriction); });
  }

  void BuscarConcepto() {
    const std::string wanted = Trim(LOC.FIND.AsText());
    if (wanted.empty()) return;
    const auto matches = [&] { return ContainsText(LQCPT.CONCEPTO.AsText(), wanted); };
    // Starting past the current choice makes a repeated search move on to the next match. Once
    // none is left, Yes starts again from 0 and No ends the loop; for a text that is nowhere in
    // the list, the question returns after each pass.
    std::size_t from = Find("?LIST1").choice + 1;
    while (!HighlightFirst("?LIST1", from, matches) &&
           Message("'" + wanted + "' not found.||Continue search from beginning?", "Search results", Icon::Question,
                   {Answer::Yes, Answer::No}) == Answer::Yes) {
      from = 0;
      Highlight("?LIST1", from);
    }
  }

  const std::string variable_;
};

}  // namespace

void PRAVU::WINCPTDEBUG(const std::string& variable) { DebugSwitch(variable).Run(); }

}  // namespace pravu
