#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "storage/database.h"
#include "storage/engine.h"

namespace pravu::storage {

// Calls what OnLockWait set, if anything.
void TellLockWait(std::optional<std::chrono::milliseconds> waited);

// How long statements have waited in vain for other users' locks: one statement's, or those of a OneLockWait.
struct LockWaited {
  std::chrono::steady_clock::duration waited{};

  bool IsSpent() const { return waited >= std::chrono::milliseconds(kLockWaitMilliseconds); }
};

// Tells OnLockWait's observer of a wait for another user's lock, once it has lasted a slice, and of its end.
class LockWait {
 public:
  // With `shared`, the wait goes on from what it holds, and adds to it.
  explicit LockWait(LockWaited* shared) : waited_(shared ? *shared : own_) {}
  LockWait(const LockWait&) = delete;
  LockWait& operator=(const LockWait&) = delete;
  ~LockWait();

  // After an attempt that waited in vain: whether to try again. An attempt that gave up before its slice was over was
  // let wait less, as a statement that says so or a session of its own choosing, and is not tried again.
  bool Longer();

 private:
  using Clock = std::chrono::steady_clock;
  LockWaited own_;
  LockWaited& waited_;
  Clock::time_point attempt_ = Clock::now();
  bool told_ = false;
};

// One user of a database, for one thread. It connects on first use, and again after losing the connection, but never
// inside a transaction: once that is lost, everything fails until it has been rolled back. Once any connection of the
// process found the database damaged, only reads are sent to it.
class Connection {
 public:
  explicit Connection(std::string location = "") : location_(std::move(location)) {}

  // Disconnects, and uses `location` from now on.
  void MoveTo(std::string location);
  // Connects, making the SQLite file if there is none.
  void ConnectOrCreate();
  Engine& Connected();

  // Hands the engine to `work`. When that fails, the connection is kept only if it is still sound, and the open
  // transaction, if spoiled, refuses everything but its rollback. Work that waited in vain for another user's lock is
  // done again, while the wait is told, until it has waited kLockWaitMilliseconds.
  auto Use(const auto& work) {
    RefuseSpoiled();
    for (LockWait wait(shared_wait_);;) {
      Engine& engine = Connected();
      if (depth_ == 0) HeedSharedWait(engine);
      try {
        return work(engine);
      } catch (const DatabaseError& error) {
        using enum Engine::Aftermath;
        const Engine::Aftermath after = depth_ > 0 && !engine.Untouched()    ? engine.Recover()
                                        : error.kind != Failure::Unavailable ? Recovered
                                                                             : Lost;
        if (after == Lost) engine_.reset();
        if (after == Spoiled) spoiled_ = std::current_exception();
        Examine(error);
        if (after != Recovered || !engine.WaitedInVain(error) || !wait.Longer()) throw;
      }
    }
  }

  Result Execute(std::string_view statement, const Values& values = {});
  std::vector<Result> ExecuteEach(const std::vector<Statement>& statements);
  void ExecuteLater(std::string_view statement, const Values& values);
  // As storage::LockAndCheckLater; `announce` runs once the engine takes them.
  bool LockAndCheckLater(const Statement& lock, const Statement& check, const std::function<void()>& announce);
  // For a statement whose rows end in a column that is 1 on a row that it wrote, which the result then lacks. It is a
  // write, and `affected` counts, only where it wrote one.
  Result ExecuteMarked(std::string_view statement, const Values& values);

  // How many transactions are open. The outermost has depth 1.
  int Depth() const { return depth_; }
  // Grows with each statement that writes outside a transaction, and each transaction that wrote and was committed.
  std::uint64_t LastingWrites() const { return lasting_writes_; }
  void Begin();
  // These end the transaction of that depth, and those inside it.
  void Commit(int depth);
  void RollBack(int depth) noexcept;

  // See OneLockWait. Null ends the sharing.
  void ShareLockWaits(LockWaited* shared);

  // Throws when the database was found damaged.
  void RefuseDamaged() const;
  // Throws, in words that say what to do, the first failure to find the database damaged; returns on any other.
  void Examine(const DatabaseError& error) const;

 private:
  // As Use, for work that writes nothing for good: a read, or anything in a transaction of which the server has seen
  // nothing yet. A connection that broke while it lay idle is only found out by using it, and the server may well be
  // back by now.
  auto UseOrRenew(const auto& work) {
    const bool lay_idle = engine_ && (depth_ == 0 || engine_->Untouched());
    try {
      return Use(work);
    } catch (const DatabaseError&) {
      if (!lay_idle || engine_) throw;
    }
    if (depth_ > 0) Reopen();
    return Use(work);
  }

  // Throws the failure that spoiled the open transaction, if one did.
  void RefuseSpoiled() const;
  void Connect(IfMissing if_missing);
  // Connects again within the open transactions, which start again.
  void Reopen();
  std::unique_ptr<Engine> NewEngine(IfMissing if_missing) const;
  const Translation& Translated(std::string_view statement, bool remember);
  Result Send(std::string_view statement, const Values& values);
  // The translation, after the checks that every statement passes before it is sent.
  const Translation& Checked(std::string_view statement, const Values& values);
  // After a statement ran, or was deferred, inside the open transaction or outside any.
  void Count(const Translation& translation);
  // `command` tells what `work` sends.
  void Control(const std::string& command, const std::function<void(Engine&)>& work);
  void Settle() noexcept;
  // Between transactions, lets the engine wait for locks only while the shared wait lasts.
  void HeedSharedWait(Engine& engine);

  std::string location_;
  std::unique_ptr<Engine> engine_;
  int depth_ = 0;
  // Whether the open transaction has written anything.
  bool wrote_ = false;
  // What spoiled it: until it is rolled back, everything fails with this.
  std::exception_ptr spoiled_;
  std::uint64_t lasting_writes_ = 0;
  std::unordered_map<std::string, Translation> translations_;
  Translation latest_;
  LockWaited* shared_wait_ = nullptr;
};

}  // namespace pravu::storage
