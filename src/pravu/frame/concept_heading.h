#pragma once

#include "windows/layout.h"

namespace pravu {

// The concept that a window works on.
inline Control ConceptHeading(Field& code, Field& description) { return Row(Heading(code), Heading(description)); }

}  // namespace pravu
