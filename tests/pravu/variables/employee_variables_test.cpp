/*
 * Drives the list of employee variables and its forms through a simulated user, checking both what
 * the windows show and what lands in EMV. The fixture's constructor seeds employees, definitions
 * and values and leaves PVU:BRWVEP open. A test then highlights a definition, opens its values
 * with OpenValues and starts a row with StartInserting or Return. Each of these steps acts on the
 * window that the step before left in front, so their order matters.
 */
#include <fstream>

#include "support/window_test.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

// The seed covers the document cases: E1's Hijos carries 111 where the employee has 900, and E2's
// Hijos carries none. Examen has a row for E2 alone, and Foto has no rows at all.
class EmployeeVariables : public WindowTest {
 protected:
  EmployeeVariables() {
    db.Run(
        "INSERT INTO EMP (EMPLEADO, APELLIDOS, NOMBRES, DOCTO_IDENT) VALUES "
        "('E1', 'Muñoz', 'Ana', '900'), ('E2', 'Ruiz', 'Luis', '500'), ('E3', 'Vega', 'Sara', '700');"
        "INSERT INTO VEP (VARIABLE_, TP_VARIABLE) VALUES ('Examen', 'Fecha'), ('Foto', 'Imagen'), ('Hijos', "
        "'Numerica');"
        "INSERT INTO EMV (EMPLEADO, VARIABLE_, DATO, DOCTO_IDENT) VALUES "
        "('E1', 'Hijos', '2', '111'), ('E2', 'Hijos', '1', ''), ('E2', 'Examen', '80000', '500')");
    user.Open("PVU:BRWVEP");
  }

  void OpenValues(std::string_view variable) {
    user.Highlight(variable);
    user.Press("Empleados");
  }

  // Leaves the form open with the employee typed. An unknown code, such as E9, opens a list to
  // choose from instead.
  void StartInserting(std::string_view employee) {
    user.Press("Insertar");
    user.Type("?EMP:EMPLEADO", employee);
  }

  // Gives each row as EMPLEADO|DATO|DOCTO_IDENT in employee order, so an empty column shows as two
  // adjacent bars or a bar at the end.
  std::vector<std::string> Values(const std::string& variable) const {
    return db.Rows("SELECT EMPLEADO, DATO, DOCTO_IDENT FROM EMV WHERE VARIABLE_ = '" + variable +
                   "' ORDER BY EMPLEADO");
  }
};

TEST_F(EmployeeVariables, ANewDefinitionIsAuditedAndRequiresItsValues) {
  SwitchAuditOn("VEP");
  user.Keys("Ins");
  user.Type(VEP.VARIABLE_, "Talla");
  user.Pick(VEP.TP_VARIABLE, "Alfanumerica");
  user.Press("Aceptar");
  // Saving one new definition adds two audit entries.
  EXPECT_THAT(AuditEntries(), SizeIs(2));

  OpenValues("Talla");
  StartInserting("E9");
  user.Choose("E3");
  EXPECT_EQ(user.Value("?LOC:NOMBRE"), "Vega Sara");
  EXPECT_EQ(user.Value("?EMP:DOCTO_IDENT"), "700");
  EXPECT_EQ(user.Value("?EMP:DOCTO_IDENT:Prompt"), "") << "the document has no prompt";
  EXPECT_FALSE(user.Sees("?Button5"));
  user.Press("Aceptar");
  // The first Aceptar does not save: the value is required, so the focus goes to it.
  EXPECT_EQ(user.Focused(), "?EMV:DATO");
  user.Write("XL\n");
  EXPECT_THAT(user.Rows(), ElementsAre("700|Vega Sara|XL|XL|E3|Talla"));

  user.Open("PVU:BRWVEP", Request::Select);
  EXPECT_FALSE(user.Sees("?Button7"));
}

TEST_F(EmployeeVariables, ADateComesOnlyFromTheCalendar) {
  OpenValues("Examen");
  EXPECT_THAT(user.Rows(), ElementsAre("500|Ruiz Luis|09.01.2020|80000|E2|Examen"));
  user.Keys("Return");
  EXPECT_FALSE(user.CanUse(EMV.DATO));
  user.Press("?Button5");
  user.In("Calendario").Keys("Right");
  user.Press("Aceptar");
  EXPECT_EQ(user.Value("?LOC:FECHA"), "10.01.2020");
  user.Press("Aceptar");
  EXPECT_THAT(Values("Examen"), ElementsAre("E2|80001|500"));
}

TEST_F(EmployeeVariables, ADateIsRequiredAndACancelledCalendarGivesNone) {
  OpenValues("Examen");
  StartInserting("E1");
  user.Press("?Button5");
  user.In("Calendario").Keys("Esc");
  user.Press("Aceptar");
  // With no date the form stays open and focuses the button, because the value field itself takes
  // no typing.
  EXPECT_EQ(user.Focused(), "?Button5");
  EXPECT_THAT(Values("Examen"), SizeIs(1));
}

TEST_F(EmployeeVariables, TheButtonDoesNotFillAValueThatARuleProtects) {
  RuleControl("PRAVU:FrmEMV", "?EMV:DATO", "1D");
  OpenValues("Examen");
  user.Keys("Return");
  // Confirms that the form did open, so that the next check speaks of the button in that form.
  EXPECT_THAT(user.Title(), StartsWith("Registro de Variables"));
  EXPECT_FALSE(user.CanUse("?Button5"));
}

TEST_F(EmployeeVariables, AnImageIsOptionalAndItsPathIsKeptWholeOrRefused) {
  const std::string fits = folder / (std::string(150, 'f') + ".jpg");
  const std::string too_long = folder / (std::string(250, 'f') + ".jpg");
  // Opening a stream creates an empty file, so both paths exist when they are chosen.
  for (const std::string& file : {fits, too_long}) std::ofstream{file};

  OpenValues("Foto");
  StartInserting("E1");
  user.Press("Aceptar");
  StartInserting("E2");
  user.Type(EMV.DATO, too_long);
  EXPECT_THAT(user.Value("?Status"), HasSubstr("demasiado largo"));
  user.Type(EMV.DATO, "");
  user.Press("?Button5");
  // After this choice, neither the refused longer file nor the cancelled dialog may disturb the
  // path. The final check finds it stored whole, not cut.
  user.ChooseFile(fits);
  user.Press("?Button5");
  user.ChooseFile(too_long);
  user.Answer("demasiado largo");
  user.Press("?Button5");
  user.ChooseFile(std::nullopt);
  user.Press("Aceptar");
  EXPECT_THAT(Values("Foto"), ElementsAre("E1||900", "E2|" + fits + "|500"));
}

// A row without a document takes its employee's; a row that has one keeps it when its employee changes.
TEST_F(EmployeeVariables, ABlankDocumentTakesTheEmployeesAndADocumentThereStays) {
  OpenValues("Hijos");
  user.Keys("Return");
  // E2 already has a Hijos row, so this save is refused as a duplicate and the form stays open for
  // the correction.
  user.Type("?EMP:EMPLEADO", "E2");
  user.Press("Aceptar");
  user.Answer("existe");
  user.Type("?EMP:EMPLEADO", "E1");
  user.Type(EMV.DATO, "tres");
  user.Press("Aceptar");
  user.Keys("Down Return");
  user.Press("Aceptar");
  EXPECT_THAT(Values("Hijos"), ElementsAre("E1|tres|111", "E2|1|500"));

  // Typing 11 in the list moves it from E2 to the row with document 111. The next Return therefore
  // opens E1's row, which becomes E3's and still keeps 111.
  user.Type(EMV.DOCTO_IDENT, "11");
  user.Keys("Return");
  user.Type("?EMP:EMPLEADO", "E3");
  user.Press("Aceptar");
  EXPECT_THAT(Values("Hijos"), ElementsAre("E2|1|500", "E3|tres|111"));
}

// Another tool stored a name longer than the field holds.
TEST_F(EmployeeVariables, ANameTooLongForItsFieldIsRefusedInTheWordsOfTheWindow) {
  db.Run("INSERT INTO VEP (VARIABLE_, TP_VARIABLE) VALUES ('Sobrenombre del empleado', 'Alfanumerica')");
  const std::string refusal =
      "El código guardado \"Sobrenombre del empleado\" es más largo de lo que admite Nombre de Variable (20 "
      "caracteres).";
  // The fixture opened the list before the long name was inserted, so it is opened again.
  user.Open("PVU:BRWVEP");
  OpenValues("Sobrenombre del empleado");
  user.Press("Insertar");
  user.Answer(refusal);
  EXPECT_EQ(user.Title(), "Variables para Empleado");

  user.Open("PVU:BRWVEP", Request::Select);
  user.Highlight("Sobrenombre del empleado");
  user.Press("?Select:2");
  user.Answer(refusal);
  // The name has 24 characters. The pattern Sobre% would also catch a row saved under the name cut
  // to 20.
  EXPECT_THAT(db.Rows("SELECT VARIABLE_ FROM EMV WHERE VARIABLE_ LIKE 'Sobre%'"), IsEmpty());
}

// As two clerks open it from the list of values, Intro on the row.
TEST_F(EmployeeVariables, OfTwoClerksOnOneValueTheSecondKeepsTheEmployeeThatTheFirstChose) {
  // Both forms hold E1|2|111 before either one saves. The first save moves the row to E3. The
  // second is stopped, takes over E3 and keeps the typed cinco, and a further Aceptar writes
  // E3|cinco|111.
  User other(User::Thread::Own);
  other.Open("PVU:BRWVEP");
  other.Highlight("Hijos");
  other.Press("Empleados");
  other.Highlight("Muñoz Ana");
  other.Keys("Return");
  OpenValues("Hijos");
  user.Highlight("Muñoz Ana");
  user.Keys("Return");
  user.Type("?EMP:EMPLEADO", "E3");
  user.Press("Aceptar");
  EXPECT_THAT(Values("Hijos"), ElementsAre("E2|1|", "E3|2|111"));

  other.Type(EMV.DATO, "cinco");
  other.Press("Aceptar");
  other.Answer("Ahora tiene:\nEmpleado: E3 Vega Sara 700\nLo que usted escribió se conserva");
  EXPECT_EQ(other.Value("?EMP:EMPLEADO"), "E3");
  EXPECT_EQ(other.Value("?LOC:NOMBRE"), "Vega Sara");
  // This is the document of the employee on display; the row's own stays 111, as the last check
  // shows.
  EXPECT_EQ(other.Value("?EMP:DOCTO_IDENT"), "700");
  EXPECT_EQ(other.Value(EMV.DATO), "cinco");
  other.Press("Aceptar");
  EXPECT_EQ(other.Title(), "Variables para Empleado");
  EXPECT_THAT(Values("Hijos"), ElementsAre("E2|1|", "E3|cinco|111"));
}

}  // namespace
}  // namespace pravu
