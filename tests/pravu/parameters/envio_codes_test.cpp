#include "parameters_fixture.h"

namespace pravu {
namespace {

using EnvioCodes = ParametersTest;

TEST_F(EnvioCodes, AFocusedButtonOpensItsListOnceEachTimeItIsReached) {
  user.Open("PVU:ENVIOS");
  user.Press(VSY.ENVIO_PRIMAS);
  user.Keys("Tab");
  user.Choose("02");
  EXPECT_EQ(user.In("Asignacion de Envios").Focused(), "?Button9");
  user.Press("?Button9");

  user.In("Asignacion de Envios").Keys("Tab");
  EXPECT_EQ(user.Focused(), "?Button7");
  user.Press("?Button7");
  user.Choose("01");

  user.Press("?Button9");
  user.Keys("Esc");
  user.In("Asignacion de Envios").Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT ENVIO_PRIMAS, ENVIO_DEST FROM VSY"), ElementsAre("02|01"));
}

TEST_F(EnvioCodes, AnUnknownCodeStaysInItsEntryUntilItIsMended) {
  user.Open("PVU:ENVIOS");
  for (const char* entry : {"?VSY:ENVIO_TIEMPOS", "?VSY:ENVIO_DEST", "?VSY:ENVIO_EMB"}) {
    user.Edit(entry, "77");
    user.Press("Aceptar");
    user.Keys("Esc");
    EXPECT_EQ(user.Focused(), entry);
    EXPECT_EQ(user.Value(entry), "77");
    user.Edit(entry, "01");
  }
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT ENVIO_TIEMPOS, ENVIO_DEST, ENVIO_EMB FROM VSY"), ElementsAre("01|01|01"));
}

TEST_F(EnvioCodes, AUserWithoutRightsStillPicksTheDirectCodesButAViewerNone) {
  Grant("PVU:Envios", "");
  user.Open("PVU:ENVIOS");
  user.Press("?Button7");
  user.Choose("02");
  EXPECT_EQ(user.Value(VSY.ENVIO_DEST), "02");

  user.Open("PVU:ENVIOS", Request::View);
  EXPECT_FALSE(user.CanUse("?Button7") || user.CanUse("?Button9"));
}

}  // namespace
}  // namespace pravu
