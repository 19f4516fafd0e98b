#include <chrono>
#include <filesystem>
#include <memory>

#include "fixture.h"
#include "support/wire_relay.h"

namespace pravu::storage {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;

// Each round trip to an office's server costs what its network costs, so none is spent that a statement does not need.
class RoundTrips : public StorageTest {
 protected:
  void SetUp() override {
    if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "only a server is reached over a network";
    const fs::path server = db.ServerSocket();
    relay_ = std::make_unique<WireRelay>(folder_ / server.filename(), server, 0us);
    Open(db.LocationThrough(folder_), SmallSchema());
  }

  long RoundTripsDuring(const std::function<void()>& work) const { return relay_->RoundTripsDuring(work); }

 private:
  // Not under TMPDIR: a socket's path must be short.
  fs::path folder_ = fs::path("/tmp") / ("pravu-relay." + std::to_string(getpid()));
  struct Folder {
    explicit Folder(const fs::path& path) : path(path) { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
  } made_{folder_};
  std::unique_ptr<WireRelay> relay_;
};

TEST_F(RoundTrips, EachStatementCostsOneWhereverItRuns) {
  Add("A");
  struct Case {
    const char* action;
    std::function<void()> work;
    long ceiling;
  };
  const std::vector<Case> cases{
      {"a statement alone", [] { Add("B"); }, 1},
      {"a transaction of two statements",
       [] {
         Transaction transaction;
         Add("C");
         Execute("UPDATE CPT SET ORDEN = ? WHERE CONCEPTO = ?", {1, "C"});
         transaction.Commit();
       },
       3},
      {"a transaction rolled back",
       [] {
         Transaction transaction;
         Add("X");
       },
       2},
      {"a transaction that sent nothing", [] { Transaction().Commit(); }, 0},
      {"a failed statement, and the transaction going on",
       [] {
         Transaction transaction;
         EXPECT_EQ(FailureOf("INSERT INTO CPT (CONCEPTO) VALUES (?)", {"A"}), Failure::DuplicateKey);
         Add("D");
         transaction.Commit();
       },
       4},
      {"a nested transaction committed",
       [] {
         Transaction outer;
         {
           Transaction inner;
           Add("E");
           inner.Commit();
         }
         outer.Commit();
       },
       2},
      {"a nested transaction rolled back",
       [] {
         Transaction outer;
         {
           Transaction inner;
           Add("Y");
         }
         Add("F");
         outer.Commit();
       },
       3},
      {"a lock",
       [] {
         Transaction transaction;
         transaction.Lock("CVR");
         transaction.Commit();
       },
       2},
      {"a first read of three tables", [] { Execute("SELECT CPT.CONCEPTO, CVR.DATO FROM CPT, CVR, MIX"); }, 1},
  };
  for (const Case& each : cases) EXPECT_LE(RoundTripsDuring(each.work), each.ceiling) << each.action;
  EXPECT_THAT(Codes(), ElementsAre("A", "B", "C", "D", "E", "F"));
}

// The old connection's goodbye takes one, and the new one's start one: the server tells the user as it starts. The
// session's settings and its schema travel in front of the look at the tables, which brings their version along.
TEST_F(RoundTrips, OpeningAgainTakesThree) {
  const std::string location = Location();
  EXPECT_LE(RoundTripsDuring([&] {
              Close();
              Open(location, SmallSchema());
            }),
            3);
  const std::string user = db.Rows("SELECT session_user").at(0);
  EXPECT_EQ(RoundTripsDuring([&] {
              EXPECT_EQ(AuthenticatedUser(), user);
              EXPECT_EQ(CurrentDatabaseName(), "public");
            }),
            0);
}

}  // namespace
}  // namespace pravu::storage
