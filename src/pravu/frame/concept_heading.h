#pragma once

#include "windows/layout.h"

namespace pravu {

// The concept that a window works on.
inline Control ConceptHeading(Field& code, Field& description) { return Row(Heading(code), Heading(description)); }

// What a list of the concept's rows says to Insert when the window was opened without a concept.
inline constexpr const char* kNoConcept = "No hay un concepto elegido: abra esta ventana desde Conceptos de Nómina.";

}  // namespace pravu
