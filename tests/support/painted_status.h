#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pravu {

// What the windows' status bars painted while it lived, each text once in a row: for what is shown in the middle of an
// operation, which is over by the time the script looks.
class PaintedStatus {
 public:
  PaintedStatus();
  PaintedStatus(const PaintedStatus&) = delete;
  PaintedStatus& operator=(const PaintedStatus&) = delete;
  ~PaintedStatus();

  const std::vector<std::string>& Texts() const;

 private:
  class Filter;
  std::unique_ptr<Filter> filter_;
};

}  // namespace pravu
