/*
 * Checks who may open a procedure and with which rights, how few statements that takes, and the
 * calendar and help dialogs. O_VERIFI answers yes or no and leaves the flags in QRA; while a
 * SharedGate lives, that answer can serve the next gate of the same opening. LEERSPR and LEERSCC
 * then hand the window its control rules. Tests change the tables between calls, so that a held
 * answer can be told from a fresh one.
 */
#include "quira/security.h"

#include "quira/dialogs.h"
#include "support/window_test.h"

namespace pravu {
namespace {

using Quira = WindowTest;

TEST_F(Quira, AProceduresOwnRightsPrevailOverTheGroupsGeneralOnes) {
  db.Run(
      "INSERT INTO USR (USUARIO, GRUPO) VALUES ('LUIS', 'NOM'), ('EVA', 'NADA');"
      "INSERT INTO SPR (GRUPO, APLICACION, PROCESO, ADMITIDO, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES "
      "('NOM', 'PRAVU', '*', 1, 1, 1, 0, 0), ('NOM', 'PRAVU', 'PVU:BRWTUR', 1, 0, 0, 0, 1), "
      "('NOM', 'PRAVU', 'PVU:BrwCPT', 0, 1, 1, 1, 1)");
  // The digits are A_ADI, A_MOD, A_BOR and A_VERONLY. A procedure's own row replaces the general
  // one and is not merged with it: LUIS gets 0001 for PVU:BrwTUR, not 1101. A refusal clears all
  // four, although the row for PVU:BrwCPT stores four ones. Users and procedures match whatever
  // their case, and the general row does not admit LUIS to QRA045.
  const struct {
    const char *user, *procedure, *rights;
  } cases[] = {
      {"ANA", "PVU:BrwTUR", "yes 1110"},  {"ANA", "QRA045", "yes 1110"},      {"LUIS", "PVU:BrwHOR", "yes 1100"},
      {"luis", "PVU:BrwTUR", "yes 0001"}, {"LUIS", "PVU:BrwCPT", "no 0000"},  {"LUIS", "QRA045", "no 0000"},
      {"EVA", "PVU:BrwTUR", "no 0000"},   {"NADIE", "PVU:BrwTUR", "no 0000"}, {"", "PVU:BrwTUR", "no 0000"},
  };
  for (const auto& each : cases) {
    // O_VERIFI must run before the flags are read, because it sets them.
    std::string rights = O_VERIFI(each.user, "PRAVU", each.procedure) ? "yes " : "no ";
    for (const Field& flag : FieldList{QRA.A_ADI, QRA.A_MOD, QRA.A_BOR, QRA.A_VERONLY}) rights += flag.AsText();
    EXPECT_EQ(rights, each.rights) << each.user << " " << each.procedure;
  }
}

TEST_F(Quira, ALongerNameIsNotTakenForAKnownOne) {
  const std::string known(63, 'A');
  db.Run("INSERT INTO USR (USUARIO, GRUPO, COMPANIA) VALUES ('" + known + "', 'ADM', '02')");
  // Alone, and with the rights on the procedure that the user signs on to open.
  for (const std::string_view procedure : {"", "PVU:BrwTUR"}) {
    const auto sign_on = [&](const std::string& user) {
      // The gate ends with each sign-on, so nothing held for one name can answer for the next.
      const SharedGate gate;
      return SignOn(user, procedure);
    };
    EXPECT_TRUE(sign_on(known)) << procedure;
    EXPECT_EQ(GLO.CIAUSR.AsText(), "02");
    // Cut to 63 characters, this name would equal the known one and gain its rights.
    EXPECT_FALSE(sign_on(known + "B")) << procedure;
    EXPECT_FALSE(O_VERIFI(QRA.USUARIO.AsText(), "PRAVU", "PVU:BrwTUR"));
  }
}

TEST_F(Quira, ASharedGateReadsOnceForTwoGatesAndNoLonger) {
  const auto admits = [] { return O_VERIFI("ANA", "PRAVU", "PVU:BrwTUR"); };
  {
    const SharedGate gate;
    EXPECT_TRUE(admits());
    Deny("PVU:BrwTUR");
    EXPECT_EQ(StatementsDuring([&] { EXPECT_TRUE(admits()); }), 0);  // the window's own gate, in the same opening
    EXPECT_FALSE(admits());                                          // a later opening sees the change
    Grant("PVU:BrwTUR", "A");
    // The answer now held is a yes for another procedure, which must not admit to PVU:BrwTUR after
    // the Deny.
    EXPECT_TRUE(O_VERIFI("ANA", "PRAVU", "PVU:BrwHOR"));
    Deny("PVU:BrwTUR");
    EXPECT_FALSE(admits());
  }
  // The table still denies PVU:BrwTUR, so this gate begins with a refusal, which must not outlast
  // the Grant.
  const SharedGate refused;
  EXPECT_FALSE(admits());
  Grant("PVU:BrwTUR", "A");
  EXPECT_TRUE(O_VERIFI("ANA", "PRAVU", "PVU:BrwHOR"));  // asks about another procedure: what was held is dropped
  EXPECT_TRUE(admits());
}

TEST_F(Quira, SigningOnToOpenAProcedureReadsItsRightsForBothGatesOfThatOpening) {
  db.Run("UPDATE USR SET COMPANIA = '02' WHERE USUARIO = 'ANA'");
  const auto admits = [] { return O_VERIFI("ANA", "PRAVU", "PVU:BrwTUR"); };
  const SharedGate gate;
  // One statement brings the group, the company and the rights on the procedure.
  EXPECT_EQ(StatementsDuring([] { EXPECT_TRUE(SignOn("ANA", "PVU:BrwTUR")); }), 1);
  EXPECT_EQ(QRA.GRUPO.AsText() + " " + GLO.CIAUSR.AsText(), "ADM 02");
  Deny("PVU:BrwTUR");
  // Signing on is not itself a gate, so its answer serves two of them, where that of O_VERIFI
  // serves one more.
  EXPECT_EQ(StatementsDuring([&] { EXPECT_TRUE(admits() && admits()); }), 0);  // the host's gate and the window's
  EXPECT_FALSE(admits());                                                      // a later opening sees the change
}

TEST_F(Quira, TheGateBringsTheProceduresControlRulesForItsWindowOnce) {
  RuleControl("PVU:BrwTUR", "?Insert", "1");
  RuleControl("PVU:BrwTUR", "?Change", "1D");
  // An empty result means that LEERSPR found no rules. The group is given once as "adm" to show
  // that its case does not matter.
  const auto rules = [] {
    return LEERSPR("PRAVU", "PVU:BrwTUR") ? std::vector{LEERSCC("PRAVU", "PVU:BrwTUR", "?Insert", "ADM"),
                                                        LEERSCC("PRAVU", "PVU:BrwTUR", "?Change", "adm")}
                                          : std::vector<ControlRule>{};
  };
  // Whatever the spelling of the name that the gate was given.
  EXPECT_EQ(StatementsDuring([&] {
              EXPECT_TRUE(O_VERIFI("ANA", "PRAVU", "PVU:BRWTUR"));
              EXPECT_THAT(rules(), ElementsAre(ControlRule::Hide, ControlRule::Disable));
            }),
            1);
  db.Run("DELETE FROM SCC");
  EXPECT_THAT(rules(), IsEmpty());  // taken once: without a gate, they are read again
  RuleControl("PVU:BrwTUR", "?Insert", "1");
  EXPECT_TRUE(O_VERIFI("ANA", "PRAVU", "PVU:BrwHOR"));
  EXPECT_THAT(rules(), ElementsAre(ControlRule::Hide, ControlRule::None));  // another procedure's gate brings none
}

TEST_F(Quira, TheCalendarAnswersTheDayPickedOrTheOneGiven) {
  const DayNumber given = DayOf(2023, 12, 31);
  // Right goes from 31 December to 1 January and Down adds a week, which gives the 8th. A digit is
  // ignored. With no day given, Return picks today and Esc gives back 0.
  const struct {
    DayNumber given;
    const char* keys;
    DayNumber answer;
  } cases[] = {
      {given, "Right Down Return", DayOf(2024, 1, 8)},
      {given, "Right Esc", given},
      {given, "5 Right Return", DayOf(2024, 1, 1)},
      {0, "Return", Today()},
      {0, "Esc", 0},
  };
  for (const auto& each : cases) {
    // No case expects -1, so a calendar that never answered would be noticed.
    DayNumber answer = -1;
    user.Start([&] { answer = O_CALENDAR(each.given); });
    user.Keys(each.keys);
    user.CloseEverything();
    EXPECT_EQ(answer, each.answer) << each.keys;
  }
}

TEST_F(Quira, HelpShowsTheDocumentOrSaysThatThereIsNone) {
  db.Run("INSERT INTO DCM (APLICACION, CLAVE, TEXTO) VALUES ('PRAVU', 'PVU_BRWTUR', '<b>Año</b>\ny día')");
  user.Start([] { O_TRAERTF("PVU_BrwTUR", "PRAVU", "PRAVU", "PVU:BrwTUR"); });
  // Typing must not alter the document. Its key is stored in capitals and still found.
  user.In("PVU:BrwTUR").Write("x");
  EXPECT_EQ(user.Value("?DCM:TEXTO"), "<b>Año</b>\ny día");

  user.Start([] { O_TRAERTF("PVU_BrwHOR", "PRAVU", "PRAVU", "PVU:BrwHOR"); });
  user.Answer("No hay un documento de ayuda para PVU_BrwHOR");
  EXPECT_TRUE(user.IsDone());
}

}  // namespace
}  // namespace pravu
