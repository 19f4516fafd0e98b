/*
 * Covers the shift catalogue: keyboard upkeep, texts the code page cannot hold, and selection
 * under a self-service limit. The fixture stores shifts 01 and 03, leaving a gap so that a new 02
 * must be sorted in between.
 */
#include "runtime/code_page.h"
#include "support/window_test.h"
#include "vanto/tables/catalogues.h"

namespace pravu {
namespace {

class Shifts : public WindowTest {
 protected:
  Shifts() { db.Run("INSERT INTO TUR (TURNO, DESCRIPCION) VALUES ('01', 'Mañana'), ('03', 'Noche')"); }
};

TEST_F(Shifts, AreAddedChangedAndDeletedByKeyboard) {
  user.Open("PVU:BRWTUR");
  user.Keys("Ins");
  // The code holds two characters, so 0299 is cut to 02.
  user.In("Registro de Turnos").Write("0299\tTarde\n");
  EXPECT_THAT(user.Rows(), ElementsAre("01|Mañana", "02|Tarde", "03|Noche"));
  EXPECT_EQ(user.Highlighted(), "02|Tarde");

  user.Keys("Down Return Tab");
  user.Write("Trasnocho\n");
  // Home returns to 01, so the deletion hits a different row from the one just changed.
  user.Keys("Home Del Return");
  user.Answer("¿Desea borrar este registro?", "Sí");
  EXPECT_THAT(db.Rows("SELECT TURNO, DESCRIPCION FROM TUR ORDER BY TURNO"), ElementsAre("02|Tarde", "03|Trasnocho"));
}

TEST_F(Shifts, AStoredTextOutsideTheCodePageIsShownWholeAndOnlyAnEditOfItsOwnIsRefused) {
  db.Run("INSERT INTO TUR (TURNO, DESCRIPCION) VALUES ('05', 'Turno Ω omega')");
  user.Open("PVU:BRWTUR");
  EXPECT_THAT(user.Rows(), ElementsAre("01|Mañana", "03|Noche", "05|Turno Ω omega"));
  user.Highlight("05");
  user.Keys("Return");
  user.In("Registro de Turnos");
  EXPECT_EQ(user.Value(TUR.DESCRIPCION), "Turno Ω omega");
  // The stored Ω may stay, but a text typed into this field must fit the code page, even if it
  // only adds an X.
  user.Type(TUR.DESCRIPCION, "Turno Ω omegaX");
  EXPECT_EQ(user.Value("?Status"), kBadCharacters);
  EXPECT_EQ(user.Focused(), "?TUR:DESCRIPCION");
  user.Keys("Esc");
  EXPECT_THAT(db.Rows("SELECT DESCRIPCION FROM TUR WHERE TURNO = '05'"), ElementsAre("Turno Ω omega"));

  // Another field of the row is saved without it.
  user.Keys("Return");
  // The description was not edited, so the save must leave it alone and not write a converted
  // copy.
  user.Type("?TUR:TURNO", "06");
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT TURNO, DESCRIPCION FROM TUR WHERE TURNO = '06'"), ElementsAre("06|Turno Ω omega"));
}

TEST_F(Shifts, SelfServiceHidesTheOthersFromALookup) {
  AllowOnly("TURNO", "03");
  user.Open("PVU:BRWTUR", Request::Select);
  EXPECT_THAT(user.Rows(), ElementsAre("03|Noche"));
  user.Choose("03");
  EXPECT_EQ(user.Result(), Response::Completed);
  EXPECT_EQ(TUR.DESCRIPCION.AsText(), "Noche");
}

}  // namespace
}  // namespace pravu
