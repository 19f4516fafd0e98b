/*
 * Tests the concepts browse, the hub from which a concept's variables and related windows are
 * reached. The highlighted concept drives everything else: the variables list follows it, the
 * buttons open on it, and the CPT buffer carries it to the windows they open. The fixture adds
 * variables to concepts 0010 and 0020 and leaves 0500 without any. Other tests cover exports,
 * rights, the reset of debug variables and the number of statements that opening and scrolling
 * cost.
 */
#include <fstream>

#include "fixture.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

using testing::UnorderedElementsAre;

class Hub : public ConceptTest {
 protected:
  // The same 80000 is stored once as a date and once as a number, and one date holds text that is
  // no number, so the display has to go by the type and cope with bad data.
  Hub() {
    db.Run(R"(INSERT INTO CVR (CONCEPTO, RELACION, VARIABLE_, TP_VARIABLE, DATO) VALUES
                ('0010', 'GE', 'Tope', 'Numerica', '25'), ('0010', 'GE', 'Desde', 'fecha', '80000'),
                ('0010', 'GE', 'Hasta', 'Fecha', 'nunca'), ('0020', 'GE', 'Dias', 'Numerica', '80000'))");
  }

  // Mixes what the reset must touch with what it must leave: names with debug in them in different
  // casings and types, a date whose name also contains it, and a plain variable.
  void AddDebugVariables() {
    db.Run(R"(DELETE FROM CVR;
              INSERT INTO CVR (CONCEPTO, VARIABLE_, TP_VARIABLE, DATO) VALUES
                ('0010', 'aDeBuG', 'numerica', '1'), ('0500', 'DEBUG', 'Alfanumerica', 'S'),
                ('0020', 'DebugDesde', 'Fecha', '80000'), ('0010', 'Tope', 'Numerica', '25'))");
  }

  // Comes back in name order regardless of case: aDeBuG, DEBUG, DebugDesde, Tope.
  std::vector<std::string> Values() const { return db.Rows("SELECT DATO FROM CVR ORDER BY VARIABLE_"); }

  // Of opening the hub, and of moving down one row.
  std::pair<int, int> CountStatements() {
    user.CloseEverything();
    // A braced list is evaluated from left to right, so the window is open before the Down key is
    // counted. Closing everything first makes each count start from the same state.
    return {StatementsDuring([this] { user.Open("PVU:BRWCPT"); }), StatementsDuring([this] { user.Keys("Down"); })};
  }

  // Each comes with as many variables.
  void AddConcepts(int first, int count) {
    // One transaction covers all the rows. The callers start at 1000 and 2000, which keeps the
    // codes at the four characters that CPT.CONCEPTO admits.
    storage::Transaction transaction;
    for (int i = first; i < first + count; ++i) {
      storage::Execute("INSERT INTO CPT (CONCEPTO) VALUES (?)", {std::to_string(i)});
      storage::Execute("INSERT INTO CVR (CONCEPTO, VARIABLE_) VALUES ('0010', ?), ('0020', ?)",
                       {std::to_string(i), std::to_string(i)});
    }
    transaction.Commit();
  }
};

TEST_F(Hub, TheVariablesFollowTheConceptAndShowDatesAsDates) {
  user.Open("PVU:BRWCPT");
  // Dates are recognised whatever the case of their type: 80000, counted in days from 28 December
  // 1800, shows as 09.01.2020. The text nunca gives an empty cell, while the stored value stays
  // visible further right.
  EXPECT_THAT(user.Rows("?List"), ElementsAre("GE||Desde||09.01.2020|fecha|80000||0010",
                                              "GE||Hasta|||Fecha|nunca||0010", "GE||Tope||25|Numerica|25||0010"));
  user.ClickHeader(4, "?List");
  // The header of the displayed value sorts by the stored text. By what is displayed, the empty
  // cell of nunca would not come last.
  EXPECT_THAT(user.Cells(6, "?List"), ElementsAre("25", "80000", "nunca"));
  user.Highlight("0020");
  EXPECT_THAT(user.Cells(4, "?List"), ElementsAre("80000"));
  EXPECT_EQ(user.Value(CVR.VARIABLE_), "Dias");
  user.Keys("Down");
  EXPECT_THAT(user.Rows("?List"), IsEmpty());
}

// Another tool stored a code that CPT.CONCEPTO cannot hold beside one that looks the same in the buffer.
TEST_F(Hub, AConceptStoredWithACodeItsFieldCannotHoldNeverActsForAnother) {
  const struct {
    std::string misfit;
    std::string lookalike;
    std::string refusal;
  } cases[] = {
      {"77777", "7777", "El código guardado \"77777\" es más largo de lo que admite Concepto (4 caracteres)."},
      {"Ω1", "?1", "El código guardado \"Ω1\" tiene caracteres que Concepto no admite."},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.misfit);
    db.Run("DELETE FROM CPT; DELETE FROM CVR");
    storage::Execute("INSERT INTO CPT (CONCEPTO, DESCRIPCION) VALUES (?, 'Ajeno'), (?, 'Propio')",
                     {each.misfit, each.lookalike});
    storage::Execute("INSERT INTO CVR (CONCEPTO, VARIABLE_) VALUES (?, 'AJENA'), (?, 'PROPIA')",
                     {each.misfit, each.lookalike});
    user.Open("PVU:BRWCPT");
    EXPECT_THAT(user.Cells(0), UnorderedElementsAre(each.misfit, each.lookalike));
    user.Highlight("Ajeno");
    // Reading must use the code as stored, since a lookup through the buffer would list PROPIA
    // here.
    EXPECT_THAT(user.Cells(2, "?List"), ElementsAre("AJENA"));
    EXPECT_THAT(user.Cells(8, "?List"), ElementsAre(each.misfit));

    user.Highlight("AJENA", "?List");
    // Deleting the variable and then changing the concept are both refused with the same message,
    // because each would have to pass the code through its field.
    user.Press("?Delete");
    user.Answer(each.refusal);
    user.Highlight("Ajeno");
    user.Press("?Change:3");
    user.Answer(each.refusal);
    EXPECT_THAT(db.Rows("SELECT CONCEPTO, VARIABLE_ FROM CVR"),
                UnorderedElementsAre(each.misfit + "|AJENA", each.lookalike + "|PROPIA"));
    EXPECT_THAT(db.Rows("SELECT CONCEPTO FROM CPTD"), IsEmpty());
  }
}

TEST_F(Hub, EachTabOrdersAndLocatesByItsOwnField) {
  const struct {
    const char* tab;
    const Field& locator;
    const char* typed;
    std::vector<std::string> order;
    const char* found;
  } cases[] = {
      {"Por Tipo/Prioridad", CPT.TIPO, "2", {"0020", "0010", "0500"}, "0500"},
      {"Por Política", CPT.POL_PERIOD, "b", {"0020", "0500", "0010"}, "0010"},
      {"Por Descripcion", CPT.DESCRIPCION, "tra", {"0500", "0010", "0020"}, "0020"},
      {"Por Concepto", CPT.CONCEPTO, "05", {"0010", "0020", "0500"}, "0500"},
  };
  user.Open("PVU:BRWCPT");
  for (const auto& each : cases) {
    SCOPED_TRACE(each.tab);
    user.OpenTab(each.tab);
    EXPECT_EQ(user.Cells(0), each.order);
    user.Type(each.locator, each.typed);
    EXPECT_THAT(user.Highlighted(), StartsWith(each.found));
  }
}

TEST_F(Hub, PicksAConceptOnlyWhenAskedTo) {
  user.Open("PVU:BRWCPT");
  EXPECT_FALSE(user.Sees("?Select:2"));
  user.Open("PVU:BRWCPT", Request::Select);
  user.Choose("0020");
  EXPECT_EQ(user.Result(), Response::Completed);
  // The selection also leaves the whole row in the buffer, not just its code.
  EXPECT_EQ(CPT.DESCRIPCION.AsText(), "Transporte");
}

TEST_F(Hub, EachButtonOpensItsWindowOnTheHighlightedConcept) {
  const struct {
    const char* button;
    const char* title;
  } cases[] = {
      {"?Button9", "Centros de Costo por Concepto"},
      {"?Button10", "Conceptos Cuentas Contables"},
      {"?Button13", "Duplicación Variables Concepto"},
      {"?Button15", "Consultar Variables Por Concepto"},
      {"?Insert", "Registro de Variables"},
      {"?KivExportar", "Exportar Conceptos de Nómina"},
      {"?AyudaPLT", "Ayudas de Politicas"},
      {"?Button11", "Políticas"},
  };
  user.Open("PVU:BRWCPT");
  user.Highlight("0020");
  for (const auto& [button, title] : cases) {
    SCOPED_TRACE(button);
    user.Press(button);
    user.In(title);
    // Checked while the second window is still open, to show that it starts with the hub's row.
    // After Esc the hub must still stand on 0020, whatever that window did to the shared buffer.
    EXPECT_EQ(CPT.DESCRIPCION.AsText(), "Transporte");
    user.Keys("Esc");
    EXPECT_EQ(user.In("Conceptos de Nómina").Value(CPT.CONCEPTO), "0020");
  }
}

TEST_F(Hub, AVariableIsAddedToTheHighlightedConceptByKeyboard) {
  user.Open("PVU:BRWCPT");
  user.Keys("Down Tab Tab Tab Tab Tab Alt+I");
  user.In("Registro de Variables").Type(CVR.VARIABLE_, "Zona");
  user.Press("Aceptar");
  EXPECT_THAT(user.Cells(2, "?List"), ElementsAre("Dias", "Zona"));
  EXPECT_THAT(user.Highlighted("?List"), HasSubstr("Zona"));
  // Adding the variable moves the highlight in its own list only; the concept stays where it was.
  EXPECT_THAT(user.Highlighted(), StartsWith("0020|"));
}

TEST_F(Hub, SelfServiceLimitsBothTheListAndItsExport) {
  AllowOnly("CONCEPTO", "0020");
  // The second permission adds to the first, so two concepts are listed and 0010 stays hidden.
  AllowOnly("CONCEPTO", "0500");
  user.Open("PVU:BRWCPT");
  user.OpenTab("Por Descripcion");
  EXPECT_THAT(user.Cells(0), ElementsAre("0500", "0020"));

  user.Keys("Alt+X");
  user.Pick("?LOC:FORMATO", "ASCII");
  user.Type("?LOC:ARCHIVO", (folder / "conceptos.csv").string());
  user.Press("Aceptar");
  user.Answer("Se exportó la lista");
  std::ifstream file(folder / "conceptos.csv");
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  // A heading and two rows, in the order of the open tab. The hidden 0010 must not get out through
  // the file.
  EXPECT_THAT(lines, ElementsAre(HasSubstr("Desc Corta"), HasSubstr("Aporte a salud"), HasSubstr("Transporte")));
}

TEST_F(Hub, WithoutAConceptNothingCanBeAttachedToOne) {
  // The variables stay behind without a concept, and even so nothing can be added to them.
  // Inserting a concept remains possible, or the empty list could never be filled.
  db.Run("DELETE FROM CPT");
  user.Open("PVU:BRWCPT");
  for (const char* button : {"?Insert", "?Button9", "?Button10", "?Button16"}) {
    EXPECT_FALSE(user.CanUse(button)) << button;
  }
  EXPECT_TRUE(user.CanUse("?Insert:3"));
}

TEST_F(Hub, ResetsTheDebugVariablesOfEveryConcept) {
  AddDebugVariables();
  user.Open("PVU:BRWCPT");
  user.Press("?LOC:LIMPIADEBUGS");
  // A number becomes 0 and a text becomes empty, across all concepts. DebugDesde keeps its 80000
  // because it is a date.
  EXPECT_THAT(Values(), ElementsAre("0", "", "80000", "25"));
  EXPECT_THAT(user.Cells(4, "?List"), ElementsAre("0", "25"));
  EXPECT_EQ(user.Value("?LOC:LIMPIADEBUGS"), "0");
}

TEST_F(Hub, AFailedDebugResetIsReported) {
  AddDebugVariables();
  user.Open("PVU:BRWCPT");
  db.Refuse("UPDATE", "CVR", "NEW.CONCEPTO = '0010'");
  user.Press("?LOC:LIMPIADEBUGS");
  user.Answer("No se pudo inactivar aDeBuG del concepto 0010.");
  // The refusal of one row does not hold back the others: aDeBuG keeps its 1 while the DEBUG of
  // 0500 is still emptied.
  EXPECT_THAT(Values(), ElementsAre("1", "", "80000", "25"));

  db.Break("CVR");
  user.Press("?LOC:LIMPIADEBUGS");
  // With the table unreadable, two messages come in turn, first from the reset and then from
  // reading the list again. The check box must return to 0 even then, ready for another press.
  user.Answer("No se pudieron inactivar los debugs.");
  user.Answer("No se pudo leer la lista.");
  EXPECT_EQ(user.Value("?LOC:LIMPIADEBUGS"), "0");
}

TEST_F(Hub, WhoeverOnlyViewsCannotResetTheDebugVariables) {
  // Either is enough: opening to view, or holding only the right V.
  user.Open("PVU:BRWCPT", Request::View);
  EXPECT_FALSE(user.CanUse("?LOC:LIMPIADEBUGS"));
  Grant("PVU:BrwCPT", "V");
  user.Open("PVU:BRWCPT");
  EXPECT_FALSE(user.CanUse("?LOC:LIMPIADEBUGS"));
}

TEST_F(Hub, StatementsGrowNeitherWithTheRowsNorWithTheSecuredControls) {
  RuleControl("PVU:BrwCPT", "?Button9", "1D");
  // Taken with one secured control already in place, so the cost of reading the rules is part of
  // the baseline and six more may add nothing.
  const std::pair few = CountStatements();
  AddConcepts(1000, 30);
  for (const char* control : {"?Button10", "?Button11", "?Button13", "?Button15", "?Button16", "?Delete"}) {
    RuleControl("PVU:BrwCPT", control, "1D");
  }
  EXPECT_EQ(CountStatements(), few);
  // Moving down costs a single statement, so nothing is queried per variable or per control.
  EXPECT_EQ(few.second, 1);

  // A list longer than one page also counts the rest, for its scroll bar, in the statement that reads its first page.
  AddConcepts(2000, 300);
  EXPECT_EQ(CountStatements(), few);
}

}  // namespace
}  // namespace pravu
