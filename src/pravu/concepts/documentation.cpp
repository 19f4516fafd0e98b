/*
 * Lists and edits the documentation rows of concepts in the CPTD table, through a browse and a
 * form that both take a row type. The browse hands its type on to the form, so a row added from a
 * filtered list gets the type that the list shows. With type "T" nothing is filtered, and the form
 * asks for the concept and the type instead of filling them in. The history types can be viewed
 * from the browse but not edited.
 */
#include <string>

#include "frame/browse_window.h"
#include "frame/concept_history.h"
#include "frame/form.h"
#include "nifta/nifta.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/concepts.h"

// Both windows work on the rows of one type that belong to the concept in the CPT buffer.
namespace pravu {
namespace {

// Type "T" stands for every row of every concept.
bool IsEverything(const std::string& type) { return SameText(type, "T"); }
// "HC" is the type that the concept form gives when it records a change, so these rows tell what
// happened and are not meant for typing.
bool IsHistory(const std::string& type) { return SameText(type, "HC") || SameText(type, "HV"); }

Control DocumentList() {
  return List("?List", {{CPTD.CONCEPTO, "Concepto"},
                        {CPTD.TIPO, "Tipo"},
                        {CPTD.CODIGO_GRUPO, "Codigo del Grupo"},
                        {CPTD.DESCRIPCION_GRUPO, "Descripcion del Grupo"},
                        {CPTD.CRITERIO, "Criterio", "@s255"},
                        {CPTD.FORMULA, "Formula", "@s255"},
                        {CPTD.CDGCIA, "Compania", "@s2"},
                        ListColumn(CPTD.FECHA_MDF.DATE, "Fecha", "@d6.").Under("Fecha"),
                        ListColumn(CPTD.FECHA_MDF.TIME, "Hora", "@t1").Under("Fecha"),
                        {CPTD.USUARIO, "Usuario"}})
      .Tip("Muestra de Registros");
}

class DocumentationBrowse : public BrowseWindow {
 public:
  explicit DocumentationBrowse(const std::string& type) : BrowseWindow("PRAVU:BrwCPTD") {
    Layout("Documentacion de Conceptos",
           Sheet(Tab("Por Concepto", Locator(CPTD.CONCEPTO, "Concepto :").Tip("Concepto"))), DocumentList(),
           Row(SelectButton("?Select"), Button("?View", "&Ver", Icon::View), UpdateButtons(), Stretch(), CloseButton(),
               HelpButton("?Button6")));
    ControlRules({CPTD.CONCEPTO, "?Select", "?View", "?Insert", "?Change", "?Delete", "?Close", "?Button6"});
    // The update handler keeps its own copy of the type, because it runs long after the
    // constructor has returned.
    Browse& list = AddBrowse(CPTD, "?List")
                       .SortOrder(CPTD.CPTDLLAVE, CPTD.CONCEPTO)
                       .Selects("?Select")
                       .Updates("", [type] { PRAVU::FRMCPTD(type); })
                       .Views("?View");
    // For "T" no filter is set at all, so the list runs over the rows of all concepts, whatever
    // the CPT buffer holds.
    if (!IsEverything(type)) FiltrarPorTipo(list, type);
    // Hiding the three buttons is not enough on its own, so the list's popup menu goes too.
    // ?Select and ?View stay.
    if (IsHistory(type)) {
      list.RemovePopup();
      Show(false, {"?Insert", "?Change", "?Delete"});
    }
  }

 private:
  static void FiltrarPorTipo(Browse& list, const std::string& type) {
    // The text is put together once, while the window is being built, so the CPT buffer must
    // already hold the concept. A later change of that buffer does not move the filter.
    list.Filter("type", "CONCEPTO = " + FNSQLFMT(CPT.CONCEPTO) + " AND TIPO     = " + FNSQLFMT(type));
  }
};

Control Stamps() {
  // The date, time and user of the last change are shown but cannot be typed.
  return Row(
      Entry(CPTD.FECHA_MDF.DATE, "Fecha: :").Picture("@d6.").Tip("Fecha Grabación/Modificación (Auditoria)").ReadOnly(),
      Entry(CPTD.FECHA_MDF.TIME, "Hora:").Picture("@t1").Tip("Hora Grabación/Modificación (Auditoria)").ReadOnly(),
      Entry(CPTD.USUARIO, "Usuario:").Tip("Usuario que Graba/Modifica (Auditoria)").ReadOnly());
}

Control DocumentTab() {
  return Tab(
      "General",  //
      Row(Entry(CPTD.CONCEPTO, "Concepto :").Tip("Concepto"), LookupButton("?CallLookup")),
      Drop(CPTD.TIPO, "Tipo : :", "DG Documentacion General|#DG|DP FPC|#DP|HC historiaCPT|#HC|HV Historia CVR|#HV")
          .Tip("Tipo"),
      Entry(CPTD.CODIGO_GRUPO, "Codigo del Grupo :").Tip("Código del Articulo"),
      Entry(CPTD.DESCRIPCION_GRUPO, "Descripcion del Grupo :").Tip("Descripcion del Grupo"),
      Memo(CPTD.CRITERIO, "Criterio").Tip("PRECIO VENTA"),  //
      Memo(CPTD.FORMULA, "Formula ").Tip("PRECIO VENTA"), Stamps());
}

class DocumentationForm : public Form {
 public:
  // The parameter has been moved from once type_ is set, so the body and the methods must use
  // type_.
  explicit DocumentationForm(std::string type) : Form("PRAVU:FrmCPTD", CPTD), type_(std::move(type)) {
    Layout("Registro de Documentacion", Sheet(DocumentTab()), FormButtons());
    FieldRules({CPTD.CONCEPTO, CPTD.CODIGO_GRUPO, CPTD.DESCRIPCION_GRUPO, CPTD.FECHA_MDF.DATE, CPTD.FECHA_MDF.TIME,
                CPTD.USUARIO});
    ControlRules({CPTD.CONCEPTO, "?CallLookup", CPTD.CODIGO_GRUPO, CPTD.DESCRIPCION_GRUPO, CPTD.FECHA_MDF.DATE,
                  CPTD.FECHA_MDF.TIME, CPTD.USUARIO, "?OK", "?Cancel", "?Help"});
    Lookup(CPTD.CONCEPTO, "?CallLookup", Concepts());
    // Comes after Layout, because it changes controls that have to exist by then.
    AjustarPorTipo();
  }

 private:
  void AjustarPorTipo() {
    // With "T" the type can be chosen, and the concept is shown and must be filled. With a type
    // such as "HC" the type is locked and the concept hidden, as PrimeFields supplies both.
    Enable(IsEverything(type_), {CPTD.TIPO});
    Show(IsEverything(type_), {CPTD.CONCEPTO});
    Require(IsEverything(type_), {CPTD.CONCEPTO});
    Require(SameText(type_, "DC"), {CPTD.CODIGO_GRUPO, CPTD.DESCRIPCION_GRUPO});
  }

  void PrimeFields() override {
    if (IsEverything(type_)) {
      // Only a starting value that the user can change in the drop list. The concept stays blank,
      // and the form requires it.
      CPTD.TIPO = "DG";
    } else {
      // The concept's control is hidden for these types, so a new row would have no concept if it
      // were not copied here.
      CPTD.CONCEPTO = CPT.CONCEPTO;
      CPTD.TIPO = type_;
    }
    // Needed for both kinds of new row, since the stamp fields are read-only on the form.
    StampConceptDocument();
  }

  std::string type_;
};

}  // namespace

void PRAVU::BRWCPTD(const std::string& type) { DocumentationBrowse(type).Run(); }
void PRAVU::FRMCPTD(const std::string& type) { DocumentationForm(type).Run(); }

}  // namespace pravu
