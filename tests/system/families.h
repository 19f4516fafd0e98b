#pragma once

#include <string>
#include <vector>

namespace pravu {

// A child holds its parent's primary key in columns of the same names.
struct Family {
  std::string parent;
  std::string child;
  // SQL for the children that must have their parent.
  std::string bound = "1 = 1";
};

// Stated apart from the dictionary's relations, so that one missing there is noticed.
const std::vector<Family>& Families();

// Each stored child without its parent, as "TABLE code".
std::vector<std::string> Orphans();

}  // namespace pravu
