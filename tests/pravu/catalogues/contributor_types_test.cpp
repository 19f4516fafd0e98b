/*
 * Checks the form and the browse of contributor types (TCOT): which questions the pensioner box
 * shows, what is stored when they are hidden, and how cancelling, viewing and choosing end. Tests
 * open the browse or the form and then look at the screen, the table or the record left by the
 * choice.
 */
#include "support/window_test.h"
#include "vanto/tables/catalogues.h"

namespace pravu {
namespace {

class ContributorTypes : public WindowTest {
 protected:
  ContributorTypes() {
    db.Run(
        "INSERT INTO TCOT (TIPO_COTIZANTE, DESCRIPCION, PENSIONADO) VALUES "
        "('01', 'Dependiente', '0'), ('12', 'Aprendiz', '0'), ('10', 'Pensionado', '1')");
  }
};

TEST_F(ContributorTypes, ThePensionerQuestionsShowOnlyForAPensionerAndKeepTheirAnswers) {
  user.Open("PRAVU:BRWTCOT");
  user.DoubleClick("Pensionado");
  EXPECT_TRUE(user.In("Record Will Be Changed").Sees(TCOT.PEN_PAG_EXT));
  user.Press("Cancelar");

  user.Press("Insertar");
  user.In("Record Will Be Added").Write("99");
  EXPECT_FALSE(user.Sees(TCOT.COMPARTIDA));
  // COMPARTIDA can be pressed only between the two clicks on PENSIONADO. The second click hides it
  // again, and its answer must still be saved as 1.
  for (const Field& box : FieldList{TCOT.COT_SALUD, TCOT.PENSIONADO, TCOT.COMPARTIDA, TCOT.PENSIONADO}) user.Press(box);
  EXPECT_FALSE(user.Sees(TCOT.COMPARTIDA));
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT COT_SALUD, PENSIONADO, COMPARTIDA, PEN_RES_EXT FROM TCOT WHERE TIPO_COTIZANTE = '99'"),
              ElementsAre("1|0|1|0"));
}

TEST_F(ContributorTypes, CancelAsksBeforeDroppingWhatWasTyped) {
  user.Open("PRAVU:FRMTCOT", Request::Insert);
  user.Write("99");
  user.Keys("Esc");
  // Answering No returns to the form with the text intact, and Sí below drops it.
  user.Answer("sin guardar", "No");
  EXPECT_EQ(user.Value(TCOT.TIPO_COTIZANTE), "99");
  user.Press("Cancelar");
  user.Answer("sin guardar", "Sí");
  EXPECT_EQ(user.Result(), Response::Cancelled);
}

TEST_F(ContributorTypes, ViewingSavesNothingThoughABoxWasClicked) {
  // Without any rights the double click opens the record for viewing.
  Grant("PRAVU:BrwTCOT", "");
  user.Open("PRAVU:BRWTCOT");
  user.DoubleClick("Aprendiz");
  EXPECT_FALSE(user.In("View Record").CanUse(TCOT.DESCRIPCION));
  user.Press(TCOT.PENSIONADO);
  EXPECT_TRUE(user.Sees(TCOT.COMPARTIDA));
  user.Press("Aceptar");
  // A saved click would add Aprendiz to this result.
  EXPECT_THAT(db.Rows("SELECT DESCRIPCION FROM TCOT WHERE PENSIONADO = '1'"), ElementsAre("Pensionado"));
}

TEST_F(ContributorTypes, TheLookupStepsByTheFirstLetterOfTheDescription) {
  user.Open("PRAVU:BRWTCOT", Request::Select);
  EXPECT_THAT(user.Cells(0), ElementsAre("12", "01", "10"));
  // The list is in order of description, so a small p goes to Pensionado, and Return chooses it
  // and leaves its record in TCOT.
  user.Write("p\n");
  EXPECT_EQ(user.Result(), Response::Completed);
  EXPECT_EQ(TCOT.TIPO_COTIZANTE.AsText(), "10");
}

}  // namespace
}  // namespace pravu
