/*
 * Runs the two-tab form for the system parameters in VSY's single row. CodedFields ties a field to
 * its button and source, and is read twice: by Coded for the layout and by the constructor for the
 * lookups. The second tab is made of numbered pairs of entries, whose right-hand labels are named
 * by LabelAfter so that Ready can find them and move prompts there. In the constructor the layout
 * comes first, then the tab order, then the rules, which go through the controls. TakeCompleted
 * holds the form back while a required field is blank.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "parameters/single_row_form.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/parameters.h"

namespace pravu {
namespace {

constexpr int kPeriodPairs = 10;

// The tab "General".

struct CodedField {
  Field& field;
  const char* button;
  Source source;
};

std::vector<CodedField> CodedFields() {
  // The two Policies sources share PLT and GLO.TIPOPLT. Each puts its own type there as it primes,
  // so that looking up FMTO_C_V does not leave "Documento" in force for POL_03.
  return {{VSY.CLASE_DIA, "?CallLookup:5", DayClasses()},          //
          {VSY.AGR_CP_B, "?CallLookup", ConceptGroupings()},       //
          {VSY.REL_LEY50, "?CallLookup:2", LabourRelations()},     //
          {VSY.CPTO_BAS, "?CallLookup:8", Concepts()},             //
          {VSY.FMTO_C_V, "?CallLookup:7", Policies("Documento")},  //
          {VSY.CPTO_PARM, "?CallLookup:9", Concepts()},            //
          {VSY.POL_03, "?CallLookup:6", Policies("Politica")},     //
          {VSY.REL_SALIN, "?CallLookup:3", LabourRelations()},     //
          {VSY.CPTO_PAG_SI, "?CallLookup:4", Concepts()}};
}

// The entry of one of the coded fields, with its button.
Control Coded(Control entry) {
  const std::vector<CodedField> all = CodedFields();
  // The match is by the field's address, not by its value. The entry passed in must be for a field
  // that CodedFields lists, since the button is taken straight from the match.
  const auto coded = std::ranges::find(all, entry.field, [](const CodedField& each) { return &each.field; });
  return Row(std::move(entry), LookupButton(coded->button));
}

Control GeneralParameters() {
  return Group("Parámetros Generales",  //
               Coded(Entry(VSY.CLASE_DIA, "Clase de día Normal :").Tip("clase de día normal")),
               Coded(Entry(VSY.AGR_CP_B, "Conceptos para disminuir Básico :").Tip("agrup cpto restar basico")),
               Coded(Entry(VSY.REL_LEY50, "Relación Laboral  Ley 50 :").Picture("@s2")),
               Coded(Entry(VSY.CPTO_BAS, "Concepto del Básico :").Tip("Concepto del Básico")),
               Entry(VSY.EDITOR, "Editor de Texto :").Tip("Editor de Texto"));
}

Control VacationParameters() {
  return Group("Parámetros de Vacaciones",
               Radios(VSY.MNJ_VACAC, "Manejo por :", "Clase de Nómina|#C|Empleado|#E").Tip("manejo de vacaciones"),
               Coded(Entry(VSY.FMTO_C_V, "Formato Carta :").Tip("formato default carta de vacac")));
}

// CPTO_PARM's button is laid out after its entry like the others, but the constructor puts it
// ahead in the tab order.
Control OtherParameters() {
  return Group("Otros Parámetros",  //
               Coded(Entry(VSY.CPTO_PARM, "Concepto Parametrizable :")
                         .Tip("Concepto del Básico")
                         .Status("concepto de vacaciones")));
}

Control WithholdingParameters() {
  return Group(
      "Parámetros de Retención Fuente",
      Entry(VSY.VR_TOPE_RFTE, "Tope Máximo :").Picture("@n11").Tip("valor tope de retención en la fuente"),
      Entry(VSY.PORC_EXC_RFT, "Porcentaje para Exceso :").Picture("@n6.2").Tip("porcentaje excento de rfte"),
      Entry(VSY.VR_EXC_RFTE, "Rangos para Exceso :").Picture("@n11").Tip("valor exceso de retención en la fuente"),
      Coded(Entry(VSY.POL_03, "Politica para Valores Reportado :").Tip("Politica para Valores Reportado")),
      Entry(VSY.MODELO, "Modelo de Generación :").Tip("Modelo de Generación"));
}

// TakeCompleted goes by the N of the radio's first choice: with anything else in SAL_INT_DIV,
// CPTO_PAG_SI must be filled in.
Control IntegralSalaryParameters() {
  return Group(
      "Parámetros para Salario Integral",
      Radios(VSY.SAL_INT_DIV, "Salario Integral Dividido", "No|#N|Si|#S").Tip("salario integral dividido"),
      Coded(Entry(VSY.REL_SALIN, "Relación Laboral  :").Picture("@s2")),
      Entry(VSY.PORC_SAL_INT, "Factor Prestacional :").Picture("@n6.2").Tip("Porcentaje de Salario Integral Excento"),
      Coded(Entry(VSY.CPTO_PAG_SI, "Concepto :").Tip("concepto de pago salario inten")));
}

// The row's number follows the vacation parameters, without a prompt.
Control GeneralTab() {
  return Tab("General",  //
             GeneralParameters(),
             Grid(2,                                                                                     //
                  Column(VacationParameters(), Display(VSY.CNSVSY).Picture("@s16")), OtherParameters(),  //
                  WithholdingParameters(), IntegralSalaryParameters()));
}

// The tab "Definición de Variables".

struct SystemVariable {
  Field& description;
  Field& value;
  const char* picture;
  const char* tip;
};

std::vector<SystemVariable> SystemVariables() {
  // The picture has to suit the value's field: @n11 for numbers, @s4 for texts of four characters,
  // @d6. for dates. DESC12 lacks the underscore of the other descriptions, so names built from the
  // number alone would miss it.
  return {{VSY.DESC_01, VSY.VAR_SYS_01, "@n11", "variable del sistema 01"},
          {VSY.DESC_02, VSY.VAR_SYS_02, "@n11", "variable del sistema - 02"},
          {VSY.DESC_03, VSY.VAR_SYS_03, "@n11", "variable del sistema - 03"},
          {VSY.DESC_04, VSY.VAR_SYS_04, "@n11", "variable del sistema - 04"},
          {VSY.DESC_05, VSY.VAR_SYS_05, "@n11", "variable del sistema - 05"},
          {VSY.DESC_06, VSY.VAR_SYS_06, "@n11", "variable del sistema - 06"},
          {VSY.DESC_07, VSY.S_SYS_07, "@s4", "frase - 07"},
          {VSY.DESC_08, VSY.S_SYS_08, "@s4", "frase - 08"},
          {VSY.DESC_09, VSY.F_SYS_09, "@d6.", "fecha del sistema - 09"},
          {VSY.DESC_10, VSY.F_SYS_10, "@d6.", "fecha del sistema - 10"},
          {VSY.DESC_11, VSY.S_SYS_11, "@s4", "frase - 11"},
          {VSY.DESC12, VSY.S_SYS_12, "@s4", "frase - 12"}};
}

using EntryPair = std::pair<Control, Control>;

// The label that follows the second entry of a pair, and serves it as its prompt.
std::string LabelAfter(const Control& entry) { return entry.name + ":Prompt"; }

// Two columns of entries under their heads, each line with its number at both ends.
Control NumberedPairs(std::string caption, std::string second_head, std::vector<EntryPair> pairs) {
  Controls cells{Heading("Descripción"), Heading(std::move(second_head)), Label("")};
  cells.front().prompt = " ";  // puts it over the entries, not over their prompts
  // Taken while cells holds just the three heads, which makes it the number of columns; after the
  // loop it would count all the cells.
  const int across = static_cast<int>(cells.size());
  for (int line = 1; auto& [first, second] : pairs) {
    first.prompt = ZeroFilled(line, 2) + " :";
    cells.insert(cells.end(), {first, second, Label(std::to_string(line)).Name(LabelAfter(second))});
    ++line;
  }
  return Group(std::move(caption), Grid(across, cells));
}

Control SystemVariableGroup() {
  std::vector<EntryPair> pairs;
  for (const SystemVariable& variable : SystemVariables()) {
    // The number is one more than the pairs so far. The first tip ends in "01", the second in "-
    // 02", as the values' tips do.
    const std::string number = pairs.empty() ? "01" : "- " + ZeroFilled(std::ssize(pairs) + 1, 2);
    pairs.emplace_back(Entry(variable.description).Tip("descripción variable " + number),
                       Entry(variable.value).Picture(variable.picture).Tip(variable.tip));
  }
  return NumberedPairs("Variables del Sistema", "Valor", pairs);
}

Control PeriodGroup() {
  std::vector<EntryPair> pairs;
  for (int pair = 1; pair <= kPeriodPairs; ++pair) {
    const std::string number = ZeroFilled(pair, 2);
    // Pair 3 binds D_CON_PER_03 and D_VAR_PER_03. Raising kPeriodPairs needs both fields in VSY
    // for each new number, as the results are dereferenced at once.
    pairs.emplace_back(Entry(*VSY.FindField("D_CON_PER_" + number)), Entry(*VSY.FindField("D_VAR_PER_" + number)));
  }
  return NumberedPairs("Condicionadores y Variables de Periodo", "Descripción", pairs);
}

class SystemParameterForm : public SingleRowForm {
 public:
  SystemParameterForm() : SingleRowForm("PVU:FrmVSY", VSY, " VSY ", StopDetail::DriverCode) {
    Layout("Registro de Parámetros del Sistema",
           Sheet(GeneralTab(), Tab("Definición de Variables", Row(SystemVariableGroup(), PeriodGroup()))),
           LetteredFormButtons());
    // Has to come before SecuredControls(), which takes the controls in the tab order they have by
    // then.
    TabBefore("?CallLookup:9", VSY.CPTO_PARM);
    FieldRules(Entries());
    ControlRules(SecuredControls());
    // Stored codes are not checked again: a policy's may have been cut to fit its field, and would never be found.
    for (const CodedField& coded : CodedFields()) Lookup(coded.field, coded.button, coded.source).OnlyWhenEdited();
  }

 private:
  // Every entry and lookup button, in tab order, which puts one button before its entry.
  ControlRefs SecuredControls() {
    ControlRefs controls;
    for (const Control* control : AllControls()) {
      if (control->kind == Control::Kind::Entry || control->entry) controls.emplace_back(*control);
    }
    return WithFormButtons(std::move(controls));
  }

  // A field rule's prompt goes into the label after the entry, where there is one.
  void Ready() override {
    for (Control* control : AllControls()) {
      // Only the second entry of a numbered pair is given such a label, so the first keeps its "01
      // :" prompt on the left.
      if (control->prompt.empty() || !Has(LabelAfter(*control))) continue;
      // The exchange empties the control's own prompt, or the text would stand on both sides of
      // the entry.
      Find(LabelAfter(*control)).text = std::exchange(control->prompt, "");
    }
  }

  Level TakeCompleted() override {
    FieldList required{VSY.CLASE_DIA, VSY.AGR_CP_B, VSY.REL_LEY50, VSY.REL_SALIN};
    // A blank SAL_INT_DIV is not N either, and so makes the concept required.
    if (VSY.SAL_INT_DIV != "N") required.emplace_back(VSY.CPTO_PAG_SI);
    // The first blank field in the list's order is the one demanded: with AGR_CP_B and REL_SALIN
    // both blank, AGR_CP_B comes first, and REL_SALIN at the next try.
    const auto missing = std::ranges::find_if(required, &Field::IsBlank);
    if (missing == required.end()) return Level::Continue;
    Demand(missing->get());
    return Level::Stop;
  }
};

}  // namespace

void PVU::FRMVSY() { SystemParameterForm().Run(); }

}  // namespace pravu
