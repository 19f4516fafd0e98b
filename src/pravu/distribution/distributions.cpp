/*
 * Browses distribution headers with the lines of the highlighted one below them, and opens the
 * forms that edit each. The header's kind decides how a line is described and which related tables
 * are read for it, so the relations have to fill their buffers before the queue record is
 * composed. A header query and an optional security filter narrow the upper list. The window also
 * fills the GLO.QCL queue before the first procedure that it opens, and frees it on closing.
 */
#include <utility>

#include "distribution/kind.h"
#include "frame/browse_window.h"
#include "frame/module.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/query_list.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/distribution.h"
#include "vanto/tables/structures.h"

namespace pravu {
namespace {

// The two computed columns of a header, as a query asks for them.
constexpr const char* kStructureColumn =
    "CASE UPPER(TRIM(A.TIPO)) WHEN 'MULTIPLEESTEMP' THEN 'Multiple' WHEN 'PROPINA' THEN 'Propina' ELSE A.INDICETRC END";
// An index without a row in DTR counts as 0, that is, as one whose codes are shared by the
// companies.
constexpr const char* kPerCompanyColumn = "COALESCE((SELECT DTR.IND_CIA FROM DTR WHERE DTR.INDICE = A.INDICETRC), 0)";

// Gives for the header in the buffer what kStructureColumn gives in SQL. The two have to change
// together, or a query on this column would find other rows than the list shows. A TIPO of Propina
// reads "Propina" in both, whatever INDICETRC holds.
std::string HeaderStructure() {
  switch (CurrentKind()) {
    case DistributionKind::SeveralStructures:
      return "Multiple";
    case DistributionKind::Tips:
      return "Propina";
    default:
      return DNOM.INDICETRC.AsText();
  }
}

// A line's code is described by a structure's row, of the company where each has its own codes.
bool DescribedByStructure() {
  // The default takes in Structure, Employee and also Unknown, so a header with an unrecognised
  // TIPO still has its lines described through its index.
  switch (CurrentKind()) {
    case DistributionKind::Concept:
    case DistributionKind::StructureChange:
    case DistributionKind::SeveralStructures:
    case DistributionKind::Tips:
      return false;
    default:
      return true;
  }
}
// Exactly one of these two holds when a structure describes the line. Both read IND_CIA from the
// DTR buffer, so they are meaningful only after the header's structure row has been fetched.
bool DescribedPerCompany() { return DescribedByStructure() && DTR.IND_CIA != 0; }
bool DescribedForAll() { return DescribedByStructure() && DTR.IND_CIA == 0; }

// With the line's related rows in their buffers.
std::string LineDescription() {
  switch (CurrentKind()) {
    case DistributionKind::Concept:
      return CPT.DESCRIPCION.AsText();
    case DistributionKind::StructureChange:
      return "Cambio de " + DNOX.CODIGODIST.AsText();
    case DistributionKind::SeveralStructures:
      return "Multiples Estrucuturas";
    case DistributionKind::Tips:
      return "Propina";
    default:
      // Picks the same table that the browse relations fetched under the same conditions; reading
      // the other one would show whatever its buffer last held.
      return (DescribedPerCompany() ? DTX.DESCRIPCION : DTS.DESCRIPCION).AsText();
  }
}

class DistributionBrowse : public BrowseWindow {
 public:
  DistributionBrowse() : BrowseWindow("PVU:BrwDNOM") {
    Layout("Distribucion de Nomina",                       //
           Row(Display(GLO.ESTRUADM, "NomEstruAdm ==>")),  //
           List("?Browse:1", HeaderColumns()).Lines(8),
           Row(SelectButton("?Select:2", "&Seleccion"), UpdateButtons(":3")),
           Sheet(Tab("Detalles", List("?List", LineColumns()).Lines(6), Row(UpdateButtons()))),  //
           Orders(),                                                                             //
           Row(Stretch(), CloseButton(), HelpButton()));
    ControlRules({"?Select:2", "?Insert:3", "?Change:3", "?Delete:3", "?Insert", "?Change", "?Delete", DNOM.CNSDNOM,
                  "?Query", DNOM.DESCRIPCION, "?Close", "?Help"});
    // The pointer is kept because the line browse, the security filter and the query all work on
    // this browse later.
    headers_ = &AddBrowse(DNOM, "?Browse:1")
                    .SortOrder(DNOM.DNOMLLAVE, DNOM.CNSDNOM)
                    .SortOrder(DNOM.DNOMLLAVE1, DNOM.DESCRIPCION)
                    .Related(DTR, {TrimmedCode(DNOM.INDICETRC)})
                    .SetQueueRecord([this] { LOC.INDICETRC = HeaderStructure(); })
                    .OnFailure([this](const DatabaseError& error) { return StopForSecurityFilter(error); })
                    .Selects("?Select:2")
                    .Updates(":3", PVU::FRMDNOM);
    // Lists only the lines whose CNSDNOM equals that of the highlighted header. DTR stands before
    // DTX and DTS because the conditions of those two look at DTR.IND_CIA: with 1 the description
    // is sought in DTX by index, company and code, with 0 in DTS by index and code.
    AddBrowse(DNOX, "?List")
        .Under(*headers_, {{DNOX.CNSDNOM, DNOM.CNSDNOM}})
        .SortOrder(DNOX.DNOXLLAVE, DNOX.CODIGODIST)
        .Related(CPT, {DNOX.CODIGODIST}, [] { return CurrentKind() == DistributionKind::Concept; })
        .Related(DTR, {TrimmedCode(DNOM.INDICETRC)}, DescribedByStructure)
        .Related(DTX, {TrimmedCode(DNOM.INDICETRC), GLO.CIAUSR, DNOX.CODIGODIST}, DescribedPerCompany)
        .Related(DTS, {TrimmedCode(DNOM.INDICETRC), DNOX.CODIGODIST}, DescribedForAll)
        .SetQueueRecord([this] { DescribeLine(); })
        .Updates("", PVU::FRMDNOX);
    OnAccepted(LOC.USABSQ, [this] { HabilitarBusqueda(); });
    OnAccepted("?Query", [this] { Search(); });
  }

  using BrowseWindow::Run;

  // The line form finds in GLO.QCL the column that tells an employee's company. The classifications are read for the
  // first window opened from here, not at every opening of a browse that may open none.
  Response Run(const Callee& procedure, Request request) override {
    if (!has_classifications_) {
      GLO.QCL.Free();
      O_CREARQCL("EMP");
      // Set last, so that if filling the queue throws, the next call starts again from an empty
      // one instead of taking it as ready.
      has_classifications_ = true;
    }
    return BrowseWindow::Run(procedure, request);
  }

 private:
  Control Orders() {
    return Sheet(
        Tab("Por Distribucion", Row(Locator(DNOM.CNSDNOM, "Distribuciion "), Button("?Query", "Buscar", Icon::Search),
                                    Check(LOC.USABSQ, "Utiliza Busquedad ?"))),
        Tab("Por Descripcion", Locator(DNOM.DESCRIPCION, "Descripcion :")));
  }

  std::vector<ListColumn> HeaderColumns() {
    return {{DNOM.CNSDNOM, "Distribucion"},
            {DNOM.DESCRIPCION, "Descripcion"},
            {DNOM.TIPO, "Distribuir Por :"},
            {LOC.INDICETRC, "Estructura"},
            {DNOM.CODIGO, "Codigo"},
            {DNOM.TPDISTRIBUYE, "Forma de  Distribuir"},
            {DNOM.COMPANIA, "Compañía", "@s2"},
            {DTR.IND_CIA, "Por Compania", "@n1"},
            {DNOM.INDICETRC, "Estructura Administrativa"},
            ListColumn(DNOM.FCH_VINI.DATE, "Fecha Inicial").Align(Alignment::Right),
            ListColumn(DNOM.FCH_VFIN.DATE, "Fecha Final").Align(Alignment::Right),
            ListColumn(DNOM.ESTADO, "Estado").Align(Alignment::Right),
            ListColumn(DNOM.ANO, "Año").Align(Alignment::Right),
            ListColumn(DNOM.MES, "Mes").Align(Alignment::Right),
            ListColumn(DNOM.PERIODO, "Periodo").Align(Alignment::Right),
            ListColumn(DNOM.CDGCIA, "Compañía", "@s2").Align(Alignment::Right)};
  }

  std::vector<ListColumn> LineColumns() {
    return {{LOC.CODIGODIST, "Distribuir en"},
            {LOC.DSCDISTRIB, "Descripcion"},
            {DNOX.PORCENTAJE, "Porcentaje de Distribucion", "@n10.2"},
            {DNOX.AREA, "Area"},
            {DNOX.DPTO, "Departamento"},
            {DNOX.CCOSTO, "Centro de Costo"},
            {DNOX.GRUPO, "Grupo", "@s16"},
            {DNOX.SUBGRUPO, "Subgrupo", "@s16"},
            {DNOX.UBICACION, "Ubicacion Geografica", "@s16"},
            {DNOX.NIVEL, "Nivel", "@s16"},
            {DNOX.SECCION, "Seccion", "@s16"},
            {DNOX.SUC_CIA, "Sucursal", "@s16"},
            {DNOX.DIVISION, "Division"},
            {DNOX.SUBDIVISION, "Subdivision"},
            {DNOX.CODIGODIST, "Distribuir en :"}};
  }

  void Opened() override {
    LOC.CONFILTRO = LEERVSV("Dnom:Confiltro", "PVU:BrwDNOM con filtro de seguridad", "Alfanumerica", "N");
  }

  // Needs LOC.CONFILTRO, which Opened reads, to decide on the filter.
  void Ready() override {
    HabilitarBusqueda();
    PrepararFiltroSeguridad();
  }

  void Closed() override { GLO.QCL.Free(); }

  void DescribeLine() {
    // With several structures the stored code is only a line number such as 000001, so the list
    // shows "Multiple" in its place. The stored value remains visible in the last column.
    const bool several = CurrentKind() == DistributionKind::SeveralStructures;
    LOC.CODIGODIST = several ? "Multiple" : DNOX.CODIGODIST.AsText();
    LOC.DSCDISTRIB = LineDescription();
  }

  void PrepararFiltroSeguridad() {
    // Two conditions switch the filter on: GLO.TRCINDICECIA is filled and the setting is S once
    // trimmed. Otherwise security_filter_ stays empty, and StopForSecurityFilter leaves every
    // failure to others.
    if (GLO.TRCINDICECIA.IsBlank() || !SameText(Trim(LOC.CONFILTRO.AsText()), "S")) return;
    FilterSelfService(*headers_, "DNOM");
    // Kept as the text to show should the database reject it. Being non-empty also marks the
    // filter as in force and not yet reported.
    security_filter_ = GLO.FILTRO_SELF;
  }

  // A user whose filter the database refuses sees no header, and is told once.
  bool StopForSecurityFilter(const DatabaseError& error) {
    // Returning false means that the failure is not handled here, as with a lost connection or an
    // error without any security filter.
    if (security_filter_.empty() || error.kind != Failure::Rejected) return false;
    // This condition holds for no row, so the list can be read again and comes out empty instead
    // of unfiltered.
    headers_->Filter(kSelfServiceFilter, "1 = 0");
    // The exchange empties the member before Stop is entered, so a further failure finds it blank
    // and is not announced a second time.
    Stop(std::exchange(security_filter_, {}));
    return true;
  }

  void HabilitarBusqueda() { Enable(LOC.USABSQ == 1, {"?Query"}); }

  void Search() {
    query_.Ask(*headers_);
    // An inactive query clears the caption, so a notice from an earlier search does not linger
    // over the full list.
    SetAction(query_.IsActive() ? "Lista filtrada por una búsqueda" : "");
    Focus("?Browse:1");
  }

  // Declared ahead of query_, whose initialiser takes the address of a field in here.
  struct Locals : Record {
    Locals() : Record("LOC") {}
    Byte USABSQ{*this, "USABSQ"};
    Text CONFILTRO{*this, "CONFILTRO", 5};
    Text INDICETRC{*this, "INDICETRC", 20};
    Text CODIGODIST{*this, "CODIGODIST", 20};
    Text DSCDISTRIB{*this, "DSCDISTRIB", 40};
  } LOC;
  Browse* headers_ = nullptr;
  std::string security_filter_;
  bool has_classifications_ = false;
  // Both fields are shown in the header list but are not columns of DNOM, so each is paired with
  // the SQL expression that a condition on it has to use.
  QueryListClass query_{
      pravu_module.INIMgr(), Name(), DNOM, {{&LOC.INDICETRC, kStructureColumn}, {&DTR.IND_CIA, kPerCompanyColumn}}};
};

}  // namespace

void PVU::BRWDNOM() { DistributionBrowse().Run(); }

}  // namespace pravu
