/*
 * Edits one rule of a schedule, a row of HCP, in a form whose caption and enabled controls depend
 * on the kind of quantity the rule holds. HOR supplies the schedule of a new rule, while CPT and
 * CLD supply the descriptions shown beside the codes. Opening the window checks the schedule,
 * fills in blank treatments, and then adapts the controls and loads the descriptions. Accepting a
 * kind or choosing a code repeats the matching one of those last two steps.
 */
#include "catalogues/rule_kinds.h"
#include "frame/form.h"
#include "procedures.h"
#include "vanto/tables/catalogues.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

// The schedule and the policy are disabled, so the user cannot type them. For a new rule the
// schedule comes from PrimeFields.
Controls WhatIsPaid() {
  return {Entry(HCP.HORARIO, "Horario :").Picture("@s2").Tip("Horario").Disabled(),
          Row(Entry(HCP.CLASE_DIA, "Clase día :").Tip("Clase día"), LookupButton("?CallLookup:2"),
              Display(CLD.DESCRIPCION)),
          Row(Entry(HCP.CONCEPTO, "Concepto :").Tip("Concepto"), LookupButton("?CallLookup"),
              Display(CPT.DESCRIPCION).Picture("@s30")),
          Drop(HCP.HOR_VLR, "Identificador de :", kRuleKinds).Tip("IDENTIFICADOR DE HORAS/VALOR"),
          Entry(HCP.HORAS, "Horas :").Picture("@n11.2").Tip("Horas Tope a Pagar ( en cero es ilimitado)"),
          Entry(HCP.POLITICA, "Política :").Tip("Pólitica").Status("PóLITICA DE LIQUIDACION DE HORAS").Disabled()};
}

// Both times step by the minute from midnight to 23:59. FollowKind enables or disables the pair
// through the group's name, "?RANGO".
Control TimeRange() {
  const auto time = [](Field& field, const char* prompt, const char* tip) {
    return Spin(field, prompt).Picture("@t1").Steps(kMidnight, TimeOf(23, 59), kClockMinute).Tip(tip);
  };
  return Group("Rango de Horas",
               Row(time(HCP.H_INI, "Inicial :", "HORA INICIAL"), time(HCP.H_FIN, "Final :", "HORA FINAL")))
      .Name("?RANGO");
}

Controls HowItIsPaid() {
  // In each pair the text after "#" is the stored value, as in kRuleKinds: "S", "N" or "L". The
  // group list below has no such pairs, and PrimeFields assigns its text "Ordinario" directly.
  constexpr const char* kTreatments = "S-Respetar|#S|N-No|#N|L-LiquidaiNICIO|#L";
  return {Entry(HCP.DCTO_ALIM, "Descuento Alimentacion (Horas) :")
              .Picture("@n10.2")
              .Tip("Descuento por alimentacion en Horas"),
          Entry(HCP.PRIORIDAD, "Prioridad :").Picture("@n3").Tip("Prioridad"),
          Drop(HCP.GRUPOCPTOS, "Grupo :", "Ordinario|Recargo|Extras").Tip("Grupo de Conceptos"),
          Check(HCP.NONEGOCIABLE, "No Negociable ?").Tip("No Negociable"),
          Drop(HCP.RESPETAHINI, "De La Hora Inicia :", kTreatments).Tip("Propiedades de la Hora Inicial"),
          Drop(HCP.RESPETAHFIN, "De La Hora Final :", kTreatments).Tip("Propiedades de la Hora Final")};
}

// Loads the rows whose descriptions the form displays. Both are read whichever code changed, and
// the results of Find are ignored, so an unknown code stops nothing here.
void DescribeCodes() {
  CPT.Find({HCP.CONCEPTO.AsText()});
  CLD.Find({HCP.CLASE_DIA.AsText()});
}

// A new rule belongs to the schedule whose code the caller left in HOR.
class ScheduleRuleForm : public Form {
 public:
  ScheduleRuleForm() : Form("PVU:FrmHCP", HCP) {
    Layout("Registro de Conceptos por Horario",
           Sheet(Tab("General",     //
                     WhatIsPaid(),  //
                     TimeRange(),   //
                     HowItIsPaid())),
           FormButtons());
    // The buttons stand after their codes, but are reached before them.
    TabBefore("?CallLookup:2", HCP.CLASE_DIA);
    TabBefore("?CallLookup", HCP.CONCEPTO);
    FieldRules({HCP.HORARIO, HCP.CLASE_DIA, HCP.CONCEPTO, HCP.HORAS, HCP.POLITICA, HCP.DCTO_ALIM, HCP.PRIORIDAD});
    ControlRules({HCP.HORARIO, "?CallLookup:2", HCP.CLASE_DIA, "?CallLookup", HCP.CONCEPTO, HCP.HORAS, HCP.POLITICA,
                  HCP.DCTO_ALIM, HCP.PRIORIDAD, "?OK", "?Cancel", "?Help"});
    Audit();
    HistoryKey(Key::None);
    Lookup(HCP.CLASE_DIA, "?CallLookup:2", DayClasses()).OnlyWhenEdited().Then(DescribeCodes);
    Lookup(HCP.CONCEPTO, "?CallLookup", Concepts()).OnlyWhenEdited().Then(DescribeCodes);
    OnAccepted(HCP.HOR_VLR, [this] { FollowKind(); });
  }

 private:
  // HOR.HORARIO must already hold the schedule when an insert begins. BRWHCP sets it in its
  // handler for the insert button.
  void PrimeFields() override {
    HCP.HORARIO = HOR.HORARIO;
    HCP.HOR_VLR = "H";
    HCP.GRUPOCPTOS = "Ordinario";
    HCP.NONEGOCIABLE = "0";
  }

  void Opened() override {
    // The schedule cannot be typed here, so there is no point in letting the user fill in the rest.
    if (CurrentRequest() == Request::Insert && !HOR.Find({HCP.HORARIO.AsText()})) {
      Message("Elija o digite primero un horario que exista.", Title(), Icon::Exclamation);
      return Close();
    }
    // A rule with no treatment for its start or end gets "N", which is one of the values in
    // kTreatments, so the drop lists have an entry to match.
    if (HCP.RESPETAHINI.IsBlank()) HCP.RESPETAHINI = "N";
    if (HCP.RESPETAHFIN.IsBlank()) HCP.RESPETAHFIN = "N";
    FollowKind();
    DescribeCodes();
  }

  // "H" and "R" enable the time range and caption the quantity as hours. "V" and "F" disable the
  // range and caption it as a value or a factor. HCP.HORAS therefore holds a different measure for
  // each kind, and must be read together with HCP.HOR_VLR. Any other kind disables the range and
  // leaves the caption as it was.
  void FollowKind() {
    const bool timed = HCP.HOR_VLR.Is("H") || HCP.HOR_VLR.Is("R");
    Enable(timed, {"?RANGO"});
    // This has to be a reference: the assignments below then change the prompt of the control
    // itself, not a copy of it.
    std::string& caption = Find(HCP.HORAS).prompt;
    if (timed) caption = "Horas : ";
    if (HCP.HOR_VLR.Is("V")) caption = "Valor : ";
    if (HCP.HOR_VLR.Is("F")) caption = "Factor : ";
  }
};

}  // namespace

void PVU::FRMHCP() { ScheduleRuleForm().Run(); }

}  // namespace pravu
