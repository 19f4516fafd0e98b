#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/user.h"

namespace pravu {

using Step = std::function<void(User&)>;

// One picture, and the steps that bring its window up on the sample company.
struct Shot {
  std::string file;
  std::string caption;
  std::vector<Step> steps;
};

struct Chapter {
  std::string title;
  std::vector<Shot> shots;
};

std::vector<Chapter> Tour();

}  // namespace pravu
