/*
 * Damages the database beneath a running program and checks that the finding sticks: later writes
 * are refused in other tables, on other threads and on opening again, and the advice to restore a
 * backup is given once. PostgreSQL is made to raise its corruption error from a view; an SQLite
 * file has its pages overwritten or its end cut off.
 */
#include <filesystem>
#include <fstream>
#include <future>

#include "fixture.h"

namespace pravu::storage {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Damage : public StorageTest {
 protected:
  // From now on, every read of CPT meets damaged pages; the other tables stay sound.
  void DamageTheConcepts() const {
    // The view takes over the name CPT, so each read runs the function and fails, while the rows
    // stay in sound_cpt.
    if (ScratchDatabase::IsPostgres()) {
      db.Run("ALTER TABLE CPT RENAME TO sound_cpt");
      db.Run(
          "CREATE FUNCTION read_pages() RETURNS SETOF sound_cpt LANGUAGE plpgsql AS "
          "$$BEGIN RAISE 'invalid page in block 7' USING ERRCODE = 'data_corrupted'; END$$");
      db.Run("CREATE VIEW CPT AS SELECT * FROM read_pages()");
      return;
    }
    // Enough of them to fill the last pages of the file.
    Transaction transaction;
    // 2000 descriptions of 60 characters make 120,000 bytes, about 29 pages of 4096, which is more
    // than the 20 overwritten below.
    for (int code = 0; code < 2000; ++code) {
      Execute("INSERT INTO CPT (CONCEPTO, DESCRIPCION) VALUES (?, ?)", {std::to_string(code), std::string(60, 'd')});
    }
    transaction.Commit();
    // Closed before the file is overwritten and opened again afterwards, so no page cached by the
    // old connection hides the damage.
    Close();
    constexpr std::size_t kPage = 4096;
    const std::size_t pages = fs::file_size(db.Location()) / kPage;
    std::fstream file(db.Location(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>((pages - 20) * kPage));
    file << std::string(20 * kPage, 'x');
    file.close();
    Open(db.Location(), SmallSchema());
  }

  static DatabaseError Failing(std::string_view statement) {
    // If the statement succeeds there is no error, and value() throws, which fails the test.
    return ErrorOf([&] { Execute(statement); }).value();
  }
};

TEST_F(Damage, OnceFoundNothingMoreIsWrittenAndTheUserIsToldOnceToRestoreIt) {
  DamageTheConcepts();
  {
    Transaction transaction;
    Execute("INSERT INTO CVR (CONCEPTO) VALUES ('antes')");
    const DatabaseError found = Failing("SELECT * FROM CPT");
    EXPECT_EQ(found.kind, Failure::Damaged);
    EXPECT_THAT(found.what(), HasSubstr("restaure desde la última copia de respaldo"));
    EXPECT_THAT(found.Details(), Not(IsEmpty()));
    // The insert came before the damage was found, but its commit is refused too; CVR is still
    // empty at the end.
    EXPECT_EQ(FailureOf([&] { transaction.Commit(); }), Failure::Damaged);
  }

  // CVR itself is sound, so this refusal comes from the damage remembered from CPT.
  const DatabaseError refused = Failing("INSERT INTO CVR (CONCEPTO) VALUES ('después')");
  EXPECT_EQ(refused.kind, Failure::Damaged);
  EXPECT_THAT(refused.what(), Not(HasSubstr("copia de respaldo")));
  EXPECT_EQ(std::string(Failing("SELECT * FROM CPT").what()), refused.what());
  std::async(std::launch::async, [] { EXPECT_EQ(FailureOf("DELETE FROM CVR"), Failure::Damaged); }).get();
  EXPECT_THAT(Execute("SELECT * FROM CVR").rows, IsEmpty());

  Schema more = SmallSchema();
  more.tables.push_back({"NUEVA", "ID"});
  EXPECT_EQ(FailureOf([&] { Open(db.Location(), more); }), Failure::Damaged);
  EXPECT_THROW(db.Rows("SELECT * FROM NUEVA"), DatabaseError);
}

TEST_F(Damage, FoundOnConnectingTheUserIsToldToRestoreIt) {
  if (ScratchDatabase::IsPostgres()) GTEST_SKIP() << "a server finds its damage only when a table is read";
  Close();
  // 6000 bytes keep the first page of 4096 with the file's header and cut the second one short.
  fs::resize_file(db.Location(), 6000);
  const DatabaseError found = ErrorOf([&] { Open(db.Location(), SmallSchema()); }).value();
  EXPECT_EQ(found.kind, Failure::Damaged);
  EXPECT_THAT(found.what(), HasSubstr("restaure desde la última copia de respaldo"));
}

}  // namespace
}  // namespace pravu::storage
