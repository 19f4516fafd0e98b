/*
 * Opens the window PVU:SLCCVR for the concept in the CPT buffer and checks its rows, their order,
 * the exported file, a failing query and the value that a choice hands back. The fixture inserts
 * the rows first and then finds concept 0010, which the window's filter is built from.
 */
#include "runtime/text.h"
#include "support/window_test.h"
#include "vanto/files.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

class VariableQuery : public WindowTest {
 protected:
  VariableQuery() {
    db.Run(
        "INSERT INTO CPT (CONCEPTO, DESCRIPCION) VALUES ('0010', 'Sueldo');"
        "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO, DESCRIPCION) VALUES "
        "('0010', 'No', 'No', 'Corte', 'FECHA', '80000', 'Último día'), "
        "('0010', 'No', 'No', 'Inicio', 'Fecha', 'pronto', 'Arranque'), "
        "('0010', 'EM', '7', 'Tope', 'Numerica', '80000', 'Máximo'), "
        "('0020', 'No', 'No', 'Ajena', 'Numerica', '1', 'Ajena')");
    CPT.Find({"0010"});
  }
};

TEST_F(VariableQuery, ListsTheConceptsVariablesInEitherOrder) {
  user.Open("PVU:SLCCVR");
  EXPECT_FALSE(user.Sees("?Select:2"));
  // A DATO of 80000 reads as 09.01.2020 in a date variable, whether its type is FECHA or Fecha,
  // and stays 80000 in a numeric one. "pronto" is no day number and shows as blank.
  EXPECT_THAT(user.Rows(), ElementsAre("Corte|Último día|No|No|FECHA|09.01.2020|0010",
                                       "Inicio|Arranque|No|No|Fecha||0010", "Tope|Máximo|EM|7|Numerica|80000|0010"));
  user.OpenTab("Por Descripción");
  // By description the order is Arranque, Máximo, Último, so typing M moves the highlight to Tope.
  user.Type(CVR.DESCRIPCION, "M");
  EXPECT_THAT(user.Cells(0), ElementsAre("Inicio", "Tope", "Corte"));
  EXPECT_THAT(user.Highlighted(), StartsWith("Tope"));

  // The permitted concept 0020 and the current 0010 have no row in common.
  AllowOnly("CONCEPTO", "0020");
  user.Open("PVU:SLCCVR");
  EXPECT_THAT(user.Rows(), IsEmpty());
}

TEST_F(VariableQuery, ExportsTheListAsShown) {
  const std::string path = folder / "variables.csv";
  user.Open("PVU:SLCCVR");
  user.Press("Exportar");
  user.Pick("?LOC:FORMATO", "ASCII");
  user.Type("?LOC:ARCHIVO", path);
  user.Press("Aceptar");
  user.Answer("Se exportó la lista");
  // The last, empty piece comes from the line break that ends the file.
  EXPECT_THAT(Split(ReadFile(path), '\n'), ElementsAre(HasSubstr("Nombre de Variable"), HasSubstr("09.01.2020"),
                                                       HasSubstr("Arranque"), HasSubstr("80000"), ""));
}

TEST_F(VariableQuery, StopsWithItsFilterWhenThatIsRefused) {
  db.Break("CVR");
  user.Open("PVU:SLCCVR");
  user.Answer("A.CONCEPTO = '0010'", "Continuar");
  EXPECT_THAT(user.Rows(), IsEmpty());
  db.Mend();
}

TEST_F(VariableQuery, HandsBackADateAsItIsStored) {
  user.Open("PVU:SLCCVR", Request::Select);
  user.Choose("Corte");
  EXPECT_EQ(user.Result(), Response::Completed);
  // The list shows this value as a date, but the buffer gets the stored number.
  EXPECT_EQ(CVR.DATO.AsText(), "80000");
}

}  // namespace
}  // namespace pravu
