#include <chrono>
#include <future>
#include <thread>

#include "parameters_fixture.h"
#include "runtime/text.h"
#include "storage/database.h"

namespace pravu {
namespace {

using namespace std::string_literals;

using SingleRow = ParametersTest;

constexpr const char* kForms[] = {"PVU:FrmVSY", "PVU:Envios", "PVU:FrmDVT"};

TEST_F(SingleRow, IsAddedFromAClearedRecordAndThenChangedWhateverTheRequest) {
  VSY.EDITOR = "sobras";
  user.Open("PVU:ENVIOS", Request::Change);
  user.Write("01\n");
  user.Open("PVU:ENVIOS", Request::Delete);
  user.Type(VSY.ENVIO_TURNO, "02");
  user.Press("Aceptar");
  EXPECT_EQ(user.Result(), Response::Completed);
  EXPECT_THAT(db.Rows("SELECT ENVIO_PREST, ENVIO_TURNO, EDITOR FROM VSY"), ElementsAre("01|02|"));
}

TEST_F(SingleRow, KeepsTheSavesOfTwoWindowsOpenAtOnce) {
  AddParameterRow();
  SwitchAuditOn("VSY");
  user.Open("PVU:FRMVSY");
  user.Type(VSY.MODELO, "M1");
  User other(User::Thread::Own);
  other.Open("PVU:ENVIOS");
  other.Write("01\n");
  user.Press("Aceptar");

  EXPECT_THAT(db.Rows("SELECT MODELO, ENVIO_PREST FROM VSY"), ElementsAre("M1|01"));
  const auto entries = AuditEntries();
  ASSERT_THAT(entries, SizeIs(4));
  EXPECT_EQ(entries[2].image, entries[1].image);
  EXPECT_EQ(entries[3].image, Image(entries[2].image).replace(720, 2, "M1"));
  EXPECT_EQ(entries[3].image.substr(330, 3), "01\0"s);
}

TEST_F(SingleRow, KeepsWhatAnotherUserOfTheSameWindowChanged) {
  db.Run("INSERT INTO DVT (DESC_01, DESC_02) VALUES ('Talla', 'Peso')");
  user.Open("PVU:FRMDVT");
  db.Run("UPDATE DVT SET DESC_02 = 'Suyo'");
  user.Type(DVT.DESC_01, "Mío");
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT DESC_01, DESC_02 FROM DVT"), ElementsAre("Mío|Suyo"));
}

TEST_F(SingleRow, StaysSingleWhenBothWindowsOpenedOnAnEmptyTable) {
  user.Open("PVU:ENVIOS");
  user.Type(VSY.ENVIO_PREST, "01");
  AddParameterRow();
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT CNSVSY, CLASE_DIA, ENVIO_PREST FROM VSY"), ElementsAre("7|N|01"));
}

TEST_F(SingleRow, OfTwoFirstSavesTheSecondIsToldWhatTheFirstAddedAndSavesOverIt) {
  SwitchAuditOn("DVT");
  User other(User::Thread::Own);
  other.Open("PVU:FRMDVT");
  other.Type(DVT.DESC_01, "Talla");
  other.Type(DVT.DESC_02, "Peso");
  user.Open("PVU:FRMDVT");
  for (int variable = 1; variable <= 10; ++variable) {
    user.Type(*DVT.FindField("DESC_" + ZeroFilled(variable, 2)), "Dato " + std::to_string(variable));
  }
  user.Press("Aceptar");

  other.Press("Aceptar");
  EXPECT_EQ(other.Value("?Message"),
            "Otro usuario agregó este registro después de que usted abrió la ventana. Ahora tiene:\n"
            "Variable 01: Dato 1\nVariable 02: Dato 2\nVariable 03: Dato 3\nVariable 04: Dato 4\n"
            "Variable 05: Dato 5\nVariable 06: Dato 6\nVariable 07: Dato 7\nVariable 08: Dato 8\ny 2 datos más.\n"
            "Lo que usted escribió se conserva: al pulsar Aceptar se guardará sobre estos datos.");
  other.Answer("Otro usuario");
  EXPECT_EQ(other.Value(DVT.DESC_01), "Talla");
  EXPECT_EQ(other.Value(DVT.DESC_03), "Dato 3");
  other.Press("Aceptar");
  EXPECT_EQ(other.Result(), Response::Completed);
  EXPECT_THAT(db.Rows("SELECT DESC_01, DESC_02, DESC_03, DESC_10 FROM DVT"), ElementsAre("Talla|Peso|Dato 3|Dato 10"));
  const auto entries = AuditEntries();
  ASSERT_THAT(entries, SizeIs(4));
  EXPECT_EQ(entries[2].image, entries[1].image);
  EXPECT_EQ(entries[3].action, 2);
}

TEST_F(SingleRow, StaysSingleWhenAnotherUserIsSavingAtTheSameMoment) {
  user.Open("PVU:FRMDVT");
  user.Write("Talla");
  std::promise<void> written;
  auto other = std::async(std::launch::async, [&written] {
    storage::Transaction transaction;
    storage::Execute("INSERT INTO DVT (CNSDVT) VALUES ('OTRO')");
    written.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // long enough for the form to find the table empty
    transaction.Commit();
  });
  written.get_future().wait();
  user.Press("Aceptar");
  other.get();
  EXPECT_THAT(db.Rows("SELECT DESC_01 FROM DVT"), ElementsAre("Talla"));
}

TEST_F(SingleRow, ThatCannotBeReadIsNeverTakenForMissing) {
  AddParameterRow();
  user.Open("PVU:FRMVSY");
  user.Type(VSY.MODELO, "M1");
  db.Break("VSY");
  user.Press("Aceptar");
  user.Answer(" VSY ", "Continuar");
  db.Mend();
  EXPECT_THAT(db.Rows("SELECT MODELO FROM VSY"), ElementsAre(""));
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT MODELO FROM VSY"), ElementsAre("M1"));

  db.Break("DVT");
  user.Open("PVU:FRMDVT");
  user.Answer(" DVT ", "Continuar");
  EXPECT_EQ(user.Result(), Response::Cancelled);
}

TEST_F(SingleRow, IsOnlyShownOnRequestOrToAUserWhoMayOnlyView) {
  AddParameterRow();
  const std::tuple<const char*, Request, Response> cases[] = {{"AMB", Request::View, Response::Cancelled},
                                                              {"V", Request::None, Response::Cancelled},
                                                              {"", Request::None, Response::Completed}};
  for (const char* form : kForms) {
    for (const auto& [rights, request, response] : cases) {
      Grant(form, rights);
      user.Open(form, request);
      user.Press("Aceptar");
      EXPECT_EQ(user.Result(), response) << form << " " << rights;
    }
  }
}

TEST_F(SingleRow, OfCaptionsIsAuditedWithItsIdentifierAndComesBackIfRemoved) {
  SwitchAuditOn("DVT");
  user.Open("PVU:FRMDVT");
  user.Type(DVT.DESC_10, "Talla de camisa");
  user.Press("Aceptar");
  const auto entries = AuditEntries();
  ASSERT_THAT(entries, SizeIs(2));
  EXPECT_EQ(entries[0].image, Image(1500, ' '));
  EXPECT_EQ(entries[1].action, 1);
  EXPECT_EQ(entries[1].image.substr(0, 17), "202403153780001\0\0"s);
  EXPECT_EQ(entries[1].image.substr(161, 17), "Talla de camisa\0 "s);

  user.Open("PVU:FRMDVT");
  db.Run("DELETE FROM DVT");
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT CNSDVT, DESC_10 FROM DVT"), ElementsAre("202403153780001|Talla de camisa"));
}

}  // namespace
}  // namespace pravu
