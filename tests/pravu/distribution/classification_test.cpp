/*
 * Tests the window in which a user gives a report its classifications, each with a priority and a
 * range of codes. The window works on the shared queue GLO.QCL, so a test can fill it beforehand,
 * and a second opening finds what the first one left. Typed range ends are checked against the
 * table that belongs to the row.
 */
#include "fixture.h"

namespace pravu {
namespace {

class Classifications : public DistributionTest {
 protected:
  static void Queue(std::string_view name, std::string_view column) {
    GLO.QCL.CLASIFICA = name;
    GLO.QCL.CAMPO = column;
    GLO.QCL.Add();
  }

  void Edit(std::string_view name) {
    user.Choose(name);
    user.In("Asignar Clasificacion");
  }
};

TEST_F(Classifications, TheCompanysStructureIsPresetAndPrioritiesOrderTheRest) {
  // Lower case and the trailing blank must not keep this from matching the Ccosto row, which then
  // starts with priority 1 and the range C1 to C9.
  GLO.TRCINDICECIA = "ccosto ";
  GLO.ACTIVAEMPRESTRUC = 1;
  GLO.CIA_TRC_D = "C1";
  GLO.CIA_TRC_H = "C9";
  GLO.ORDEN = GLO.FILTRADO = "del informe anterior";
  user.Open("PRAVU:WINCLA");
  EXPECT_THAT(user.Rows(), SizeIs(22));

  Edit("Area");
  user.Type(GLO.QCL.CNS, "2");
  user.Type(GLO.QCL.DESDE, "pro");
  // The start of the range is copied to its end, which the next line replaces.
  EXPECT_EQ(user.Value(GLO.QCL.HASTA), "pro");
  user.Type(GLO.QCL.HASTA, "ADM");
  user.Press("Aceptar");
  EXPECT_THAT(user.Highlighted(), StartsWith("2|Area|"));
  Edit("Nomina");
  user.Type(GLO.QCL.CNS, "9");
  // Cancelling drops the 9; otherwise Nomina would lead the list below.
  user.Press("Cancelar");
  user.Press("Continuar con Informe");
  EXPECT_EQ(user.Result(), Response::Completed);
  EXPECT_EQ(GLO.ORDEN + GLO.FILTRADO, "");

  user.Open("PRAVU:WINCLA");
  std::vector<std::string> first = user.Rows();
  first.resize(4);
  EXPECT_THAT(first, ElementsAre("2|Area|pro|ADM|KQE.Area|Area", "1|Centro de Costo|C1|C9|KQE.Ccosto|Ccosto",
                                 StartsWith("0|Empleado|"), StartsWith("0|Nomina|")));
}

TEST_F(Classifications, RowsWithoutColumnsGiveWayToTheFixedList) {
  // A queued row without a column is discarded and the 22 fixed rows are loaded instead.
  Queue("Area", "");
  user.Open("PRAVU:WINCLA");
  EXPECT_THAT(user.Rows(), SizeIs(22));
  user.Press("Continuar con Informe");
  user.Answer("No Indico Clasificacion");
  EXPECT_EQ(user.Result(), Response::Completed);
}

TEST_F(Classifications, ARangeEndIsLookedUpInItsOwnTable) {
  db.Run(
      "INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION) VALUES ('01', '02', 'Mensual'); "
      "INSERT INTO TUR (TURNO) VALUES ('T1'); INSERT INTO HOR (HORARIO) VALUES ('H1'); "
      "INSERT INTO CCF (CDG_CCF) VALUES ('F1')");
  // The row chosen and the code stored can differ: Mensual is picked by its description and gives
  // 0102, its type 01 followed by its class 02.
  const struct {
    const char *name, *row, *code;
  } cases[] = {{"Empleado", "E1", "E1"}, {"Nomina", "Mensual", "0102"},        {"Turno", "T1", "T1"},
               {"Horario", "H1", "H1"},  {"Caja de Compensacion", "F1", "F1"}, {"Nivel", "N1", "N1"}};
  user.Open("PRAVU:WINCLA");
  for (const auto& each : cases) {
    Edit(each.name);
    // No table holds zz, so the selection opens; the valid code typed as the other end is accepted
    // without it.
    user.Type(GLO.QCL.DESDE, "zz");
    user.Choose(each.row);
    user.Type(GLO.QCL.HASTA, each.code);
    user.Press("Aceptar");
    EXPECT_THAT(user.Highlighted(), HasSubstr(std::string(each.code) + "|" + each.code)) << each.name;
  }

  Edit("Proyecto");  // which has no definition
  EXPECT_FALSE(user.Sees("?Button3"));
  // With no table to check against, even zz passes and the focus moves on.
  user.Type(GLO.QCL.DESDE, "zz");
  EXPECT_EQ(user.Focused(), "?QCL:HASTA");
}

TEST_F(Classifications, ADateIsPickedAsItsDayNumber) {
  Queue("Fecha Ingreso", "EMP.F_INGRESO");
  user.Open("PRAVU:WINCLA");
  Edit("Fecha Ingreso");
  user.Press("?Button3");
  user.In("Calendario").Press("Aceptar");
  // The queue keeps the day number as text, not a formatted date.
  EXPECT_EQ(user.Value(GLO.QCL.HASTA), std::to_string(Today()));
}

}  // namespace
}  // namespace pravu
