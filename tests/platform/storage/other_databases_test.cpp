/*
 * Exercises statements that reach a sibling database through the name..table form, from quoting
 * its name to listing it in the catalogue and opening it as the main one. Siblings come from
 * db.AddSibling, and what Execute does in one is compared with what is read back there.
 */
#include <filesystem>

#include "fixture.h"

namespace pravu::storage {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using OtherDatabases = StorageTest;

TEST_F(OtherDatabases, AreWrittenInsideATransactionAllOrNothing) {
  const std::string name = "Mi \"Año\" 'x'..?#%41:y";
  const std::string other = QuoteIdentifier(name);
  db.AddSibling(name);
  db.Run("INSERT INTO CVR (CONCEPTO, VARIABLE_) VALUES ('A', 'nueva')");
  db.Run("INSERT INTO " + other + "..CVR (CONCEPTO, VARIABLE_) VALUES ('B', 'vieja')");
  for (const bool commit : {false, true}) {
    {
      Transaction transaction;
      Execute("DELETE FROM " + other + "..CVR WHERE CONCEPTO = ?", {"b"});
      // Copies the current database's 'nueva' over. The parameter "b" above must have removed the
      // stored 'B'. The uncommitted round comes first and has to leave 'vieja' for the second.
      Execute("INSERT INTO " + other + "..CVR(CVR.CONCEPTO,CVR.VARIABLE_) SELECT 'B',CVR.VARIABLE_ FROM CVR");
      if (commit) transaction.Commit();
    }
    EXPECT_THAT(db.Rows("SELECT VARIABLE_ FROM " + other + "..CVR"), ElementsAre(commit ? "nueva" : "vieja"));
  }
}

TEST_F(OtherDatabases, AnyNumberCanBeVisitedAndEachKeepsItsOwnRows) {
  for (std::int64_t number = 0; number < 12; ++number) {
    const std::string name = "otra" + std::to_string(number);
    db.AddSibling(name);
    Execute("INSERT INTO " + name + "..MIX (I) VALUES (?)", {number});
    // The condition matches every number used, so a table shared between siblings would already
    // show 0 and 1 in the second round.
    EXPECT_THAT(Execute("SELECT I FROM " + name + "..MIX WHERE I >= ?", {0}).rows, ElementsAre(Values{number}));
  }
}

TEST_F(OtherDatabases, TheCurrentOneAnswersToItsName) {
  Transaction transaction;
  Add("A");
  // Gives one row for each row seen in CPT, so B appears only if the uncommitted A is visible
  // here.
  Execute("INSERT INTO " + QuoteIdentifier(CurrentDatabaseName()) + "..CPT (CONCEPTO) SELECT 'B' FROM CPT");
  transaction.Commit();
  EXPECT_THAT(Codes(), ElementsAre("A", "B"));
}

TEST_F(OtherDatabases, TheCatalogueListsThoseThatExistAndNoneIsMadeByNamingIt) {
  db.AddSibling("Zona Sur");
  for (const char* missing : {"nohay", "\"./Zona Sur\""}) {
    EXPECT_EQ(FailureOf("DELETE FROM " + std::string(missing) + "..CPT"), Failure::Rejected);
  }
  std::vector<std::string> names;
  for (const Values& row : Execute(" SELECT * FROM MASTER..SYSDATABASES ").rows) {
    if (TextOf(row.at(2)) != "01") names.push_back(TextOf(row.front()));
  }
  EXPECT_THAT(names, ElementsAre("Zona Sur", CurrentDatabaseName()));
}

TEST_F(OtherDatabases, OneOpenedAsTheMainOneStillIgnoresCase) {
  db.AddSibling("otra");
  Open(ScratchDatabase::IsPostgres() ? db.Location() + "&options=-csearch_path%3Dotra"
                                     : std::filesystem::path(db.Location()).replace_filename("otra.db").string(),
       SmallSchema());
  Add("A");
  EXPECT_EQ(CurrentDatabaseName(), "otra");
  EXPECT_EQ(Execute("SELECT * FROM CPT WHERE CONCEPTO = 'a'").rows.size(), 1);
  // The row went into otra alone: Codes() still looks at the original database.
  EXPECT_THAT(Codes(), IsEmpty());
}

}  // namespace
}  // namespace pravu::storage
