/*
 * Exercises the schedules browse with its list of rules, and the browse and form of the rules
 * themselves. The fixture seeds schedules, day classes, concepts and rules before each test; the
 * tests then act through the simulated user and compare what the windows show with what the tables
 * hold. Copy and paste is a sequence: copying makes the paste button usable, the highlight picks
 * the target, and the button goes off again once the paste has run. Rights, self-service limits
 * and auditing are switched on only in the tests that need them, before the window opens.
 */
#include "support/window_test.h"

namespace pravu {
namespace {

using namespace std::string_literals;

class ScheduleRules : public WindowTest {
 protected:
  // The rows cover the odd cases: a kind in lower case ('f'), a kind with no name ('X'), a concept
  // without a row in CPT (9999), and a schedule without rules (03). Schedules 01 and 02 share
  // N|0010 with different hours, 8 and 7, so a paste that overwrote would show.
  ScheduleRules() {
    db.Run(R"(
      INSERT INTO HOR (HORARIO, DESCRIPCION) VALUES ('01', 'Oficina'), ('02', 'Nocturno'), ('03', 'Bodega');
      INSERT INTO CLD (CLASE_DIA, DESCRIPCION) VALUES ('F', 'Festivo'), ('N', 'Normal');
      INSERT INTO CPT (CONCEPTO, DESCRIPCION) VALUES ('0010', 'Sueldo'), ('0020', 'Recargo');
      INSERT INTO HCP (HORARIO, CLASE_DIA, CONCEPTO, HORAS, HOR_VLR, PRIORIDAD, GRUPOCPTOS, RESPETAHINI) VALUES
        ('01', 'F', '0020', 1.75, 'f', 5, 'Extras', 'S'), ('01', 'N', '0010', 8, 'H', 1, 'Ordinario', ''),
        ('02', 'N', '0010', 7, 'V', 1, 'Ordinario', 'N'), ('02', 'N', '0020', 0, 'R', 2, 'Recargo', 'L'),
        ('02', 'N', '9999', 0, 'X', 3, 'Recargo', 'N'))");
  }

  void CopyAndPaste(std::string_view source, std::string_view target) {
    user.Highlight(source);
    user.Press("?Copiar");
    user.Highlight(target);
    user.Press("?Pegar");
  }

  // Reads the table, not the window, so a rule that is listed but was not saved cannot pass. The
  // fixed order lets the tests match by position.
  std::vector<std::string> RulesOf(const std::string& schedule) const {
    return db.Rows(
        "SELECT CLASE_DIA, CONCEPTO, HORAS, HOR_VLR, PRIORIDAD, GRUPOCPTOS, NONEGOCIABLE, RESPETAHINI, RESPETAHFIN "
        "FROM HCP WHERE HORARIO = '" +
        schedule + "' ORDER BY CLASE_DIA, CONCEPTO");
  }
};

TEST_F(ScheduleRules, FollowTheHighlightedScheduleAndNameTheirKinds) {
  user.Open("PVU:BRWHOR_HCP");
  EXPECT_THAT(user.Cells(4, "?List"), ElementsAre("Factor", "Horas"));
  user.Keys("Down");
  // Rules 0010, 0020 and 9999 of schedule 02 have kinds V, R and X. X has no name and 9999 has no
  // description, so each leaves a blank cell but keeps its row.
  EXPECT_THAT(user.Cells(4, "?List"), ElementsAre("Valor", "Rango", ""));
  EXPECT_THAT(user.Cells(2, "?List"), ElementsAre("Sueldo", "Recargo", ""));
  user.Keys("Down");
  EXPECT_THAT(user.Rows("?List"), IsEmpty());

  user.Press("?Insert");
  // Two tabs lead from the day class to the concept because the lookup button between them is a
  // stop too. The fields left untouched are saved with their defaults, such as kind H and group
  // Ordinario.
  user.In("Registro de Conceptos por Horario").Write("N\t\t0010\n");
  EXPECT_THAT(RulesOf("03"), ElementsAre("N|0010|0|H|0|Ordinario|0|N|N"));
  EXPECT_THAT(user.Cells(1, "?List"), ElementsAre("0010"));
}

// A concept that another tool stored with a trailing blank, while its table lacked the trigger that trims it, is
// described as the concept that the rule names.
TEST_F(ScheduleRules, NameAConceptStoredWithATrailingBlank) {
  db.DropTidying("CPT");
  db.Run("UPDATE CPT SET CONCEPTO = '0010 ' WHERE CONCEPTO = '0010'");
  user.Open("PVU:BRWHOR_HCP");
  user.Keys("Down");
  EXPECT_THAT(user.Cells(2, "?List"), ElementsAre("Sueldo", "Recargo", ""));
}

TEST_F(ScheduleRules, AHeaderSortsOnlyItsOwnListAndALetterStepsToADayClass) {
  user.Open("PVU:BRWHOR_HCP");
  user.ClickHeader(1, "?List");
  EXPECT_THAT(user.Cells(1, "?List"), ElementsAre("0010", "0020"));
  EXPECT_THAT(user.Cells(0), ElementsAre("01", "02", "03"));
  user.Highlight("0010", "?List");
  // The highlight starts on N|0010, and the letter finds F|0020 by its day class although the list
  // is now sorted by concept.
  user.Write("F");
  EXPECT_THAT(user.Highlighted("?List"), StartsWith("F|0020"));

  user.ClickHeader(1);
  // By description the order is Bodega, Nocturno, Oficina, which turns the codes round.
  EXPECT_THAT(user.Cells(0), ElementsAre("03", "02", "01"));
  user.ClickHeader(2);  // half of a date-and-time column
  EXPECT_THAT(user.Rows(), SizeIs(3));
}

TEST_F(ScheduleRules, APasteAddsOnlyWhatTheTargetLacks) {
  user.Open("PVU:BRWHOR_HCP");
  EXPECT_FALSE(user.CanUse("?Pegar"));
  // Pasting a schedule onto itself finds nothing to add and uses up the copy.
  CopyAndPaste("Oficina", "Oficina");
  EXPECT_FALSE(user.CanUse("?Pegar"));

  CopyAndPaste("Oficina", "Nocturno");
  user.Answer("Copia Terminada");
  // Only F|0020 is missing from 02. It brings its hours and kind, 1.75 and f, but takes the
  // defaults for the rest: priority 0 instead of 5, Ordinario instead of Extras, N instead of S.
  // The existing N|0010 keeps its 7|V.
  EXPECT_THAT(RulesOf("02"), ElementsAre("F|0020|1.75|f|0|Ordinario|0|N|N", StartsWith("N|0010|7|V"),
                                         StartsWith("N|0020"), StartsWith("N|9999")));
  EXPECT_THAT(user.Rows("?List"), SizeIs(4));
  EXPECT_FALSE(user.CanUse("?Pegar"));
}

TEST_F(ScheduleRules, AFailedPasteStopsAndCopiesNothing) {
  // Only the rule for 0020 is refused, yet 0010 and 9999 must not reach Bodega either: the paste
  // is all or nothing.
  db.Refuse("INSERT", "HCP", "NEW.CONCEPTO = '0020'");
  user.Open("PVU:BRWHOR_HCP");
  CopyAndPaste("Nocturno", "Bodega");
  user.Answer("", "Continuar");
  EXPECT_FALSE(user.In("Consulta de Horarios").CanUse("?Pegar"));
  EXPECT_THAT(RulesOf("03"), IsEmpty());
}

TEST_F(ScheduleRules, APasteOntoAScheduleThatAnotherClerkDeletedSaysSoAndReadsTheListAgain) {
  user.Open("PVU:BRWHOR_HCP");
  user.Highlight("Oficina");
  user.Press("?Copiar");
  user.Highlight("Bodega");
  // The row goes after it was highlighted, so the window still shows schedule 03 when the paste is
  // pressed.
  db.Run("DELETE FROM HOR WHERE HORARIO = '03'");
  user.Press("?Pegar");
  // The window's own message, not the stop prompt that offers to end the program.
  user.In("PVU:BrwHOR_HCP").Answer("el horario 03");
  EXPECT_THAT(user.In("Consulta de Horarios").Cells(0), ElementsAre("01", "02"));
  EXPECT_FALSE(user.CanUse("?Pegar"));
  EXPECT_THAT(RulesOf("03"), IsEmpty());
}

TEST_F(ScheduleRules, OnlyAUserWhoMayWriteCanPaste) {
  // B is enough by itself. V or no rights at all keep the button off, and so does opening to view,
  // even for a user who holds AMB. Copying can be pressed in each case.
  const std::tuple<const char*, Request, bool> cases[] = {{"B", Request::None, true},
                                                          {"V", Request::None, false},
                                                          {"", Request::None, false},
                                                          {"AMB", Request::View, false}};
  for (const auto& [rights, request, pastes] : cases) {
    Grant("PVU:BrwHOR_HCP", rights);
    user.Open("PVU:BRWHOR_HCP", request);
    user.Press("?Copiar");
    EXPECT_EQ(user.CanUse("?Pegar"), pastes) << rights;
  }
}

TEST_F(ScheduleRules, TheKindSwitchesTheRangeAndTheCaption) {
  user.Open("PVU:BRWHCP");
  user.Press("Cambiar");
  EXPECT_EQ(user.Value("?HCP:HORAS:Prompt"), "Factor : ");
  // Valor stands between two timed kinds, so the start time must be switched off and then on
  // again. Ending on Horas leaves it usable for the keys typed below.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"Rango", "Horas : ", true}, {"Valor", "Valor : ", false}, {"Horas", "Horas : ", true}};
  for (const auto& [kind, caption, timed] : cases) {
    user.Pick("?HCP:HOR_VLR", kind);
    EXPECT_EQ(user.Value("?HCP:HORAS:Prompt"), caption);
    EXPECT_EQ(user.CanUse("?HCP:H_INI"), timed) << kind;
  }
  EXPECT_FALSE(user.CanUse("?HCP:HORARIO") || user.CanUse("?HCP:POLITICA"));

  user.Keys("Tab Tab Up Up Return");
  // Times count hundredths of a second from midnight, plus one, so 00:01 is 60 * 100 + 1 = 6001.
  EXPECT_THAT(db.Rows("SELECT H_INI FROM HCP WHERE CLASE_DIA = 'F'"), ElementsAre("6001"));
}

TEST_F(ScheduleRules, EachCodesButtonComesBeforeItThoughTheFormOpensOnTheDayClass) {
  user.Open("PVU:BRWHCP");
  user.Press("Cambiar");
  std::vector<std::string> stops{user.Focused()};
  for (const char* key : {"Shift+Tab", "Tab", "Tab", "Tab"}) {
    user.Keys(key);
    stops.push_back(user.Focused());
  }
  EXPECT_THAT(stops, ElementsAre("?HCP:CLASE_DIA", "?CallLookup:2", "?HCP:CLASE_DIA", "?CallLookup", "?HCP:CONCEPTO"));
}

TEST_F(ScheduleRules, CodesAreCheckedWhenTypedOrRequiredButNotWhenLeftAlone) {
  RuleField("HCP", "?HCP:CLASE_DIA", "SFCSR");
  user.Open("PVU:BRWHCP");
  user.DoubleClick("9999");
  // The rule names a concept that CPT lacks, but the code was not touched, so the form saves and
  // closes without opening a lookup.
  user.Press("Aceptar");

  user.In("Conceptos de Pago").Press("Insertar");
  user.Type("?HCP:CONCEPTO", "77");
  user.Choose("0020");
  EXPECT_EQ(user.Value("?CPT:DESCRIPCION"), "Recargo");
  user.Press("Aceptar");
  // The day class was left empty and the field rule requires it, so accepting opens its lookup.
  // The rule lands in schedule 02 because the 9999 rule was highlighted when the insertion began.
  user.Choose("Festivo");
  EXPECT_THAT(RulesOf("02"), Contains(StartsWith("F|0020")));
}

TEST_F(ScheduleRules, ANewOneBelongsToTheHighlightedRulesScheduleOrTheLocators) {
  user.Open("PVU:BRWHCP");
  user.Press("Insertar");
  EXPECT_EQ(user.Value("?HCP:HORARIO"), "01");
  user.CloseEverything();

  // With no rule left to take the schedule from, the locator's code is used, and it must exist: an
  // empty one and 77 are refused, 03 is taken.
  db.Run("DELETE FROM HCP");
  user.Open("PVU:BRWHCP");
  for (const char* missing : {"", "77"}) {
    user.Type("?HCP:HORARIO", missing);
    user.Press("Insertar");
    user.Answer("un horario que exista");
  }
  user.Type("?HCP:HORARIO", "03");
  user.Press("Insertar");
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT HORARIO FROM HCP"), ElementsAre("03"));
}

TEST_F(ScheduleRules, SelfServiceHidesThoseOfOtherConcepts) {
  AllowOnly("CONCEPTO", "0020");
  user.Open("PVU:BRWHCP");
  EXPECT_THAT(user.Rows(),
              ElementsAre(StartsWith("01|Oficina|F|0020|Recargo|1.75|f"), StartsWith("02|Nocturno|N|0020")));
}

TEST_F(ScheduleRules, ABlankTreatmentIsSavedAsNoAndAuditedAtItsOffset) {
  SwitchAuditOn("HCP");
  user.Open("PVU:BRWHCP");
  // Down reaches N|0010 of schedule 01, whose RESPETAHINI was stored blank; the form is then
  // accepted without an edit.
  user.Keys("Down Return Return");
  const auto entries = AuditEntries();
  ASSERT_THAT(entries, SizeIs(2));
  EXPECT_EQ(entries[0].image.substr(66, 2), "\0\0"s);
  const Image& image = entries[1].image;
  // The hours, 8, are a little-endian double at offset 12, ending in 0x20 0x40. The literal is
  // split before 0010 because an octal escape would otherwise swallow the digits that follow it.
  EXPECT_EQ(image.substr(0, 22),
            "01\0\0\0N\0"
            "0010\0\0\0\0\0\0\0\x20\x40H\0"s);
  EXPECT_EQ(image.substr(47, 15),
            "\1\0Ordinario\0\0"
            "0\0"s);
  // The blank of the first image has become N at 66. The record ends at 72, where the blank
  // padding begins.
  EXPECT_EQ(image.substr(66, 7), "N\0N\0\0\0 "s);
}

}  // namespace
}  // namespace pravu
