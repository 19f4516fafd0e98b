/*
 * Fills in the form for a CPS row, which says where part of an account's entry comes from and
 * under which restriction, and checks what is shown, offered and stored. The constructor leaves
 * that form open on a new row, so a test starts by choosing values. Save accepts the form, makes
 * sure that the browse is back and reads the table, and some tests then reopen the same row to
 * change it.
 */
#include "fixture.h"
#include "host/loaded_module.h"

namespace pravu {
namespace {

// A new row of the line on account 5105 is being typed.
class Substitutions : public AccountingTest {
 protected:
  Substitutions() {
    // The line of concept 0020 goes first, so the line under test has number 2 although it is the
    // first of its concept.
    db.Run(
        "INSERT INTO CCU (CONCEPTO, CUENTA) VALUES ('0020', '2505'), ('0010', '5105');"
        "INSERT INTO AGR (AGRUPACION) VALUES ('SEDE');"
        "INSERT INTO AGD (AGRUPACION, DATO) VALUES ('SEDE', 'CALI'), ('SEDE', 'PASTO');"
        "INSERT INTO PLT (CODIGO, TIPO) VALUES ('TG1', 'Tabla Generica'), ('POL', 'Politica')");
    user.Open("PVU:BRWCCU");
    user.Press("?Insert");
  }

  std::vector<std::string> Save(const std::string& columns) {
    user.Press("Aceptar");
    // Fails if a list or message came up instead, so the query below runs after the form has
    // closed.
    user.In("Conceptos Cuentas Contables");
    return db.Rows("SELECT " + columns + " FROM CPS");
  }

  std::string Prompts() const { return user.Value("?CPS:INDICE:Prompt") + "|" + user.Value("?CPS:DATOINDICE:Prompt"); }
};

TEST_F(Substitutions, ANewRowCoversTheWholeAccountOfItsLine) {
  EXPECT_EQ(user.Value("?PUC:NOMCUENTA"), "Sueldos");
  EXPECT_THAT(user.Items("?CPS:VARIABLE_"), SizeIs(29));
  EXPECT_THAT(Save("CNSCCU, CONCEPTO, CUENTA, PRIORIDAD, P_INI, LONGITUD, VARIABLE_, INDRESTRICCION, TIPOCOMP,"
                   " CONCATENACON"),
              ElementsAre("2|0010|5105|1|1|4|C1|No|No|No"));
}

TEST_F(Substitutions, TheFormShowsWhatItsChoicesNeed) {
  const struct {
    const char *control, *item, *seen;
    bool picks_index = false;
  } cases[] = {
      {"?CPS:VARIABLE_", "Ag Agrupacion Dato Indicado", "AGRUPACION DATO"},
      {"?CPS:VARIABLE_", "Da Dato de Agrupacion Matriculado Emple", "AGRUPACION"},
      {"?CPS:VARIABLE_", "Tg Tabla Generica", "AGRUPACION"},
      {"?CPS:VARIABLE_", "C1 Ccosto Empleado", ""},
      {"?CPS:INDRESTRICCION", "Empleado", "TIPOCOMP CONCATENACON INDICE DATOINDICE NITALTERNO"},
      {"?CPS:INDRESTRICCION", "Estructura", "TIPOCOMP CONCATENACON INDICE DATOINDICE NITALTERNO", true},
      {"?CPS:INDRESTRICCION", "No", ""},
  };
  // C1 hides the fields of the first group before the restrictions are tried. The lookup button
  // belongs to Estructura alone, though Empleado shows the same fields.
  for (const auto& [control, item, seen, picks_index] : cases) {
    SCOPED_TRACE(item);
    user.Pick(control, item);
    EXPECT_EQ(Seen("CPS", {"AGRUPACION", "DATO", "TIPOCOMP", "CONCATENACON", "INDICE", "DATOINDICE", "NITALTERNO"}),
              seen);
    EXPECT_EQ(user.Sees("?CallLookup"), picks_index);
  }
}

TEST_F(Substitutions, AGroupingIsPickedWithItsValueWhichOnlyAgKeeps) {
  user.Pick("?CPS:VARIABLE_", "Ag Agrupacion Dato Indicado");
  // One button opens two lists in turn, the groupings and then the values of the chosen one.
  user.Press("?Button5");
  user.Choose("SEDE");
  user.Choose("PASTO");
  EXPECT_THAT(Save("AGRUPACION, DATO"), ElementsAre("SEDE|PASTO"));

  user.Press("?Change");
  user.Pick("?CPS:VARIABLE_", "Tg Tabla Generica");
  EXPECT_EQ(user.Value("?CPS:AGRUPACION:Prompt"), "Tabla Generica :");
  user.Press("?Button5");
  // The same button now offers the PLT entries of type Tabla Generica, so POL is missing. The
  // earlier PASTO must be gone when the row is saved.
  EXPECT_THAT(user.Cells(0), ElementsAre("TG1"));
  user.Choose("TG1");
  EXPECT_THAT(Save("AGRUPACION, DATO"), ElementsAre("TG1|"));
}

TEST_F(Substitutions, ARestrictionByEmployeeNeedsOneButNoStructureIndex) {
  user.Pick("?CPS:INDRESTRICCION", "Empleado");
  EXPECT_EQ(Prompts(), "Indice :|Empleado :");
  user.Press("Aceptar");
  // Accepting without an employee opens this list, and the choice completes the save with no
  // second press. INDICE is filled with Empleado by the form.
  user.In("Empleados").Choose("E1");
  EXPECT_THAT(db.Rows("SELECT INDICE, DATOINDICE, TIPOCOMP FROM CPS"), ElementsAre("Empleado|E1|Igual"));

  user.Press("?Change");
  user.Pick("?CPS:INDRESTRICCION", "Estructura");
  EXPECT_EQ(user.Value("?CPS:INDICE") + user.Value("?CPS:DATOINDICE"), "");
}

TEST_F(Substitutions, AComparisonWithBlankNeedsNoEmployee) {
  user.Pick("?CPS:INDRESTRICCION", "Estructura");
  // The comparison must survive the change to Empleado. Save would not reach the browse if the
  // list of employees opened.
  user.Pick("?CPS:TIPOCOMP", "Igual Blanco");
  user.Pick("?CPS:INDRESTRICCION", "Empleado");
  EXPECT_THAT(Save("DATOINDICE, TIPOCOMP"), ElementsAre("|Igual Blanco"));
}

TEST_F(Substitutions, APickedCodeOfACompanyBringsTheCompanyWhichOutlivesTheRestriction) {
  user.Pick("?CPS:INDRESTRICCION", "Estructura");
  user.Type("?CPS:INDICE", "Ccosto");
  // Centro is the PROMPT that DTR holds for Ccosto. Zona has no row there, so the general prompts
  // return below.
  EXPECT_EQ(Prompts(), "Centro|del Centro");
  user.Type("?CPS:DATOINDICE", "VENTAS");
  user.In("Códigos de Ccosto").Choose("VENTAS");
  user.Type("?CPS:NITALTERNO", "800");
  EXPECT_THAT(Save("INDICE, DATOINDICE, CDGCIA, NITALTERNO"), ElementsAre("Ccosto|VENTAS|01|800"));

  user.Press("?Change");
  user.Type("?CPS:INDICE", "Zona");
  EXPECT_EQ(Prompts(), "Indice :|Código :");
  user.Type("?CPS:DATOINDICE", "Z1");
  user.Pick("?CPS:INDRESTRICCION", "No");
  // Turning the restriction off blanks the index, the code and NITALTERNO and sets TIPOCOMP to No,
  // but CDGCIA keeps 01 from the first save.
  EXPECT_THAT(Save("INDICE, DATOINDICE, CDGCIA, NITALTERNO, TIPOCOMP"), ElementsAre("||01||No"));
}

// The row is written with the line's account as it stands then, though it was primed with the one before.
TEST_F(Substitutions, ANewRowTakesTheAccountThatAnotherUserJustGaveItsLine) {
  db.Run("INSERT INTO CPS (CNSCCU, CONCEPTO, CUENTA, VARIABLE_) VALUES (2, '0010', '5105', 'C2')");
  User other(User::Thread::Own);
  other.Start([] {
    CPT.Find({"0010"});
    CCU.Find({"2"});
    TestedModule().Call("PVU:FRMCCU", Request::Change, {});
  });
  other.Type("?CCU:CUENTA", "5205");
  other.Press("Aceptar");
  EXPECT_TRUE(other.IsDone());

  // The other user has finished by now. The stored row was moved to 5205 by the line's form, and
  // the new one must arrive with 5205 although its form was opened under 5105.
  user.Press("Aceptar");
  user.In("Conceptos Cuentas Contables");
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, CUENTA FROM CPS ORDER BY CNSCPS"), ElementsAre("0010|5205", "0010|5205"));
}

}  // namespace
}  // namespace pravu
