#pragma once

namespace pravu {

// Its rows' CPTD.TIPO.
inline constexpr const char* kQuestionnaireType = "DP";

// Gives the concept in the CPT buffer its questions, all or none, unless it has any. A failure shows the stop prompt.
void PrepararDocumentacion();

}  // namespace pravu
