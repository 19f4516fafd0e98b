#include "distribution/structures.h"

#include "nifta/nifta.h"
#include "runtime/text.h"
#include "vanto/globals.h"
#include "vanto/tables/structures.h"

namespace pravu {

std::optional<std::string> Structure::Describe(const Field& code, const Field& company) const {
  if (per_company) {
    if (DTX.Find({index, company.AsText(), code.AsText()})) return DTX.DESCRIPCION.AsText();
  } else if (DTS.Find({index, code.AsText()})) {
    return DTS.DESCRIPCION.AsText();
  }
  return std::nullopt;
}

std::string Capitals(const Field& field) { return Upper(Trim(field.AsText())); }

Structure StructureOf(const Field& index) {
  const bool is_defined = !VERDTR(index.AsText()).empty();
  return {Trim(index.AsText()), DTR.PROMPT.AsText(), is_defined, DTR.IND_CIA != 0};
}

Structure CompanyStructureOf(const Field& index) {
  TRC.Find({GLO.CIAUSR.AsText(), index.AsText()});
  return StructureOf(TRC.INDICE);
}

}  // namespace pravu
