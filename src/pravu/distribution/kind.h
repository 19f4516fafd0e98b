#pragma once

#include <vector>

#include "windows/control.h"

namespace pravu {

// What a distribution distributes, and so what its code and its lines' targets are.
enum class DistributionKind {
  Concept,            // a concept over concepts
  Structure,          // a structure code over other codes of its index
  Employee,           // an employee over the codes of one index
  SeveralStructures,  // an employee over whole sets of structure codes
  StructureChange,    // its lines name structure indexes
  Tips,               // as SeveralStructures, without shares
  Unknown,
};

// As they are stored, for a drop list.
std::vector<Choice> DistributionKinds();

// These two are about the header in the DNOM buffer.
DistributionKind CurrentKind();
// Its lines are numbered, and each holds one code for every structure index.
bool HasStructureRows();

}  // namespace pravu
