/*
 * Walks once through the account groupings window as a user of company 01: a grouping is added,
 * given two components, then loses them by being deleted. The rows of company 02 are there to be
 * ignored throughout.
 */
#include "fixture.h"

namespace pravu {
namespace {

using AccountGroupings = WindowTest;

TEST_F(AccountGroupings, AreKeptWithTheirComponentsForTheUsersCompany) {
  // Account 51 has a name of its own in company 01, which wins over the general one; 72 has one
  // only in company 02, so the general name is shown.
  db.Run(
      "INSERT INTO CUG (COMPANIA, AGRUPACION) VALUES ('02', 'SUELDOS'); "
      "INSERT INTO CUGH (COMPANIA, AGRUPACION, REFERENCIA) VALUES ('02', 'SUELDOS', '99'); "
      "INSERT INTO PUC (CUENTA, NOMCUENTA) VALUES ('51', 'Gastos'), ('72', 'Mano de obra'); "
      "INSERT INTO CUE (COMPANIA, CUENTA, NOMCUENTA) VALUES ('01', '51', 'Gastos propios'), ('02', '72', 'Ajena')");
  user.Open("PRAVU:BRWCUG");
  user.Keys("Ins");
  user.Write("SUELDOS\tTodos\n");
  EXPECT_THAT(user.Rows(), ElementsAre("SUELDOS|Todos"));

  user.Press("?Insert");
  user.Write("51\n");
  EXPECT_EQ(user.Value("?LOC:NOMCUENTA"), "Gastos propios");

  user.Press("?Insert");
  user.Type(CUGH.REFERENCIA, "7");
  user.In("Plan de Cuentas").Choose("72");
  EXPECT_EQ(user.Value("?PUC:NOMCUENTA"), "Mano de obra");
  user.Pick(CUGH.SIGNO, "-");
  user.Type(CUGH.FACTOR, "12.5");
  user.Press("Aceptar");
  EXPECT_THAT(user.Rows("?List"), ElementsAre("51|+|100.00", "72|-|12.50"));
  EXPECT_EQ(user.Value("?LOC:NOMCUENTA"), "");

  user.Press("?Delete:3");
  user.Press("Aceptar");
  user.Answer("¿Desea borrar", "Sí");
  // The grouping of the same name in company 02 keeps its component.
  EXPECT_THAT(db.Rows("SELECT COMPANIA, REFERENCIA FROM CUGH"), ElementsAre("02|99"));
}

}  // namespace
}  // namespace pravu
