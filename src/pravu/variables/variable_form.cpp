/*
 * Edits one variable of the concept in CPT, working on the shared CVR buffer. Choosing a relation
 * or a type runs AjustarPorRelacion, which keeps the dependent fields and buttons in step. The
 * name can come from the picker window and a date from PickDate, numeric values are formatted when
 * checked, and a write is followed by an entry in the concept's history.
 */
#include <optional>

#include "frame/concept_history.h"
#include "frame/form.h"
#include "frame/variable_value.h"
#include "procedures.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/variables.h"
#include "variables/relations.h"

namespace pravu {
namespace {

// The number is rounded to a whole one. What the picture cannot show (a sign, more than eight digits, text that is no
// number) stays as typed.
void FormatNumericValue() {
  if (CVR.TP_VARIABLE != "Numerica") return;
  const Picture picture("@n08");
  const std::optional<double> number = ParseNumber(CVR.DATO.AsText());
  if (!number || *number < 0) return;
  // 12.6 becomes 00000013. The length is tested after formatting because rounding can add a digit:
  // 99999999.6 would need nine, so it stays as typed.
  const std::string shown = picture.Format(*number);
  if (shown.size() <= picture.Width()) CVR.DATO = shown;
}

class VariableForm : public Form {
 public:
  VariableForm() : Form("pvu:FrmCVR", CVR) {
    Layout("Registro de Variables de las Reglas del Negocio por Concepto",                         //
           Sheet(GeneralTab(), Tab("Comentarios Adicionales", Memo(CVR.REGLA, "Comentarios :"))),  //
           FormButtons());
    FieldRules({CVR.ARGUMENTO, CVR.VARIABLE_, CVR.DESCRIPCION, CVR.DATO});
    ControlRules({CVR.ARGUMENTO, "?Button4", CVR.VARIABLE_, "?Button6", CVR.DESCRIPCION, CVR.DATO, "?Button5", "?OK",
                  "?Cancel", "?Help"});
    OnAccepted(CVR.RELACION, [this] { AjustarPorRelacion(); });
    OnAccepted(CVR.TP_VARIABLE, [this] { AjustarPorRelacion(); });
    Lookup(CVR.ARGUMENTO, "?Button4", [] { return RelationOf(CVR.RELACION).Codes(); });
    OnAccepted("?Button6", [this] { PickName(); });
    OnCheck(CVR.DATO, FormatNumericValue);
    OnAccepted("?Button5", [this] { PickDate(); });
  }

 private:
  Control GeneralTab() {
    return Tab("General",  //
               Row(Heading(CPT.CONCEPTO, "Concepto :"), Heading(CPT.DESCRIPCION).Picture("@s30")),
               Drop(CVR.RELACION, "Relacion :", RelationChoices()),
               Row(Entry(CVR.ARGUMENTO, "Argumento :"), LookupButton("?Button4")),
               Row(Entry(CVR.VARIABLE_, "Nombre de Variable :"), LookupButton("?Button6")),
               Entry(CVR.DESCRIPCION, "Descripción :"),
               Drop(CVR.TP_VARIABLE, "Tipo de Dato :", "Fecha|Numerica|Alfanumerica"),
               Row(Entry(CVR.DATO, "Dato :"), LookupButton("?Button5", "C"), Display(LOC.FECHA).Picture("@d6.")));
  }

  void PrimeFields() override {
    // "No" is the relation that AjustarPorRelacion takes as unrelated, so a new row opens with the
    // argument hidden.
    CVR.CONCEPTO = CPT.CONCEPTO;
    CVR.RELACION = "No";
    CVR.TP_VARIABLE = "Alfanumerica";
  }

  void Ready() override {
    CargarIndicesEstructura();
    if (CVR.TP_VARIABLE == "Fecha") LOC.FECHA = CVR.DATO;
    AjustarPorRelacion();
  }

  // The type is corrected before the last line reads it. Going to AG with a Fecha type, for
  // instance, turns the type to Alfanumerica, locks type and value, and hides the date button. An
  // unrelated row gets "No" as its argument, replacing what was typed.
  void AjustarPorRelacion() {
    const bool related = !CVR.RELACION.Is("No");
    const bool value_is_grouping = CVR.RELACION.Is("AG");
    if (!related) CVR.ARGUMENTO = "No";
    if (value_is_grouping) CVR.TP_VARIABLE = "Alfanumerica";
    Show(related, {CVR.ARGUMENTO});
    Show(RelationOf(CVR.RELACION).OffersLookup(), {"?Button4"});
    Enable(!value_is_grouping, {CVR.TP_VARIABLE, CVR.DATO});
    Show(CVR.TP_VARIABLE.Is("Fecha"), {"?Button5"});
  }

  void PickName() {
    if (MayPickInto(*this, Find(CVR.VARIABLE_))) Call(PRAVU::WINSLCVAR, Request::Change);
  }

  void PickDate() {
    if (CVR.TP_VARIABLE != "Fecha" || !MayPickInto(*this, Find(CVR.DATO))) return;
    PickDayNumber(CVR.DATO);
    // DATO keeps the date as a day number; this copy is what the window displays as a date.
    LOC.FECHA = CVR.DATO;
  }

  Level TakeCompleted() override {
    if (CVR.REGLA.IsBlank()) CVR.REGLA = CVR.DESCRIPCION;
    return Level::Continue;
  }

  void Write() override {
    // The row is written first, so if that throws, no history entry is made.
    Form::Write();
    AddConceptHistory("HV", CVR.CONCEPTO, ImageBefore(), CurrentRequest());
  }

  struct Locals : Record {
    Locals() : Record("LOC") {}
    Long FECHA{*this, "FECHA"};
  } LOC;
};

}  // namespace

void PVU::FRMCVR() { VariableForm().Run(); }

}  // namespace pravu
