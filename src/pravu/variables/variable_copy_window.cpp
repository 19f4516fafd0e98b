/*
 * Runs the window that copies a range of a concept's variables to other concepts, in this
 * database, in another one or by way of a text file, and that reads them back from such a file.
 * The controls write into LOC, from which EstadoPantalla derives what is shown. Accepting calls
 * DuplicarVariables, which settles the receivers and their questions first, then goes to
 * ImportarArchivo or CopyPattern. Failures are reported where they happen and leave their mark in
 * failed_, which decides the closing status.
 */
#include <algorithm>

#include "frame/concept_heading.h"
#include "frame/procedure.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/variables.h"
#include "variables/path_choice.h"
#include "variables/transfer_file.h"
#include "variables/variable_copy.h"

namespace pravu {
namespace {

constexpr std::size_t kLongestPath = 255;
constexpr const char* kNormal = "Normal";
constexpr const char* kNotDone = "Duplicación No realizada";

std::string NotCopiedTo(const std::string& code) { return "No se copiaron las variables al concepto " + code + "."; }

class VariableCopyWindow : public Procedure {
 public:
  VariableCopyWindow() : Procedure("PVU:DupCVR") {
    Layout("Duplicación Variables Concepto",        //
           Sheet(Tab("Parametros", Parameters())),  //
           Display(LOC.DSCPRC),                     //
           Row(Stretch(), OkButton("?BtnAcp"), CancelButton()));
    ControlRules({"?loc:VrbIni", "?CallLookup", "?loc:VrbFnl", "?CallLookup:2", "?loc:CptSld", "?loc:PthCVR",
                  "?LookupFile", "?BtnAcp", "?Cancel"});
    Lookup(LOC.VRBINI, "?CallLookup", PatternVariables()).Then([this] { AsignarVariableInicial(); });
    Lookup(LOC.VRBFNL, "?CallLookup:2", PatternVariables()).Then([this] { AsignarVariableFinal(); });
    // Import and export share the one file path, so ticking import takes an ASCII export back to
    // Normal.
    OnAccepted(LOC.IMPFIL, [this] {
      if (ToFile()) LOC.GENFIL = kNormal;
      EstadoPantalla();
    });
    // Choosing an export ends an import. The database list is refilled before EstadoPantalla,
    // which hides the accept button when a database copy has no list to choose from.
    OnAccepted(LOC.GENFIL, [this] {
      LOC.IMPFIL = 0;
      ListarBasesDatos();
      EstadoPantalla();
    });
    OnAccepted(LOC.CPTSLD, [this] { EstadoPantalla(); });
    OnAccepted("?LookupFile", [this] { ChoosePath(LOC.PTHCVR, "Buscar Archivo", "Arcivos Texto|*.txt|Todos|*.*"); });
    OnAccepted("?BtnAcp", [this] { DuplicarVariables(); });
  }

 private:
  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text GENFIL{*this, "GENFIL", 20};
    Byte DELFIL{*this, "DELFIL"};
    Byte IMPFIL{*this, "IMPFIL"};
    Text CPTSLD{*this, "CPTSLD", 254};
    Text DSCCPTSLD{*this, "DSCCPTSLD", 320};
    Text CDGCPT{*this, "CDGCPT", 4};
    Text VRBINI{*this, "VRBINI", 20};
    Text DSCVRBINI{*this, "DSCVRBINI", 40};
    Text VRBFNL{*this, "VRBFNL", 20};
    Text DSCVRBFNL{*this, "DSCVRBFNL", 40};
    Path PTHCVR{*this, "PTHCVR", kLongestPath};
    Text DSCPRC{*this, "DSCPRC", 40};
  } LOC;

  struct DatabaseQueue : Queue {
    DatabaseQueue() : Queue("QDBASES") {}
    Path BASEDATOS{*this, "BASEDATOS", kLongestPath};
  } QDBASES;

  Controls Parameters() {
    return {
        ConceptHeading(CPT.CONCEPTO, CPT.DESCRIPCION),
        Check(LOC.IMPFIL, " Importar de Archivo ASCII"),
        Group("Variable :",  //
              Row(Entry(LOC.VRBINI, "Desde"), LookupButton("?CallLookup"), Display(LOC.DSCVRBINI)),
              Row(Entry(LOC.VRBFNL, "Hasta"), LookupButton("?CallLookup:2"), Display(LOC.DSCVRBFNL)))
            .Name("?Range"),
        Drop(LOC.GENFIL, "Exportacion :", "Normal|Base de Datos|ASCII"),
        Entry(LOC.CPTSLD, "Concepto :").Tip("Puede escribir una lista de conceptos separados por comas"),
        Display(LOC.DSCCPTSLD),
        Row(Entry(LOC.PTHCVR, "Archivo :"), LookupButton("?LookupFile")),
        Check(LOC.DELFIL, " Borrar Datos Existentes"),
        Group("Base Destino :", List("?LIST2", QDBASES, {{QDBASES.BASEDATOS, "Base de Datos"}}).Lines(5))
            .Name("?Databases"),
    };
  }

  bool Imports() const { return LOC.IMPFIL != 0; }
  bool Replaces() const { return LOC.DELFIL != 0; }
  bool ToFile() const { return LOC.GENFIL.Is("ASCII"); }
  bool ToDatabase() const { return LOC.GENFIL.Is("Base de Datos"); }
  VariableRange Range() const { return {LOC.CDGCPT.AsText(), LOC.VRBINI.AsText(), LOC.VRBFNL.AsText()}; }

  // Setting up.

  void Opened() override {
    LOC.GENFIL = kNormal;
    LOC.CDGCPT = CPT.CONCEPTO;
    LOC.CPTSLD = CPT.CONCEPTO;
    const std::string path = Clip(GLO.PATH) + GLO.COMPANIA.AsText() + "CVR.txt";
    if (Length(path) <= kLongestPath) LOC.PTHCVR = path;
    EstadoPantalla();
  }

  // Call it after a change to the choices in LOC or to QDBASES, so that the controls follow. With
  // ASCII chosen and import off, for example, the path and the delete box appear, but not the file
  // lookup, which belongs to importing, nor the database list.
  void EstadoPantalla() {
    LOC.DSCCPTSLD = Hint();
    Show(!Imports(), {"?Range"});
    Show(Imports(), {"?LookupFile"});
    Show(Imports() || ToFile(), {LOC.PTHCVR});
    Show(Imports() || ToFile() || ToDatabase(), {LOC.DELFIL});
    Show(ToDatabase(), {"?Databases"});
    // An import needs no range because the file supplies the variables. A database copy also needs
    // a filled list of databases, so a listing that found none keeps the button hidden.
    const bool has_source = Imports() || (!LOC.VRBINI.IsBlank() && !LOC.VRBFNL.IsBlank());
    const bool has_target = !LOC.CPTSLD.IsBlank() && !(ToDatabase() && QDBASES.IsEmpty());
    Show(has_source && has_target, {"?BtnAcp"});
  }

  std::string Hint() const {
    const std::string created = LOC.CPTSLD.AsText() + " SE CREA Si OK";
    if (Imports()) return "Recibe las Variables = " + LOC.CDGCPT.AsText() + " Valida En ASCII " + created;
    if (ToFile()) return "Concepto que recibe las Variables " + created;
    return "Concepto que recibe las Variables - NO SE REQUIERE QUE EXISTA";
  }

  Source PatternVariables() {
    Source source = Catalogue(CVR, CVR.VARIABLE_, PVU::SLCCVR).Priming([this](const std::string& /*name*/) {
      CVR.CONCEPTO = LOC.CDGCPT;
    });
    source.fetch = [] { return CVR.Fetch(CVR.CVRLLAVE3); };
    return source;
  }

  void AsignarVariableInicial() { TakeVariable(LOC.VRBINI, LOC.DSCVRBINI); }
  void AsignarVariableFinal() { TakeVariable(LOC.VRBFNL, LOC.DSCVRBFNL); }

  // Unless the name is blank, its row is in the buffer.
  void TakeVariable(Text& name, Text& description) {
    if (name.IsBlank()) CVR.Clear();
    name = CVR.VARIABLE_;
    description = CVR.DESCRIPCION;
    // The last name follows the first, whichever of them was just entered: if the pattern has M,
    // then Desde M with Hasta C makes both M, a range of a single variable.
    if (IsReversed(Range())) {
      LOC.VRBFNL = LOC.VRBINI;
      LOC.DSCVRBFNL = LOC.DSCVRBINI;
    }
    EstadoPantalla();
  }

  void ListarBasesDatos() {
    // Emptied before the test, so that leaving the database export also drops the old names and
    // ChooseReceivers finds no database from an earlier choice.
    QDBASES.Free();
    if (!ToDatabase()) return;
    Highlight("?LIST2", 0);
    Query(" MASTER ", [this] {
      for (const std::string& name : ServerDatabases()) {
        QDBASES.BASEDATOS = name;
        QDBASES.Add();
      }
    });
  }

  // The run. Every question is asked before anything is written.

  void DuplicarVariables() {
    // The last run's outcome must not stand beside this run's questions.
    LOC.DSCPRC.Clear();
    Redraw();
    // Read again on each run: this puts the pattern back in the buffer, and a pattern that is gone
    // stops the run before any question is asked.
    CPT.CONCEPTO = LOC.CDGCPT;
    if (!CPT.Fetch(CPT.CPTLLAVE)) {
      Message("Concepto Patron No existe ", "Revise", Icon::Stop);
      return;
    }
    // Cleared before ChooseReceivers, since a failed lookup there already counts against this run.
    failed_ = false;
    const std::vector<Receiver> receivers = ChooseReceivers();
    LOC.DSCPRC = "Un momento por favor..... Duplicando -- ";
    Redraw();
    Attempt("No se copiaron las variables.", [&] { Imports() ? ImportarArchivo(receivers) : CopyPattern(receivers); });
    LOC.DSCPRC = failed_ ? kNotDone : "Duplicación Finalizada......";
  }

  // Turns the typed codes into receivers. One whose lookup fails is skipped and counted as a
  // failure, and the rest go on. A missing concept whose creation is refused is dropped from a
  // plain copy, but kept for an import, a database or a file, where it goes on with both `exists`
  // and `create` false.
  std::vector<Receiver> ChooseReceivers() {
    std::optional<std::string> database;
    if (FetchHighlighted("?LIST2")) database = QDBASES.BASEDATOS.AsText();
    std::vector<Receiver> receivers;
    for (const std::string& code : ExpandirDestinos(LOC.CPTSLD.AsText())) {
      Receiver receiver;
      if (!Query(" ", [&] { receiver = FindReceiver(code, database); })) continue;
      receiver.create = !receiver.exists && WantsCreated(code);
      if (receiver.exists || receiver.create || Imports() || !LOC.GENFIL.Is(kNormal)) {
        receivers.push_back(std::move(receiver));
      } else {
        LOC.DSCPRC = kNotDone;
      }
    }
    return receivers;
  }

  static bool WantsCreated(const std::string& code) {
    return Message("Concepto " + code + " No Existe - Lo Crea ?", "Duplicacion de Variables ", Icon::Question,
                   {Answer::Ok, Answer::No}) == Answer::Ok;
  }

  // Only the file needs the rows here: the databases copy them themselves.
  void CopyPattern(const std::vector<Receiver>& receivers) {
    std::vector<Image> variables;
    bool any = false;
    // When the query fails, `any` stays false and nothing is copied. A range without variables
    // ends the same way but is not counted as a failure.
    Query(" ", [&] {
      if (ToFile()) variables = CargarVariablesPatron(Range());
      any = ToFile() ? !variables.empty() : HasPatternVariables(Range());
    });
    if (!any) return;
    if (ToFile()) return ExportarArchivo(variables, receivers);
    for (const Receiver& receiver : receivers) DuplicarAConcepto({}, receiver);
  }

  // Its own Attempt keeps a reported failure with one receiver from stopping those after it.
  // Imports() is tested first, so an import goes to AplicarVariables whatever LOC.GENFIL says.
  void DuplicarAConcepto(const std::vector<Image>& variables, const Receiver& receiver) {
    Attempt(NotCopiedTo(receiver.code), [&] {
      if (Imports()) return AplicarVariables(variables, LOC.CDGCPT.AsText(), receiver);
      if (ToDatabase()) return CopiarVariablesSQL(Range(), receiver, Replaces());
      CopiarVariablesAqui(Range(), receiver);
    });
  }

  void ExportarArchivo(const std::vector<Image>& variables, const std::vector<Receiver>& receivers) {
    if (failed_ && Replaces()) return;  // a receiver is missing already, so the old file must stay
    // Receivers that could not be created come back as a list instead of an exception, so they are
    // counted here. A FileError would pass on to the Attempt in DuplicarVariables.
    for (const auto& [code, error] : WriteToFile(variables, receivers, LOC.PTHCVR.AsText(), Replaces())) {
      failed_ = true;
      Errors().Report(error, NotCopiedTo(code));
    }
  }

  void ImportarArchivo(const std::vector<Receiver>& receivers) {
    const std::string path = LOC.PTHCVR.AsText();
    const TransferContents file = ReadTransferFile(path);
    if (file.is_empty) {
      LOC.DSCPRC = "Duplicacion No realizada";
      Message(IsBlank(GLO.INPUT) ? path : GLO.INPUT, "Archivo ASCII sin Registros", Icon::Stop);
    } else if (file.is_truncated) {
      Message("El archivo " + path + "|termina en un registro incompleto, que no se lee.", Title(), Icon::Exclamation);
    }
    // The warning is given when an unread record concerns one of the chosen receivers; overlong
    // texts of other concepts bring no message.
    if (std::ranges::any_of(receivers,
                            [&](const Receiver& each) { return !VariablesOf(each, file.overlong).empty(); })) {
      Message("El archivo " + path + "|tiene registros con textos más largos que sus campos, que no se leen.", Title(),
              Icon::Exclamation);
    }
    for (const Receiver& receiver : receivers) DuplicarAConcepto(VariablesOf(receiver, file.variables), receiver);
  }

  // These two tell the user of a failure, and count it against the run.

  bool Query(std::string_view step, const std::function<void()>& work) {
    const bool done = TryOrStop(step, work, StopDetail::StatementAndClipboard);
    failed_ |= !done;
    return done;
  }

  // Calls are nested: the one for a receiver handles these errors itself and returns normally, so
  // the outer one in DuplicarVariables does not see them and failed_ has to carry the outcome. A
  // false from Try and both caught errors all reach the last line.
  void Attempt(const std::string& context, const std::function<void()>& work) {
    try {
      if (Try(work, context)) return;
    } catch (const OtherDatabaseError& error) {
      Message(error.what(), {}, Icon::None, {Answer::Ok}, {}, error.details);
    } catch (const FileError& error) {
      Message(error.what(), Title(), Icon::Stop);
    }
    failed_ = true;
  }

  // Set by Query, Attempt and ExportarArchivo. DuplicarVariables clears it near its start, so a
  // database listing that failed earlier does not spoil the run.
  bool failed_ = false;
};

}  // namespace

void PVU::DUPCVR() { VariableCopyWindow().Run(); }

}  // namespace pravu
