// For a longer run than CI's:
//   PRAVU_RANDOM_SEEDS=100-150   each seed visits every procedure
//   PRAVU_RANDOM_ACTIONS=60      in the visit to a plain window
//   PRAVU_RANDOM_JOURNAL=file    gets each action, once it is done, and each change to the rows
#include "random_user.h"

#include <unistd.h>

#include <QProcess>
#include <algorithm>
#include <fstream>
#include <set>

#include "calls.h"
#include "families.h"
#include "host/sample.h"
#include "quira/security.h"
#include "runtime/text.h"
#include "vanto/files.h"

namespace pravu {
namespace {

using enum ProcedureCall::Kind;
using Rows = std::multiset<std::string>;

constexpr unsigned kSecondsToHang = 120;
constexpr int kMostStepsToLeave = 60;
constexpr std::size_t kRecalledActions = 25;
constexpr std::size_t kOwnWords = 20;  // of a message; the engine's may follow

// The range takes in both ends: "100-150" gives 51 seeds. A lone "7" splits into one piece, which
// is both front and back, so it gives one seed. A range that runs backwards gives none.
std::vector<unsigned> Seeds() {
  const std::vector<std::string> range = Split(qEnvironmentVariable("PRAVU_RANDOM_SEEDS", "1").toStdString(), '-');
  std::vector<unsigned> seeds;
  for (auto seed = ToLong(range.front()); seed <= ToLong(range.back()); ++seed) seeds.push_back(seed);
  return seeds;
}

// With the default of 12, PVU:BRWCPT gets 72 actions, a Process 24 and every other procedure 12.
int ActionsIn(const ProcedureCall& call) {
  const int plain = qEnvironmentVariable("PRAVU_RANDOM_ACTIONS", "12").toInt();
  if (call.name == "PVU:BRWCPT") return 6 * plain;  // the way to most other windows
  return call.kind == Process ? 2 * plain : plain;
}

// Without the numbers that the database generates, or the audit's images, which hold them.
void AddRowsOf(const storage::TableSchema& table, Rows& rows) {
  std::vector<std::string> columns;
  for (const storage::ColumnSchema& column : table.columns) {
    if (column.name != "CNSCCU" && column.name != "IMAGEN") columns.push_back(column.name);
  }
  for (const storage::Values& row : storage::Execute("SELECT " + Join(columns, ", ") + " FROM " + table.name).rows) {
    std::string text = table.name;
    for (const storage::Value& value : row) text += "|" + storage::TextOf(value);
    std::erase(text, '\0');
    rows.insert(std::move(text));
  }
}

// Because some columns are left out, two different rows can have the same text. A multiset keeps
// both, so the loss of one still shows.
Rows StoredRows() {
  Rows rows;
  for (const storage::TableSchema& table : DictionarySchema().tables) {
    if (table.name != "SPR" && table.name != "SFL") AddRowsOf(table, rows);  // the tests' own settings
  }
  return rows;
}

// "- row" for each that went, and "+ row" for each that came.
std::vector<std::string> Changes(const Rows& before, const Rows& after) {
  // set_difference needs both sides sorted, as a multiset is. It also counts duplicates: a text
  // held three times before and once after gives two "- " lines. An updated row gives one "- " and
  // one "+ ", and all that went stand before all that came.
  std::vector<std::string> changes;
  const auto add = [&changes](const char* sign, const Rows& these, const Rows& others) {
    std::vector<std::string> rows;
    std::ranges::set_difference(these, others, std::back_inserter(rows));
    for (const std::string& row : rows) changes.push_back(sign + row);
  };
  add("- ", before, after);
  add("+ ", after, before);
  return changes;
}

// Each test gets a fresh fixture, with the seed as its parameter. Visit sends every action through
// Step, which guards against hangs, notes the action and checks the result. The count of writes
// tells Step and Visit when the costlier checks of the database are worth making.
class RandomWork : public WindowTest, public testing::WithParamInterface<unsigned> {
 protected:
  RandomWork() {
    LoadSample();
    db.AddSibling("otra");
    GLO.TRCINDICECIA = "Sucursal";
    std::filesystem::current_path(folder);  // where an export is proposed
    random_user_.emplace(user, GetParam(), folder);
    // Taken after the sample and the sibling are in place, so that neither counts as a change made
    // by the first visit.
    rows_ = StoredRows();
    // Anything that doesn't start with SELECT counts as a write. Counting too much only costs a
    // needless comparison of the rows.
    storage::Observe([this](std::string_view statement) { writes_ += Trim(statement).starts_with("SELECT") ? 0 : 1; });
  }

  // A pending alarm would otherwise go off during a later test, and the observer holds a pointer
  // to this object, so both must go before it does.
  ~RandomWork() override {
    alarm(0);
    storage::Observe({});
    std::filesystem::current_path(former_folder_);
  }

  // Calls the procedure, again whenever it ends, for its share of actions. The answer is what that did to the rows.
  std::vector<std::string> Visit(const ProcedureCall& call) {
    const int writes = writes_;
    // Opening spends an action too. A window that closes early is opened again with what remains
    // of the share.
    for (int actions = ActionsIn(call); actions > 0; --actions) {
      Step([&] { return user.IsDone() ? Open(call) : random_user_->Act(); });
      if (call.kind == Windowless) break;
    }
    for (int steps = 0; !user.IsDone(); ++steps) {
      if (steps == kMostStepsToLeave) Fail("the windows will not close");
      Step([this] { return random_user_->Leave(); });
    }
    // Reading every table is slow, so a visit that wrote nothing skips it.
    if (writes_ == writes) return {};
    // The new rows become the baseline for the next visit, so each visit answers only for its own
    // changes.
    const Rows before = std::exchange(rows_, StoredRows());
    const std::vector<std::string> changes = Changes(before, rows_);
    for (const std::string& change : changes) Note(change);
    return changes;
  }

 private:
  std::string Open(const ProcedureCall& call) {
    const bool has_row = PrepareBuffers(call, random_user_->Below(1000));
    // No window opens here, so the next action of the visit comes back to Open and draws again.
    if (!has_row && !call.subject.empty()) return "has no row for " + call.name;
    const std::vector<Request> requests = call.Requests(has_row);
    // Half the draws take the first request outright and the rest choose among all of them. With
    // three requests the first comes up two times in three.
    const Request request = random_user_->Below(2) == 0 ? requests.front() : random_user_->OneOf(requests);
    user.Open(call.name, request, call.arguments);
    return "calls " + call.name + " with request " + std::to_string(static_cast<int>(request));
  }

  // The user itself sees to it that no transaction is open while a window waits.
  void Step(const std::function<std::string()>& action) {
    // Each step sets the alarm anew, so the limit is for one action and not for the whole visit.
    // SIGALRM, unless handled, ends the process, for a hung action can't be made to throw.
    alarm(kSecondsToHang);
    const int writes = writes_;
    // Read before the action, which may close the window or put another on top.
    const std::string place = user.IsDone() ? "" : Place();
    try {
      Note(place + " > " + action());
    } catch (const std::exception& error) {
      Fail(place + ": " + error.what());
    }
    // This stands outside the try block, so that the exception from Fail isn't caught and reported
    // a second time.
    if (!user.IsDone() && ShowsFailure(user)) Fail(MessageText(user));
    if (writes_ == writes) return;
    if (const auto orphans = Orphans(); !orphans.empty()) Fail("orphans: " + Join(orphans, ", "));
  }

  // The folder differs from run to run and the engines word their errors differently. Both are
  // kept out, since the journals of two runs are compared line by line.
  std::string Place() const {
    const std::string message = Replace(MessageText(user), folder.string(), ".");
    return ErrorContext::ProcedureName() + " [" + user.Title() + "] " + Left(message, kOwnWords);
  }

  // A journal line must be one action, so line breaks become spaces. The flush at the end of each
  // line keeps it on disk even if the alarm then kills the process.
  void Note(const std::string& line) {
    latest_.push_back(Replace(Replace(line, folder.string(), "."), "\n", " "));
    journal_ << latest_.back() << std::endl;
    if (latest_.size() > kRecalledActions) latest_.erase(latest_.begin());
  }

  // The report is put together before the windows are closed, so it ends with what led to the
  // failure. Leave is called directly, because Step could fail again and come back here.
  [[noreturn]] void Fail(const std::string& what) {
    const std::string report = what + "\nafter:\n" + Join(latest_, "\n");
    for (int steps = 0; steps < kMostStepsToLeave && !user.IsDone(); ++steps) random_user_->Leave();
    throw std::runtime_error(report);
  }

  const std::filesystem::path former_folder_ = std::filesystem::current_path();
  // It appends, so the tests of several seeds in one process follow one another in the same file.
  // Without the variable no file opens and the writes go nowhere.
  std::ofstream journal_{qgetenv("PRAVU_RANDOM_JOURNAL").toStdString(), std::ios::app};
  std::optional<RandomUser> random_user_;
  std::vector<std::string> latest_;
  Rows rows_;
  int writes_ = 0;
};

TEST_P(RandomWork, BreaksNothing) {
  std::set<std::string> written;
  for (const ProcedureCall& call : ProcedureCalls()) {
    // Rules made in the security editor last for one visit.
    db.Run("DELETE FROM SCC; DELETE FROM SFC; DELETE FROM SFL");
    if (!call.subject.empty()) SwitchAuditOn(call.subject);
    // A change such as "- CPT|1101|..." loses its sign and is cut at the first bar, which leaves
    // the table's name, "CPT". The set thus counts different tables, not rows.
    for (const std::string& change : Visit(call)) written.insert(Split(change.substr(2), '|').front());
  }
  EXPECT_THAT(written, SizeIs(testing::Ge(8))) << "a user who saves nothing proves nothing";
}

TEST_P(RandomWork, ChangesNothingWithOnlyTheViewRight) {
  Grant(kEveryProcedure, "V");
  Deny(kSecurityEditor);
  for (const ProcedureCall& call : ProcedureCalls()) {
    if (call.kind == Process) Deny(call.name);
  }
  // A questionnaire's first rows, and a system variable's default.
  const auto is_harmless = testing::ContainsRegex(R"(^\+ (CPTD\|[^|]*\|DP|VSV)\|)");
  for (const ProcedureCall& call : ProcedureCalls()) {
    if (call.kind == Process || call.kind == Windowless) continue;
    // No change at all passes as well. The pattern accepts only rows that came, so an update fails
    // through its "- " line even in a table that is let off.
    EXPECT_THAT(Visit(call), testing::Each(is_harmless)) << call.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomWork, testing::ValuesIn(Seeds()), testing::PrintToStringParamName());

// The random work in a process of its own, where no earlier test has left a form's history or a queue's rows.
class Replay {
 public:
  // The process starts here and is waited for only in Journal, so two Replays run side by side. It
  // is this same executable, and the filter leaves out the test that makes Replays, so none starts
  // another. The copied environment hands both the same seeds and number of actions.
  Replay(const std::filesystem::path& folder, const char* engine) : journal_(folder / engine) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PRAVU_TEST_ENGINE", engine);
    environment.insert("PRAVU_RANDOM_JOURNAL", journal_.c_str());
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start(std::filesystem::read_symlink("/proc/self/exe").c_str(), {"--gtest_filter=*.BreaksNothing/*"});
  }

  std::vector<std::string> Journal() {
    // There is no time limit here, for the alarm in the other process ends a hung step. These are
    // expectations, not assertions, so that the journals are still compared after a failure.
    EXPECT_TRUE(process_.waitForFinished(-1) && process_.exitStatus() == QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0);
    return Split(ReadFile(journal_), '\n');
  }

 private:
  std::filesystem::path journal_;
  QProcess process_;
};

using BothEngines = WindowTest;

TEST_F(BothEngines, ShowTheRandomUserTheSameWindowsAndKeepTheSameRows) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "it runs where there is a server";
  Replay on_sqlite(folder, "sqlite");
  Replay on_postgres(folder, "postgresql");
  const std::vector<std::string> one = on_sqlite.Journal();
  const std::vector<std::string> other = on_postgres.Journal();
  const auto [in_one, in_other] = std::ranges::mismatch(one, other);
  ASSERT_EQ(in_one == one.end() ? "" : *in_one, in_other == other.end() ? "" : *in_other)
      << "at line " << in_one - one.begin() + 1 << " of the journals";
}

}  // namespace
}  // namespace pravu
