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
  user.In("Registro de Turnos").Write("0299\tTarde\n");
  EXPECT_THAT(user.Rows(), ElementsAre("01|Mañana", "02|Tarde", "03|Noche"));
  EXPECT_EQ(user.Highlighted(), "02|Tarde");

  user.Keys("Down Return Tab");
  user.Write("Trasnocho\n");
  user.Keys("Home Del Return");
  user.Answer("¿Desea borrar este registro?", "Sí");
  EXPECT_THAT(db.Rows("SELECT TURNO, DESCRIPCION FROM TUR ORDER BY TURNO"), ElementsAre("02|Tarde", "03|Trasnocho"));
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
