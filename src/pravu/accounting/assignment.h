#pragma once

#include <functional>
#include <string>

#include "vanto/globals.h"

namespace pravu {

// Gives one concept the rows of CCC that a pattern concept has, or one cost centre those of a pattern cost centre.
struct Assignment {
  // From the parameters in GLO, as they are now.
  static Assignment ByConcept();
  static Assignment ByCostCentre();

  // All or nothing. Whatever keeps it from being done is told to the user; the answer is false when the parameters are
  // unsound or the database fails.
  bool Run(const std::function<void()>& show_progress = [] {}) const;

  Field& assigned;  // the half of CCC's key that goes from the pattern to the target
  Field& kept;      // the other half
  std::string pattern;
  std::string target;
  std::string refusal;  // what is wrong with the parameters, if anything
  bool deletes_first = GLO.BORRA_A == 1;
};

}  // namespace pravu
