#pragma once

#include <stdexcept>
#include <string>

namespace pravu {

enum class Failure {
  DuplicateKey,
  Changed,      // another user changed or deleted the row since it was read
  Restricted,   // other rows still depend on it
  Busy,         // locked by someone else for too long, or a deadlock
  Unavailable,  // unreachable, read-only, full, or of a newer version
  Damaged,      // the engine found the database corrupt; nothing more is written to it
  Rejected,     // anything else
};

// Every failure of the database. Thrown, so that it can't pass for success and so that open transactions are rolled
// back before anyone is told. what() is a plain Spanish sentence for the user.
class DatabaseError : public std::runtime_error {
 public:
  // With the usual sentence for that kind of failure.
  explicit DatabaseError(Failure kind);
  DatabaseError(Failure kind, const std::string& message);
  // The same failure, told in other words.
  DatabaseError(DatabaseError cause, const std::string& message);

  // For whoever supports the user, one to a line: the engine's words, then its code and the statement if asked for.
  std::string Details(bool with_code = true, bool with_statement = true) const;

  Failure kind;
  // The engine's own words and code, and the statement, when the engine was the one to refuse.
  std::string driver_message;
  std::string driver_code;
  std::string statement;
};

// Whether the database refused the user a privilege that whoever owns the tables may grant.
bool LacksPrivilege(const DatabaseError& error);

}  // namespace pravu
