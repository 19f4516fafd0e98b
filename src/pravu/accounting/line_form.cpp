/*
 * Enters or changes one accounting line in CCU, on controls shared with the editor of the
 * duplication queue. Which controls are seen depends on the line's own values, so the same
 * routines run at opening and again when a deciding field is accepted. Substitution rows carry a
 * copy of their line's account, and saving a changed account therefore rewrites it in those rows
 * too.
 */
#include "accounting/line_editor.h"
#include "accounting/processes.h"
#include "frame/form.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/accounting.h"
#include "vanto/tables/structures.h"

namespace pravu {
namespace {

constexpr std::string_view kSelfSettlementAccountTypes = "Empresa|Trabajador|Fondo|Upc|Todos|Ajuste|AjusteFondo";
constexpr std::string_view kIfrsAccountTypes =
    "CapNom|IntNom|CapIFR|IntIfr|Todo|Beneficio|CortoPlazo|LargoPlazo|Cuota|DifCap|DifInt";
// Each label is followed by the value that is stored, marked with #: choosing CxP stores 2.
constexpr std::string_view kApplications =
    "Ninguno|#1|CxP|#2|CxC|#3|Banco|#4|Otro|#5|Contabilidad|#6|Proveedor|#7|Proyecto|#8";

// An index without a definition has shared codes.
Source CodesOfTheLinesStructure() {
  // Has to come first, because IND_CIA is read from the definition that this call leaves in DTR.
  VERDTR(CCU.ESTRUCTURA.AsText());
  return StructureCodes(CCU.ESTRUCTURA.AsText(), DTR.IND_CIA != 0);
}

void GiveRowTheLinesAccount() {
  // A row that already has the account is passed over, which spares an update.
  if (CPS.CUENTA == CCU.CUENTA.AsText()) return;
  CPS.CUENTA = CCU.CUENTA;
  RunStep(" cps ", [] { CPS.Update(); });
}

void SincronizarCuentaSustituciones() {
  // The walk loads each row into the CPS buffer and updates from it, so the former contents are
  // kept aside.
  const SavedBuffer saved(CPS);
  const std::string rows_of_line = "SELECT * FROM CPS  WHERE  CPS.CONCEPTO = " + FNSQLFMT(CCU.CONCEPTO) + " AND " +
                                   " CPS.CNSCCU = " + FNSQLFMT(CCU.CNSCCU) + " ORDER BY CPS.CNSCPS";
  RunStep(" ", [&] { CPS.ForEach(rows_of_line, GiveRowTheLinesAccount); });
}

class LineForm : public LineEditor<Form, AccountingLineTable> {
 public:
  // CCU is given twice: first as the record of the shared controls, then as the table that Form
  // edits.
  LineForm() : LineEditor(CCU, "PVU:FrmCCU", CCU) {
    Layout("Registro Conceptos Cuentas Contables 2014",
           Sheet(Tab("General",                //
                     AccountControls("@s16"),  //
                     Entry(CCU.TIPOTERCERO, "Tipo de Tercero :").Picture("@s4"),
                     Row(Entry(CCU.ESTRUCTURA, "Estructura"), LookupButton("?CallLookup:7")),
                     CostCentreKind("Tipo de Estructura :"),
                     Row(Entry(CCU.CCOSTO, "Código :").Picture("@s16"), LookupButton("?Button10")),
                     EquivalentCostCentre(),  //
                     Drop(CCU.TP_FTE, "Tipo de Fuente :", "Liquidacion|#L|Ajuste|#A"),
                     Drop(CCU.IDF_PRV, "Contabilizacion de :", ProcessChoices("SPANLCUTI")),
                     Drop(CCU.TIPOCTAAMA, "Tipo de Cuenta :", kSelfSettlementAccountTypes),
                     Drop(CCU.IND_APLICA, "Aplica a :", kApplications).Tip("1-CxP, 2-CxC, 3-Banco"))),
           FormButtons());
    ActionTexts("Insertando Cuentas Contables", "Cambiando Cuentas Contables");
    PrimedByCaller({CCU.CONCEPTO});
    FieldRules({CCU.CUENTA, CCU.COMPROBANTE, CCU.COD_FISCAL, CCU.CUENTA_DIF, CCU.NIT, CCU.TIPOTERCERO, CCU.ESTRUCTURA,
                CCU.CCOSTO});
    AttachSharedControls(
        {CCU.TIPOTERCERO, CCU.ESTRUCTURA, "?CallLookup:7", CCU.CCOSTO, "?Button10", "?OK", "?Cancel", "?Help"});
    Audit();
    Lookup(CCU.ESTRUCTURA, "?CallLookup:7", StructureIndexes());
    // The function itself is handed over, not its result, so the codes follow the structure that
    // the line has when they are asked for.
    Lookup(CCU.CCOSTO, "?Button10", CodesOfTheLinesStructure).Then([] { GLO.INDICE.Clear(); });
    OnAccepted(CCU.IND_TERCERO, [this] { MostrarTercero(); });
    OnAccepted(CCU.IDF_PRV, [this] { MostrarTipoCuenta(); });
  }

 private:
  void PrimeFields() override {
    CCU.IND_TERCERO = "N";
    CCU.TIPO = "D";
    CCU.TP_FTE = "L";
    CCU.IDF_PRV = "N";
    CCU.IND_CCO = "No";
    CCU.ESTRUCTURA = "Ccosto";
  }

  void Opened() override {
    always_asks_third_party_type_ =
        ToNumber(LEERVSV("CCU:TIPOTERCERO", "Permitir siempre tipo tercero 0-No , 1-Si", "Numerica", "0")) != 0;
    // Taken before the user can edit, as Write compares against it.
    account_at_opening_ = CCU.CUENTA.AsText();
    MostrarTercero();
    MostrarCentroCosto();
    MostrarTipoCuenta();
    if (CCU.IND_APLICA.IsBlank()) CCU.IND_APLICA = "1";
  }

  void Write() override {
    // The line is written first, so a write that throws leaves the substitution rows untouched.
    Form::Write();
    if (CurrentRequest() == Request::Change && CCU.CUENTA != account_at_opening_) SincronizarCuentaSustituciones();
  }

  void MostrarTercero() {
    // Of the two, the Nit depends on P alone, while the type of third party is asked for P and E,
    // or always when the setting is not 0.
    MostrarNit();
    Show(always_asks_third_party_type_ || CCU.IND_TERCERO.Is("P") || CCU.IND_TERCERO.Is("E"), {CCU.TIPOTERCERO});
  }

  // The line keeps its account type even when the new list lacks it.
  void MostrarTipoCuenta() {
    const bool ifrs = CCU.IDF_PRV.Is("I");
    Find(CCU.TIPOCTAAMA).choices = Choices(ifrs ? kIfrsAccountTypes : kSelfSettlementAccountTypes);
    Show(ifrs || CCU.IDF_PRV.Is("A"), {CCU.TIPOCTAAMA});
  }

  bool always_asks_third_party_type_ = false;
  std::string account_at_opening_;
};

}  // namespace

void PVU::FRMCCU() { LineForm().Run(); }

}  // namespace pravu
