#include <sys/wait.h>

#include "support/window_test.h"
#include "vanto/tables/all.h"

namespace pravu {
namespace {

constexpr int kProcesses = 8;
constexpr int kSavesOfEach = 3;
const std::string kAllSaves = std::to_string(kProcesses * kSavesOfEach);

// Every save builds on what its form showed, so one that is lost unnoticed leaves the final count short.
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

  // Opens and fills in the form again for as long as another user gets in first.
  void Insist(const std::function<void()>& fill_in) {
    for (;;) {
      fill_in();
      user.Press("?OK");
      if (user.IsDone()) return;
      user.Answer("Otro usuario");
      user.CloseEverything();
    }
  }

  std::string OneMoreThan(const Field& entry) const { return std::to_string(std::stoi(user.Value(entry)) + 1); }
};

TEST_F(ManyUsers, RenameOneConceptAndAddVariablesToItWithoutLosingAny) {
  db.Run(
      "INSERT INTO VSV (NOMBRE, VALOR) VALUES ('Sys:PermiteChgCPT', 'S');"
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, POL_PERIOD) VALUES ('0', 'Sueldo', '1', 'P')");
  InEachProcess([this](const std::string& save_name) {
    Insist([&] {
      CPT.FetchFirst("SELECT * FROM CPT");
      user.Open("PVU:FRMCPT", Request::Change);
      user.Type(CPT.CONCEPTO, OneMoreThan(CPT.CONCEPTO));
    });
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
    Insist([&] {
      user.Open("PVU:FRMDVT");
      // The name keeps two users' texts apart.
      user.Type(DVT.DESC_01, OneMoreThan(DVT.DESC_01) + " " + save_name);
    });
  });
  EXPECT_THAT(db.Rows("SELECT DESC_01 FROM DVT"), ElementsAre(StartsWith(kAllSaves + " ")));
}

}  // namespace
}  // namespace pravu
