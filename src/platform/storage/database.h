#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "storage/error.h"
#include "storage/schema.h"

// The process works on one database, and each thread has its own connection to it, opened on first use and again after
// the server went away. Everything here throws DatabaseError. Nothing above this floor asks which engine runs.
namespace pravu::storage {

struct Blob {
  std::string bytes;
  bool operator==(const Blob&) const = default;
};

// std::monostate is NULL.
using Value = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;
using Values = std::vector<Value>;

// NULL is blank.
std::string TextOf(const Value& value);
// NULL, and text that is no number, are 0.
double NumberOf(const Value& value);

// A result is read whole, so a table may be written while its rows are being walked.
struct Result {
  // In capitals.
  std::vector<std::string> columns;
  std::vector<Values> rows;
  std::int64_t affected = 0;
};

// Opens `location`, an SQLite file or a postgresql:// URL without a password, and creates the tables that it lacks,
// except those to be restored once it has been set up (it holds a schema version), and mends those to be restored. When
// it held none, `populate` runs in the same transaction that creates them. A database of a newer version is refused,
// untouched.
void Open(const std::string& location, const Schema& schema, const std::function<void()>& populate = {});
// The tables to be restored that the database lacked when Open ran, in the schema's order.
std::vector<std::string> LostTables();
// A table to be restored that another tool made again without what the program relies on: its columns, its unique
// keys and their case rule, and the triggers that tidy it. Open puts back what the table's columns and rows allow.
struct DamagedTable {
  std::string name;
  // What it lacks. None, when it was left without its triggers because mending it failed.
  std::vector<std::string> missing_columns;
  // That failure, in the engine's words.
  std::string failure;
  // Rows that keep it from being mended, since its key can't tell them apart once their trailing blanks are gone: the
  // key's columns, and each row's values of them as stored.
  std::vector<std::string> key;
  std::vector<std::vector<std::string>> twins;
};
// Those that Open could not mend, in the schema's order.
std::vector<DamagedTable> DamagedTables();
// Closes this thread's connection and forgets the database. Other threads' connections close when those threads end.
void Close();
// For the user's eyes.
std::string Location();
// Who the database takes the user for: the operating-system account on SQLite, the authenticated role on PostgreSQL.
std::string AuthenticatedUser();
// The name under which MASTER..SYSDATABASES lists this database.
std::string CurrentDatabaseName();

// Runs one statement, with a value for each "?". Besides what both engines share (RETURNING, row values, LIMIT), it may
// hold what the payroll's statements hold, and is translated token by token, never inside a literal:
//   UPDATE CVR SET CVR.DATO = ...      a column to be written, with its table's name
//   otra..CPT(CPT.CONCEPTO, ...)       a table of another database of the same server
//   MASTER..SYSDATABASES               those databases: name, number, owner ("01" for the system's own)
//   SELECT ... FOR UPDATE              keeps the rows from other writers until the transaction ends
// A statement that fails changes nothing. Inside a transaction, a read or a lock that fails leaves it as it was, and so
// does a write that was the first statement since the transaction, or one nested in it, began. Any other write that
// fails may spoil it: then every statement, and its commit, fail with the same failure until it is rolled back. So a
// write whose failure the caller goes on from runs in a transaction of its own, nested in the open one.
Result Execute(std::string_view statement, const Values& values = {});
// Runs statements separated by ";".
void ExecuteScript(std::string_view script);

// Statements that are all at hand, each as Execute's, answered in their order, and all or none. A server takes them in
// one message, so that they cost one round trip.
struct Statement {
  std::string text;
  Values values;
};
std::vector<Result> ExecuteEach(const std::vector<Statement>& statements);
// Inside a transaction, a write whose answer nobody awaits: a server takes it in front of the next statement, or of the
// commit, in the same message, so that it costs no round trip of its own. Its failure is theirs. Outside a transaction
// it runs as Execute.
void ExecuteLater(std::string_view statement, const Values& values = {});
// Inside a transaction, where a server takes them as it takes ExecuteLater's writes: `lock`, which locks rows, and then
// `check`, a query that answers 1 when the transaction may go on and 0 when it must not. Should the check answer 0, or
// the lock meet another user's, the statement or commit that carried them fails as IsRefusedLater tells, and nothing
// of the transaction holds: the caller then does it again step by step, which waits as Execute does and tells why.
// False, and nothing sent, where the engine runs each statement as it comes.
bool LockAndCheckLater(const Statement& lock, const Statement& check);
bool IsRefusedLater(const DatabaseError& error);

// A copy, within one table, of the rows that meet `condition`. Each of `columns` takes the copied row's own value, or
// the text `value` when there is one. A copy whose `keys`, all among `columns`, a row holds already overwrites
// `overwritten` of that row's columns, or is left out when there are none. Where another writer adds one of those keys
// meanwhile, the statement may fail with Failure::DuplicateKey.
struct CopyWithinTable {
  struct Column {
    std::string name;
    std::optional<std::string> value;
  };
  std::string table;
  std::vector<Column> columns;
  std::string condition;
  std::vector<std::string> keys;
  std::vector<std::string> overwritten;
};
// The statement for Execute, as the database does it best.
std::string CopyStatement(const CopyWithinTable& copy);

// Runs `insert`, a single row's INSERT…VALUES, unless that row's key is taken, and answers what `find` read about
// that key before it, or else the inserted row's `returning`; `values` are those of `insert` and then those of `find`.
// Nothing, where the engine cannot join the two in one statement, and they are to be sent apart.
std::optional<Result> InsertUnlessTaken(const std::string& find, const std::string& insert,
                                        const std::string& returning, const Values& values);

std::string QuoteLiteral(std::string_view text);
std::string QuoteIdentifier(std::string_view name);

// Everything or nothing: rolled back unless Commit succeeds. Transactions nest. None stays open while the user is
// asked or told something.
class Transaction {
 public:
  Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  // Keeps every other writer from the table until the outermost transaction ends.
  void Lock(std::string_view table);
  // The statement that does the same, for ExecuteEach.
  static Statement LockStatement(std::string_view table);
  // Where the engine can promise it, the first number of the identity column of `table` from which on no other
  // writer takes any before the outermost transaction ends. Rows inserted with those numbers given make the column
  // go on counting after them.
  std::optional<std::int64_t> FreeIdentities(std::string_view table, std::string_view identity);
  void Commit();

 private:
  int depth_;
  bool finished_ = false;
};

bool InTransaction();
// What this thread has written for good, as a count: two equal readings mean that it saved nothing in between.
std::uint64_t LastingWrites();

// Told, on the thread that waits, each time a statement has waited a while for another user's lock and goes on
// waiting, with how long it has waited so far; and once more, without a time, when it no longer waits, whether it got
// the lock or not. An empty function removes it.
using LockWaitTold = std::function<void(std::optional<std::chrono::milliseconds> waited)>;
void OnLockWait(LockWaitTold told);

// Makes the statements that this thread sends meanwhile wait for other users' locks as one: up to five seconds in all,
// told as one wait whose time goes on from statement to statement. Once that is spent, a statement that meets a lock
// gives up at once. For an action that writes many rows each on its own, so that the rows it could not write are told
// together after one wait, not after one for each row. Made and ended outside transactions.
struct LockWaited;
class OneLockWait {
 public:
  OneLockWait();
  OneLockWait(const OneLockWait&) = delete;
  OneLockWait& operator=(const OneLockWait&) = delete;
  ~OneLockWait();

 private:
  std::unique_ptr<LockWaited> waited_;
};

// Sees each statement that Execute, or a transaction's start, lock or commit, is about to send from any thread; it may
// throw in the database's stead. For counting statements and for rehearsing failures. An empty function removes it.
void Observe(std::function<void(std::string_view statement)> observer);

}  // namespace pravu::storage
