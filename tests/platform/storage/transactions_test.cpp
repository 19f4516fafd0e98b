/*
 * Exercises Transaction, nested and alone, against failures, locks, lost connections,
 * cancellation, an observer and deferred writes. A Transaction that leaves its scope without
 * Commit is rolled back, and many tests end a block early for just that effect. Add and Execute
 * work inside the calling thread's transaction, whereas Codes() looks from outside and sees only
 * what has been committed. Other users are played by other threads, which have transactions of
 * their own. Tests of behaviour that only a server has are skipped on the embedded engine.
 */
#include <chrono>
#include <future>
#include <thread>

#include "fixture.h"
#include "storage/engine.h"

namespace pravu::storage {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Adds the two events a test can't cause from its own transaction: another user's statement, and
// the loss of the transaction itself.
class Transactions : public StorageTest {
 protected:
  // As an impatient user on another thread.
  static std::optional<Failure> FailureElsewhere(const std::string& statement) {
    // The launch policy forces a real thread, and get() waits for it, so the references captured
    // stay valid.
    return std::async(std::launch::async,
                      [&] {
                        // Gives up after 20 ms, so that a held lock is reported as Busy without
                        // the usual wait.
                        Execute(ScratchDatabase::IsPostgres() ? "SET lock_timeout = 20" : "PRAGMA busy_timeout = 20");
                        return FailureOf(statement);
                      })
        .get();
  }

  // The engine ends this thread's transaction by itself: the server hangs up, or the disk is full.
  void LoseTransaction() const {
    // The session's own process number is asked for through Execute, and db.Run ends that process,
    // waiting up to 5000 ms until it is gone.
    if (ScratchDatabase::IsPostgres()) {
      db.Run("SELECT pg_terminate_backend(" + TextOf(Execute("SELECT pg_backend_pid()").rows[0][0]) + ", 5000)");
    } else {
      // SQLite never sets the limit below the pages already in use, so 1 means no further growth.
      // The table must exist before that, and the 100000 characters below can't fit.
      ExecuteScript("CREATE TABLE ANCHA (T); PRAGMA max_page_count = 1");
    }
    EXPECT_EQ(FailureOf("INSERT INTO ANCHA VALUES (?)", {std::string(100000, 'x')}), Failure::Unavailable);
  }
};

// The round without a commit comes first: had its SI survived, adding SI again in the second would
// be a duplicate.
TEST_F(Transactions, NestAndShowNothingUntilTheOutermostCommits) {
  for (const bool commit : {false, true}) {
    Transaction outer;
    for (const std::string code : {"SI", "NO"}) {
      // SI is committed into the outer transaction, while NO is dropped as inner goes out of
      // scope.
      Transaction inner;
      Add(code);
      if (code == "SI") inner.Commit();
    }
    EXPECT_THAT(Codes(), IsEmpty());
    if (commit) outer.Commit();
    // Commit ends the transaction at once, though the object lives on to the end of the round.
    EXPECT_EQ(InTransaction(), !commit);
  }
  EXPECT_THAT(Codes(), ElementsAre("SI"));
}

// A write whose failure the caller goes on from has a transaction of its own.
TEST_F(Transactions, AFailedStatementChangesNothingAndSpoilsNothing) {
  Transaction transaction;
  Add("A");
  {
    const Transaction own;
    // X is acceptable and A is not: neither may stay, as the final list shows.
    EXPECT_EQ(FailureOf("INSERT INTO CPT (CONCEPTO) VALUES ('X'), ('A')"), Failure::DuplicateKey);
  }
  // These three have no transaction of their own, and still B can be added after them.
  EXPECT_EQ(FailureOf("SELEC"), Failure::Rejected);
  EXPECT_EQ(FailureOf("SELECT * FROM nohay..CPT"), Failure::Rejected);
  EXPECT_EQ(FailureOf("SELECT NOHAY FROM CPT"), Failure::Rejected);
  Add("B");
  {
    const Transaction own;
    EXPECT_EQ(FailureOf([] { Add("B"); }), Failure::DuplicateKey) << "the first of its transaction";
  }
  transaction.Commit();
  EXPECT_THAT(Codes(), ElementsAre("A", "B"));
}

// A server's transaction fails whole with any of its statements that has no savepoint of its own.
TEST_F(Transactions, AWriteThatFailsInTheMiddleOfOneFailsItUntilItIsRolledBack) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database's statements fail alone";
  {
    Transaction outer;
    Add("A");
    {
      Transaction inner;
      Add("B");
      // B has already been written in inner, so this failure has no savepoint in front of it and
      // spoils the whole of inner.
      EXPECT_EQ(FailureOf([] { Add("A"); }), Failure::DuplicateKey);
      // A sound statement is answered with the first failure's cause. Starting a deeper
      // transaction and committing get the same answer.
      EXPECT_EQ(FailureOf("SELECT * FROM CPT"), Failure::DuplicateKey);
      EXPECT_EQ(FailureOf([] { Transaction deeper; }), Failure::DuplicateKey);
      EXPECT_EQ(FailureOf([&] { inner.Commit(); }), Failure::DuplicateKey);
    }
    // Leaving inner rolled back to where it began, so outer is usable again until its own write
    // fails below.
    Add("C");
    EXPECT_EQ(FailureOf([] { Add("C"); }), Failure::DuplicateKey);
    EXPECT_EQ(FailureOf([&] { outer.Commit(); }), Failure::DuplicateKey);
  }
  Add("D");
  EXPECT_THAT(Codes(), ElementsAre("D"));
}

TEST_F(Transactions, OnlyWhatIsSavedForGoodCountsAsWritten) {
  // Counts by difference, so that earlier writes, the fixture's included, don't matter.
  const auto writes_during = [](const std::function<void()>& work) {
    const std::uint64_t before = LastingWrites();
    work();
    return LastingWrites() - before;
  };
  EXPECT_EQ(writes_during([] { Execute("SELECT * FROM CPT"); }), 0U);
  EXPECT_EQ(writes_during([] { Add("A"); }), 1U);
  EXPECT_EQ(writes_during([] {
              Transaction transaction;
              Add("B");
            }),
            0U)
      << "rolled back";
  EXPECT_EQ(writes_during([] {
              Transaction transaction;
              Execute("SELECT * FROM CPT");
              transaction.Commit();
            }),
            0U);
  // Two inserts and a nested commit make one lasting write, that of the outermost commit.
  EXPECT_EQ(writes_during([] {
              Transaction outer;
              {
                Transaction inner;
                Add("C");
                inner.Commit();
              }
              Add("D");
              outer.Commit();
            }),
            1U);
  EXPECT_EQ(FailureOf([] { Add("A"); }), Failure::DuplicateKey);
  EXPECT_EQ(writes_during([] { (void)FailureOf([] { Add("A"); }); }), 0U) << "refused";
}

// A statement that cannot be parsed fails before anything of its text has run, even the start of its transaction.
TEST_F(Transactions, NoFailureUndoesWhatCameBeforeIt) {
  // Begins with a failure on purpose: the start of the transaction was to travel with that text
  // and did not run, so it has to go out again with A.
  Transaction transaction;
  EXPECT_EQ(FailureOf("SELEC"), Failure::Rejected);
  Add("A");
  EXPECT_EQ(FailureOf("SELEC"), Failure::Rejected);
  {
    // The same for a savepoint, which must be set again with B.
    Transaction inner;
    EXPECT_EQ(FailureOf("SELEC"), Failure::Rejected);
    Add("B");
    inner.Commit();
  }
  EXPECT_EQ(FailureOf("SELEC"), Failure::Rejected);
  {
    // Here the savepoint matters for undoing: if it were taken as set by the failed text, the
    // rollback would have nothing to return to and X could not be removed alone.
    const Transaction inner;
    EXPECT_EQ(FailureOf("SELEC"), Failure::Rejected);
    Add("X");
  }
  EXPECT_EQ(FailureOf("SELEC"), Failure::Rejected);
  Add("C");
  {
    const Transaction own;
    EXPECT_EQ(FailureOf("INSERT INTO CPT (CONCEPTO) VALUES (?)", {"A"}), Failure::DuplicateKey);
  }
  transaction.Commit();
  EXPECT_THAT(Codes(), ElementsAre("A", "B", "C"));
}

// A server gives every subtransaction that writes an id of its own, and keeps only 64 of them in memory for each
// session before other sessions' reads must look them up on disk. A row keeps the id that wrote it.
TEST_F(Transactions, TakeATransactionIdEachHoweverManyStatementsTheySend) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database numbers no transactions";
  // Counts the different transaction ids that wrote the rows whose code starts with the given
  // letter.
  const auto ids = [&](const std::string& codes) {
    return db.Rows("SELECT DISTINCT xmin::text FROM CPT WHERE CONCEPTO LIKE '" + codes + "%'").size();
  };
  {
    Transaction transaction;
    // 70 rows go past the 64 kept in memory, so a savepoint for each write would show up as many
    // ids instead of one.
    for (int row = 0; row < 70; ++row) {
      Add("A" + std::to_string(row));
      Execute("UPDATE CPT SET ORDEN = ? WHERE CONCEPTO = ?", {row, "A" + std::to_string(row)});
      Execute("SELECT COUNT(*) FROM CPT");
    }
    transaction.Commit();
  }
  EXPECT_EQ(ids("A"), 1U);
  {
    Transaction transaction;
    // 10 nested transactions of 7 rows give 70 rows again, B00 to B96, but only 10 ids.
    for (int nested = 0; nested < 10; ++nested) {
      Transaction inner;
      for (int row = 0; row < 7; ++row) Add("B" + std::to_string(nested) + std::to_string(row));
      inner.Commit();
    }
    transaction.Commit();
  }
  EXPECT_EQ(ids("B"), 10U) << "one for each nested transaction, its parent's unused";
}

TEST_F(Transactions, LocksKeepOtherWritersOutButNotReaders) {
  Add("A");
  {
    Transaction transaction;
    Execute("SELECT * FROM CPT WHERE CONCEPTO = ? FOR UPDATE", {"A"});
    EXPECT_EQ(FailureElsewhere("UPDATE CPT SET ORDEN = 1"), Failure::Busy);
    // Locks the table and not just its rows: even an insert, which touches no existing row, has to
    // wait.
    transaction.Lock("CVR");
    EXPECT_EQ(FailureElsewhere("INSERT INTO CVR (DATO) VALUES ('')"), Failure::Busy);
    EXPECT_EQ(FailureElsewhere("SELECT * FROM CPT, CVR"), std::nullopt);
  }
  // The block ended without a commit, which released both locks.
  EXPECT_EQ(FailureElsewhere("UPDATE CPT SET ORDEN = 1"), std::nullopt);
}

// Also a write that comes after others in its transaction, and so can't be sent again.
TEST_F(Transactions, AWriteWaitsForAnotherUsersLockAsLongAsAnyStatement) {
  Add("A");
  std::promise<void> held;
  auto other = std::async(std::launch::async, [&] {
    Transaction transaction;
    Execute("SELECT * FROM CPT WHERE CONCEPTO = ? FOR UPDATE", {"A"});
    // Signals only once the row is locked. Otherwise the main thread could update it first and
    // never have to wait.
    held.set_value();
    // Half the allowed wait: long enough to make the main thread's write wait, short enough for it
    // not to give up.
    std::this_thread::sleep_for(std::chrono::milliseconds(kLockWaitMilliseconds / 2));
    transaction.Commit();
  });
  held.get_future().wait();
  Transaction transaction;
  // Comes first so that the update below is not the first write of its transaction.
  Add("B");
  Execute("UPDATE CPT SET ORDEN = 1 WHERE CONCEPTO = ?", {"A"});
  transaction.Commit();
  // Also rethrows here whatever failed on the other thread.
  other.get();
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, ORDEN FROM CPT ORDER BY CONCEPTO"), ElementsAre("A|1", "B|0"));
}

TEST_F(Transactions, TwoUsersCollidingOnOneRowLoseNoChange) {
  Add("A");
  const auto count = [] {
    for (int round = 0; round < 25; ++round) {
      Transaction transaction;
      // The lock is taken with the read. Without it both threads could read 7 and both write 8,
      // losing one change. With it, 2 threads of 25 rounds end at exactly 50.
      const Value seen = Execute("SELECT ORDEN FROM CPT FOR UPDATE").rows.at(0).at(0);
      Execute("UPDATE CPT SET ORDEN = ?", {std::get<std::int64_t>(seen) + 1});
      transaction.Commit();
    }
  };
  auto other = std::async(std::launch::async, count);
  count();
  other.get();
  EXPECT_THAT(db.Rows("SELECT ORDEN FROM CPT"), ElementsAre("50"));
}

TEST_F(Transactions, OneThatIsLostLetsNothingSucceedUntilItEnds) {
  {
    Transaction outer;
    Add("A");
    {
      const Transaction inner;
      // The loss strikes inside inner but takes outer along, so leaving inner repairs nothing.
      LoseTransaction();
    }
    // If this write reconnected and succeeded, B could be saved without the A that belongs with
    // it.
    EXPECT_EQ(FailureOf([] { Add("B"); }), Failure::Unavailable);
    EXPECT_EQ(FailureOf([&] { outer.Commit(); }), Failure::Unavailable);
  }
  Add("C");
  EXPECT_THAT(Codes(), ElementsAre("C"));
}

TEST_F(Transactions, TheStatementAfterALostConnectionReconnects) {
  // The loss has already been reported to the insert made in there, so the next statement is free
  // to start afresh.
  LoseTransaction();
  Add("A");
  EXPECT_THAT(Codes(), ElementsAre("A"));
}

// The server learns of a transaction with its first statement, so one that finds the connection broken while it lay
// idle can start again on a new one.
TEST_F(Transactions, OneBegunOnABrokenConnectionStartsAgain) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database has no connection to lose";
  // In the first round nothing has been sent when the connection breaks, so both levels can begin
  // again with B. In the second, A is already written and can't be replayed, so the failure must
  // be reported.
  for (const bool began_there : {false, true}) {
    // Asked in each round, because the first one leaves the session on a new server process.
    const std::string server_process = TextOf(Execute("SELECT pg_backend_pid()").rows[0][0]);
    Transaction outer;
    if (began_there) Add("A");
    db.Run("SELECT pg_terminate_backend(" + server_process + ", 5000)");
    Transaction inner;
    if (began_there) {
      EXPECT_EQ(FailureOf([] { Add("X"); }), Failure::Unavailable);
      // Leaves both transactions uncommitted, so neither A nor X is saved.
      continue;
    }
    Add("B");
    inner.Commit();
    outer.Commit();
  }
  EXPECT_THAT(Codes(), ElementsAre("B"));
}

// As an administrator cancels it with pg_cancel_backend, or the server when it runs for too long.
TEST_F(Transactions, OneWhoseStatementIsCancelledSavesNothingAndCanBeTriedAgain) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database has nobody else to cancel a statement";
  std::future<std::optional<DatabaseError>> cancelled = std::async(std::launch::async, [] {
    std::optional<DatabaseError> error = ErrorOf([] {
      Transaction transaction;
      Add("A");
      Execute("SELECT pg_sleep(60)");
      transaction.Commit();
    });
    // Same thread, straight after the cancelled transaction: its connection must be fit for use
    // again.
    Add("B");
    return error;
  });
  // Finds the one session that is asleep. The session that asks is not sleeping, so it never
  // cancels itself.
  const std::string sleeping = "FROM pg_stat_activity WHERE datname = current_database() AND wait_event = 'PgSleep'";
  // Waits until the sleep has really begun, for at most 1000 tries of 10 ms, about 10 seconds.
  for (int tries = 0; db.Rows("SELECT pid " + sleeping).empty() && tries < 1000; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  db.Run("SELECT pg_cancel_backend(pid) " + sleeping);
  const std::optional<DatabaseError> error = cancelled.get();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->driver_code, "57014");
  // The message has to tell the user three things: that the operation was cancelled, that nothing
  // was saved and that it can be tried again.
  for (const char* told : {"canceló la operación", "no se guardó nada", "Puede intentarla de nuevo"}) {
    EXPECT_THAT(error->what(), HasSubstr(told));
  }
  EXPECT_THAT(Codes(), ElementsAre("B"));
}

TEST_F(Transactions, AnObserverSeesEachStepAndCanFailTheCommit) {
  std::vector<std::string> seen;
  Observe([&](std::string_view statement) {
    // The observer hears of a statement before it takes effect, so throwing at COMMIT prevents the
    // commit, and A is gone below.
    if (seen.emplace_back(statement) == "COMMIT") throw DatabaseError(Failure::Busy);
  });
  EXPECT_EQ(FailureOf([] {
              Transaction transaction;
              Add("A");
              transaction.Commit();
            }),
            Failure::Busy);
  EXPECT_THAT(seen, ElementsAre("BEGIN", testing::StartsWith("INSERT"), "COMMIT"));
  EXPECT_THAT(Execute("SELECT * FROM CPT").rows, IsEmpty());
}

// Statements sent together are answered each in turn and stand or fall together; a deferred write is seen by whatever
// follows it, saved with the commit, and its failure is the commit's.
TEST_F(Transactions, StatementsSentTogetherAndWritesDeferredToTheCommit) {
  {
    Transaction transaction;
    // The count is 1 because each statement sees the work of those before it in the same batch.
    const std::vector<Result> answers = ExecuteEach({{"INSERT INTO CPT (CONCEPTO) VALUES (?)", {std::string("A")}},
                                                     {"SELECT COUNT(*) FROM CPT", {}},
                                                     {"UPDATE CPT SET DESCRIPCION = 'x'", {}}});
    ASSERT_EQ(answers.size(), 3U);
    EXPECT_EQ(answers[0].affected, 1);
    EXPECT_EQ(NumberOf(answers[1].rows.at(0).at(0)), 1);
    EXPECT_EQ(answers[2].affected, 1);
    {
      const Transaction own;
      // The first insert is valid but falls with the second, and own keeps the failure away from
      // the A above.
      EXPECT_EQ(FailureOf([] {
                  ExecuteEach({{"INSERT INTO CPT (CONCEPTO) VALUES ('B')", {}},
                               {"INSERT INTO CPT (CONCEPTO) VALUES ('A')", {}}});
                }),
                Failure::DuplicateKey);
    }
    transaction.Commit();
  }
  EXPECT_THAT(Codes(), ElementsAre("A"));

  // A transaction that holds nothing but a deferred write still has it to commit.
  {
    Transaction transaction;
    ExecuteLater("INSERT INTO CPT (CONCEPTO) VALUES (?)", {std::string("C")});
    transaction.Commit();
  }
  {
    Transaction transaction;
    // The read below must find only C, so the deferred delete has to run before it. No commit
    // follows, and A is back afterwards.
    ExecuteLater("DELETE FROM CPT WHERE CONCEPTO = 'A'");
    const Result seen = Execute("SELECT CONCEPTO FROM CPT");
    ASSERT_EQ(seen.rows.size(), 1U);
    EXPECT_EQ(TextOf(seen.rows[0][0]), "C");
  }
  EXPECT_THAT(Codes(), ElementsAre("A", "C"));
  {
    Transaction transaction;
    Add("D");
    // The duplicate A takes D down with it, although D had been added without trouble.
    EXPECT_EQ(FailureOf([&] {
                ExecuteLater("INSERT INTO CPT (CONCEPTO) VALUES ('A')");
                transaction.Commit();
              }),
              Failure::DuplicateKey);
  }
  EXPECT_THAT(Codes(), ElementsAre("A", "C"));
  // After the failed commit nothing lingers: a plain write succeeds, and the deferred one is not
  // tried again.
  Add("E");
  EXPECT_THAT(Codes(), ElementsAre("A", "C", "E"));
}

}  // namespace
}  // namespace pravu::storage
