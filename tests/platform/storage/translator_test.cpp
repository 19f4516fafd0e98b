/*
 * Feeds statements to Translate and SplitScript with a small made-up engine syntax and checks the
 * text, the read and write flags and the placeholder offsets that come back. The first tests
 * compare fixed statements with exact answers, refusals included. The last one builds random
 * statements and checks only what has to hold for any input, using Tokenize to look into the
 * result.
 */
#include "storage/translator.h"

#include <random>

#include "fixture.h"
#include "storage/tokens.h"

namespace pravu::storage {
namespace {

// Each hook returns a marker of its own, so the expected texts show which one was at work: ::ci
// stands where COLLATE NOCASE was, angle brackets wrap a qualifier, and list is the body of the
// SYSDATABASES expression.
const Syntax kSyntax{.ignoring_case = "::ci",
                     .qualifier = [](const std::string& name) { return "<" + name + ">"; },
                     .catalogue = [] { return "list"; }};

TEST(Translator, RewritesWhatAnEngineWouldRefuse) {
  // Answers are compared to the character, blanks included: a dropped FOR UPDATE leaves two at the
  // end. In the first case only the targets of SET lose their T. prefix, while T.A inside f(...)
  // and after WHERE keeps it.
  const std::pair<const char*, const char*> cases[] = {
      {"update T set T.A = f(T.A, T.B = 1), T.B = T.A where T.A = 1",
       "update T set A = f(T.A, T.B = 1), B = T.A where T.A = 1"},
      {" INSERT INTO otra..T(T.A,T.B)  SELECT 'x..y',T.B FROM T ;",
       "INSERT INTO <otra>.T(A,B) SELECT 'x..y',T.B FROM T"},
      {R"(SELECT "A" FROM "Mi ""B""..?"..T)", R"(SELECT "a" FROM <Mi "B"..?>.T)"},
      {"SELECT * FROM master..sysdatabases D",
       "WITH SYSDATABASES (NAME, DBID, SID) AS (list) SELECT * FROM sysdatabases D"},
      {"SELECT/* it's */1.5 -- ?\nFROM T FOR UPDATE", "SELECT 1.5 FROM T  "},
      {"SELECT (A LIKE f(B, ')') || T.C) OR B", "SELECT (A ILIKE f(B, ')') || T.C ESCAPE '' ) OR B"},
      {"SELECT 1 WHERE T.A COLLATE nocase = ? COLLATE NOCASE AND 'COLLATE NOCASE' = B",
       "SELECT 1 WHERE T.A ::ci  = ? ::ci  AND 'COLLATE NOCASE' = B"},
  };
  for (const auto& [statement, expected] : cases) EXPECT_EQ(Translate(statement, kSyntax).sql, expected);
}

// Only a statement that writes nothing may be sent again on a new connection, and only one that writes counts rows.
TEST(Translator, TellsWhatAStatementDoes) {
  // The flags are not opposites: CREATE TABLE has both false. A WITH is judged by the verbs inside
  // it too, but 'DELETE' in quotes is no verb.
  const struct {
    const char* statement;
    bool writes;
    bool only_reads;
  } cases[] = {
      {"SELECT * FROM T FOR UPDATE", false, true},
      {"WITH A AS (SELECT 1 FROM T WHERE B = 'DELETE') SELECT * FROM A FOR UPDATE", false, true},
      {"WITH A AS (DELETE FROM T RETURNING *) SELECT * FROM A", true, false},
      {"WITH A AS (SELECT 1) INSERT INTO T SELECT * FROM A", true, false},
      {"update T set A = 1", true, false},
      {"CREATE TABLE T (A)", false, false},
  };
  for (const auto& [statement, writes, only_reads] : cases) {
    const Translation translation = Translate(statement, kSyntax);
    EXPECT_EQ(translation.writes, writes) << statement;
    EXPECT_EQ(translation.only_reads, only_reads) << statement;
  }
}

TEST(Translator, RefusesWhatIsNotOneWholeStatement) {
  for (const char* statement : {"", " ; ", "SELECT 'a''", "SELECT \"a", "SELECT 1 /*/", "SELECT 1; SELECT 2",
                                "CREATE TRIGGER T BEGIN; END FOR UPDATE; SELECT 2"}) {
    EXPECT_EQ(FailureOf([&] { Translate(statement, kSyntax); }), Failure::Rejected) << statement;
  }
}

TEST(Translator, AScriptKeepsBodiesWhole) {
  // CASE has an END of its own, so a splitter that stopped at the first END would cut the trigger
  // before SELECT 1.
  const std::string trigger = "CREATE TRIGGER t AFTER INSERT ON T BEGIN SELECT CASE WHEN 1 THEN 2 END; SELECT 1; END";
  const std::string script = "A ';';" + trigger + "; -- ;\n DO $$ a; b $$";
  EXPECT_THAT(SplitScript(script), testing::ElementsAre("A ';'", trigger, "DO $$ a; b $$"));
}

TEST(Translator, NoJumbleOfTokensHarmsALiteralOrLosesAPlaceholder) {
  // One literal holds what the rewriting looks for, and a backslash that must not escape the
  // closing quote. Its question mark is no placeholder.
  const std::string literal = "'SET T.A = ''x''..y; -- LIKE ? /* \\'";
  const std::vector<std::string> pieces = {"INTO", "SET",   "LIKE", "FOR",  "UPDATE", "MASTER", "SYSDATABASES",
                                           "T",    "\"q\"", ".",    "..",   "(",      ")",      ",",
                                           "=",    "||",    "?",    literal};
  std::mt19937 random(1);
  for (int round = 0; round < 5000; ++round) {
    // A round adds 0 to 11 pieces; the X keeps the statement from being empty, which Translate
    // rejects.
    std::string statement = "X";
    std::size_t placeholders = 0;
    std::ptrdiff_t literals = 0;
    for (auto left = random() % 12; left > 0; --left) {
      const std::string& piece = pieces[random() % pieces.size()];
      statement += " " + piece;
      placeholders += piece == "?";
      literals += piece == literal;
    }
    const Translation translation = Translate(statement, kSyntax);
    ASSERT_EQ(std::ranges::count(Tokenize(translation.sql), literal, &Token::text), literals) << statement;
    ASSERT_EQ(translation.placeholders.size(), placeholders) << statement;
    // Offsets count in the translated text, not in the input.
    for (const std::size_t at : translation.placeholders) ASSERT_EQ(translation.sql[at], '?') << statement;
  }
}

}  // namespace
}  // namespace pravu::storage
