#include "storage/postgres_driver.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace pravu::storage {
namespace {

// The server's numbers for its own types, which never change.
enum TypeNumber : Oid {
  kBoolean = 16,
  kBytes = 17,
  kBigint = 20,
  kSmallint = 21,
  kInteger = 23,
  kObject = 26,
  kReal = 700,
  kDouble = 701,
  kTimestamp = 1114,
  kNumeric = 1700,
};

std::string Trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// An exact decimal, such as a sum of integers, arrives as text.
Value FromDecimal(std::string_view text) {
  std::int64_t whole = 0;
  if (const auto [end, error] = std::from_chars(text.begin(), text.end(), whole);
      error == std::errc{} && end == text.end()) {
    return whole;
  }
  std::string copy(text);
  char* end = nullptr;
  const double number = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() && *end == '\0') return number;
  return copy;
}

// Hundredths of a second, always two digits, as the columns keep them.
std::string Timestamp(std::string text) {
  constexpr std::size_t kSeconds = 19;
  if (text.size() < kSeconds) return text;
  if (text.size() == kSeconds) text += '.';
  text.resize(kSeconds + 3, '0');
  return text;
}

Value ValueOf(const PGresult& result, int row, int column) {
  if (PQgetisnull(&result, row, column)) return {};
  const char* text = PQgetvalue(&result, row, column);
  const auto length = static_cast<std::size_t>(PQgetlength(&result, row, column));
  switch (PQftype(&result, column)) {
    case kBoolean:
      return std::int64_t{*text == 't'};
    case kSmallint:
    case kInteger:
    case kBigint:
    case kObject:
      return std::int64_t{std::strtoll(text, nullptr, 10)};
    case kReal:
    case kDouble:
      return std::strtod(text, nullptr);
    case kNumeric:
      return FromDecimal({text, length});
    case kTimestamp:
      return Timestamp({text, length});
    case kBytes: {
      std::size_t size = 0;
      unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
      if (!bytes) throw std::bad_alloc();
      Blob blob{std::string(reinterpret_cast<const char*>(bytes), size)};
      PQfreemem(bytes);
      return blob;
    }
    default:
      return std::string(text, length);
  }
}

std::vector<std::string> ColumnsOf(const PGresult& answer) {
  std::vector<std::string> columns;
  for (int column = 0; column < PQnfields(&answer); ++column) {
    std::string name = PQfname(&answer, column);
    for (char& letter : name) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    columns.push_back(std::move(name));
  }
  return columns;
}

void AddRows(const PGresult& answer, Result& result) {
  const int width = PQnfields(&answer);
  for (int row = 0; row < PQntuples(&answer); ++row) {
    Values& values = result.rows.emplace_back();
    values.reserve(static_cast<std::size_t>(width));
    for (int column = 0; column < width; ++column) values.push_back(ValueOf(answer, row, column));
  }
}

// Refused inside a transaction block.
const std::string kRunsAlone = "25001";

// As the client library took it from the settings and its defaults.
std::string Setting(pg_conn* connection, std::string_view keyword) {
  PQconninfoOption* options = PQconninfo(connection);
  std::string value;
  for (const PQconninfoOption* option = options; option && option->keyword; ++option) {
    if (keyword == option->keyword && option->val) value = option->val;
  }
  PQconninfoFree(options);
  return value;
}

// The client library's own start waits no longer than this, in seconds, and never less than 2; 0 is for ever.
int ConnectTimeout(pg_conn* connection) {
  const std::string setting = Setting(connection, "connect_timeout");
  int seconds = 0;
  std::from_chars(setting.data(), setting.data() + setting.size(), seconds);
  return seconds > 0 ? std::max(seconds, 2) : 0;
}

// A verbose message tells the server's code after its severity, "FATAL:  28P01: password authentication failed",
// and ends with the server's source line. Answers the last code, and leaves the message as it is otherwise written.
// The labels are in the client's language, so only their shape is relied on.
std::string TakeCode(std::string& message) {
  static const std::regex code(R"(:  ([0-9A-Z]{5}): )");
  static const std::regex location(R"(^[^:]+:  ([A-Za-z0-9_]+, )?[A-Za-z0-9_.-]+:[0-9]+$)");
  std::string state;
  std::string plain;
  std::istringstream lines(message);
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, location)) continue;
    if (std::smatch found; std::regex_search(line, found, code)) {
      state = found[1];
      line.replace(static_cast<std::size_t>(found.position(0)), static_cast<std::size_t>(found.length(0)), ":  ");
    }
    plain += (plain.empty() ? "" : "\n") + line;
  }
  message = plain;
  return state;
}

// Notices are below the errors that the session asks for; none reaches a clerk's terminal.
void Ignore(void* /*context*/, const char* /*message*/) {}

}  // namespace

PostgresDriver::PostgresDriver(const std::string& connection, DatabaseError (*explain)(const std::string& code))
    : connection_(PQconnectStart(connection.c_str())), explain_(explain) {
  if (!connection_) throw std::bad_alloc();
  Connect();
  PQsetNoticeProcessor(connection_, Ignore, nullptr);
}

// Waits as the client library's own start does, but with its messages verbose, so that a refusal tells the server's
// code, and watching how far it got.
void PostgresDriver::Connect() {
  using Clock = std::chrono::steady_clock;
  ConnectionFailure failure;
  const int timeout = ConnectTimeout(connection_);
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeout);
  PQsetErrorVerbosity(connection_, PQERRORS_VERBOSE);
  for (PostgresPollingStatusType polling = PGRES_POLLING_WRITING; PQstatus(connection_) != CONNECTION_BAD;) {
    if (polling == PGRES_POLLING_OK) {
      PQsetErrorVerbosity(connection_, PQERRORS_DEFAULT);
      return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd waiting{PQsocket(connection_), static_cast<short>(polling == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
    const int ready = poll(&waiting, 1, timeout > 0 ? static_cast<int>(std::max<long>(left, 0)) : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) failure.timed_out = timeout;
    if (ready <= 0) break;
    polling = PQconnectPoll(connection_);
    const ConnStatusType status = PQstatus(connection_);
    failure.reached |= status != CONNECTION_STARTED && status != CONNECTION_NEEDED && status != CONNECTION_BAD;
    failure.encrypted |= PQsslInUse(connection_) != 0;
  }
  failure.driver_message = Trimmed(PQerrorMessage(connection_));
  if (failure.timed_out > 0) {
    failure.driver_message += std::string(failure.driver_message.empty() ? "" : " ") + "timeout expired";
  }
  failure.driver_code = TakeCode(failure.driver_message);
  failure.needs_password = PQconnectionNeedsPassword(connection_) != 0;
  failure.reached |= failure.encrypted || !failure.driver_code.empty();
  failure.user = PQuser(connection_) ? PQuser(connection_) : "";
  failure.host = PQhost(connection_) ? PQhost(connection_) : "";
  failure.port = PQport(connection_) ? PQport(connection_) : "";
  failure.database = PQdb(connection_) ? PQdb(connection_) : "";
  failure.ssl_mode = Setting(connection_, "sslmode");
  Close();
  throw failure;
}

PostgresDriver::~PostgresDriver() { Close(); }

void PostgresDriver::Close() {
  if (connection_) PQfinish(connection_);
  connection_ = nullptr;
}

std::string PostgresDriver::SessionUser() const {
  const char* user = PQparameterStatus(connection_, "session_authorization");
  return user ? user : PQuser(connection_);
}

int PostgresDriver::ServerVersion() const { return PQserverVersion(connection_); }

void PostgresDriver::Greet(const std::vector<std::string>& statements) {
  greeting_.insert(greeting_.end(), statements.begin(), statements.end());
}

void PostgresDriver::Follow(const std::vector<std::string>& statements) { followers_ = statements; }

void PostgresDriver::Lead(std::string statement) {
  lead_.push_back(std::move(statement));
  own_failure_.push_back(false);
}

void PostgresDriver::Defer(std::string statement) {
  lead_.push_back(std::move(statement));
  own_failure_.push_back(true);
}

void PostgresDriver::DropLead() {
  lead_.clear();
  own_failure_.clear();
}

void PostgresDriver::Unlead(std::size_t count) {
  lead_.resize(lead_.size() - std::min(count, lead_.size()));
  own_failure_.resize(lead_.size());
}

DatabaseError PostgresDriver::Unavailable(const Answer& answer) {
  DatabaseError error(Failure::Unavailable);
  error.driver_message = answer.refusal->message;
  return error;
}

void PostgresDriver::Fail(const std::string& state, const std::string& message) {
  DatabaseError error = explain_(state);
  error.driver_message = message;
  error.driver_code = state;
  throw error;
}

// Rows come one at a time, so that a long result is held only once, as this floor's values.
std::vector<PostgresDriver::Answer> PostgresDriver::Send(const std::string& text) {
  if (!connection_ || PQstatus(connection_) != CONNECTION_OK) throw DatabaseError(Failure::Unavailable);
  ++texts_;
  if (!PQsendQuery(connection_, text.c_str())) Fail("", Trimmed(PQerrorMessage(connection_)));
  PQsetSingleRowMode(connection_);
  // Every answer is taken, up to the last, so that the connection is ready for the next text whatever happened.
  std::vector<Answer> answers;
  bool reading = false;
  while (PGresult* part = PQgetResult(connection_)) {
    const std::unique_ptr<PGresult, void (*)(PGresult*)> owned(part, PQclear);
    if (!reading) answers.push_back({.result = {.columns = ColumnsOf(*part)}});
    Answer& answer = answers.back();
    AddRows(*part, answer.result);
    const ExecStatusType status = PQresultStatus(part);
    reading = status == PGRES_SINGLE_TUPLE;
    if (reading || status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
      // Blank for a statement that counts no rows.
      answer.result.affected = std::strtoll(PQcmdTuples(part), nullptr, 10);
    } else {
      answer.refusal = Refusal{.state = Trimmed(PQresultErrorField(part, PG_DIAG_SQLSTATE)),
                               .message = Trimmed(PQresultErrorMessage(part))};
    }
  }
  return answers;
}

void PostgresDriver::SendGreeting() {
  std::string text;
  for (const std::string& statement : greeting_) text += statement + ";\n";
  std::vector<Answer> answers = Send(text);
  if (const auto failed = std::ranges::find_if(answers, &Answer::Failed); failed != answers.end()) {
    Close();
    throw Unavailable(*failed);
  }
  Greeted(answers);
}

void PostgresDriver::Greeted(std::vector<Answer>& answers) {
  for (std::size_t at = 0; at < greeting_.size(); ++at) greeted_.push_back(std::move(answers.at(at).result));
  greeting_.clear();
}

const std::vector<Result>& PostgresDriver::Greeting() {
  if (!greeting_.empty()) SendGreeting();
  return greeted_;
}

Result PostgresDriver::Run(const std::string& sql, const Values& values) {
  if (!values.empty()) throw std::invalid_argument("the values of a PostgreSQL statement go in its text");
  return std::move(RunEach({sql}).front());
}

std::vector<Result> PostgresDriver::RunEach(const std::vector<std::string>& statements) {
  // A message of several statements that opens no transaction is one of its own, which a failure undoes whole. The
  // greeting goes in front of a text only there, so that it is either settled or still to send.
  if (!greeting_.empty() && (!lead_.empty() || !followers_.empty())) SendGreeting();
  const std::vector<std::string>& leaders = greeting_.empty() ? lead_ : greeting_;
  std::string text;
  for (const std::string& statement : leaders) text += statement + ";\n";
  // Each on a line of its own, so that a comment at the end of one cannot hide the next.
  for (std::size_t at = 0; at < statements.size(); ++at) text += (at == 0 ? "" : "\n;\n") + statements[at];
  if (!followers_.empty()) text += "\n;";
  for (const std::string& statement : followers_) text += " " + statement + ";";

  std::vector<Answer> answers = Send(text);
  const std::size_t leading = leaders.size();
  const auto failed = std::ranges::find_if(answers, &Answer::Failed);
  const auto ran = static_cast<std::size_t>(failed - answers.begin());
  if (failed != answers.end()) {
    const std::string& state = failed->refusal->state;
    // The server stops at the first failure: when that was the first statement, nothing of the text ran.
    if (ran == 0) Fail(state, failed->refusal->message);
    if (ran < leading) {
      Close();
      if (greeting_.empty() && own_failure_.at(ran)) Fail(state, failed->refusal->message);
      throw Unavailable(*failed);
    }
    if (!greeting_.empty()) {
      // Some statements, such as CREATE DATABASE, run only in a message of their own.
      if (state == kRunsAlone) {
        SendGreeting();
        return RunEach(statements);
      }
    } else {
      DropLead();
    }
    Fail(state, failed->refusal->message);
  }
  if (greeting_.empty()) {
    DropLead();
  } else {
    Greeted(answers);
  }
  if (answers.size() < leading + statements.size() + followers_.size()) throw DatabaseError(Failure::Rejected);
  std::vector<Result> results;
  for (std::size_t at = leading; at < leading + statements.size(); ++at) {
    results.push_back(std::move(answers[at].result));
  }
  return results;
}

}  // namespace pravu::storage
