/*
 * Enters or changes one substitution row of an accounting line: which variable replaces which
 * stretch of the account, and under what restriction. Two fields steer the rest. VARIABLE_ decides
 * whether a grouping and its value are asked, and INDRESTRICCION decides what the index means, how
 * it is prompted and what is required. Values are adjusted before visibility is set, and fields
 * that do not apply are blanked so that no leftover is saved. The parent line must be in the CCU
 * buffer throughout.
 */
#include "frame/concept_heading.h"
#include "frame/form.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/accounting.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/neighbours.h"
#include "vanto/tables/structures.h"

namespace pravu {
namespace {

// The second text of each item is what the row stores. This form itself acts on three of them: Ag,
// Da and Tg.
std::vector<Choice> ListaVariablesSustitucion() {
  return {{"C1 Ccosto Empleado", "C1"},
          {"C2 Ccosto de Liquidacion", "C2"},
          {"C3 Cuenta de CCostosXConcepto", "C3"},
          {"C4 Grupo Empleado", "C4"},
          {"C5 Subgrupo Empleado", "C5"},
          {"C6 Seccion Empleado", "C6"},
          {"C7 Nivel Empleado", "C7"},
          {"C8 Sucursal Empleado", "C8"},
          {"De Departamento Empleado", "De"},
          {"Re Relacion Laboral Empleado", "Re"},
          {"Em Codigo del Empleado", "Em"},
          {"No Nómina del Empleado", "No"},
          {"Si Relacion Sindical Empleado", "Si"},
          {"Fo Cuenta Contable del Banco de Pago", "Fo"},
          {"Cv Variable Nomina del Concepto", "Cv"},
          {"Ta Cuenta Contable del Ccosto", "Ta"},
          {"Ar Area del Empleado", "Ar"},
          {"Ag Agrupacion Dato Indicado", "Ag"},
          {"Da Dato de Agrupacion Matriculado Emple", "Da"},
          {"Ub Ubicacion Empleado", "Ub"},
          {"Gr Grupo de CCostosXConcepto", "Gr"},
          {"Tg Tabla Generica", "Tg"},
          {"O1 Porcentaje de Costo del Oficio", "O1"},
          {"O2 Porcentaje de Gasto del Oficio", "O2"},
          {"Rt Solo Reemplazamiento", "Rt"},
          {"Dv Divison del Empleado", "Dv"},
          {"Sv SubDivison del Empleado", "Sv"},
          {"Cd Cuenta contable Division", "Cd"},
          {"CP Cuenta contable Proyecto", "Cp"}};
}

bool RestrictsByEmployee() { return CPS.INDRESTRICCION.Is("Empleado"); }
bool RestrictsByStructure() { return CPS.INDRESTRICCION.Is("Estructura"); }
// False for No, for a blank and for a value that the drop does not offer.
bool Restricts() { return RestrictsByEmployee() || RestrictsByStructure(); }

// The source depends on the variable chosen, so it is built when the lookup asks for it. For Tg
// the grouping is the name of a generic table; otherwise it is an employee grouping.
Source Groupings() {
  if (CPS.VARIABLE_.Is("Tg")) return Policies("Tabla Generica").Direct();
  return EmployeeGroupings()
      .Priming([](const std::string& grouping) {
        AGD.AGRUPACION = grouping;
        AGD.DATO = CPS.DATO;
      })
      .OnPicked([] {
        // A picked grouping brings its value along for Ag alone. For Da the value field is hidden
        // and kept blank, so filling it here would store something that the user cannot see.
        if (CPS.VARIABLE_.Is("Ag")) CPS.DATO = AGD.DATO;
      })
      .Direct();
}

// The index of a restriction by employee is the word "Empleado", which names no structure.
std::optional<Source> Indexes() { return RestrictsByEmployee() ? std::nullopt : std::optional(StructureIndexes()); }

// An index without a definition has shared codes. The company of the others is the row's own.
Source IndexValues() {
  if (RestrictsByEmployee()) return Employees().Direct();
  VERDTR(CPS.INDICE.AsText());
  // Copied out of DTR because the callback below runs later, when that buffer may hold another
  // definition.
  const bool per_company = DTR.IND_CIA != 0;
  return StructureCodes(CPS.INDICE.AsText(), per_company, CPS.CDGCIA.AsText()).OnPicked([per_company] {
    if (per_company) CPS.CDGCIA = DTX.COMPANIA;
  });
}

Controls SubstitutionControls() {
  return {Entry(CPS.CNSCPS, "Consecutivo :").Picture("@n14").ReadOnly().Status("CONSECUTIVO"),
          Entry(CPS.PRIORIDAD, "Prioridad :").Picture("@n2"),
          Entry(CPS.P_INI, "Posición Inicial :").Picture("@n2").Status("POSICIóN INICIAL"),
          Entry(CPS.LONGITUD, "Longitud :").Picture("@n2").Status("LONGITUD"),
          Drop(CPS.VARIABLE_, "Variable :", ListaVariablesSustitucion()).WithValues("Variable"),
          Row(Entry(CPS.AGRUPACION, "Agrupación :"), LookupButton("?Button5")),
          Entry(CPS.DATO, "Dato :").ReadOnly()};
}

Controls RestrictionControls() {
  return {Drop(CPS.INDRESTRICCION, "Restriccion :", "No|Empleado|Estructura").Tip("Indicador de Restriccion"),
          Drop(CPS.TIPOCOMP, "Aplique por :", "Igual|Diferente|Igual Blanco|Diferente Blanco").Tip("Aplique para :"),
          Drop(CPS.CONCATENACON, "Concatenador :", "No|AND|OR").Tip("Concatenador"),
          Row(Entry(CPS.INDICE, "Indice :").Status("Código del Area").Tip("Indice"), LookupButton("?CallLookup")),
          Row(Entry(CPS.DATOINDICE, "Dato del Indice :").Tip("Dato del Indice"), LookupButton("?Button6"),
              Display(CPS.CDGCIA).Picture("@s2")),
          Row(Entry(CPS.NITALTERNO, "Nit Alterno :").Tip("Nit Alterno"), LookupButton("?CallLookup:2"))};
}

class SubstitutionForm : public Form {
 public:
  SubstitutionForm() : Form("PVU:FrmCPS", CPS) {
    Layout("Registro de Sustituciones Contables",          //
           ConceptHeading(CPS.CONCEPTO, CPT.DESCRIPCION),  //
           Row(Display(CPS.CUENTA), Display(PUC.NOMCUENTA)),
           Sheet(Tab("Registro de Sustituciones",  //
                     SubstitutionControls(),       //
                     RestrictionControls())),
           FormButtons());
    ActionTexts("Insertando Sustituciones", "Cambiando Sustituciones");
    // The caller supplies the link to the line; PrimeFields takes the concept and the account from
    // CCU.
    PrimedByCaller({CPS.CNSCCU});
    FieldRules({CPS.CNSCPS, CPS.PRIORIDAD, CPS.P_INI, CPS.LONGITUD, CPS.AGRUPACION, CPS.DATO, CPS.INDICE,
                CPS.DATOINDICE, CPS.NITALTERNO});
    ControlRules({CPS.CNSCPS, CPS.PRIORIDAD, CPS.P_INI, CPS.LONGITUD, CPS.AGRUPACION, CPS.DATO, CPS.INDICE,
                  "?CallLookup", CPS.DATOINDICE, "?Button6", CPS.NITALTERNO, "?CallLookup:2", "?Button5", "?OK",
                  "?Cancel", "?Help"});
    Audit();
    AttachRoutines();
  }

 private:
  void AttachRoutines() {
    OnAccepted(CPS.VARIABLE_, [this] { MostrarAgrupacion(); });
    OnAccepted(CPS.INDRESTRICCION, [this] {
      AjustarRestriccion();
      MostrarRestriccion();
    });
    // DATO is read-only for the user and comes from the picked grouping, so it cannot outlive it.
    OnCheck(CPS.AGRUPACION, [] {
      if (CPS.AGRUPACION.IsBlank()) CPS.DATO.Clear();
    });
    Lookup(CPS.AGRUPACION, "?Button5", Groupings);
    // Another index has another definition, so the prompts are renewed after a pick.
    Lookup(CPS.INDICE, "?CallLookup", Indexes).Then([this] { AjustarRestriccion(); });
    Lookup(CPS.DATOINDICE, "?Button6", IndexValues);
    Lookup(CPS.NITALTERNO, "?CallLookup:2", ThirdParties());
  }

  void PrimeFields() override {
    CPS.VARIABLE_ = "C1";
    CPS.PRIORIDAD = 1;
    CPS.P_INI = 1;
    CPS.CONCEPTO = CCU.CONCEPTO;
    CPS.CUENTA = CCU.CUENTA;
    // With P_INI at 1, this makes a new row cover the whole account: 510506 gives a length of 6.
    CPS.LONGITUD = static_cast<double>(Length(CCU.CUENTA.AsText()));
  }

  void Opened() override {
    // Gives a row with no stored restriction a value that the drop offers. The comparison set on
    // the next line lasts only when there is a restriction, as AjustarRestriccion turns it into No
    // otherwise.
    if (CPS.INDRESTRICCION.IsBlank()) CPS.INDRESTRICCION = "No";
    if (CPS.TIPOCOMP.IsBlank()) CPS.TIPOCOMP = "Igual";
    PUC.Find({CCU.CUENTA.AsText()});
    MostrarAgrupacion();
    // Goes before MostrarRestriccion, which reads TIPOCOMP to decide what is required, and this
    // call may change it.
    AjustarRestriccion();
    MostrarRestriccion();
  }

  void MostrarAgrupacion() {
    const bool generic_table = CPS.VARIABLE_.Is("Tg");
    const bool with_value = CPS.VARIABLE_.Is("Ag");
    // Ag asks for both the grouping and its value, Da and Tg for the grouping alone, and the other
    // variables for neither.
    AskFor(CPS.AGRUPACION, generic_table || with_value || CPS.VARIABLE_.Is("Da"));
    AskFor(CPS.DATO, with_value);
    Find(CPS.AGRUPACION).prompt = generic_table ? "Tabla Generica :" : "Agrupacion :";
  }

  // The field is either shown and required, or hidden and blank.
  void AskFor(Field& field, bool needed) {
    ShowAndRequire(needed, {field});
    if (!needed) field.Clear();
  }

  void AjustarRestriccion() {
    if (!Restricts()) {
      // These controls are hidden without a restriction, so what they held is removed instead of
      // being saved unseen.
      for (Field& field : FieldList{CPS.INDICE, CPS.DATOINDICE, CPS.NITALTERNO}) field.Clear();
      CPS.TIPOCOMP = CPS.CONCATENACON = "No";
      return;
    }
    RestrictsByEmployee() ? AdjustToEmployee() : AdjustToStructure();
    // No is what a row without restriction carries in TIPOCOMP, and it is not among the drop's
    // comparisons. Changing the restriction from No to Empleado thus finds No here and proposes
    // Igual.
    if (CPS.TIPOCOMP.IsBlank() || CPS.TIPOCOMP == "No") Propose(CPS.TIPOCOMP, "Igual");
    if (CPS.CONCATENACON.IsBlank()) Propose(CPS.CONCATENACON, "No");
  }

  void AdjustToEmployee() {
    CPS.INDICE = "Empleado";
    SetPrompts("Indice :", "Empleado :");
  }

  void AdjustToStructure() {
    // The word was put there by a restriction by employee, and the value beside it then belongs to
    // an employee. Neither means anything for a structure, so both go; an index that names a
    // structure is kept with its value.
    if (CPS.INDICE == "Empleado") {
      CPS.INDICE.Clear();
      CPS.DATOINDICE.Clear();
    }
    // Also loads the definition into DTR, from which the prompt is read next. A prompt of Area
    // labels the two fields Area and del Area, while an empty one falls back to the general
    // labels.
    GLO.INDICE = VERDTR(CPS.INDICE.AsText());
    const std::string name = DTR.PROMPT.AsText();
    name.empty() ? SetPrompts("Indice :", "Código :") : SetPrompts(name, "del " + name);
  }

  void SetPrompts(std::string index, std::string value) {
    Find(CPS.INDICE).prompt = std::move(index);
    Find(CPS.DATOINDICE).prompt = std::move(value);
  }

  // The focus moves to the field so that the user notices the value. When both are proposed in one
  // pass, it ends on CONCATENACON.
  void Propose(Field& field, std::string_view value) {
    field.Set(value);
    Focus(field);
  }

  void MostrarRestriccion() {
    // These two comparisons are made against a blank, so an employee restriction that uses one
    // needs no value.
    const bool compares_with_blank = CPS.TIPOCOMP.Is("Igual Blanco") || CPS.TIPOCOMP.Is("Diferente Blanco");
    Show(Restricts(), {CPS.TIPOCOMP, CPS.CONCATENACON, CPS.INDICE, CPS.DATOINDICE, CPS.NITALTERNO});
    // For an employee the index is a fixed word, so there is nothing to look up.
    Show(RestrictsByStructure(), {"?CallLookup"});
    Require(Restricts(), {CPS.INDICE});
    Require(RestrictsByEmployee() && !compares_with_blank, {CPS.DATOINDICE});
  }
};

}  // namespace

void PVU::FRMCPS() { SubstitutionForm().Run(); }

}  // namespace pravu
