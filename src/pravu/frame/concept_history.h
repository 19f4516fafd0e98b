#pragma once

#include <string_view>

#include "vanto/request.h"
#include "vanto/table.h"

namespace pravu {

// Marks the CPTD buffer as written now, by the signed-on user.
void StampConceptDocument();

// Adds to CPTD the history row of a concept (type "HC") or of one of its variables ("HV"): the changed fields' names,
// and every value before and after. `concept_code` is the field of the buffer that was just written. A row saved
// without a difference leaves no history. Call it from Form::Write, so that no change is ever saved without its
// history:
//
//   Form::Write();
//   AddConceptHistory("HV", CVR.CONCEPTO, ImageBefore(), CurrentRequest());
void AddConceptHistory(std::string_view type, const Field& concept_code, const Image& before, Request request);

}  // namespace pravu
