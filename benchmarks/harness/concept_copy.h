#pragma once

#include <string>
#include <vector>

#include "harness/benchmark.h"
#include "storage/connection.h"
#include "vanto/table.h"

namespace pravu {

// For figures of copying rows from concept 0010 to concept 0020.
class ConceptCopyBenchmark : public Benchmark {
 protected:
  static constexpr int kRounds = 7;

  // A table's rows, read off the clock, for a prepared statement to write as concept 0020.
  struct Rows {
    Rows(Table& table, const Field* numbered = nullptr);

    std::string insert;
    std::vector<storage::Values> values;
  };

  // The tables that the copy fills.
  explicit ConceptCopyBenchmark(std::vector<std::string> tables);

  void EmptyTarget() const;
  // The floor: straight to the driver, in one transaction.
  Trial Writing(std::vector<Rows> tables);
  void ExpectInTarget(const std::string& table, const std::string& count) const;

 private:
  std::vector<std::string> tables_;
  storage::Connection bare_{db.Location()};
};

}  // namespace pravu
