#pragma once

namespace pravu {

// What the quantity of a schedule's rule can be: the values of HCP.HOR_VLR and their names, as Choices reads them.
inline constexpr const char* kRuleKinds = "Horas|#H|Valor|#V|Factor|#F|Rango|#R";

}  // namespace pravu
