#pragma once

#include <string>
#include <utility>

#include "frame/procedure.h"

namespace pravu {

// What the line form and the duplication's row editor have in common. `Line` is the record that they edit.
template <typename Frame, typename Line>
class LineEditor : public Frame {
 protected:
  template <typename... FrameArguments>
  LineEditor(Line& line, std::string name, FrameArguments&... arguments)
      : Frame(std::move(name), arguments...), line_(line) {}

  // From the account to the third party. `picture` is that of the fiscal code and the deferred account.
  Controls AccountControls(std::string_view picture) const {
    return {Row(Entry(line_.CUENTA, "Cuenta :"), LookupButton("?CallLookup")),
            Radios(line_.TIPO, "Tipo de Cuenta", "DB|#D|CR|#C"),
            Row(Entry(line_.COMPROBANTE, "Comprobante :"), LookupButton("?CallLookup:2")),
            Row(Entry(line_.COD_FISCAL, "Código fiscal :").Picture(picture), LookupButton("?CallLookup:5")),
            Row(Entry(line_.CUENTA_DIF, "Cuenta Diferida :").Picture(picture), LookupButton("?CallLookup:3")),
            Radios(line_.IND_TERCERO, "Requiere Nit ?", "No|#N|Empleado|#E|Particular|#P"),
            Row(Entry(line_.NIT, "Nit :"), LookupButton("?CallLookup:4"))};
  }

  Control CostCentreKind(std::string prompt) const {
    return Drop(line_.IND_CCO, std::move(prompt), "No|Empleado|Movimiento|Particular");
  }

  Control EquivalentCostCentre() const { return Check(line_.CCO_EQ, "CCosto Equivalente ?"); }

  // After the layout. The control rules cover these controls, and then the window's `own`.
  void AttachSharedControls(const ControlRefs& own) {
    ControlRefs secured;
    const auto attach = [&](const Field& code, const char* button, Source source) {
      this->Lookup(code, button, std::move(source));
      secured.insert(secured.end(), {code, button});
    };
    attach(line_.CUENTA, "?CallLookup", Accounts());
    attach(line_.COMPROBANTE, "?CallLookup:2", Vouchers());
    attach(line_.COD_FISCAL, "?CallLookup:5", Accounts());
    attach(line_.CUENTA_DIF, "?CallLookup:3", Accounts());
    attach(line_.NIT, "?CallLookup:4", ThirdParties());
    secured.insert(secured.end(), own.begin(), own.end());
    this->ControlRules(std::move(secured));
    this->OnAccepted(line_.IND_CCO, [this] { MostrarCentroCosto(); });
  }

  void MostrarNit() { this->Show(line_.IND_TERCERO.Is("P"), {line_.NIT}); }

  void MostrarCentroCosto() {
    const bool particular = line_.IND_CCO.Is("Particular");
    this->Show(particular, {line_.CCOSTO});
    this->Show(particular || line_.IND_CCO.Is("Empleado") || line_.IND_CCO.Is("Movimiento"), {line_.CCO_EQ});
  }

 private:
  Line& line_;
};

}  // namespace pravu
