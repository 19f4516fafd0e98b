#pragma once

#include "vanto/tables/concepts.h"
#include "windows/layout.h"

namespace pravu {

// Says which concept a window or a tab is about: the one in the CPT buffer.
inline Control ConceptHeading() {
  return Row(Display(CPT.CONCEPTO).As(Control::Role::Heading),
             Display(CPT.DESCRIPCION).Picture("@s30").As(Control::Role::Heading));
}

}  // namespace pravu
