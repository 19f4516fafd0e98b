#include "support/window_test.h"

namespace pravu {
namespace {

class DebugSwitch : public WindowTest {
 protected:
  DebugSwitch() {
    db.Run(
        "INSERT INTO CPT (CONCEPTO, DESCRIPCION, POL_PERIOD) VALUES "
        "('A010', 'Sueldo', 'P1'), ('B020', 'Bono', 'P2'), ('C020', 'Salud', 'P3');"
        "INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('A010', 'ldf:Debug', '00000001'), ('A010', 'Tope', '7'), "
        "('B020', 'ldf:Debug', '0'), ('C020', 'ldf:Debug', 'no'), ('ZZZZ', 'ldf:Debug', '0')");
    Open("LDF:debug");
  }

  void Open(const std::string& variable) { user.Open("PRAVU:WINCPTDEBUG", Request::None, {variable}); }
  std::vector<std::string> Values() const { return db.Rows("SELECT DATO FROM CVR ORDER BY CONCEPTO, VARIABLE_"); }

  void Search(std::string_view text) {
    user.Edit("?LOC:FIND", text);
    user.Keys("Return");
  }
};

TEST_F(DebugSwitch, SetsTheMarkedConceptsOrAll) {
  EXPECT_EQ(user.Title(), " Manejo debug liquidaciones Definitivas");
  EXPECT_EQ(user.Focused(), "?LOC:HABILITA");
  EXPECT_THAT(user.Rows(), ElementsAre("0|A010|Sueldo|P1|1", "0|B020|Bono|P2|0", "0|C020|Salud|P3|0"));
  user.Highlight("B020");
  user.Keys("Space");
  user.Press("Invertir Marcas");
  user.Press("Porcesar Marcados");
  EXPECT_THAT(Values(), ElementsAre("0", "7", "0", "0", "0"));
  EXPECT_THAT(user.Cells(0), ElementsAre("0", "0", "0"));

  user.Press("?LOC:HABILITA");
  user.Press("Todos");
  EXPECT_THAT(Values(), ElementsAre("1", "7", "1", "1", "1"));
  EXPECT_THAT(user.Cells(4), ElementsAre("1", "1", "1"));
}

TEST_F(DebugSwitch, GoesOnAfterARefusedConcept) {
  db.Refuse("UPDATE", "CVR", "NEW.CONCEPTO = 'B020'");
  user.Press("?LOC:HABILITA");
  user.Press("Invertir Marcas");
  user.Press("Porcesar Marcados");
  EXPECT_THAT(user.Details(), testing::HasSubstr("rechazado"));
  user.Answer("La base de datos rechazó la operación.");
  EXPECT_THAT(Values(), ElementsAre("1", "7", "0", "1", "0"));
}

TEST_F(DebugSwitch, TheSearchStartsAgainAtTheFirstRow) {
  Search("02");
  user.Keys("Return");
  EXPECT_THAT(user.Highlighted(), HasSubstr("C020"));
  Search("a0");
  user.Answer("'a0' not found.", "Sí");
  EXPECT_THAT(user.In("Manejo debug").Highlighted(), HasSubstr("A010"));
}

TEST_F(DebugSwitch, AVariableThatNoConceptHasOffersNothingToProcess) {
  Open("Pmc:Debug");
  EXPECT_EQ(user.Title(), " Manejo debug Consolidaciones ");
  Open("O'tra");
  EXPECT_EQ(user.Title(), " Manejo debug liquidaciones Periodicas ");
  EXPECT_FALSE(user.Sees("?Button5"));
  EXPECT_FALSE(user.Sees("?Button6"));
}

}  // namespace
}  // namespace pravu
