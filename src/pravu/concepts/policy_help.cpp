/*
 * Lists the policies that the concept in the CPT buffer uses and opens the help document of the
 * highlighted one. The list is a queue in memory, filled once when the window opens: each policy
 * field that is not blank gives one row, with its description from PLT.
 */
#include <string>

#include "frame/procedure.h"
#include "procedures.h"
#include "runtime/text.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/neighbours.h"

namespace pravu {
namespace {

// The policies of the concept in the CPT buffer, and their help documents.
class PolicyHelp : public Procedure {
 public:
  PolicyHelp() : Procedure("PRAVU:AyudaPLT") {
    Layout("Ayudas de Politicas",
           Sheet(Tab("Por Politica", List("?List1", QCPT,
                                          {{QCPT.TIPO, "Tipo"},
                                           {QCPT.POLITICA, "Politica"},
                                           {QCPT.DESCRIPCION, "Descripcion"},
                                           {QCPT.DOCUMENTO, "Documento de Ayuda"}})
                                         .Lines(7))),
           Row(Button("?Button4", "Variables"), Button("?Button3", "Ver Ayuda", Icon::Help), Stretch(),
               CloseButton("?Cancel")));
    ControlRules({"?Button4", "?Button3", "?Cancel"});
    OnAccepted("?Button4", [] { Call(PRAVU::WINSLCVAR); });
    OnAccepted("?Button3", [this] { ShowDocument(); });
    // Accepting a row presses the button, so both ways run the same code.
    OnAccepted("?List1", [this] { Press("?Button3"); });
  }

 private:
  void Opened() override { CargarPoliticas(); }

  void CargarPoliticas() {
    AgregarPolitica("Periodica", CPT.POL_PERIOD);
    AgregarPolitica("Fuera de Nomina", CPT.POL_FNOM);
    AgregarPolitica("Definitiva", CPT.POL_DEF);
    AgregarPolitica("Consolidacion", CPT.POL_CONSOL);
    AgregarPolitica("Restricciones", CPT.POL_RESTRIC);
    AgregarPolitica("Facturacion", CPT.POL_FCT);
    AgregarPolitica("Presupuesto", CPT.POL_PPTO);
    // Orders the rows by the text of the kind and not by the calls above, so "Consolidacion" comes
    // before "Periodica".
    QCPT.Sort(QCPT.TIPO);
  }

  void AgregarPolitica(std::string_view kind, const Field& policy) {
    const std::string code = Trim(policy.AsText());
    // A concept rarely uses every kind of policy; a blank one gets no row.
    if (code.empty()) return;
    PLT.Find({code});
    QCPT.TIPO = kind;
    QCPT.POLITICA = code;
    QCPT.DESCRIPCION = PLT.DESCRIPCION;
    QCPT.DOCUMENTO = code;
    QCPT.Add();
  }

  void ShowDocument() {
    // Loads the highlighted row into the QCPT buffer, which the next line reads. Without a
    // highlighted row nothing happens.
    if (!FetchHighlighted("?List1")) return;
    // Document names have an underscore where the policy code has a colon: a code AB:10 asks for
    // AB_10.
    const std::string key = Replace(QCPT.DOCUMENTO.AsText(), ":", "_");
    O_TRAERTF(key, QRA.APLICACION.AsText(), "PRAVU", key);
  }

  struct PolicyQueue : Queue {
    PolicyQueue() : Queue("QCPT") {}
    // "Fuera de Nomina" fills the 15 characters exactly, so a longer kind needs a wider field.
    FixedText TIPO{*this, "TIPO", 15};
    FixedText POLITICA{*this, "POLITICA", 12};
    FixedText DESCRIPCION{*this, "DESCRIPCION", 40};
    FixedText DOCUMENTO{*this, "DOCUMENTO", 40};
  } QCPT;
};

}  // namespace

void PRAVU::AYUDAPLT() { PolicyHelp().Run(); }

}  // namespace pravu
