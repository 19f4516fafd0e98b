#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/driver.h"

struct pg_conn;

namespace pravu::storage {

// A connection that could not be made, and what the client library tells of why: driver_code is the server's code
// when the server refused it.
struct ConnectionFailure : DatabaseError {
  ConnectionFailure() : DatabaseError(Failure::Unavailable) {}

  // As the client library took them from the settings and its defaults.
  std::string user, host, port, database, ssl_mode;
  // The server asked for a password that the client library did not have.
  bool needs_password = false;
  // A connection to the host and port was made: something listens there.
  bool reached = false;
  bool encrypted = false;
  // The seconds after which it gave up waiting, if it did.
  int timed_out = 0;
};

// A connection to a PostgreSQL server through its client library. Each text goes to the server as one message, and
// the connection's start sends nothing but the client library's own greeting: whatever the session needs is said in
// front of its first text (Greet), so that it costs no round trip of its own.
class PostgresDriver : public Driver {
 public:
  // `connection` is in the client library's keywords. `explain` tells the failure for which an error code stands.
  // Throws a ConnectionFailure when it can't connect.
  PostgresDriver(const std::string& connection, DatabaseError (*explain)(const std::string& code));
  ~PostgresDriver() override;

  // `values` must be empty: the engine writes them into the text, so that any text can carry them.
  Result Run(const std::string& sql, const Values& values = {}) override;
  // Texts of one statement each, as one message: they cost one round trip, and every one of them is answered, in
  // their order. A failure of any is that of them all.
  std::vector<Result> RunEach(const std::vector<std::string>& statements);

  // As the server reported them at the connection's start.
  std::string SessionUser() const;
  int ServerVersion() const;

  // Statements to send once, for the whole session, in front of the first text that opens no transaction: a message
  // that a failure undoes whole, so that they are either settled or still to send. Should a transaction start first,
  // or a statement refuse to run with others, they go in a message of their own.
  void Greet(const std::vector<std::string>& statements);
  // Their answers, in order; they are sent now if they have not been.
  const std::vector<Result>& Greeting();
  // Statements to send after every text from now on, in the same message: they cost no round trip. The result is
  // still the text's own, and a failure among them is the text's failure.
  void Follow(const std::vector<std::string>& statements);
  // A statement to send in front of the next text, in the same message. The server parses a whole message before it
  // runs any of it, so when the text fails to parse, none of those in front of it ran either: they are kept for the
  // next text. Once they ran, a failure is the text's own. Should one of them fail after others ran, the connection's
  // state is no longer known, and it is closed.
  void Lead(std::string statement);
  // A write to lead the next text as Lead's statements do, whose failure is told as its own.
  void Defer(std::string statement);
  // Those that have not reached the server yet.
  const std::vector<std::string>& Leading() const { return lead_; }
  void DropLead();
  // Takes back the last `count` of those that have not reached the server.
  void Unlead(std::size_t count);
  // How many texts have been sent, whatever became of them.
  std::uint64_t Texts() const { return texts_; }

 private:
  struct Refusal {
    std::string state;
    std::string message;
  };
  // What one statement of a text answered.
  struct Answer {
    Result result;
    std::optional<Refusal> refusal;
    bool Failed() const { return refusal.has_value(); }
  };

  // Every answer that `text` gets, as one message, up to the first failure.
  std::vector<Answer> Send(const std::string& text);
  void Connect();
  void SendGreeting();
  void Greeted(std::vector<Answer>& answers);
  [[noreturn]] void Fail(const std::string& state, const std::string& message);
  static DatabaseError Unavailable(const Answer& answer);
  void Close();

  pg_conn* connection_ = nullptr;
  DatabaseError (*explain_)(const std::string& code);
  std::vector<std::string> greeting_;
  std::vector<Result> greeted_;
  std::vector<std::string> lead_;
  // For each of lead_, whether it was deferred.
  std::vector<bool> own_failure_;
  std::vector<std::string> followers_;
  std::uint64_t texts_ = 0;
};

}  // namespace pravu::storage
