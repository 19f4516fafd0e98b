/*
 * Runs the main menu inside the test process on the sample company and drives it with the
 * fixture's user, by letters, arrows and presses. The sample is loaded before the menu starts,
 * because the menu shows the company's name.
 */
#include "host/menu.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "host/sample.h"
#include "support/window_test.h"

namespace pravu {
namespace {

class MainMenu : public WindowTest {
 protected:
  MainMenu() {
    LoadSample();
    user.Start([] { RunMenu(TestedModule()); });
  }
};

TEST_F(MainMenu, ShowsWhoWorksWhere) {
  EXPECT_EQ(user.Value("?User"), "Usuario: ANA");
  EXPECT_EQ(user.Value("?Company"), "Compañía 01 · Tostadora La Ceiba S.A.S.");
  EXPECT_THAT(user.Value("?Database"), HasSubstr(db.Location()));
}

TEST_F(MainMenu, EveryCommandOpensItsWindowByItsOwnLetter) {
  const std::string menu = user.Title();
  for (const QPushButton* command : user.Top().findChildren<QPushButton*>()) {
    const std::string name = command->objectName().toStdString();
    if (name == "?Close") continue;
    SCOPED_TRACE(name);
    user.Keys(QKeySequence::mnemonic(command->text()).toString().toStdString());
    EXPECT_NE(user.Title(), menu);
    // Value throws for a control that the window lacks, so this shows that a real window opened
    // and not a message.
    EXPECT_THROW(user.Value("?Message"), std::runtime_error);
    user.CloseWindow();
    // An ASSERT, since the next letter would go astray if the menu had not come back.
    ASSERT_EQ(user.In(menu).Focused(), name);
  }
  user.Keys("Alt+S");
  EXPECT_TRUE(user.IsDone());
}

TEST_F(MainMenu, TheArrowsMoveAsTheCommandsLie) {
  user.Keys("Up Left Up Up Return");
  user.In("Turnos");
}

TEST_F(MainMenu, AnAccentTypedAheadOfAFormJoinsItsLetter) {
  user.Keys("Alt+T Ins 9 Tab");
  // A dead key has no letter of its own. It waits for the U that Write sends next, and Unico is
  // stored as Único.
  QKeyEvent accent(QEvent::KeyPress, Qt::Key_Dead_Acute, Qt::NoModifier);
  QCoreApplication::sendEvent(&user.Top(), &accent);
  user.Write("Unico\n");
  EXPECT_THAT(db.Rows("SELECT DESCRIPCION FROM TUR WHERE TURNO = '9'"), ElementsAre("Único"));
}

TEST_F(MainMenu, SaysWhyAProcedureIsRefused) {
  Deny("PVU:BrwTUR");
  user.Press("Turnos");
  user.Answer("ANA (grupo ADM) no tiene permiso para usar PVU:BRWTUR");

  // Now the check of rights itself fails, which must give a message and leave the menu working.
  db.Break("SPR");
  user.Press("Motivos de retiro");
  user.Answer("La base de datos");
  user.In("Configuración de nómina");
}

}  // namespace
}  // namespace pravu
