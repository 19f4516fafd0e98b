/*
 * Tests the list of distribution headers and the query window behind its Buscar button. A query
 * holds several lines of column, comparison and value that must all be met; it can be saved by
 * name in PRAVU.INI and loaded again. When the self-service filter is on, a query narrows the rows
 * the user is allowed and never widens them.
 */
#include "fixture.h"
#include "vanto/ini.h"

namespace pravu {
namespace {

class Distributions : public DistributionTest {
 protected:
  Distributions() {
    // The rows carry awkward values on purpose: a kind in odd case with a trailing blank, a
    // percent sign and a quote in a description, a missing date, and one header of another
    // company.
    db.Run(R"(INSERT INTO DNOM (CNSDNOM, DESCRIPCION, TIPO, INDICETRC, COMPANIA, FCH_VINI) VALUES
      ('D1', 'Nómina de año nuevo', 'Estructura', 'area', '01', '2024-01-01 08:30:00'),
      ('D2', 'Bono 50% o''clock', 'multipleEstEmp ', '', '02', '2024-06-01 00:00:00'),
      ('D3', 'Bono 500', 'Concepto', '', '01', NULL))");
  }

  // Buscar stays disabled until the ?LOC:USABSQ control has been pressed.
  void OpenQuery() {
    user.Open("PVU:BRWDNOM");
    EXPECT_FALSE(user.CanUse("Buscar"));
    user.Press("?LOC:USABSQ");
    user.Press("Buscar");
  }

  void Condition(const std::string& line, std::string_view column, std::string_view comparison,
                 std::string_view value) {
    user.Pick("?Column:" + line, column);
    user.Pick("?Comparison:" + line, comparison);
    user.Type("?Value:" + line, value);
  }

  // The filter needs the index and the system variable as well as the permitted keys. The two
  // AllowOnly calls add up, so D1 and D3 are allowed and D2 is not.
  void Restrict() {
    GLO.TRCINDICECIA = "Sucursal";
    SetVariable("Dnom:Confiltro", "s");
    AllowOnly("DNOM", "D1");
    AllowOnly("DNOM", "D3");
  }
};

TEST_F(Distributions, OfEveryCompanyAreListedWithTheirStructure) {
  AllowOnly("DNOM", "D1");  // of no effect until the system variable asks for it
  GLO.TRCINDICECIA = "Sucursal";
  user.Open("PVU:BRWDNOM");
  EXPECT_THAT(user.Cells(3), ElementsAre("area", "Multiple", ""));
  EXPECT_THAT(user.Cells(7), ElementsAre("1", "0", "0"));
  user.OpenTab("Por Descripcion");
  // D2 comes before D3 because "Bono 50%" and "Bono 500" first differ where the percent sign sorts
  // before the zero.
  EXPECT_THAT(user.Cells(0), ElementsAre("D2", "D3", "D1"));
  user.Press("Salir");
  EXPECT_TRUE(GLO.QCL.IsEmpty());
}

TEST_F(Distributions, AreOrderedUnderTheirLines) {
  user.Open("PVU:BRWDNOM");
  user.Press("?LOC:USABSQ");
  user.Keys("Tab");
  EXPECT_EQ(user.Focused(), "?Close");
}

TEST_F(Distributions, AQueryComparesAnyColumn) {
  // Values are matched literally: as a wildcard, 50% would also find "Bono 500". Text ignores
  // case, and a date ignores the time, so 1.1.2024 finds D1 at 08:30. An empty date finds the
  // missing one, and "menor que" leaves out D2, which starts on that very day.
  const struct {
    const char *column, *comparison, *value;
    std::vector<std::string> found;
  } cases[] = {
      {"Descripcion", "igual a", "NÓMINA DE AÑO NUEVO", {"D1"}},
      {"Descripcion", "contiene", "50%", {"D2"}},
      {"Descripcion", "contiene", "O'C", {"D2"}},
      {"Descripcion", "igual a", "' OR '1' = '1", {}},
      {"Distribucion", "mayor que", "d1", {"D2", "D3"}},
      {"Compañía", "distinto de", "01", {"D2"}},
      {"Fecha Inicial", "igual a", "1.1.2024", {"D1"}},
      {"Fecha Inicial", "menor que", "01.06.2024", {"D1"}},
      {"Fecha Inicial", "igual a", "", {"D3"}},
      {"Estructura", "igual a", "multiple", {"D2"}},
      {"Por Compania", "mayor que", "0", {"D1"}},
  };
  OpenQuery();
  for (const auto& each : cases) {
    Condition("1", each.column, each.comparison, each.value);
    user.Press("Aceptar");
    EXPECT_EQ(user.Cells(0), each.found) << each.column << " " << each.comparison << " " << each.value;
    user.Press("Buscar");
  }
  user.Press("Limpiar");
  user.Press("Aceptar");
  EXPECT_THAT(user.Rows(), SizeIs(3));
}

TEST_F(Distributions, AQueryValueOfTheWrongTypeGetsAMessage) {
  OpenQuery();
  for (const auto& [column, comparison, complaint] : {std::tuple{"Fecha Final", "igual a", "debe ser una fecha"},
                                                      {"Por Compania", "menor que", "debe ser un número"},
                                                      {"Fecha Final", "contiene", "columnas de texto"}}) {
    // This text is neither a real date nor a number. In the third case the comparison is what gets
    // reported, although the date is wrong too.
    Condition("2", column, comparison, "31.02.2024");
    user.Press("Aceptar");
    user.Answer(complaint);
    EXPECT_EQ(user.Focused(), "?Value:2");
  }
}

TEST_F(Distributions, AQueryIsSavedAndRunAgain) {
  OpenQuery();
  Condition("1", "Descripcion", "contiene", "bono");
  // The value contains the bar that separates the parts of a saved condition, so it must survive
  // saving and loading. Every row meets this condition; the other two leave only D3.
  Condition("3", "Distribuir Por", "distinto de", "a|b, \"c\"");
  Condition("4", "Compañía", "igual a", "01");
  user.Type("?LOC:NOMBRE", "Bonos del año");
  user.Press("Guardar");

  OpenQuery();
  EXPECT_THAT(user.Items("?LOC:GUARDADA"), ElementsAre("Bonos del año"));
  user.Press("Cargar");
  EXPECT_EQ(user.Value("?Value:2"), "a|b, \"c\"");
  user.Keys("Return");
  EXPECT_THAT(user.Cells(0), ElementsAre("D3"));
}

TEST_F(Distributions, ADamagedSavedQueryIsIgnored) {
  // In turn: nothing, no separators, an unknown column, a comparison that is not on offer, and a
  // value that is not a date. None may put a condition into the query, so all three rows remain.
  for (const char* damaged : {"", "basura", "DNOM:NOHAY|=|1", "DNOM:TIPO|= '' OR 1 =|1", "DNOM:FCH_VINI_DATE|=|ayer"}) {
    ASSERT_TRUE(IniClass("PRAVU.INI").Update("PVU:BrwDNOM", "rota", damaged));
    OpenQuery();
    user.Press("Cargar");
    user.Answer("está dañada");
    user.Press("Aceptar");
    EXPECT_THAT(user.Rows(), SizeIs(3)) << damaged;
  }
}

TEST_F(Distributions, AQueryNarrowsWithinTheSelfServiceFilter) {
  Restrict();
  OpenQuery();
  user.Press("Aceptar");
  EXPECT_THAT(user.Cells(0), ElementsAre("D1", "D3"));
  user.Press("Buscar");
  Condition("1", "Descripcion", "contiene", "bono");
  user.Press("Aceptar");
  // D2 also has "bono" in its description but lies outside the filter.
  EXPECT_THAT(user.Cells(0), ElementsAre("D3"));
}

TEST_F(Distributions, ARefusedFilterLeavesNoRows) {
  Restrict();
  OpenQuery();
  // Broken only now, so that the window opens normally and the failure hits the query.
  db.Break("SSV");
  user.Press("Aceptar");
  user.Answer("A.CNSDNOM COLLATE NOCASE IN (SELECT", "Continuar");
  EXPECT_THAT(user.Rows(), IsEmpty());
  // Trying again must not fall back to the unfiltered list.
  user.Press("Buscar");
  user.Press("Aceptar");
  EXPECT_THAT(user.Rows(), IsEmpty());
  db.Mend();
}

}  // namespace
}  // namespace pravu
