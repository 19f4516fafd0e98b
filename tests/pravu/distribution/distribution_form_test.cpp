/*
 * Tests the form for a distribution header, whose kind decides which fields are shown and which
 * table the code is looked up in. An index has to belong to the company, and a code has to exist
 * under the index of the header itself. A value that fails its check opens the matching selection,
 * while an impossible date only puts a message in the status line.
 */
#include "fixture.h"

namespace pravu {
namespace {

using DistributionHeaders = DistributionTest;

TEST_F(DistributionHeaders, EachKindAsksForItsOwnFieldsAndCodes) {
  const struct {
    const char* kind;
    bool has_index;
    const char* selection;  // null when the kind has no code
    const char* code;
    const char* stored;
  } cases[] = {
      {"Concepto", false, "Conceptos", "1001", "Area|1001"},
      {"Estructura", true, "Códigos de Area de la Compañía 01", "pro", "Area|pro"},
      {"Empleado", true, "Empleados", "E1", "Area|E1"},
      {"MultipleEstEmp", false, "Empleados", "E1", "|E1"},
      {"CambioEstructura", false, nullptr, "", "Area|"},
      {"Propina", false, "Empleados", "E1", "|E1"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.kind);
    user.Open("PVU:FRMDNOM", Request::Insert);
    user.Type(DNOM.CNSDNOM, each.kind);
    // Each case first passes through Estructura with an index, to see what becomes of it after the
    // switch. MultipleEstEmp and Propina clear it; the others store Area even where the field is
    // hidden.
    user.Pick(DNOM.TIPO, "Estructura");
    user.Type(DNOM.INDICETRC, "Area");
    user.Pick(DNOM.TIPO, each.kind);
    EXPECT_EQ(user.Sees(DNOM.INDICETRC), each.has_index);
    EXPECT_EQ(user.Sees(DNOM.CODIGO), each.selection != nullptr);
    EXPECT_EQ(user.Sees(DNOM.TPDISTRIBUYE), each.selection != nullptr);
    user.Press("Aceptar");
    // The code was left empty, so accepting opens the selection for the kind.
    if (each.selection) user.In(each.selection).Choose(each.code);
    EXPECT_EQ(user.Result(), Response::Completed);
    EXPECT_THAT(db.Rows("SELECT TIPO, TPDISTRIBUYE, COMPANIA, INDICETRC, CODIGO FROM DNOM"),
                ElementsAre(each.kind + std::string("|Igual|01|") + each.stored));
    db.Run("DELETE FROM DNOM");
  }
}

TEST_F(DistributionHeaders, AChangedCodeIsCheckedAgainstTheHeadersOwnIndex) {
  AddHeader("ESTRUCTURA", "Ccosto");
  DNOM.Find({"D1"});
  // N1 is a valid code of Nivel but not of Ccosto, so the selection opens only if the form goes by
  // the header and not by this global.
  GLO.INDICE = "Nivel";
  user.Open("PVU:FRMDNOM", Request::Change);
  user.Type(DNOM.CODIGO, "N1");
  user.In("Códigos de Ccosto").Keys("Esc");
  EXPECT_EQ(user.Focused(), "?DNOM:CODIGO");
  // Matches the stored C2 regardless of case and is saved as it was typed.
  user.Type(DNOM.CODIGO, "c2");
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT CODIGO FROM DNOM"), ElementsAre("c2"));
}

TEST_F(DistributionHeaders, AnIndexMustBeTheCompanysAndADateMustExist) {
  user.Open("PVU:FRMDNOM", Request::Insert);
  user.Pick(DNOM.TIPO, "Estructura");
  // Nivel is defined, but only company 02 uses it.
  user.Type(DNOM.INDICETRC, "Nivel");
  user.In("Estructuras Administrativas").Choose("Caja");
  EXPECT_FALSE(user.Sees("?CallLookup:2")) << "Caja has no definition";

  user.Type(DNOM.FCH_VINI.DATE, "30.02.2024");
  EXPECT_EQ(user.Focused(), "?DNOM:FCH_VINI_DATE");
  EXPECT_EQ(user.Value("?Status"), "La fecha no es válida.");
}

}  // namespace
}  // namespace pravu
