/*
 * Opens the window PRAVU:WINSLCVAR with a scripted user and checks the rows it lists, what its
 * search highlights and what it leaves in CVR.VARIABLE_. The fixture fills WRK and the CPT and CVR
 * buffers first; the tests then open the window, search through ?LOC:FIND and read the outcome
 * from the window or the buffer.
 */
#include "support/window_test.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

class VariablePicker : public WindowTest {
 protected:
  VariablePicker() {
    // CNS 2 goes in before CNS 1, so Imp ahead of Importe in the expected list can't come from the
    // order of insertion.
    db.Run(
        "INSERT INTO WRK (TIPO, SUBTIPO, CNS, ATRIBUTO) VALUES ('Politica', 'ABC.MDL', 2, 'Importe'),"
        "('Politica', 'ABC.MDL', 1, 'Imp'), ('Politica', 'O_lqd.MDL', 1, 'Lqd:Debug'),"
        "('Politica', 'Ldfnw.MDL', 1, 'ldf:Debug'), ('Politica', 'Rcall.MDL', 1, 'Tope'),"
        "('Politica', 'frtgn.MDL', 1, 'Base'), ('VarCptGen', '', 1, 'Suelta'),"
        "('VarCptGen', 'Prima', 1, 'UnNombreDeMasDeVeinteLetras')");
    CPT.Clear();
    CPT.POL_PERIOD = "ABC";
    CVR.VARIABLE_ = "Antes";
  }

  void Search(std::string_view text) {
    user.Edit("?LOC:FIND", text);
    user.Keys("Return");
  }
};

TEST_F(VariablePicker, ListsTheModulesOfTheConceptsPolicies) {
  // VACIA has no rows in WRK and adds no line, while ABC, in both POL_PERIOD and POL_PPTO, is
  // listed twice.
  CPT.POL_DEF = "VACIA";
  CPT.POL_PPTO = "ABC";
  user.Open("PRAVU:WINSLCVAR");
  EXPECT_THAT(user.Rows(),
              ElementsAre("Variables de Politicas", " ABC.MDL", "  Imp", "  Importe", " O_lqd.MDL", "  Lqd:Debug",
                          " Ldfnw.MDL", "  ldf:Debug", " frtgn.MDL", "  Base", " ABC.MDL", "  Imp", "  Importe",
                          "Variables de Procedimientos", " Suelta", " Prima", "  UnNombreDeMasDeVeinteLetras"));
}

TEST_F(VariablePicker, OnlyAVariableCanBeChosen) {
  user.Open("PRAVU:WINSLCVAR");
  user.Choose("Prima");
  user.DoubleClick("Base");
  EXPECT_EQ(user.Value("?LOC:FIND"), "Base");
  user.Press("Salir");
  EXPECT_EQ(user.Result(), Response::Cancelled);
  EXPECT_EQ(CVR.VARIABLE_.AsText(), "Antes");

  user.Open("PRAVU:WINSLCVAR");
  Search("veinte");
  user.Press("Seleccion");
  EXPECT_EQ(user.Result(), Response::Completed);
  // The name has 27 letters and comes back as its first 20.
  EXPECT_EQ(CVR.VARIABLE_.AsText(), "UnNombreDeMasDeVeint");
}

TEST_F(VariablePicker, SearchesOnFromTheHighlightAndOffersToStartOver) {
  user.Open("PRAVU:WINSLCVAR");
  Search("");
  Search("imp");
  EXPECT_EQ(user.Value("?LOC:FIND"), "Imp");
  user.Keys("Return");
  EXPECT_EQ(user.Value("?LOC:FIND"), "Importe");

  // From here the whole name has to match, in either case: "debug" misses Lqd:Debug, yet "imp"
  // still finds Imp.
  user.Press("?LOC:EXACT");
  Search("debug");
  user.Answer("'debug' NO encontrado.", "No");
  Search("imp");
  user.Answer("Continua Buscando desde el Inicio ?", "Sí");
  EXPECT_THAT(user.Highlighted(), testing::EndsWith("Imp"));
}

}  // namespace
}  // namespace pravu
