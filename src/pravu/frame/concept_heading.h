#pragma once

#include "windows/layout.h"

namespace pravu {

// The concept that a window works on.
inline Control ConceptHeading(Field& code, Field& description) {
  return Row(Display(code).As(Control::Role::Heading), Display(description).As(Control::Role::Heading));
}

}  // namespace pravu
