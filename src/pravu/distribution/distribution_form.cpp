/*
 * Edits a distribution header in the DNOM buffer. Its TIPO, read through CurrentKind, decides
 * which fields are shown and required and which catalogue the code is looked up in. The layout is
 * adjusted on opening and again whenever TIPO is accepted, while the code's source is worked out
 * when a lookup needs it.
 */
#include "distribution/kind.h"
#include "distribution/structures.h"
#include "frame/form.h"
#include "procedures.h"
#include "siblings/siblings.h"
#include "vanto/tables/distribution.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

constexpr const char* kKindTip =
    "Se distribuye por :\n\nConcepto\nEstructura Administrativa\nEmpleado - Estructura\n"
    "MultipleEstEmp- Multiples Estructuras por Empleado";
constexpr const char* kWayTip =
    "Forma de  Distribuir :\nIgual - se toma del NVN y se distribuye por Peso\n"
    "Distribuir - de acuerdo a los porcentajes";

// Where the code of what is distributed comes from.
Source DistributedCodes() {
  // The order matters: the last lines read INDICETRC, which has a meaning only once the kinds over
  // concepts and over employees have been dealt with.
  if (CurrentKind() == DistributionKind::Concept) return Concepts();
  if (CurrentKind() == DistributionKind::Employee || HasStructureRows()) return Employees().Direct();
  const Structure structure = StructureOf(DNOM.INDICETRC);
  return StructureCodes(structure.index, structure.per_company);
}

Control GeneralTab() {
  return Tab("General",                              //
             Entry(DNOM.CNSDNOM, "Distribucion :"),  //
             Entry(DNOM.DESCRIPCION, "Descripcion :"),
             Drop(DNOM.TIPO, "Distribuir Por :", DistributionKinds()).Tip(kKindTip).Status("Como se Distribuye"),
             Row(Entry(DNOM.INDICETRC, "Estructura Administrativa :"), LookupButton("?CallLookup")),
             Row(Entry(DNOM.CODIGO, "Codigo :").Tip("Codigo , puder ser un concepto o una estrucutra Administrativa"),
                 LookupButton("?CallLookup:2")),
             Drop(DNOM.TPDISTRIBUYE, "Forma de  Distribuir :", "Igual|Distribuir").Tip(kWayTip),
             Entry(DNOM.FCH_VINI.DATE, "Fecha Inicial :"),  //
             Entry(DNOM.FCH_VFIN.DATE, "Fecha Final :"),    //
             Entry(DNOM.ESTADO, "Estado :"),
             Row(Entry(DNOM.ANO, "Año :"), Entry(DNOM.MES, "Mes:"), Entry(DNOM.PERIODO, "Periodo:")),
             Row(Entry(DNOM.CDGCIA, "Compañía :").Picture("@s2"), LookupButton("?CallLookup:3")));
}

class DistributionForm : public Form {
 public:
  DistributionForm() : Form("PVU:FrmDNOM", DNOM) {
    Layout("Registro de Distribucion de Nomina", Sheet(GeneralTab()), FormButtons());
    FieldRules({DNOM.CNSDNOM, DNOM.DESCRIPCION, DNOM.INDICETRC, DNOM.CODIGO, DNOM.ESTADO, DNOM.ANO, DNOM.MES,
                DNOM.PERIODO, DNOM.CDGCIA});
    ControlRules({DNOM.CNSDNOM, DNOM.DESCRIPCION, DNOM.INDICETRC, "?CallLookup", DNOM.CODIGO, "?CallLookup:2",
                  DNOM.ESTADO, DNOM.ANO, DNOM.MES, DNOM.PERIODO, DNOM.CDGCIA, "?CallLookup:3", "?OK", "?Cancel",
                  "?Help"});
    Audit();
    OnAccepted(DNOM.TIPO, [this] { AjustarTipoDistribucion(); });
    // A stored structure or company that the user left alone is not checked again when the form is saved; a stored
    // code is, since where it comes from depends on the other fields.
    Lookup(DNOM.INDICETRC, "?CallLookup", StructureIndexes()).OnlyWhenEdited().Then([this] { PrepararIndice(); });
    // The function itself is passed, not its result, so a change of TIPO or INDICETRC in the open
    // form changes the codes offered.
    Lookup(DNOM.CODIGO, "?CallLookup:2", DistributedCodes);
    Lookup(DNOM.CDGCIA, "?CallLookup:3", Catalogue(EPR, EPR.CDGCIA, HUXL0::SLCEPR)).OnlyWhenEdited();
  }

 private:
  // Starting as a concept distribution, a new header needs a code but no structure index until the
  // user picks another kind.
  void PrimeFields() override {
    DNOM.TIPO = "Concepto";
    DNOM.TPDISTRIBUYE = "Igual";
    DNOM.COMPANIA = GLO.CIAUSR;
  }

  void Opened() override { AjustarTipoDistribucion(); }

  Level TakeCompleted() override {
    // Kinds with structure rows use no single index. Clearing it keeps a value typed under an
    // earlier kind from being stored with the header.
    if (HasStructureRows()) DNOM.INDICETRC.Clear();
    return Level::Continue;
  }

  void AjustarTipoDistribucion() {
    const DistributionKind kind = CurrentKind();
    // For example, Empleado shows both index and code, Concepto only the code, and MultipleEstEmp
    // only the code, which is then an employee. CambioEstructura shows neither, since its lines
    // name the indexes.
    const bool has_index = kind == DistributionKind::Structure || kind == DistributionKind::Employee;
    const bool has_code = kind != DistributionKind::StructureChange;
    ShowAndRequire(has_index, {DNOM.INDICETRC});
    ShowAndRequire(has_code, {DNOM.CODIGO});
    Show(has_code, {"?CallLookup:2", DNOM.TPDISTRIBUYE});
  }

  // Runs after an edited index has passed its lookup. An index that is not defined hides the
  // code's button, while the code itself can still be typed.
  void PrepararIndice() {
    GLO.INDICE = DNOM.INDICETRC;
    Show(StructureOf(DNOM.INDICETRC).is_defined, {"?CallLookup:2"});
  }
};

}  // namespace

void PVU::FRMDNOM() { DistributionForm().Run(); }

}  // namespace pravu
