#include "calls.h"
#include "host/loaded_module.h"
#include "host/sample.h"

namespace pravu {
namespace {

using enum ProcedureCall::Kind;

class EveryProcedure : public WindowTest {
 protected:
  // Calls each procedure with each request that makes sense, and lets `check` look at what came of it.
  void CallEach(const std::function<void(const ProcedureCall&)>& check) {
    for (const ProcedureCall& call : ProcedureCalls()) {
      for (const Request request : call.Requests(PrepareBuffers(call))) {
        SCOPED_TRACE(call.name + ", request " + std::to_string(static_cast<int>(request)));
        PrepareBuffers(call);
        user.Open(call.name, request, call.arguments);
        check(call);
      }
    }
  }

  // Messages included, whichever they are.
  void EscapeFromEverything() {
    for (int windows = 0; !user.IsDone(); ++windows) {
      ASSERT_LT(windows, 3) << user.Title();
      EXPECT_FALSE(ShowsFailure(user)) << MessageText(user);
      user.Keys("Esc");
    }
    EXPECT_NE(user.Result(), Response::None);
  }
};

TEST_F(EveryProcedure, IsExportedAndIsCalledHere) {
  std::vector<std::string> exported;
  for (const ExportedProcedure& procedure : TestedModule().Procedures()) exported.emplace_back(procedure.name);
  std::vector<std::string> called;
  for (const ProcedureCall& call : ProcedureCalls()) called.push_back(call.name);
  EXPECT_THAT(exported, SizeIs(53));
  EXPECT_THAT(called, testing::UnorderedElementsAreArray(exported));
}

TEST_F(EveryProcedure, OpensItsWindowOnTheSample) {
  LoadSample();
  for (const ProcedureCall& call : ProcedureCalls()) {
    EXPECT_EQ(PrepareBuffers(call), !call.subject.empty()) << "the sample has no row for " << call.name;
  }
  CallEach([this](const ProcedureCall& call) {
    if (call.kind != Windowless) {
      ASSERT_FALSE(user.IsDone());
      EXPECT_EQ(MessageText(user), "");
      user.Keys("Esc");
      EXPECT_TRUE(user.IsDone());
    }
    EscapeFromEverything();
  });
}

TEST_F(EveryProcedure, RunsOnAnEmptyDatabase) {
  CallEach([this](const ProcedureCall& call) {
    EXPECT_TRUE(call.kind == Windowless || !user.IsDone());
    EscapeFromEverything();
  });
}

TEST_F(EveryProcedure, OpensNoWindowWithoutAdmission) {
  LoadSample();
  Deny("*");
  CallEach([this](const ProcedureCall& call) {
    if (call.kind == Windowless) return EscapeFromEverything();
    ASSERT_TRUE(user.IsDone()) << user.Title();
    EXPECT_EQ(user.Result(), Response::Cancelled);
  });
}

}  // namespace
}  // namespace pravu
