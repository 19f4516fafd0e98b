#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "vanto/globals.h"

namespace pravu {

// Keeps GLO.TREG during a long operation, and leaves it at 0 however the operation ends.
class ProgressMeter {
 public:
  explicit ProgressMeter(std::function<void()> show) : show_(std::move(show)) {}
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;
  ~ProgressMeter() { GLO.TREG = 0; }

  void Advance(std::size_t done, std::size_t total) const {
    GLO.TREG = 100.0 * static_cast<double>(done) / static_cast<double>(total);
    show_();
  }

 private:
  std::function<void()> show_;
};

}  // namespace pravu
