/*
 * Loads the module as a host would and checks its life: Init hands it the host's error and INI
 * objects, Call opens a procedure, and Kill ends its libraries. The state is read from the shared
 * libraries list and from ThreadErrors. LoadedModule keeps the module loaded for as long as it
 * lives.
 */
#include "siblings/libraries.h"

#include "host/loaded_module.h"
#include "support/window_test.h"

// This program does not link the module, so it can really be loaded and unloaded here.
namespace pravu {
namespace {

using testing::AllOf;
using testing::Each;

struct HostErrors : ErrorClass {
  void Report(const DatabaseError& /*error*/, std::string_view /*context*/) override {
    // Notes the procedure under way when the error came, so a test can tell where it was reported.
    procedures.push_back(ErrorContext::ProcedureName());
  }
  std::vector<std::string> procedures;
};

auto RunWith(ErrorClass* errors, IniClass* ini) {
  return Each(AllOf(testing::Field(&Library::running, true), testing::Field(&Library::errors, errors),
                    testing::Field(&Library::ini, ini)));
}

auto AreEnded() { return Each(testing::Field(&Library::running, false)); }

class ModuleLife : public WindowTest {
 protected:
  HostErrors errors;
  IniClass ini{"HOST.INI"};
};

TEST_F(ModuleLife, OnlyTheFirstInitAndTheFirstKillCount) {
  const LoadedModule module;
  // This Kill comes before any Init and uses up the one that counts, so the later Kill leaves the
  // libraries running.
  module.Kill();
  module.Init(&errors, &ini);
  module.Init(nullptr, nullptr);
  module.Kill();
  EXPECT_THAT(libraries, RunWith(&errors, &ini));

  // Without SPR the rights cannot be read, so the call is cancelled and the host's own object
  // hears of it.
  db.Break("SPR");
  user.Start([&] { module.Call("pvu:brwtur"); });
  EXPECT_EQ(user.Result(), Response::Cancelled);
  EXPECT_THAT(errors.procedures, ElementsAre("PVU:BrwTUR"));
}

TEST_F(ModuleLife, StartsAfreshAfterBeingUsedAndUnloaded) {
  ErrorClass* const standard = &ThreadErrors();
  for (ErrorClass* const given : std::initializer_list<ErrorClass*>{&errors, nullptr}) {
    {
      const LoadedModule module;
      module.Init(given, nullptr);
      EXPECT_THAT(libraries, RunWith(given, nullptr));
      EXPECT_NE(&ThreadErrors(), standard);
      user.Start([&] { module.Call("PVU:FRMTUR", Request::Insert); });
      // Each round types another code, so the second does not meet the row of the first.
      user.Write(given ? "01\n" : "02\n");
      module.Kill();
      EXPECT_THAT(libraries, AreEnded());
    }
    // Once unloaded, the module must not leave its error object behind, even when the host gave
    // none.
    EXPECT_EQ(&ThreadErrors(), standard);
  }
}

}  // namespace
}  // namespace pravu
