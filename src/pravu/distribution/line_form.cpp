/*
 * Edits one line of the distribution whose header is in the DNOM buffer, so the header must be
 * loaded before the form runs. For most kinds the line names one target code with a percentage.
 * For the kinds with structure rows it is numbered instead, and its codes are edited through the
 * QTRC queue, which is loaded on opening and carried back to the record on completion. Kind and
 * grouping mode together decide which fields are visible.
 */
#include <algorithm>

#include "distribution/kind.h"
#include "distribution/structure_rows.h"
#include "distribution/structures.h"
#include "frame/form.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/errors.h"
#include "vanto/tables/distribution.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

constexpr const char* kNoGroupings = "0";
constexpr const char* kAccountGroupings = "1";
constexpr const char* kConceptGroupings = "2";
constexpr std::size_t kLineNumberDigits = 6;

std::string LinesOfHeader(std::string_view header) {
  return "SELECT * FROM DNOX WHERE  DNOX.CNSDNOM = " + FNSQLFMT(header) + " ORDER BY DNOX.CODIGODIST";
}

// One above the highest of the line's header, since deletions leave gaps.
std::string NextLineNumber() {
  std::int64_t highest = 0;
  // The loop reads the stored lines into DNOX, the same buffer that holds the line being edited,
  // which therefore has to be put back afterwards.
  const SavedBuffer saved(DNOX);
  DNOX.ForEach(LinesOfHeader(DNOX.CNSDNOM.AsText()),
               [&] { highest = std::max<std::int64_t>(highest, ToLong(DNOX.CODIGODIST.AsText())); });
  return ZeroFilled(highest + 1, kLineNumberDigits);
}

// A header whose lines cannot be read gets its first number; the save takes another where that one is taken.
std::string FirstFreeLineNumber() {
  try {
    return NextLineNumber();
  } catch (const DatabaseError& error) {
    // Leaves the statement that failed on the clipboard, where it can be pasted for diagnosis.
    SetClipboard(LinesOfHeader(DNOX.CNSDNOM.AsText()));
    ThreadErrors().Report(error, {});
    return ZeroFilled(1, kLineNumberDigits);
  }
}

// Asked at lookup time, so the mode chosen in the form counts: 2 offers concept groupings, 1 the
// account groupings, and anything else has no source.
std::optional<Source> Groupings() {
  if (DNOX.MNJAGRUPACION == kConceptGroupings) return ConceptGroupings().Direct();
  if (DNOX.MNJAGRUPACION != kAccountGroupings) return std::nullopt;
  return Catalogue(CUG, CUG.AGRUPACION, PRAVU::BRWCUG).Priming([](const std::string& /*code*/) {
    CUG.COMPANIA = GLO.CIAUSR;
  });
}

Control StructuresTab() {
  return Tab("Distribuir en Estructura Administrativa",
             List("?LIST3", QTRC,
                  {{QTRC.INDICE, "Indice"},
                   {QTRC.CODIGO, "Codigo"},
                   {QTRC.DESCRIPCION, "Descripcion"},
                   {QTRC.IND_CIA, ""}})
                 .Lines(9),
             Row(Button("?Button7", "Editar", Icon::Change)))
      .Name("?Structures");
}

class LineForm : public Form {
 public:
  LineForm() : Form("PVU:FrmDNOX", DNOX) {
    Layout("Registro de Detalles de Distribucion de Nomina", Sheet(GeneralTab(), StructuresTab()), FormButtons());
    FieldRules({DNOX.CODIGODIST, DNOX.PORCENTAJE, DNOX.AGRUPACIONSUMA, DNOX.AGRUPACIONDIST});
    ControlRules({DNOX.CODIGODIST, "?CallLookup", DNOX.PORCENTAJE, DNOX.AGRUPACIONSUMA, "?CallLookup:2",
                  DNOX.AGRUPACIONDIST, "?CallLookup:3", "?Button7", "?OK", "?Cancel", "?Help"});
    Audit();
    Lookup(DNOX.CODIGODIST, "?CallLookup", [this] { return Targets(); });
    Lookup(DNOX.AGRUPACIONSUMA, "?CallLookup:2", Groupings);
    Lookup(DNOX.AGRUPACIONDIST, "?CallLookup:3", Groupings);
    OnAccepted(DNOX.MNJAGRUPACION, [this] { AjustarVentana(); });
    OnAccepted("?Button7", [this] { EditarEstructura(); });
    OnAccepted("?LIST3", [this] { Press("?Button7"); });
    Numbers(DNOX.CODIGODIST, NextLineNumber);
  }

 private:
  Control GeneralTab() {
    return Tab("General",  //
               Row(Display(DNOM.CNSDNOM, "Distribucion:"), Display(DNOM.DESCRIPCION)),
               Row(Display(DNOM.INDICETRC, "Indice:"), Display(LOC.IND_CIA).Name("?DTR:IND_CIA").Picture("@n1")),
               Display(DNOM.TIPO, "Tipo:"),
               Row(Entry(DNOX.CODIGODIST, "Distribuir en :")
                       .Status("Codigo")
                       .Tip("Codigo , puede ser :\n- un concepto \n- una estrucutra Administrativa"),
                   LookupButton("?CallLookup")),
               Entry(DNOX.PORCENTAJE, "Porcentaje de Distribucion :").Picture("@n-12.5"),
               Drop(DNOX.SIGNO, "Signo :", "+|-"),
               Drop(DNOX.MNJAGRUPACION, "Manejo de Agrupacion :", "0-No|#0|1-Cuentas|#1|2-Conceptos|#2"),
               Row(Entry(DNOX.AGRUPACIONSUMA, "Agrupacion Suma :"), LookupButton("?CallLookup:2")),
               Row(Entry(DNOX.AGRUPACIONDIST, "Agrupacion Distribuir :"), LookupButton("?CallLookup:3")))
        .Name("?General");
  }

  void PrimeFields() override {
    DNOX.CNSDNOM = DNOM.CNSDNOM;
    DNOX.SIGNO = "+";
    DNOX.PORCENTAJE = 100;
    DNOX.MNJAGRUPACION = kNoGroupings;
    // The other kinds stop here and leave the target code for the user to enter.
    if (!HasStructureRows()) return;
    DNOX.CODIGODIST = FirstFreeLineNumber();
    // The header's CODIGO is an employee for these kinds, so a new line starts out with that
    // employee's own structure codes.
    EMP.Find({DNOM.CODIGO.AsText()});
    DNOX.CopyNamesakes(EMP);  // the twenty structure codes
  }

  void Opened() override {
    LOC.MNJAGRUPACION = LEERVSV("Dnox:MnjAgrupacion", "Manejo de Agrupaciones para Distribnucion", "Alfanumerica", "N");
    if (HasStructureRows()) {
      // Remembers whether the rows were loaded, since TakeCompleted must not write back a queue
      // that was not filled.
      has_read_rows_ = CargarEstructuras();
    } else if (CurrentKind() != DistributionKind::StructureChange) {
      // Kept for the whole form, because Targets uses it at each lookup of the code. A structure
      // change has no index of its own and leaves structure_ at its default.
      structure_ = CompanyStructureOf(DNOM.INDICETRC);
      GLO.INDICE = structure_.index;
      LOC.IND_CIA = structure_.per_company ? 1 : 0;
    }
    Enable(!IsReadOnly(), {"?Button7"});
    AjustarVentana();
  }

  Level TakeCompleted() override {
    // A blank mode is stored as 0, the value that means no groupings, so that records do not
    // differ between blank and 0.
    if (DNOX.MNJAGRUPACION.IsBlank()) DNOX.MNJAGRUPACION = kNoGroupings;
    if (has_read_rows_) ColaARegistro();
    return Level::Continue;
  }

  // The queue and GLO.CIA_TRC are global and outlive the form, so rows left behind could reach the
  // next line opened.
  void Closed() override {
    QTRC.Free();
    GLO.CIA_TRC.Clear();
  }

  Source Targets() const {
    switch (CurrentKind()) {
      case DistributionKind::Concept:
        return Concepts();
      case DistributionKind::StructureChange:
        return StructureIndexes().Direct();
      // Covers Structure and Employee, whose lines take codes of the header's index, with or
      // without a company as Opened found.
      default:
        return StructureCodes(structure_.index, structure_.per_company);
    }
  }

  // Called on opening and after each change of grouping mode. MultipleEstEmp shows both tabs,
  // Propina only the structures and the other kinds only the general one.
  void AjustarVentana() {
    Show(CurrentKind() != DistributionKind::Tips, {"?General"});
    Show(HasStructureRows(), {"?Structures"});
    // Lines with structure rows get their number from the program, so the user neither sees nor
    // has to fill it.
    ShowAndRequire(!HasStructureRows(), {DNOX.CODIGODIST});
    ShowAndRequire(CurrentKind() != DistributionKind::StructureChange, {DNOX.PORCENTAJE, DNOX.SIGNO});

    const bool uses_groupings = Capitals(LOC.MNJAGRUPACION) == "S";
    if (uses_groupings && DNOX.MNJAGRUPACION.IsBlank()) DNOX.MNJAGRUPACION = kNoGroupings;
    Show(uses_groupings, {DNOX.MNJAGRUPACION});
    // With the setting at S, mode 1 or 2 shows both grouping fields and makes them required, and
    // mode 0 hides them. Without the setting they stay hidden even if the record holds a mode.
    ShowAndRequire(uses_groupings && DNOX.MNJAGRUPACION != kNoGroupings, {DNOX.AGRUPACIONSUMA, DNOX.AGRUPACIONDIST});
  }

  void EditarEstructura() {
    // The highlighted row must be in the QTRC buffer before the row form opens on it. Without a
    // row, or when that form is cancelled, nothing is propagated.
    if (FetchHighlighted("?LIST3") && Call(PRAVU::FRMQTRC) == Response::Completed) PropagarJerarquia();
  }

  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text MNJAGRUPACION{*this, "MNJAGRUPACION", 4};
    Byte IND_CIA{*this, "IND_CIA"};  // of the header's index; DTR moves on with every structure row
  } LOC;
  Structure structure_;
  bool has_read_rows_ = false;
};

}  // namespace

void PVU::FRMDNOX() { LineForm().Run(); }

}  // namespace pravu
