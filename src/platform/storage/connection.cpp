/*
 * Runs statements and nested transactions on one engine, and decides after a failure whether that
 * engine can be kept. A statement goes through Checked, which translates and vets it, then to the
 * engine by way of Use or UseOrRenew, then to Count, which records that it wrote. Depth 1 is the
 * engine's own transaction and deeper levels are savepoints, with depth_ changed only once the
 * engine has done its part. A lost engine inside a transaction is not replaced by Connect, so
 * later work fails until RollBack brings the depth to 0. The list of damaged databases is shared
 * by all connections of the process, under a mutex.
 */
#include "storage/connection.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace pravu::storage {
namespace {

constexpr std::size_t kRememberedTranslations = 512;
// A statement that carries many rows is seldom sent twice, and would make the memory grow.
constexpr std::size_t kLongestRemembered = 4096;

// Depth 1 has no savepoint, so the first name in use is "level2".
std::string Savepoint(int depth) { return "level" + std::to_string(depth); }

// The engines would take it for the end of the text.
void RefuseNul(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) {
    throw DatabaseError(Failure::Rejected, "El texto contiene un carácter nulo.");
  }
}

// Those that this process found damaged. Any write could spread the damage.
class DamagedDatabases {
 public:
  // True the first time.
  bool Add(const std::string& location) {
    const std::scoped_lock lock(mutex_);
    // Looking up and adding happen under one lock, so of several threads that find the same damage
    // just one gets true.
    return locations_.insert(location).second;
  }

  bool Contains(const std::string& location) const {
    const std::scoped_lock lock(mutex_);
    return locations_.contains(location);
  }

 private:
  mutable std::mutex mutex_;
  std::set<std::string> locations_;
};

DamagedDatabases& Damaged() {
  static DamagedDatabases damaged;
  return damaged;
}

}  // namespace

LockWait::~LockWait() {
  // The end of a wait is told only if its beginning was.
  if (told_) TellLockWait(std::nullopt);
}

bool LockWait::Longer() {
  const Clock::time_point now = Clock::now();
  // Restarts the clock as it reads it, so that each attempt is measured by itself. The time is
  // added to the total even when the answer is no, so a shared wait counts short attempts too.
  const Clock::duration attempt = now - std::exchange(attempt_, now);
  waited_.waited += attempt;
  if (attempt < std::chrono::milliseconds(kLockSliceMilliseconds) || waited_.IsSpent()) return false;
  told_ = true;
  TellLockWait(std::chrono::duration_cast<std::chrono::milliseconds>(waited_.waited));
  return true;
}

// The translations go as well, since they were made for the old engine's syntax. The depth stays:
// if a transaction was open, its work fails until it is rolled back.
void Connection::MoveTo(std::string location) {
  location_ = std::move(location);
  engine_.reset();
  spoiled_ = nullptr;
  translations_.clear();
}

void Connection::ConnectOrCreate() { Connect(IfMissing::Create); }

Engine& Connection::Connected() {
  // An outdated engine is replaced only between transactions, as replacing it inside one would
  // lose what was done so far.
  if (engine_ && depth_ == 0 && engine_->IsOutdated()) engine_.reset();
  if (!engine_) Connect(IfMissing::Fail);
  return *engine_;
}

void Connection::Connect(IfMissing if_missing) {
  // A new session would know nothing of the earlier statements of this transaction, and going on
  // could commit half of the work.
  if (depth_ > 0) {
    throw DatabaseError(Failure::Unavailable, "La operación se interrumpió y no se guardaron los cambios.");
  }
  engine_ = NewEngine(if_missing);
}

// Goes round the check in Connect, so it is right only while the server has seen nothing of the
// transaction, which UseOrRenew makes sure of. At depth 3 it begins, then nests level2 and level3.
void Connection::Reopen() {
  engine_ = NewEngine(IfMissing::Fail);
  engine_->Begin();
  for (int depth = 2; depth <= depth_; ++depth) engine_->Nest(Savepoint(depth));
}

std::unique_ptr<Engine> Connection::NewEngine(IfMissing if_missing) const {
  if (location_.empty()) throw DatabaseError(Failure::Unavailable, "No hay una base de datos abierta.");
  try {
    return IsPostgresUrl(location_) ? ConnectPostgres(location_) : ConnectSqlite(location_, if_missing);
  } catch (const DatabaseError& error) {
    // Throws its own, better worded error on the first finding of damage. Otherwise it returns and
    // the original goes on.
    Examine(error);
    throw;
  }
}

Result Connection::Execute(std::string_view statement, const Values& values) {
  try {
    Result result = Send(statement, values);
    Settle();
    return result;
  } catch (DatabaseError& error) {
    error.statement = statement;
    Settle();
    throw;
  }
}

Result Connection::ExecuteMarked(std::string_view statement, const Values& values) {
  // Execute counts the statement as a write before its rows can be looked at. These copies let
  // that be taken back when no row turns out to be written.
  const bool wrote = wrote_;
  const std::uint64_t lasting_writes = lasting_writes_;
  Result result = Execute(statement, values);
  result.affected = 0;
  for (Values& row : result.rows) {
    // Rows marked 1, 0 and 1 give an affected count of 2, and the mark is removed from each.
    result.affected += NumberOf(row.back()) != 0 ? 1 : 0;
    row.pop_back();
  }
  if (!result.columns.empty()) result.columns.pop_back();
  if (result.affected == 0) {
    wrote_ = wrote;
    lasting_writes_ = lasting_writes;
  }
  return result;
}

std::vector<Result> Connection::ExecuteEach(const std::vector<Statement>& statements) {
  try {
    // Holds copies, because the reference that Checked returns may be overwritten by the next
    // call.
    std::vector<Translation> translations;
    for (const Statement& statement : statements) translations.push_back(Checked(statement.text, statement.values));
    std::vector<Engine::Prepared> prepared;
    for (std::size_t at = 0; at < statements.size(); ++at) {
      prepared.push_back({translations[at], statements[at].values});
    }
    // The batch is sent again as a whole, so one statement that writes for good, or reaches out,
    // rules that out for all of them.
    const bool renewable = std::ranges::all_of(translations, [this](const Translation& translation) {
      return (translation.only_reads || depth_ > 0) && !translation.reaches_out;
    });
    const auto run = [&](Engine& engine) { return engine.RunEach(prepared); };
    std::vector<Result> results = renewable ? UseOrRenew(run) : Use(run);
    for (std::size_t at = 0; at < results.size(); ++at) {
      Count(translations[at]);
      if (!translations[at].writes) results[at].affected = 0;
    }
    Settle();
    return results;
  } catch (DatabaseError& error) {
    // The error is reported with the whole batch, joined by semicolons.
    for (const Statement& statement : statements) error.statement += statement.text + ";\n";
    Settle();
    throw;
  }
}

void Connection::ExecuteLater(std::string_view statement, const Values& values) {
  // Without a transaction there is no later moment to wait for, so it runs at once.
  if (depth_ == 0) {
    Execute(statement, values);
    return;
  }
  try {
    const Translation translation = Checked(statement, values);
    Use([&](Engine& engine) { engine.Defer(translation, values); });
    Count(translation);
  } catch (DatabaseError& error) {
    error.statement = statement;
    throw;
  }
}

bool Connection::LockAndCheckLater(const Statement& lock, const Statement& check,
                                   const std::function<void()>& announce) {
  // False means that nothing was announced or sent, and the caller still has to lock and check.
  if (depth_ == 0 || !Connected().TakesChecksLater()) return false;
  announce();
  try {
    // A copy, since checking the second statement may overwrite the translation of the first.
    const Translation locking = Checked(lock.text, lock.values);
    const Translation checking = Checked(check.text, check.values);
    Use([&](Engine& engine) { engine.DeferChecked(locking, lock.values, checking, check.values); });
    Count(locking);
    Count(checking);
    return true;
  } catch (DatabaseError& error) {
    error.statement = lock.text + ";\n" + check.text;
    throw;
  }
}

const Translation& Connection::Checked(std::string_view statement, const Values& values) {
  RefuseNul(statement);
  for (const Value& value : values) {
    if (const auto* text = std::get_if<std::string>(&value)) RefuseNul(*text);
  }
  const Translation& translation = Translated(statement, !values.empty());
  if (translation.placeholders.size() != values.size()) {
    throw DatabaseError(Failure::Rejected, "La sentencia no recibió tantos valores como espera.");
  }
  // Comes after translating, which is what tells whether the statement only reads. Reads still go
  // to a damaged database.
  if (!translation.only_reads) RefuseDamaged();
  return translation;
}

void Connection::Count(const Translation& translation) {
  // Inside a transaction a write only sets the flag, and Commit adds one for the whole. Three
  // inserts in one transaction thus raise the counter by 1, and three outside any by 3.
  wrote_ |= depth_ > 0 && !translation.only_reads;
  if (depth_ == 0 && !translation.only_reads) ++lasting_writes_;
}

Result Connection::Send(std::string_view statement, const Values& values) {
  const Translation& translation = Checked(statement, values);
  const auto run = [&](Engine& engine) { return engine.Run(translation, values); };
  // Repeating a read changes nothing, and inside a transaction a broken connection takes the
  // earlier attempt with it. A write outside one might have been carried out before the connection
  // broke, so it is not repeated.
  const bool renewable = (translation.only_reads || depth_ > 0) && !translation.reaches_out;
  Result result = renewable ? UseOrRenew(run) : Use(run);
  Count(translation);
  if (!translation.writes) result.affected = 0;
  return result;
}

// The reference lasts only until the next call, which may overwrite latest_ or empty the map. A
// statement found in the map needs no connection here.
const Translation& Connection::Translated(std::string_view statement, bool remember) {
  std::string key(statement);
  if (const auto known = translations_.find(key); known != translations_.end()) return known->second;
  latest_ = Translate(statement, Connected().GetSyntax());
  if (remember && !latest_.reaches_out && key.size() <= kLongestRemembered) {
    // When full, the whole map is emptied, which bounds it without tracking use.
    if (translations_.size() == kRememberedTranslations) translations_.clear();
    translations_.emplace(std::move(key), latest_);
  }
  return latest_;
}

void Connection::RefuseSpoiled() const {
  if (spoiled_) std::rethrow_exception(spoiled_);
}

void Connection::ShareLockWaits(LockWaited* shared) {
  shared_wait_ = shared;
  // Only an engine that HeedSharedWait told to stop waiting has to be set back.
  if (shared || !engine_ || engine_->WaitsForLocks()) return;
  try {
    engine_->WaitForLocks(true);
  } catch (const DatabaseError&) {
    engine_.reset();  // a new connection waits as it should
  }
}

void Connection::HeedSharedWait(Engine& engine) {
  // Once the shared time is used up, further statements fail at once instead of each waiting anew.
  if (shared_wait_ && shared_wait_->IsSpent() && engine.WaitsForLocks()) engine.WaitForLocks(false);
}

void Connection::Begin() {
  RefuseSpoiled();
  if (depth_ > 0) {
    const std::string savepoint = Savepoint(depth_ + 1);
    Control("SAVEPOINT " + savepoint, [&](Engine& engine) { engine.Nest(savepoint); });
  } else {
    UseOrRenew([](Engine& engine) { engine.Begin(); });
    // Reset only for the outermost transaction, as a write at any depth counts for the whole.
    wrote_ = false;
  }
  ++depth_;
}

void Connection::Commit(int depth) {
  RefuseSpoiled();
  // What was written before the damage came to light may be part of it.
  if (depth == 1 && wrote_) {
    try {
      RefuseDamaged();
    } catch (const DatabaseError&) {
      // Lowers the depth, so the later RollBack from the Transaction's destructor finds nothing to
      // do.
      RollBack(depth);
      throw;
    }
  }
  if (depth == 1) {
    Control("COMMIT", [](Engine& engine) { engine.End(true); });
  } else {
    const std::string savepoint = Savepoint(depth);
    Control("RELEASE " + savepoint, [&](Engine& engine) { engine.Unnest(savepoint, true); });
  }
  // Reached only when COMMIT succeeded. If Control threw, the depth is unchanged and the
  // transaction can still be rolled back.
  if (depth == 1 && wrote_) ++lasting_writes_;
  depth_ = depth - 1;
  Settle();
}

void Connection::RollBack(int depth) noexcept {
  // That transaction has already ended. Otherwise the inner ones end too: with three open,
  // RollBack(2) undoes level2 and what is nested in it, and leaves a depth of 1.
  if (depth > depth_) return;
  try {
    if (depth == 1) {
      Control("ROLLBACK", [](Engine& engine) { engine.End(false); });
    } else {
      const std::string savepoint = Savepoint(depth);
      Control("ROLLBACK TO " + savepoint, [&](Engine& engine) { engine.Unnest(savepoint, false); });
    }
  } catch (const DatabaseError&) {  // NOLINT(bugprone-empty-catch)
    // Control has disconnected, which rolls everything back.
  }
  // Whatever spoiled it came after the start of the transaction of this depth, at the latest.
  spoiled_ = nullptr;
  depth_ = depth - 1;
  Settle();
}

void Connection::RefuseDamaged() const {
  if (Damaged().Contains(location_)) throw DatabaseError(Failure::Damaged);
}

void Connection::Examine(const DatabaseError& error) const {
  if (error.kind == Failure::Damaged && Damaged().Add(location_)) {
    throw DatabaseError(error,
                        "La base de datos está dañada. Para no empeorarla, no se guardará nada más en ella: pida a su "
                        "administrador que la restaure desde la última copia de respaldo.");
  }
}

// When one of these fails the state of the transaction is unknown, so it is given up.
void Connection::Control(const std::string& command, const std::function<void(Engine&)>& work) {
  try {
    work(Connected());
  } catch (DatabaseError& error) {
    error.statement = command;
    // Inside a transaction, having no engine makes all later work fail until the rollback, so
    // nothing can be committed in an unknown state.
    engine_.reset();
    throw;
  }
}

// The work is over by now, so a failure here must not be taken for its outcome.
void Connection::Settle() noexcept {
  try {
    // Does nothing inside a transaction, so callers may call it after any statement.
    if (engine_ && depth_ == 0) engine_->LeaveOtherDatabases();
  } catch (const DatabaseError&) {
    engine_.reset();
  }
}

}  // namespace pravu::storage
