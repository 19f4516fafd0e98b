#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "harness/benchmark.h"
#include "storage/connection.h"
#include "support/wire_relay.h"
#include "vanto/table.h"

namespace pravu {

// For figures of writing many rows, mostly from concept 0010 to concept 0020. Each write is held against one set-based
// statement that writes the same rows: on the embedded database, and on PostgreSQL through an office's network.
class ConceptCopyBenchmark : public Benchmark {
 protected:
  // `tables` are those that the copies fill.
  explicit ConceptCopyBenchmark(std::vector<std::string> tables);

  // What a write is measured against: the same rows in one statement, or in one for each table.
  // "INSERT INTO table (...) SELECT '0020', table.A, ... FROM table", without the `numbered` column, and with `values`
  // for the columns that they name; a WHERE, and perhaps a join, are to follow.
  static std::string CopyOfSource(const Table& table, const Field* numbered = nullptr,
                                  const std::map<std::string, std::string>& values = {});
  // The copies of concept 0010's rows as one statement from outside the database, its values written out, for rows that
  // the program sends: read here, before any clock starts, without the `numbered` column.
  static std::string InsertOfTheCopies(const Table& table, const Field* numbered = nullptr);
  // These statements, straight to the driver, in one transaction: on PostgreSQL, in one message.
  Trial SetBased(std::vector<std::string> statements, std::function<void()> prepare);
  Trial SetBased(std::vector<std::string> statements);

  // On PostgreSQL, the rest of an office's data beside: 100,000 concepts with ten variables each.
  void FillOffice() const;
  void EmptyTarget() const;
  void ExpectInTarget(const std::string& table, const std::string& count) const;

  // `ready`, if any, opens the window and leaves it ready for `write`; it runs again whenever the connection changes,
  // and the windows are closed at the end.
  // On the embedded database: the write against the floor. On PostgreSQL: the same at 0, 1 and 10 ms each way, with the
  // round trips of each at no delay, which may be at most `most_round_trips`.
  void CompareWrite(const std::function<void()>& ready, const Trial& write, const Trial& floor, long most_round_trips);

 private:
  // Opens the database through a relay that holds each direction back by `delay`.
  void Through(std::chrono::milliseconds delay);
  long RoundTrips(const Trial& trial);
  storage::Driver& Bare();

  std::vector<std::string> tables_;
  std::string location_ = db.Location();
  std::optional<WireRelay> relay_;
  std::optional<storage::Connection> bare_;
};

}  // namespace pravu
