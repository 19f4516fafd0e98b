#pragma once

#include <stdexcept>
#include <string>

namespace pravu {

enum class Failure {
  DuplicateKey,
  Changed,      // another user changed or deleted the row since it was read
  Restricted,   // other rows still depend on it
  Busy,         // locked by someone else for too long, or a deadlock
  Unavailable,  // unreachable, read-only, full, corrupt, or of a newer version
  Rejected,     // anything else
};

// Every failure of the database. Thrown, so that it can't pass for success and so that open transactions are rolled
// back before anyone is told. what() is a plain Spanish sentence for the user.
class DatabaseError : public std::runtime_error {
 public:
  // With the usual sentence for that kind of failure.
  explicit DatabaseError(Failure kind);
  DatabaseError(Failure kind, const std::string& message);
  // The same failure, told after a sentence that says what it stopped.
  DatabaseError(const std::string& sentence, const DatabaseError& cause);

  Failure kind;
  // The engine's own words and code, and the statement, when the engine was the one to refuse.
  std::string driver_message;
  std::string driver_code;
  std::string statement;
};

}  // namespace pravu
