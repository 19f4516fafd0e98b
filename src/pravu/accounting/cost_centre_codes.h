#pragma once

#include <optional>
#include <string_view>

#include "frame/source.h"
#include "nifta/nifta.h"
#include "vanto/globals.h"

namespace pravu {

// Fills GLO.QCL from a source table, "EMP" or "APE". Whoever does so empties it again on closing.
inline void CrearClasificaciones(std::string_view source) {
  GLO.QCL.Free();
  O_CREARQCL(source);
}

// Nothing while GLO.QCL is not filled: a cost centre is then taken as typed.
inline std::optional<Source> CostCentres() { return ClassificationCodes("Ccosto"); }

}  // namespace pravu
