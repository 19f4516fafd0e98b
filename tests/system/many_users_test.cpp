#include <sys/wait.h>

#include "runtime/text.h"
#include "support/window_test.h"
#include "vanto/tables/all.h"

namespace pravu {
namespace {

constexpr int kProcesses = 8;
constexpr int kSavesOfEach = 3;
const std::string kAllSaves = std::to_string(kProcesses * kSavesOfEach);

// Every save builds on what its form showed or, after a refusal, on what the refusal told, so one that is lost
// unnoticed leaves the final count short.
class ManyUsers : public WindowTest {
 protected:
  void InEachProcess(const std::function<void(const std::string& save_name)>& save) {
    std::vector<pid_t> children;
    for (int process = 0; process < kProcesses; ++process) {
      children.push_back(db.Fork([&] {
        for (int each = 0; each < kSavesOfEach; ++each) save(std::to_string(process * kSavesOfEach + each));
      }));
    }
    for (const pid_t child : children) {
      int status = -1;
      waitpid(child, &status, 0);
      EXPECT_EQ(status, 0);
    }
  }

  // Saves the form for as long as another user gets in first. Told what that user saved in the entry of `prompt`, the
  // user types one more than that, and `suffix`, and saves again; after any other refusal the form is filled in anew.
  void Insist(const std::function<void()>& fill_in, const Field* counter = nullptr, const std::string& prompt = {},
              const std::string& suffix = {}) {
    fill_in();
    for (;;) {
      user.Press("?OK");
      if (user.IsDone()) return;
      const std::string told = Told(user.Value("?Message"), prompt);
      user.Answer("Otro usuario");
      if (counter && !told.empty()) {
        user.Type(*counter, OneMoreThan(told) + suffix);
      } else {
        user.CloseEverything();
        fill_in();
      }
    }
  }

  // What a refusal says that the field of this prompt holds now; empty when it says nothing of it.
  static std::string Told(const std::string& refusal, const std::string& prompt) {
    for (const std::string& line : Split(refusal, '\n')) {
      if (!prompt.empty() && line.starts_with(prompt + ": ")) return line.substr(prompt.size() + 2);
    }
    return {};
  }

  static std::string OneMoreThan(const std::string& count) { return std::to_string(std::stoi(count) + 1); }
};

TEST_F(ManyUsers, RenameOneConceptAndAddVariablesToItWithoutLosingAny) {
  db.Run(
      "INSERT INTO VSV (NOMBRE, VALOR) VALUES ('Sys:PermiteChgCPT', 'S');"
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, POL_PERIOD) VALUES ('0', 'Sueldo', '1', 'P')");
  InEachProcess([this](const std::string& save_name) {
    Insist(
        [&] {
          CPT.FetchFirst("SELECT * FROM CPT");
          user.Open("PVU:FRMCPT", Request::Change);
          user.Type(CPT.CONCEPTO, OneMoreThan(user.Value(CPT.CONCEPTO)));
        },
        &CPT.CONCEPTO, "Concepto");
    Insist([&] {
      CPT.FetchFirst("SELECT * FROM CPT");
      user.Open("PVU:FRMCVR", Request::Insert);
      user.Type(CVR.VARIABLE_, "V" + save_name);
    });
  });
  const std::string all_under_the_last_code = kAllSaves + "|" + kAllSaves;
  EXPECT_THAT(db.Rows("SELECT CONCEPTO FROM CPT"), ElementsAre(kAllSaves));
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, COUNT(*) FROM CVR GROUP BY CONCEPTO"), ElementsAre(all_under_the_last_code));
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, COUNT(*) FROM CPTD GROUP BY CONCEPTO, TIPO"),
              ElementsAre(all_under_the_last_code, all_under_the_last_code));
}

TEST_F(ManyUsers, ChangeASingleRowTableWithoutLosingAny) {
  db.Run("INSERT INTO DVT (DESC_01) VALUES ('0')");
  InEachProcess([this](const std::string& save_name) {
    // The name keeps two users' texts apart.
    const std::string name = " " + save_name;
    Insist(
        [&] {
          user.Open("PVU:FRMDVT");
          user.Type(DVT.DESC_01, OneMoreThan(user.Value(DVT.DESC_01)) + name);
        },
        &DVT.DESC_01, "Variable 01", name);
  });
  EXPECT_THAT(db.Rows("SELECT DESC_01 FROM DVT"), ElementsAre(StartsWith(kAllSaves + " ")));
}

}  // namespace
}  // namespace pravu
