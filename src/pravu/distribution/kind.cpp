/*
 * Translates between the TIPO stored in a header and the kinds that the rest of the code branches
 * on.
 */
#include "distribution/kind.h"

#include <array>
#include <utility>

#include "runtime/text.h"
#include "vanto/tables/distribution.h"

namespace pravu {
namespace {

using enum DistributionKind;

// Changing a code here also affects stored headers and the SQL that compares TIPO with literals.
constexpr auto kKinds = std::to_array<std::pair<DistributionKind, const char*>>({
    {Concept, "Concepto"},
    {Structure, "Estructura"},
    {Employee, "Empleado"},
    {SeveralStructures, "MultipleEstEmp"},
    {StructureChange, "CambioEstructura"},
    {Tips, "Propina"},
});

}  // namespace

std::vector<Choice> DistributionKinds() {
  std::vector<Choice> choices;
  for (const auto& [kind, code] : kKinds) choices.push_back({code, code});
  return choices;
}

DistributionKind CurrentKind() {
  for (const auto& [kind, code] : kKinds) {
    if (SameText(Trim(DNOM.TIPO.AsText()), code)) return kind;
  }
  // Reached by a blank TIPO too; callers meet Unknown in their default branches.
  return Unknown;
}

bool HasStructureRows() { return CurrentKind() == SeveralStructures || CurrentKind() == Tips; }

}  // namespace pravu
