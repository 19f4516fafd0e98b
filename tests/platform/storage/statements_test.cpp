/*
 * Runs single statements, scripts and batches of values through Execute and checks what comes
 * back: values, column names, row counts and failures. The same expectations hold for PostgreSQL
 * and for the embedded engine, save where a test branches on ScratchDatabase::IsPostgres().
 * Several tests write through one path and read through another, db.Run and db.Rows against
 * Execute, so that a rule is seen to hold in the tables themselves. The session test works on
 * Connection directly, because it needs a fresh session for each case.
 */
#include <limits>

#include "fixture.h"
#include "runtime/text.h"
#include "storage/connection.h"
#include "storage/engine.h"

namespace pravu::storage {
namespace {

using testing::ElementsAre;
using Statements = StorageTest;

TEST_F(Statements, ValuesComeBackAsTheyWent) {
  // The values are chosen to break on a careless conversion: -9007199254740993 has no exact
  // double, 0.1 + 0.2 needs 17 digits to survive as text, and the blob holds a zero byte, a quote,
  // a backslash and a byte that is not valid UTF-8. Its length is given because the zero byte
  // would otherwise end it at once.
  const std::vector<Values> rows = {{"Año", std::int64_t{-9007199254740993}, 0.1 + 0.2, "1900-01-01",
                                     "2024-02-29 23:59:58.07", Blob{{"\0'\\\xff", 4}}},
                                    {"", std::int64_t{0}, -3.0, "9999-12-31", "2024-01-01 00:00:00.00", Blob{}},
                                    Values(6)};
  for (const Values& row : rows) Execute("INSERT INTO MIX (T, I, R, D, M, B) VALUES (?, ?, ?, ?, ?, ?)", row);
  // Names are written qualified, in lower case and quoted, yet the result has to call them all by
  // their plain upper-case names.
  const Result result = Execute("SELECT MIX.T, i, \"R\", D, M, B FROM MIX ORDER BY CNS");
  EXPECT_THAT(result.columns, ElementsAre("T", "I", "R", "D", "M", "B"));
  EXPECT_EQ(result.rows, rows);
  // The identity counts 1, 2, 3, hence the sum of 6.
  EXPECT_THAT(Execute("SELECT COUNT(*), SUM(CNS) FROM MIX").rows, ElementsAre(Values{3, 6}));
}

// So many values that an engine may well carry them otherwise than a few.
TEST_F(Statements, ValuesComeBackAsTheyWentAlsoByTheThousand) {
  const Values row = {"Año 'x'", std::int64_t{-9007199254740993}, -3.0, "1900-01-01", {}, Blob{{"\0'\\\xff", 4}}};
  constexpr std::size_t kRows = 1000;
  Values values;
  // Values lie flat, row after row: 1000 rows of 6 make 6000 parameters, in the order of the
  // placeholders joined below.
  for (std::size_t i = 0; i < kRows; ++i) values.insert(values.end(), row.begin(), row.end());
  std::vector<std::string> tuples(kRows, "(?, ?, ?, ?, ?, ?)");
  Execute("INSERT INTO MIX (T, I, R, D, M, B) VALUES " + Join(tuples, ", "), values);
  EXPECT_EQ(Execute("SELECT T, I, R, D, M, B FROM MIX").rows, std::vector(kRows, row));
  EXPECT_THAT(Execute("SELECT COUNT(*) FROM MIX WHERE R = ? AND B = ?", {-3.0, row[5]}).rows,
              ElementsAre(Values{std::int64_t{kRows}}));
}

TEST_F(Statements, EveryColumnHasADefault) {
  EXPECT_THAT(Execute("INSERT INTO MIX DEFAULT VALUES RETURNING CNS").rows, ElementsAre(Values{1}));
  EXPECT_THAT(Execute("SELECT * FROM MIX").rows, ElementsAre(Values{"", 0, 0.0, {}, {}, Blob{}, 1}));
  EXPECT_THAT(db.Rows("INSERT INTO CPT (CONCEPTO) VALUES ('A') RETURNING TIPO"), ElementsAre("D"));
}

// Also where the session reads a backslash in quotes as an escape, as another tool may have told it to.
TEST_F(Statements, HostileTextComesBackUnchanged) {
  // The plain round must come first, since the setting changed for the other is not put back.
  for (const bool escaping : {false, true}) {
    if (escaping && !ScratchDatabase::IsPostgres()) continue;
    if (escaping) Execute("SET standard_conforming_strings = off");
    for (const std::string text :
         {"'", "''", "\"", "a..b", "?", ":x", "a::b", "$1", "$$", "; DROP TABLE MIX; --", "/* [ `", "\\", "\\'",
          "\\x41", "\\\\'", "%_", "ñ€😀\r\n\t ", "SET T.A = x LIKE y FOR UPDATE", "?'?':a'?"}) {
      SCOPED_TRACE(text + (escaping ? " escaping" : ""));
      // Quoted anew in each round, after the setting has changed: a text with a backslash needs
      // another literal when backslashes escape.
      const std::string literal = QuoteLiteral(text);
      // Four values for four placeholders: the question mark in the trailing comment must not
      // count as a fifth, nor its apostrophe open a string.
      Execute("INSERT INTO MIX (T, I, B) VALUES (" + literal + ", ?, ?), (?, 1, ?) -- it's ?",
              {1, Blob{text}, text, Blob{text}});
      EXPECT_EQ(Execute("SELECT T, B FROM MIX WHERE T = " + literal).rows, std::vector(2, Values{text, Blob{text}}));
      // Literal and parameter must both equal the stored text. Removing both rows also leaves the
      // table empty for the next text.
      EXPECT_EQ(Execute("DELETE FROM MIX WHERE T = " + literal + " AND T = ?", {text}).affected, 2);
    }
  }
}

TEST_F(Statements, AreNeverCutNorRunInPart) {
  using std::string_literals::operator""s;
  Add("A");
  // Cut at the zero byte, this would read DELETE FROM CPT and empty the table. In the next one, a
  // value cut to "A" would delete the row.
  EXPECT_EQ(FailureOf("DELETE FROM CPT\0 WHERE 1 = 0"s), Failure::Rejected);
  EXPECT_EQ(FailureOf("DELETE FROM CPT WHERE CONCEPTO = ?", {"A\0B"s}), Failure::Rejected);
  EXPECT_EQ(FailureOf("DELETE FROM CPT; SELECT 1"), Failure::Rejected);
  EXPECT_EQ(FailureOf("DELETE FROM CPT WHERE ? IS NULL"), Failure::Rejected);
  const std::string long_text(200000, 'x');
  // The first semicolon is text inside quotes and the doubled one leaves an empty statement to
  // skip. That one row is updated at all shows that none of the refused deletes ran.
  ExecuteScript("UPDATE CPT SET DESCRIPCION = ';';; UPDATE CPT SET DESCRIPCION = DESCRIPCION || '" + long_text + "';");
  EXPECT_THAT(db.Rows("SELECT DESCRIPCION FROM CPT"), ElementsAre(";" + long_text));
}

TEST_F(Statements, TextComparesAndSortsWithoutRegardToCase) {
  for (const char* code : {"b", "A_", "Ñ", "a\\1", "AB", "a 1", "Z", "10"}) Add(code);
  // Letters compare as lower case: the backslash and the underscore come before b, whereas they
  // would follow an upper-case B.
  EXPECT_THAT(Codes(), ElementsAre("10", "a 1", "a\\1", "A_", "AB", "b", "Z", "Ñ"));
  const auto matching = [](const std::string& condition, const Values& values) {
    return Execute("SELECT CONCEPTO FROM CPT WHERE " + condition + " ORDER BY CONCEPTO", values).rows;
  };
  EXPECT_THAT(matching("CONCEPTO = ? AND ORDEN = '0'", {"ab"}), ElementsAre(Values{"AB"}));
  // The stored b equals B here, so the comparison falls to ID, where b is not beyond 1. Compared
  // by bytes, b would be listed too.
  EXPECT_THAT(matching("(CONCEPTO, ID) > (?, ?)", {"B", 1}), ElementsAre(Values{"Z"}, Values{"Ñ"}));
  // A backslash in a pattern is an ordinary character. Taken as an escape, it would turn the %
  // into a literal percent sign.
  EXPECT_THAT(matching("CONCEPTO LIKE ? || '%'", {"A\\"}), ElementsAre(Values{"a\\1"}));
  // Without the escape, the underscore would stand for any character and AB would match as well.
  EXPECT_THAT(matching("CONCEPTO LIKE 'a!_' ESCAPE '!'", {}), ElementsAre(Values{"A_"}));

  // Unlike CONCEPTO, this column tells case apart in = and in sorting, but LIKE still ignores it.
  Execute("INSERT INTO MIX (T) VALUES ('ldf'), ('LDF')");
  EXPECT_THAT(db.Rows("SELECT T FROM MIX WHERE T = 'ldf'"), ElementsAre("ldf"));
  EXPECT_THAT(db.Rows("SELECT T FROM MIX WHERE T LIKE 'l%' ORDER BY T"), ElementsAre("LDF", "ldf"));
}

TEST_F(Statements, KeysHoldNoNullsNorTrailingBlanksWhoeverWrites) {
  db.Run("INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, ORDEN) VALUES ('A  ', NULL, NULL, NULL)");
  // The key is trimmed, and the nulls in TIPO and ORDEN become an empty text and 0, while
  // DESCRIPCION may stay null.
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, DESCRIPCION, TIPO, ORDEN FROM CPT"), ElementsAre("A|<null>||0"));
  EXPECT_EQ(Execute("UPDATE CPT SET CPT.TIPO = 'x ', CPT.DESCRIPCION = CPT.CONCEPTO").affected, 1);
  EXPECT_THAT(db.Rows("SELECT DESCRIPCION, TIPO FROM CPT"), ElementsAre("A|x"));
  EXPECT_EQ(Execute("SELECT * FROM CPT").affected, 0);
  for (const char* twin : {"A", "a", "A "}) EXPECT_EQ(FailureOf([&] { Add(twin); }), Failure::DuplicateKey);
}

// Inside a transaction, other statements follow it in the same text.
TEST_F(Statements, AWriteThatReturnsRowsCountsThemInOrOutOfATransaction) {
  Add("A");
  Add("B");
  for (const bool inside : {false, true}) {
    std::optional<Transaction> transaction;
    if (inside) transaction.emplace();
    const Result result = Execute("UPDATE CPT SET ORDEN = ORDEN + 1 RETURNING CONCEPTO, ORDEN");
    EXPECT_THAT(result.columns, ElementsAre("CONCEPTO", "ORDEN"));
    EXPECT_EQ(result.rows.size(), 2);
    EXPECT_EQ(result.affected, 2);
  }
}

TEST_F(Statements, AnIdentityIsNeverGivenAgain) {
  // Once the table is empty, an identity taken from the highest row present would start at 1
  // again. The explicit 7 has to move the counter too.
  ExecuteScript("INSERT INTO MIX (CNS) VALUES (7); DELETE FROM MIX");
  EXPECT_THAT(db.Rows("INSERT INTO MIX (T) VALUES ('') RETURNING CNS"), ElementsAre("8"));
}

TEST_F(Statements, AFailureCarriesTheEnginesWordsAndLastsNoLongerThanItsCause) {
  Add("A");
  // Refuses only B, which the "b" added below meets because the column ignores case.
  db.Refuse("INSERT", "CPT", "NEW.CONCEPTO = 'B'");
  const DatabaseError error = ErrorOf([] { Add("b"); }).value();
  EXPECT_EQ(error.kind, Failure::Rejected);
  EXPECT_THAT(error.driver_message, testing::HasSubstr("rechazado"));
  EXPECT_NE(error.driver_code, "");
  EXPECT_EQ(error.statement, "INSERT INTO CPT (CONCEPTO) VALUES (?)");
  db.Break("CPT");
  EXPECT_EQ(FailureOf([] { Add("C"); }), Failure::Rejected);
  // Lifts the refusal of B as well as the breakage, since B is accepted next.
  db.Mend();
  Add("B");
  EXPECT_THAT(Codes(), ElementsAre("A", "B"));
}

// A server's session takes its settings in front of its first text, in the same message: whatever becomes of that text,
// the session has them.
TEST_F(Statements, TheSessionsSettingsHoldWhateverItsFirstTextMeets) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "an embedded database has no session";
  const struct {
    std::string first;
    std::function<void(Connection&)> work;
  } cases[] = {
      {"a statement that fails", [](Connection& connection) { connection.Execute("SELECT 1 / 0"); }},
      {"one that fails to parse", [](Connection& connection) { connection.Execute("SELEC 1"); }},
      {"a statement that runs only alone", [](Connection& connection) { connection.Execute("VACUUM MIX"); }},
      {"a transaction rolled back",
       [](Connection& connection) {
         connection.Begin();
         connection.Execute("INSERT INTO MIX (T) VALUES ('x')");
         connection.RollBack(1);
       }},
      {"a transaction that fails",
       [](Connection& connection) {
         connection.Begin();
         try {
           connection.Execute("SELECT 1 / 0");
         } catch (const DatabaseError&) {
           // PostgreSQL refuses further statements in a failed transaction until it is rolled
           // back, and the checks below use this same connection.
           connection.RollBack(1);
           throw;
         }
       }},
  };
  // A server that writes its dates otherwise of its own accord.
  db.Run("DO $$BEGIN EXECUTE format('ALTER DATABASE %I SET DateStyle = ''SQL, DMY''', current_database()); END$$");
  for (const auto& each : cases) {
    // A new connection for each case, so that its work really is the session's first text.
    Connection connection(db.Location());
    (void)ErrorOf([&] { each.work(connection); });
    EXPECT_THAT(connection.Execute("SHOW lock_timeout").rows, ElementsAre(Values{"1250ms"})) << each.first;
    // With the database's own style the date would come as 29/02/2024. True arrives as 1, and the
    // fraction .1 is filled out to hundredths.
    EXPECT_THAT(
        connection.Execute("SELECT 'a'::citext = 'A', DATE '2024-02-29', TIMESTAMP '2024-02-29 23:59:58.1'").rows,
        ElementsAre(Values{1, "2024-02-29", "2024-02-29 23:59:58.10"}))
        << each.first;
    EXPECT_EQ(connection.Connected().DatabaseName(), "public") << each.first;
  }
}

TEST_F(Statements, AFailureHalfwayThroughTheRowsIsNotTheirEnd) {
  // The lowest 64-bit integer has no positive counterpart, so ABS overflows on the second row,
  // after the first has already been produced.
  Execute("INSERT INTO MIX (I) VALUES (1), (?)", {std::numeric_limits<std::int64_t>::min()});
  EXPECT_EQ(FailureOf("SELECT ABS(I) FROM MIX ORDER BY CNS"), Failure::Rejected);
}

TEST_F(Statements, APageByKeyIsReadInTheIndexsOrder) {
  // On so small a table the planner could prefer to read it whole and sort. A bitmap scan would
  // lose the index's order.
  if (ScratchDatabase::IsPostgres()) ExecuteScript("SET enable_seqscan = off; SET enable_bitmapscan = off");
  const std::string explain = ScratchDatabase::IsPostgres() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ";
  const std::string page = "SELECT * FROM CPT WHERE (TIPO, ORDEN, ID) > (?, ?, ?) ORDER BY TIPO, ORDEN, ID LIMIT ?";
  std::string plan;
  // The text of the plan is in the last column on both engines.
  for (const Values& row : Execute(explain + page, {"D", 1, 1, 50}).rows) plan += TextOf(row.back());
  EXPECT_THAT(plan, testing::ContainsRegex("cpt_portipo.*(Index Cond|>)"));
  // Any of these words would mean that rows were sorted, or read and then discarded, instead of
  // being taken straight from the index.
  EXPECT_THAT(plan, testing::Not(testing::ContainsRegex("Sort|TEMP B-TREE|Filter")));
}

}  // namespace
}  // namespace pravu::storage
