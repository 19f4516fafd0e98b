/*
 * Gives the program its database functions, passing each call to a connection that belongs to the
 * calling thread. Location, installation findings and observers are shared between threads as
 * Published values, which are replaced whole and never changed in place. Open and Close publish a
 * new location, and each thread notices it at its next call and moves its own connection.
 * Statements are announced to the observer before they are run. Transaction ties one depth of the
 * thread's connection to a scope.
 */
#include "storage/database.h"

#include <memory>
#include <mutex>

#include "runtime/text.h"
#include "storage/connection.h"
#include "storage/installer.h"
#include "storage/tokens.h"

namespace pravu::storage {
namespace {

using Observer = std::function<void(std::string_view)>;

// A value that one thread replaces while others go on using the one they got.
template <typename T>
class Published {
 public:
  // The lock covers only the copying of the pointer, so an observer runs unlocked and survives
  // being replaced meanwhile. Null until the first Set.
  std::shared_ptr<const T> Get() const {
    const std::scoped_lock lock(mutex_);
    return value_;
  }

  void Set(T value) {
    const std::scoped_lock lock(mutex_);
    // Makes a new object each time, so even an equal value gets a different pointer, which
    // ThisThread relies on.
    value_ = std::make_shared<const T>(std::move(value));
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const T> value_;
};

// These need no code to run at start-up, so initialisers in other files may already use them.
constinit Published<std::string> current_location;
constinit Published<Installed> installed;
constinit Published<Observer> current_observer;
constinit Published<LockWaitTold> lock_wait_told;

// This thread's connection, which is dropped if Open or Close ran since its last use.
Connection& ThisThread() {
  thread_local Connection connection;
  thread_local std::shared_ptr<const std::string> known_location;
  // Compares pointers, not texts: opening the same location again also drops the old connection.
  // Before the first Open both are null and the connection keeps its empty location.
  if (auto location = current_location.Get(); location != known_location) {
    connection.MoveTo(*location);
    known_location = std::move(location);
  }
  return connection;
}

void Announce(std::string_view statement) {
  // Both tests are needed: the pointer is null before the first Observe, and the function itself
  // may be empty.
  if (const auto observer = current_observer.Get(); observer && *observer) (*observer)(statement);
}

std::string Quote(std::string_view text, const std::string& quote) {
  // Doubles each quote inside the text: d'Or becomes 'd''Or' with single quotes.
  return quote + Replace(text, quote, quote + quote) + quote;
}

}  // namespace

std::string TextOf(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  if (const auto* number = std::get_if<double>(&value)) return NumberText(*number);
  if (const auto* blob = std::get_if<Blob>(&value)) return blob->bytes;
  // A value that is none of the four kinds above gives empty text.
  return "";
}

double NumberOf(const Value& value) {
  // Whole numbers beyond 2^53 may lose their last digits as a double.
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
  if (const auto* number = std::get_if<double>(&value)) return *number;
  return ToNumber(TextOf(value));
}

void Open(const std::string& location, const Schema& schema, const std::function<void()>& populate) {
  // Has to come first, since ThisThread takes its location from here.
  current_location.Set(location);
  try {
    ThisThread().ConnectOrCreate();
    installed.Set(Install(ThisThread(), schema, populate));
  } catch (...) {
    // A failed Open leaves no database open, not even the one that was open before.
    Close();
    throw;
  }
}

void Close() {
  current_location.Set("");
  installed.Set({});
  // Disconnects this thread now. Other threads let go of theirs when they next use the database.
  ThisThread().MoveTo("");
}

std::vector<std::string> LostTables() {
  const auto found = installed.Get();
  return found ? found->lost : std::vector<std::string>{};
}

std::vector<DamagedTable> DamagedTables() {
  const auto found = installed.Get();
  return found ? found->damaged : std::vector<DamagedTable>{};
}

std::string Location() {
  const auto location = current_location.Get();
  return location ? *location : "";
}

std::string AuthenticatedUser() {
  return ThisThread().Use([](Engine& engine) { return engine.User(); });
}

std::string CurrentDatabaseName() {
  return ThisThread().Use([](Engine& engine) { return engine.DatabaseName(); });
}

Result Execute(std::string_view statement, const Values& values) {
  Announce(statement);
  return ThisThread().Execute(statement, values);
}

std::vector<Result> ExecuteEach(const std::vector<Statement>& statements) {
  // Returns before asking for the connection, so an empty list neither connects nor fails.
  if (statements.empty()) return {};
  for (const Statement& statement : statements) Announce(statement.text);
  return ThisThread().ExecuteEach(statements);
}

void ExecuteLater(std::string_view statement, const Values& values) {
  Announce(statement);
  ThisThread().ExecuteLater(statement, values);
}

bool LockAndCheckLater(const Statement& lock, const Statement& check) {
  // The announcement is passed as a callback, so the observer hears of these statements only if
  // the engine takes them.
  return ThisThread().LockAndCheckLater(lock, check, [&] {
    Announce(lock.text);
    Announce(check.text);
  });
}

bool IsRefusedLater(const DatabaseError& error) { return RefusedLater(error); }

void ExecuteScript(std::string_view script) {
  // Each statement runs by itself. Unless the caller has a transaction open, those before a
  // failing one stay done.
  for (const std::string_view statement : SplitScript(script)) Execute(statement);
}

std::string CopyStatement(const CopyWithinTable& copy) {
  return ThisThread().Use([&](Engine& engine) { return engine.CopyStatement(copy); });
}

std::optional<Result> InsertUnlessTaken(const std::string& find, const std::string& insert,
                                        const std::string& returning, const Values& values) {
  const std::optional<std::string> statement =
      ThisThread().Use([&](Engine& engine) { return engine.InsertUnlessTakenStatement(find, insert, returning); });
  // The engine offers no such statement. Nothing was inserted, and the caller has to do it another
  // way.
  if (!statement) return std::nullopt;
  Announce(*statement);
  return ThisThread().ExecuteMarked(*statement, values);
}

std::string QuoteLiteral(std::string_view text) { return Quote(text, "'"); }

std::string QuoteIdentifier(std::string_view name) { return Quote(name, "\""); }

// The depth is read before Begin raises it. If Begin throws, the object never existed and its
// destructor does not run.
Transaction::Transaction() : depth_(ThisThread().Depth() + 1) {
  Announce(depth_ == 1 ? "BEGIN" : "SAVEPOINT");
  ThisThread().Begin();
}

Transaction::~Transaction() {
  // Covers exceptions and early returns. It acts on the current thread's connection, so a
  // Transaction must end on the thread that started it.
  if (!finished_) ThisThread().RollBack(depth_);
}

void Transaction::Lock(std::string_view table) {
  Announce("LOCK");
  ThisThread().Use([&](Engine& engine) { engine.Lock(table); });
}

// Takes no lock: it returns the text, without values, in the form that LockAndCheckLater accepts.
Statement Transaction::LockStatement(std::string_view table) {
  return {ThisThread().Use([&](Engine& engine) { return engine.LockStatement(table); }), {}};
}

std::optional<std::int64_t> Transaction::FreeIdentities(std::string_view table, std::string_view identity) {
  return ThisThread().Use([&](Engine& engine) { return engine.FreeIdentities(table, identity); });
}

void Transaction::Commit() {
  if (finished_) return;
  Announce(depth_ == 1 ? "COMMIT" : "RELEASE");
  ThisThread().Commit(depth_);
  // Set only after success, so the destructor still rolls back when the commit throws.
  finished_ = true;
}

bool InTransaction() { return ThisThread().Depth() > 0; }

std::uint64_t LastingWrites() { return ThisThread().LastingWrites(); }

void Observe(Observer observer) { current_observer.Set(std::move(observer)); }

void OnLockWait(LockWaitTold told) { lock_wait_told.Set(std::move(told)); }

OneLockWait::OneLockWait() : waited_(std::make_unique<LockWaited>()) { ThisThread().ShareLockWaits(waited_.get()); }

// The connection holds a plain pointer to waited_, which must be withdrawn before the member is
// destroyed.
OneLockWait::~OneLockWait() { ThisThread().ShareLockWaits(nullptr); }

void TellLockWait(std::optional<std::chrono::milliseconds> waited) {
  if (const auto told = lock_wait_told.Get(); told && *told) (*told)(waited);
}

}  // namespace pravu::storage
