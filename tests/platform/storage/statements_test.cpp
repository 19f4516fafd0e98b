#include "fixture.h"

namespace pravu::storage {
namespace {

using testing::ElementsAre;
using Statements = StorageTest;

TEST_F(Statements, ValuesComeBackAsTheyWent) {
  const std::vector<Values> rows = {{"Año", std::int64_t{-9007199254740993}, 0.1 + 0.2, "1900-01-01",
                                     "2024-02-29 23:59:58.07", Blob{{"\0'\\\xff", 4}}},
                                    {"", std::int64_t{0}, -3.0, "9999-12-31", "2024-01-01 00:00:00.00", Blob{}},
                                    Values(6)};
  for (const Values& row : rows) Execute("INSERT INTO MIX (T, I, R, D, M, B) VALUES (?, ?, ?, ?, ?, ?)", row);
  const Result result = Execute("SELECT MIX.T, i, \"R\", D, M, B FROM MIX ORDER BY CNS");
  EXPECT_THAT(result.columns, ElementsAre("T", "I", "R", "D", "M", "B"));
  EXPECT_EQ(result.rows, rows);
  EXPECT_THAT(Execute("SELECT COUNT(*), SUM(CNS) FROM MIX").rows, ElementsAre(Values{3, 6}));
}

TEST_F(Statements, EveryColumnHasADefault) {
  EXPECT_THAT(Execute("INSERT INTO MIX DEFAULT VALUES RETURNING CNS").rows, ElementsAre(Values{1}));
  EXPECT_THAT(Execute("SELECT * FROM MIX").rows, ElementsAre(Values{"", 0, 0.0, {}, {}, Blob{}, 1}));
  EXPECT_THAT(db.Rows("INSERT INTO CPT (CONCEPTO) VALUES ('A') RETURNING TIPO"), ElementsAre("D"));
}

TEST_F(Statements, RefusalsAndBreakagesLastUntilMended) {
  Add("A");
  db.Refuse("INSERT", "CPT", "NEW.CONCEPTO = 'B'");
  EXPECT_EQ(FailureOf([] { Add("b"); }), Failure::Rejected);
  Add("C");
  db.Break("CPT");
  EXPECT_EQ(FailureOf([] { Add("D"); }), Failure::Rejected);
  db.Mend();
  Add("B");
  db.AddSibling("Mi Base");
  Execute("INSERT INTO \"Mi Base\"..CPT(CPT.CONCEPTO) SELECT CONCEPTO FROM CPT");
  EXPECT_THAT(Codes(), ElementsAre("A", "B", "C"));
}

}  // namespace
}  // namespace pravu::storage
