/*
 * Lists the contributor types held in TCOT and edits one of them in a form, which the browse opens
 * through PRAVU::FRMTCOT. Both windows work on the global TCOT record and build their description
 * entry with the same function. In the form the pensioner checkbox decides whether three further
 * questions are visible, and that is worked out when the window opens and again whenever the box
 * is accepted.
 */
#include "frame/browse_window.h"
#include "frame/form.h"
#include "procedures.h"
#include "vanto/tables/catalogues.h"

namespace pravu {
namespace {

// Three of the four obligation flags have a column here. The one for parafiscales and the
// pensioner answers can be seen only in the form.
std::vector<ListColumn> TypeColumns() {
  return {{TCOT.TIPO_COTIZANTE, "Tipo de Cotizante"},
          {TCOT.DESCRIPCION, "Descripcion"},
          {TCOT.ID_ALTERNA, "Id Alterna"},
          {TCOT.COD_TIPO, "Codigo del Tipo", "@n2"},
          {TCOT.COD_SUBTIPO, "Codigo Subtipo", "@n2"},
          {TCOT.TOPE_SMLV, "Vlr Minimo Cotizacion", "@n6.2"},
          {TCOT.COT_SALUD, "Salud", "@n3"},
          {TCOT.COT_PENSION, "Pension", "@n3"},
          {TCOT.COT_RIESGOS, "Riesgos", "@n3"}};
}

// Shared by the tab of the browse and by the form, so a change here reaches both. The browse adds
// its own "@s20" picture to the control it gets back.
Control DescriptionEntry() { return Entry(TCOT.DESCRIPCION, "Descripcion :").Tip("Descripcion del tipo de Cotizante"); }

class ContributorTypeBrowse : public BrowseWindow {
 public:
  ContributorTypeBrowse() : BrowseWindow("PRAVU:BrwTCOT") {
    Layout("Tipos de Cotizante",  //
           Sheet(Tab("&1) Por Descripcion", DescriptionEntry().Picture("@s20"))),
           List("?Browse:1", TypeColumns()).Tip("Browsing the TCOT file"),
           Row(SelectButton("?Select:2").Tip("Select the Record"), UpdateButtons(":4"), Stretch(),
               CloseButton("?Close", "&Salir").Tip("Close Window")));
    // UpdateButtons builds the three buttons in one call, so their tips are added afterwards by
    // name. The names exist only once Layout has run, and they carry the ":4" suffix given there.
    Find("?Insert:4").Tip("Insert a Record");
    Find("?Change:4").Tip("Change the Record");
    Find("?Delete:4").Tip("Delete the Record");
    ControlRules({TCOT.DESCRIPCION, "?Select:2", "?Insert:4", "?Change:4", "?Delete:4", "?Close"});
    AddBrowse(TCOT, "?Browse:1")
        .SortOrder(TCOT.TCOTLLAVE1, TCOT.DESCRIPCION)
        .Selects("?Select:2", &TCOT.TIPO_COTIZANTE)
        .Updates(":4", PRAVU::FRMTCOT);
  }
};

Controls Identification() {
  return {
      Entry(TCOT.TIPO_COTIZANTE, "Tipo de Cotizante :"),
      DescriptionEntry(),
      Entry(TCOT.ID_ALTERNA, "Id Alterna :").Tip("Codigo Alterno del Tipo de Cotizante"),
      Entry(TCOT.COD_TIPO, "Codigo del Tipo :").Picture("@n2").Tip("Codigo del Tipo de Cotizante Para Autol Integrada"),
      Entry(TCOT.COD_SUBTIPO, "Codigo Subtipo :")
          .Picture("@n2")
          .Tip("Codigo del Sub Tipo de Cotizante Para Autol Integrada"),
      Entry(TCOT.TOPE_SMLV, "Vlr Minimo Cotizacion (SMLV)")
          .Picture("@n6.2")
          .Tip("Tope de Cotizacion en Nro de Salarios Minimos legales")};
}

Control Obligations() {
  return Group("Esta Obligado a Cotizar",  //
               Check(TCOT.COT_PARAFISCALES, "Parafiscales").Tip("Aporta a CCF, ICBF y SENA"),
               Check(TCOT.COT_RIESGOS, "Riesgos").Tip("Esta Obligado a Cotizar Riesgos"),
               Check(TCOT.COT_SALUD, "Salud").Tip("Esta Obligado a Cotizar en salud"),
               Check(TCOT.COT_PENSION, "Pension").Tip("Esta Obligado a Cotizar en Pension"));
}

// The first box governs the other three, which ShowPensionerQuestions shows or hides.
Control PensionQuestions() {
  return Column(Check(TCOT.PENSIONADO, "Es Pensionado ?"),  //
                Check(TCOT.COMPARTIDA, "Es Pensión Compartida ?"),
                Check(TCOT.PEN_RES_EXT, "Pensionado Residente en el Exterior ?"),
                Check(TCOT.PEN_PAG_EXT, "Pensionado Recibe Pago en el Exterior ?"));
}

class ContributorTypeForm : public Form {
 public:
  ContributorTypeForm() : Form("PRAVU:FrmTCOT", TCOT) {
    Layout("Tipos de Cotizante",        //
           Sheet(Tab("&1) General",     //
                     Identification(),  //
                     Row(Obligations(), PensionQuestions()))),
           Row(Stretch(), OkButton("?OK", "&Aceptar").Tip("Accept data and close the window"),
               CancelButton("?Cancel", "&Cancelar").Tip("Cancel operation")));
    ControlRules({TCOT.TIPO_COTIZANTE, TCOT.DESCRIPCION, TCOT.ID_ALTERNA, TCOT.COD_TIPO, TCOT.COD_SUBTIPO,
                  TCOT.TOPE_SMLV, "?OK", "?Cancel"});
    HistoryKey(Key::CtrlH);
    ConfirmCancel();
    // Accepting the box works out the visibility again, so the three questions follow the tick
    // while the form is open.
    OnAccepted(TCOT.PENSIONADO, [this] { ShowPensionerQuestions(); });
  }

 private:
  // A new type starts as not pensioned. With PENSIONADO at "0", ShowPensionerQuestions hides the
  // other three questions, which are also set to "0" and so have a definite answer even if they
  // are never shown.
  void PrimeFields() override { TCOT.PENSIONADO = TCOT.COMPARTIDA = TCOT.PEN_RES_EXT = TCOT.PEN_PAG_EXT = "0"; }

  // Requests other than insert, change and view keep the title given in Layout.
  void Opened() override {
    if (CurrentRequest() == Request::Insert) SetTitle("Record Will Be Added");
    if (CurrentRequest() == Request::Change) SetTitle("Record Will Be Changed");
    if (CurrentRequest() == Request::View) {
      SetTitle("View Record");
      // Nothing is saved, and ticking "Es Pensionado ?" is the only way to see the answers that it hides.
      for (Control* control : AllControls()) control->read_only &= control->kind != Control::Kind::Check;
    }
    // Runs for every request, so that the visible questions agree with PENSIONADO before the user
    // touches anything.
    ShowPensionerQuestions();
  }

  // Only the exact text "1" shows the three questions; a blank or any other value hides them. No
  // answer is assigned here, so unticking the box does not reset them in this method.
  void ShowPensionerQuestions() { Show(TCOT.PENSIONADO == "1", {TCOT.COMPARTIDA, TCOT.PEN_RES_EXT, TCOT.PEN_PAG_EXT}); }
};

}  // namespace

void PRAVU::BRWTCOT() { ContributorTypeBrowse().Run(); }
void PRAVU::FRMTCOT() { ContributorTypeForm().Run(); }

}  // namespace pravu
