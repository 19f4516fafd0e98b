#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "accounting/duplication_queue.h"
#include "frame/concept_heading.h"
#include "frame/marks.h"
#include "frame/procedure.h"
#include "frame/progress_meter.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/columns.h"
#include "vanto/relations.h"
#include "vanto/tables/accounting.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

std::string SelectLines(const Field& concept_code) {
  return "SELECT * FROM CCU  WHERE  CCU.CONCEPTO = " + FNSQLFMT(concept_code) + " ORDER BY CCU.CUENTA";
}

// One run of copies from QCCU. A line that cannot be copied with its rows is left out; the others are saved together.
class LineCopier {
 public:
  // Tells the user why a line was left out.
  using Complaint = std::function<void()>;

  // The target held, then the lines locked and the target's read, in one message.
  LineCopier(const Field& source, const Field& target) : source_(source), target_(target) {
    const storage::Values code{target.AsText()};
    const std::vector<storage::Result> results = storage::ExecuteEach(
        {HoldingParent(CPT, code), storage::Transaction::LockStatement("CCU"), {SelectLines(target), {}}});
    HeldParent(CPT, code, results.front());
    CCU.ForEachIn(results.back(), [this] { accounts_of_target_.insert(Upper(CCU.CUENTA.AsText())); });
  }

  // Copies these rows of QCCU, except those whose account the target had before this run, and answers which of them
  // are done with: copied or passed over. On a network each statement is a round trip, so every line goes in one
  // statement and then all their rows; should that fail, the lines go one by one, to tell which has to be left out.
  std::vector<std::size_t> Copy(const std::vector<std::size_t>& rows, const ProgressMeter& progress) {
    std::vector<std::size_t> done;
    std::vector<std::size_t> wanted;
    for (const std::size_t row : rows) {
      QCCU.Get(row);
      (accounts_of_target_.contains(Upper(QCCU.CUENTA.AsText())) ? done : wanted).push_back(row);
    }
    if (wanted.size() > 1 && CopyTogether(wanted, progress)) {
      done.insert(done.end(), wanted.begin(), wanted.end());
    } else {
      for (std::size_t i = 0; i < wanted.size(); ++i) {
        QCCU.Get(wanted[i]);
        if (CopiarLinea()) done.push_back(wanted[i]);
        progress.Advance(i + 1, wanted.size());
      }
    }
    progress.Advance(1, 1);
    return done;
  }

  // Ends the transaction, so that the user can be told.
  std::vector<Complaint> Commit() {
    transaction_.Commit();
    return std::move(complaints_);
  }

 private:
  // False, with nothing written, when one of the lines or their rows fails.
  bool CopyTogether(const std::vector<std::size_t>& rows, const ProgressMeter& progress) {
    try {
      storage::Transaction together;
      std::vector<Image> lines;
      for (const std::size_t row : rows) {
        QCCU.Get(row);
        FillNewLine();
        CCU.RefuseMisfits(CCU.Fields());  // an image would hold another value; the line goes alone, and is refused
        lines.push_back(CCU.Bytes());
      }
      const std::vector<std::int64_t> numbers = CCU.InsertAllNumbered(lines);
      progress.Advance(1, 2);
      std::vector<storage::Values> copies;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        QCCU.Get(rows[i]);
        copies.push_back(CopyOfRows(numbers[i]));
      }
      CopySubstitutions(copies);
      together.Commit();
      return true;
    } catch (const DatabaseError&) {
      return false;
    }
  }

  // Copies the current row. False when it has to be left out.
  bool CopiarLinea() {
    try {
      return AddLineWithItsRows();
    } catch (const FailedStep& failure) {
      complaints_.emplace_back([failure] { failure.Stop(); });
      return false;
    }
  }

  bool AddLineWithItsRows() {
    storage::Transaction together;
    RunStep(" ccu ", [this] {
      FillNewLine();
      CCU.Insert();
    });
    const std::int32_t line = O_TRAE_IDENT("CCU");
    if (line == -1) {
      complaints_.emplace_back(
          [] { Message("ERROR BUSCANDO CNS DE LA TABLA CCU Proceso no realizado", "REVISE", Icon::Stop); });
      return false;
    }
    RunStep(" cps ", [&] { CopiarSustituciones(line); });
    together.Commit();
    return true;
  }

  // The current row, as a line of the target, in the buffer.
  void FillNewLine() const {
    CCU.Clear();
    CCU.CopyNamesakes(QCCU);
    CCU.CONCEPTO = target_;
    if (CCU.IND_APLICA.IsBlank()) CCU.IND_APLICA = "1";
  }

  void CopiarSustituciones(std::int32_t new_line) { CopySubstitutions({CopyOfRows(new_line)}); }

  // The rows of the current row's source line, under its new line.
  storage::Values CopyOfRows(std::int64_t new_line) const {
    return {static_cast<std::int64_t>(QCCU.CNSCCU.AsNumber()), new_line, ColumnValue(target_),
            ColumnValue(QCCU.CUENTA)};
  }

  // They come from the same table, so they need not travel.
  void CopySubstitutions(const std::vector<storage::Values>& copies) const {
    CPS.CopyWithinFor(CPS.CNSCCU, {CPS.CNSCCU, CPS.CONCEPTO, CPS.CUENTA}, copies, "CPS.CONCEPTO = ?",
                      {ColumnValue(source_)});
  }

  const Field& source_;
  const Field& target_;
  storage::Transaction transaction_;
  std::set<std::string> accounts_of_target_;
  std::vector<Complaint> complaints_;
};

Control LineList() {
  return List("?List1", QCCU,
              {{QCCU.MARCA, "P", "@n3"},
               {QCCU.CONCEPTO, "Concepto"},
               {QCCU.CCOSTO, "Ccosto"},
               {QCCU.CUENTA, "Cuenta"},
               {QCCU.COMPROBANTE, "Comprobante"},
               {QCCU.TIPO, "Db/Cr"},
               ListColumn(QCCU.IND_TERCERO, "Tipo").Under("Requiere Nit"),
               ListColumn(QCCU.NIT, "Nit").Under("Requiere Nit"),
               {QCCU.TP_FTE, "Fuente"},
               ListColumn(QCCU.IDF_PRV, "Tipo").Under("Contabiliza Por"),
               ListColumn(QCCU.TIPOCONT, "", "@s12").Under("Contabiliza Por"),
               {QCCU.COD_FISCAL, "", "@s16"},
               {QCCU.CNSCCU, "QCCU : CNSCCU", "@n-14"}})
      .Marks(QCCU.MARCA);
}

class Duplication : public Procedure {
 public:
  Duplication() : Procedure("PRAVU:DupCCU") {
    Layout("Duplicación de Contabilizacion",
           Sheet(Tab("Parametros",  //
                     ConceptHeading(LOC.CONCEPTO, LOC.CPTDES),
                     Row(Entry(LOC.CPTSLD, "Al Concepto :"), LookupButton("?CallLookup")))),
           LineList(),          //
           Progress(GLO.TREG),  //
           Row(MarkButtons(), Stretch(), CloseButton("?Cancel")));
    ControlRules({"?loc:CptSld", "?CallLookup", "?Button3", "?Button4", "?Button5", "?Button6", "?Cancel"});
    Lookup(LOC.CPTSLD, "?CallLookup", Concepts()).Then([this] { ValidarConceptoDestino(); });
    AttachMarkButtons(*this, "?List1");
    OnAccepted("?List1", [] { Call(PRAVU::WINCHGDUPCCU); });
    OnAccepted("?Button5", [this] { Process(Rows::Marked); });
    OnAccepted("?Button6", [this] {
      if (const std::optional<bool> saved = Process(Rows::All)) *saved ? Complete() : Close();
    });
    LOC.CONCEPTO = CPT.CONCEPTO;
    LOC.CPTDES = CPT.DESCRIPCION;
  }

  ~Duplication() override {
    if (owner_of_queue_ != this) return;
    QCCU.Free();
    owner_of_queue_ = nullptr;
  }

 private:
  enum class Rows { Marked, All };

  Level Prepare() override {
    if (owner_of_queue_) {
      Message("Ya hay una duplicación abierta. Ciérrela antes de empezar otra.", Title(), Icon::Exclamation);
      return Level::Refused;
    }
    owner_of_queue_ = this;
    return Level::Continue;
  }

  void Opened() override {
    GLO.TREG = 0;
    TryOrStop(" ", [this] { CargarLineasCCU(); });
    ValidarConceptoDestino();
  }

  // The caller gets its concept back as it had it, which the lookup of the target replaced.
  void Closed() override { CPT.Restore(caller_concept_); }

  void CargarLineasCCU() const {
    CCU.ForEach(SelectLines(LOC.CONCEPTO), [] {
      QCCU.Clear();
      QCCU.CopyNamesakes(CCU);
      QCCU.NameProcess();
      QCCU.Add();
    });
  }

  void ValidarConceptoDestino() {
    if (!LOC.CPTSLD.IsBlank() && LOC.CPTSLD.Is(LOC.CONCEPTO.AsText())) {
      Message(" Concepto No puede ser Igual", "Revise", Icon::Exclamation);
      LOC.CPTSLD.Clear();
    }
    Show(!LOC.CPTSLD.IsBlank() && !QCCU.IsEmpty(), {"?Button5", "?Button6"});
  }

  // Whether every line was saved; nothing when the run stopped. A target that another clerk deleted meanwhile is an
  // everyday refusal, told as such: the user can pick another.
  std::optional<bool> Process(Rows rows) {
    std::optional<bool> saved;
    try {
      if (!TryOrStopUnlessChanged(" ", [&] { saved = ProcesarLineas(rows); })) return std::nullopt;
    } catch (const DatabaseError&) {
      Focus(LOC.CPTSLD);
      throw;
    }
    return saved;
  }

  // False when a line was not saved; such a line keeps its mark.
  bool ProcesarLineas(Rows rows) {
    const ProgressMeter progress([this] { ShowProgress(); });
    LineCopier copier(LOC.CONCEPTO, LOC.CPTSLD);
    std::vector<std::size_t> chosen;
    for (std::size_t row = 0; QCCU.Get(row); ++row) {
      if (rows == Rows::All || QCCU.MARCA == 1) chosen.push_back(row);
    }
    const std::vector<std::size_t> done = copier.Copy(chosen, progress);
    const auto complaints = copier.Commit();
    for (const std::size_t row : done) {
      QCCU.Get(row);
      QCCU.MARCA = 0;
      QCCU.Put();
    }
    // The user reads why a line was left out over the marks and the progress as the run left them.
    if (!complaints.empty()) Redraw();
    for (const auto& complain : complaints) complain();
    return complaints.empty();
  }

  static inline const Duplication* owner_of_queue_ = nullptr;
  const Table::State caller_concept_ = CPT.Save();

  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text CONCEPTO{*this, "CONCEPTO", 4};  // the source
    Text CPTDES{*this, "CPTDES", 40};
    Text CPTSLD{*this, "CPTSLD", 4};  // the target
  } LOC;
};

}  // namespace

void PRAVU::DUPCCU() { Duplication().Run(); }

}  // namespace pravu
