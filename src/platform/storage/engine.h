#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "storage/database.h"
#include "storage/driver.h"
#include "storage/translator.h"

namespace pravu::storage {

// An open connection, and everything in which SQLite and PostgreSQL differ.
class Engine {
 public:
  explicit Engine(std::unique_ptr<Driver> connection) : connection_(std::move(connection)), driver(*connection_) {}
  virtual ~Engine() = default;

  virtual std::string User() = 0;
  virtual std::string DatabaseName() = 0;
  // Whether it is time to connect again, between transactions.
  virtual bool IsOutdated() { return false; }

  virtual Syntax GetSyntax() = 0;
  virtual Result Run(const Translation& statement, const Values& values) = 0;
  // As Run for each, in order, and all or none. This one runs them one at a time, writes under a savepoint of their
  // own; a server may take them all in one message.
  struct Prepared {
    const Translation& statement;
    const Values& values;
  };
  virtual std::vector<Result> RunEach(const std::vector<Prepared>& statements);
  // Inside a transaction, a write whose answer nobody awaits: this one runs it now, and a server may send it in front
  // of the next statement or the commit, in the same message, so that it costs no round trip of its own.
  virtual void Defer(const Translation& statement, const Values& values) { Run(statement, values); }
  // Whether it sends DeferChecked's statements with what follows, as storage::LockAndCheckLater.
  virtual bool TakesChecksLater() const { return false; }
  virtual void DeferChecked(const Translation& /*lock*/, const Values& /*lock_values*/, const Translation& /*check*/,
                            const Values& /*check_values*/) {}
  // As storage::CopyStatement. This one inserts what the table's rows give, and settles each taken key in turn.
  virtual std::string CopyStatement(const CopyWithinTable& copy) const;
  // For storage::InsertUnlessTaken: its statement, whose rows end in a column that is 1 on the row inserted.
  virtual std::optional<std::string> InsertUnlessTakenStatement(const std::string& /*find*/,
                                                                const std::string& /*insert*/,
                                                                const std::string& /*returning*/) const {
    return std::nullopt;
  }
  virtual void Lock(std::string_view table) = 0;
  // The statement that does what Lock does, to be sent with others.
  virtual std::string LockStatement(std::string_view table) const = 0;
  // As Transaction::FreeIdentities. Called inside a transaction.
  virtual std::optional<std::int64_t> FreeIdentities(std::string_view /*table*/, std::string_view /*identity*/) {
    return std::nullopt;
  }
  // How a transaction stands after one of its statements failed.
  enum class Aftermath {
    // As if the statement had never been sent.
    Recovered,
    // Nothing more runs in it until it is rolled back, to its start or to a savepoint; the connection is sound.
    Spoiled,
    // The connection can no longer be trusted.
    Lost,
  };
  // After a statement failed inside a transaction.
  virtual Aftermath Recover() = 0;
  // Whether the statement failed because it waited for another user's lock for as long as it was let.
  virtual bool WaitedInVain(const DatabaseError& error) const = 0;
  // Whether a statement that meets another user's lock waits a slice for it, or gives up at once. Set between
  // transactions.
  bool WaitsForLocks() const { return waits_for_locks_; }
  void WaitForLocks(bool wait) {
    SetLockWait(wait);
    waits_for_locks_ = wait;
  }
  // Whether the server has seen nothing yet of the open transaction, which can then start again on a new connection.
  virtual bool Untouched() const { return false; }

  virtual void Begin() = 0;
  // A transaction inside the open one, which `savepoint` names, and its end.
  virtual void Nest(const std::string& savepoint) { driver.Run("SAVEPOINT " + savepoint); }
  virtual void Unnest(const std::string& savepoint, bool keep) {
    if (!keep) driver.Run("ROLLBACK TO " + savepoint);
    driver.Run("RELEASE " + savepoint);
  }
  // Ends the outermost transaction.
  virtual void End(bool keep) { driver.Run(keep ? "COMMIT" : "ROLLBACK"); }
  // Lets go of the other databases that were reached. Called outside transactions.
  virtual void LeaveOtherDatabases() {}

  // What a table of the database holds, as far as the program relies on it.
  struct FoundTable {
    // By folded name: whether the column compares without regard to case.
    std::map<std::string, bool> columns;
    // Each unique key's columns, the same way.
    std::vector<std::map<std::string, bool>> unique_keys;
    std::set<std::string> triggers;  // folded
    // The column that the database numbers as it numbers an identity, folded; empty where there is none.
    std::string identity;
  };

  // A query for the names of this database's tables. Where the engine can, a second column gives, on the row of
  // `version_table`, the highest version that it holds, so that nothing more need be asked. A third describes, on the
  // rows of the tables `described` (folded), what Describe reads, and on the others their triggers alone.
  virtual std::string TablesQuery(const std::string& version_table,
                                  const std::vector<std::string>& described) const = 0;
  // The third column's items are parted by character 30, and their fields by 31: "c", a column and whether it ignores
  // case; "k", then the columns of a unique key, each followed by whether the key ignores case in it; "t", a trigger;
  // "i", the column that the database numbers.
  virtual FoundTable Describe(const Value& description) const;
  // Before the transaction that creates tables, and first thing inside it.
  virtual void BeforeCreation() {}
  virtual void StartCreation() {}
  virtual std::string IdentityType() const = 0;
  virtual std::string TypeName(ColumnType type) const = 0;
  virtual std::string NoBytes() const = 0;

  struct Tidying {
    std::string column;
    // The column's value in the row NEW, without NULL or trailing blanks.
    std::string value;
  };
  // Makes every row that is written to the table take these values.
  virtual void CreateTriggers(const TableSchema& table, const std::vector<Tidying>& tidyings) = 0;
  // The folded names of the triggers that CreateTriggers makes.
  virtual std::vector<std::string> TriggerNames(const TableSchema& table,
                                                const std::vector<Tidying>& tidyings) const = 0;
  // The statements that give others the rights that they hold on the table, to be given again when it is made again.
  virtual std::vector<std::string> Grants(std::string_view /*table*/) { return {}; }

 protected:
  virtual void SetLockWait(bool wait) = 0;

 private:
  std::unique_ptr<Driver> connection_;
  bool waits_for_locks_ = true;

 public:
  Driver& driver;
};

// How long a statement waits for another user's lock, in all. The engine gives up after each slice, so that the wait
// can be told, and the statement is sent again. On PostgreSQL a slice is longer than the server takes to find a
// deadlock, a second.
inline constexpr int kLockWaitMilliseconds = 5000;
inline constexpr int kLockSliceMilliseconds = 1250;

// A table, column or index as it is created: folded, so that any tool finds it without quotes.
std::string SchemaName(std::string_view name);

enum class IfMissing { Fail, Create };
std::unique_ptr<Engine> ConnectSqlite(const std::string& path, IfMissing if_missing);

bool IsPostgresUrl(std::string_view location);
std::unique_ptr<Engine> ConnectPostgres(const std::string& url);
// Whether the failure is that of DeferChecked's lock or check.
bool RefusedLater(const DatabaseError& error);

}  // namespace pravu::storage
