/*
 * Tests the form that edits one variable of a concept, PVU:FRMCVR, from the argument of each
 * relation to the history row written on saving. kRelations describes where each relation finds
 * its codes, and the fixture's Offer turns a case into database rows. Insert opens a blank form
 * and Reopen an existing row, while Saved reads what was stored. Data that the form reads on
 * opening has to be in place before either of them is called, and a test that loops over cases
 * clears its rows after each one.
 */
#include "runtime/text.h"
#include "support/window_test.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

// Names the form when another window may lie in front of it, or when a test must show that it is
// still there.
constexpr const char* kTitle = "Registro de Variables";

// The defaults fit a source with a single key column, where picking K1 stores K1 as the argument
// and leaves the value empty. Cases that behave otherwise state the difference.
struct RelationCase {
  std::string code;
  std::string text;
  // A structure index, or a table and the columns of its key.
  std::string source;
  // SQL text that goes between the parentheses of VALUES, so it carries its own quotes.
  std::string key = "'K1'";
  std::string argument = "K1";
  std::string value = {};

  // An empty source has no parenthesis either and counts as a structure, so callers test for it
  // first.
  bool IsStructure() const { return source.find('(') == std::string::npos; }
};

// The order is that of the form's list, which one test compares by position. AG stores its own
// code as the argument and the chosen grouping as the value, while MA stores the grouping in both.
// NM joins 01 and 03 into 0103, and BS pads the one-character bank, giving 5, a blank and 012.
const std::vector<RelationCase> kRelations = {
    {"AG", "Agrupacion de Conceptos", "AGC (AGRUPACION)", "'K1'", "AG", "K1"},
    {"RS", "Relacion Sindical", "RSI (REL_SINDICAL)"},
    {"RL", "Relacion Laboral", "REL (REL_LABORAL)"},
    {"CT", "Contrato de Trabajo", "CTB (TP_CONTR)"},
    {"No", "Sin Relacion", ""},
    {"MT", "Motivos de Retiro", "MTR (MOT_RETIRO)"},
    {"NM", "Nomina de Empleado", "NOM (TIPO_NOM, CLASE_NOM)", "'01', '03'", "0103"},
    {"TN", "Tipo de Nomina", "TNM (TIPO_NOM)"},
    {"CN", "Clase de Nomina", "CNM (CLASE_NOM)"},
    {"AR", "Area de Empleado", "Area"},
    {"DE", "Departamento de Empleado", "Depto"},
    {"OF", "Oficio de Empleado", "OFI (OFICIO)"},
    {"CC", "Centro de Costo de Empleado", "Ccosto"},
    {"UB", "Ubicacion de Empleado", "Ubicacion"},
    {"GR", "Grupo de Empleado", "Grupo"},
    {"SG", "SubGrupo de Empleado", "SubGrupo"},
    {"SC", "Seccion de Empleado", "Seccion"},
    {"NV", "Nivel de Empleado", "Nivel"},
    {"SU", "Sucursal de Empleado", "Sucursal"},
    {"CL", "Clase de Vacacion", "TVA (CLASE_VAC)"},
    {"OG", "Agrupacion de Empleados", "AGR (AGRUPACION)"},
    {"MA", "Multiples Agrupaciones de Conceptos", "AGC (AGRUPACION)", "'K1'", "K1", "K1"},
    {"BS", "Banco Sucursal", "BCU (BANCO, SUCURSAL)", "'5', '012'", "5 012"},
    {"CE", "Clase de empleado", "ClaseEmpleado"},
    {"DV", "Division", "Division"},
    {"SD", "Subdivision", "Subdivision"},
    {"PR", "Proyecto", "Proyecto"},
    {"EM", "Empleado", "EMP (EMPLEADO)"},
    {"TC", "Tipo de Cotizante", "TCOT (TIPO_COTIZANTE)"},
    {"HO", "Horario", "HOR (HORARIO)"},
    {"TU", "Turno", "TUR (TURNO)"},
    {"PD", "Producto", "Producto"},
};

class VariableForm : public WindowTest {
 protected:
  VariableForm() {
    db.Run("INSERT INTO CPT (CONCEPTO, DESCRIPCION) VALUES ('0010', 'Sueldo'), ('0020', 'Recargo')");
    // The form attaches new variables to the current concept, so 0010 has to be current before it
    // opens.
    CPT.Find({"0010"});
  }

  void Insert(std::string_view relation = "Sin Relacion") {
    user.Open("PVU:FRMCVR", Request::Insert);
    user.Pick(CVR.RELACION, relation);
  }

  void Reopen(Request request) {
    // Takes whichever row comes first, so a test should have just one in CVR.
    CVR.FetchFirst("SELECT * FROM CVR");
    user.Open("PVU:FRMCVR", request);
  }

  // The flag decides where the codes are looked up: in DTX by company when it is set, otherwise in
  // DTS, shared by all companies. TRC gets the index in capitals and DTR as given, so the form has
  // to match them regardless of case.
  void DefineIndex(const std::string& index, bool per_company) {
    db.Run("INSERT INTO TRC (COMPANIA, INDICE) VALUES ('01', '" + Upper(index) + "');" +
           "INSERT INTO DTR (INDICE, IND_CIA) VALUES ('" + index + "', " + (per_company ? "1" : "0") + ")");
  }

  // Leaves the case's row as the only one of its source, so that a relation wired to another source finds nothing.
  std::string Offer(const RelationCase& relation) {
    // The result is the bare table name, with the column list cut off, for the caller to empty
    // after its case.
    if (!relation.IsStructure()) {
      db.Run("INSERT INTO " + relation.source + " VALUES (" + relation.key + ")");
      return Split(relation.source, ' ').front();
    }
    DefineIndex(relation.source, false);
    db.Run("INSERT INTO DTS (INDICE, CODIGO) VALUES ('" + relation.source + "', 'K1')");
    return "DTS";
  }

  std::vector<std::string> Saved() const { return db.Rows("SELECT RELACION, ARGUMENTO, DATO FROM CVR"); }
};

TEST_F(VariableForm, EveryRelationIsCheckedAndPickedInItsOwnTable) {
  Insert();
  ASSERT_THAT(user.Items(CVR.RELACION), SizeIs(kRelations.size()));
  for (std::size_t i = 0; const RelationCase& relation : kRelations) {
    SCOPED_TRACE(relation.code);
    // The source is filled before the form opens, since the form reads the structures while
    // opening. For the relation without a source, DTS is a filler that is not used.
    const std::string table = relation.source.empty() ? "DTS" : Offer(relation);
    Insert(relation.text);
    // Stands before the early exit, so that the index also advances for the relation that has no
    // source.
    EXPECT_EQ(user.Items(CVR.RELACION).at(i++), relation.text);
    if (relation.source.empty()) continue;

    // No source holds A0, so a list opens; leaving it must put the focus back on the argument.
    user.Type(CVR.ARGUMENTO, "A0");
    user.Keys("Esc");
    EXPECT_EQ(user.In(kTitle).Focused(), "?CVR:ARGUMENTO");
    user.Press("?Button4");
    user.Press("Seleccionar");
    // Saving checks the argument again, and now finds it.
    user.In(kTitle).Press("Aceptar");
    EXPECT_THAT(Saved(), ElementsAre(relation.code + "|" + relation.argument + "|" + relation.value));
    // A row left over would let a later relation that shares DTS, or is wired to the wrong table,
    // pass by mistake.
    db.Run("DELETE FROM CVR; DELETE FROM " + table);
  }
}

// The argument holds the two parts side by side, the first in two characters when it is no wider; a wider one must
// still find its row, on saving and on every later save.
TEST_F(VariableForm, APickedPairIsFoundAgainWhateverTheWidthOfItsFirstPart) {
  struct Pair {
    std::string relation;
    std::string table;
    std::string key;
    std::string argument;
  };
  // Widths of three and four make the cut between the parts ambiguous: 12345 comes from 1234 and
  // 5, but cutting after two characters would look for 12 and 345. A first part of one character
  // is padded, so 7 and AD give 7, a blank and AD.
  const std::vector<Pair> pairs = {
      {"Banco Sucursal", "BCU (BANCO, SUCURSAL)", "'123', '01'", "12301"},
      {"Banco Sucursal", "BCU (BANCO, SUCURSAL)", "'1234', '5'", "12345"},
      {"Nomina de Empleado", "NOM (TIPO_NOM, CLASE_NOM)", "'MEN', 'AD'", "MENAD"},
      {"Nomina de Empleado", "NOM (TIPO_NOM, CLASE_NOM)", "'7', 'AD'", "7 AD"},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.argument);
    // Another row, that the list may be chosen from.
    db.Run("INSERT INTO " + pair.table + " VALUES (" + pair.key + "), ('X', 'Y')");
    Insert(pair.relation);
    user.Press("?Button4");
    // Splitting at the quotes leaves an empty piece first, so the piece at index 1 is the first
    // key part, such as 123.
    user.Choose(Split(pair.key, '\'').at(1));
    EXPECT_EQ(user.Value(CVR.ARGUMENTO), pair.argument);
    user.In(kTitle).Press("Aceptar");
    EXPECT_EQ(user.Result(), Response::Completed);

    Reopen(Request::Change);
    // A change elsewhere in the row makes the save real, and the untouched argument has to be
    // found again.
    user.Type(CVR.DESCRIPCION, "otra vez");
    user.In(kTitle).Press("Aceptar");
    EXPECT_EQ(user.Result(), Response::Completed);
    EXPECT_THAT(db.Rows("SELECT ARGUMENTO, DESCRIPCION FROM CVR"), ElementsAre(pair.argument + "|otra vez"));
    db.Run("DELETE FROM CVR; DELETE FROM " + Split(pair.table, ' ').front());
  }
}

TEST_F(VariableForm, AStructureThatTheCompanyLacksIsTakenAsTyped) {
  std::string with_button;
  for (const RelationCase& relation : kRelations) {
    if (relation.source.empty() || !relation.IsStructure()) continue;
    Insert(relation.text);
    user.Type(CVR.ARGUMENTO, "A0");
    // No index is defined in this test, so A0 stays without a list. The button remains for five of
    // the fourteen structures, gathered in the order of kRelations.
    if (user.In(kTitle).Sees("?Button4")) with_button += relation.code + " ";
  }
  EXPECT_EQ(with_button, "AR DE CC SC SU ");
}

TEST_F(VariableForm, AnotherCompanysStructureCodeIsNotAccepted) {
  DefineIndex("Area", true);
  db.Run("INSERT INTO DTX (INDICE, COMPANIA, CODIGO) VALUES ('Area', '01', 'ADM'), ('Area', '02', 'LOG')");
  Insert("Area de Empleado");
  // LOG exists, but for company 02. The form treats it as unknown and offers the single code of
  // company 01.
  user.Type(CVR.ARGUMENTO, "LOG");
  EXPECT_THAT(user.Cells(0), ElementsAre("ADM"));
  user.Choose("ADM");
  EXPECT_EQ(user.Value(CVR.ARGUMENTO), "ADM");

  user.Press("Cancelar");
  EXPECT_EQ(user.Result(), Response::Cancelled);
  // A cancelled form leaves no history either.
  EXPECT_THAT(db.Rows("SELECT TIPO FROM CPTD"), IsEmpty());
}

TEST_F(VariableForm, UnreadableStructuresAreReported) {
  db.Break("TRC");
  user.Open("PVU:FRMCVR", Request::Insert);
  user.Answer(" TRC ");
  // After the message the form is still there to work with.
  user.In(kTitle);
}

// The form's name keys its rights and rules in its own spelling, but its messages are titled as every window's are.
TEST_F(VariableForm, AFailedSaveIsToldUnderTheFormsNameInCapitals) {
  Insert();
  user.Type(CVR.VARIABLE_, "TOPE");
  db.Break("CVR");
  user.Press("Aceptar");
  EXPECT_EQ(user.Title(), "PVU:FrmCVR");
  user.Answer("");
  db.Mend();
  // The same form is saved again once the table works, and what was typed before the failure is
  // stored.
  user.In(kTitle).Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT VARIABLE_ FROM CVR"), ElementsAre("TOPE"));
}

TEST_F(VariableForm, GroupingsSetTheValue) {
  db.Run("INSERT INTO AGR (AGRUPACION) VALUES ('RIESGO'); INSERT INTO AGD (AGRUPACION, DATO) VALUES ('RIESGO', 'II')");
  Insert("Agrupacion de Empleados");
  user.Press("?Button4");
  user.Choose("RIESGO");
  // The second list holds the values of the chosen grouping, and it is this choice that becomes
  // the variable's value.
  user.Choose("II");
  EXPECT_EQ(user.Value(CVR.DATO), "II");

  // Moves the type away from its default, so that the forced return to Alfanumerica can be seen.
  // The calendar button has to go with it.
  user.Pick(CVR.TP_VARIABLE, "Fecha");
  user.Pick(CVR.RELACION, "Agrupacion de Conceptos");
  EXPECT_EQ(user.Value(CVR.TP_VARIABLE), "Alfanumerica");
  EXPECT_FALSE(user.CanUse(CVR.TP_VARIABLE) || user.CanUse(CVR.DATO) || user.Sees("?Button5"));
}

TEST_F(VariableForm, TheConceptSurvivesTheScheduleList) {
  db.Run(
      "INSERT INTO HOR (HORARIO) VALUES ('H1');"
      "INSERT INTO HCP (HORARIO, CLASE_DIA, CONCEPTO) VALUES ('H1', 'O', '0020')");
  Insert("Horario");
  user.Press("?Button4");
  user.Choose("H1");
  // The list of schedules reads concept 0020 for H1, so the form must restore its own concept
  // afterwards.
  EXPECT_EQ(user.Value(CPT.DESCRIPCION), "Sueldo");

  user.Press("?Button4");
  // Deleted while the list is open, so that restoring the concept fails. The form reports it and
  // keeps the code 0010.
  db.Run("DELETE FROM CPT WHERE CONCEPTO = '0010'");
  user.Keys("Esc");
  user.Answer("ERROR");
  EXPECT_EQ(user.Value(CPT.CONCEPTO), "0010");
}

TEST_F(VariableForm, ANumberIsRoundedAndFilledWithZerosWhenItFits) {
  Insert();
  user.Type(CVR.DATO, "12");
  // Under the default type the text stays as typed; the filling starts with Numerica.
  EXPECT_EQ(user.Value(CVR.DATO), "12");
  user.Pick(CVR.TP_VARIABLE, "Numerica");
  // Halves round up, so 12.5 gives 13, and the result is filled to eight digits. 99999999.4 still
  // fits, but 99999999.5 would round to nine digits and is left as typed. A minus sign also keeps
  // the text, even for -0.4, which would round to zero.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12", "00000012"},
      {"12.5", "00000013"},
      {"12.49", "00000012"},
      {"0.5", "00000001"},
      {"99999999.4", "99999999"},
      // These the picture cannot show.
      {"-5", "-5"},
      {"-0.4", "-0.4"},
      {"123456789", "123456789"},
      {"99999999.5", "99999999.5"},
      {"doce", "doce"},
      {"1,000", "1,000"},
      {"", ""},
  };
  for (const auto& [typed, kept] : cases) {
    user.Type(CVR.DATO, typed);
    EXPECT_EQ(user.Value(CVR.DATO), kept) << typed;
  }
  // The last case left the value empty, so a number is typed again to show that the rounded text
  // is what gets stored.
  user.Type(CVR.DATO, "12.5");
  user.Press("Aceptar");
  EXPECT_THAT(Saved(), ElementsAre("No|No|00000013"));
}

TEST_F(VariableForm, ADateIsKeptAsItsDayNumber) {
  Insert();
  EXPECT_FALSE(user.Sees("?Button5") || user.Sees(CVR.ARGUMENTO) || user.Sees("?Button4"));
  user.Pick(CVR.TP_VARIABLE, "Fecha");
  user.Press("?Button5");
  user.Keys("Esc");
  // A calendar that is left without choosing sets no date.
  EXPECT_EQ(user.Value(CVR.DATO), "");

  user.Type(CVR.DATO, "80000");
  // The calendar starts from the stored day, so one step to the right turns 80000 into 80001.
  user.Press("?Button5");
  user.Keys("Right Return");
  user.Press("Aceptar");
  EXPECT_THAT(Saved(), ElementsAre("No|No|80001"));
  Reopen(Request::View);
  EXPECT_EQ(user.Value("?LOC:FECHA"), "10.01.2020");
}

TEST_F(VariableForm, EachSavedChangeLeavesOneHistoryRow) {
  Insert();
  user.Type(CVR.VARIABLE_, "Tope");
  user.Type(CVR.DESCRIPCION, "Límite");
  user.Press("Aceptar");
  Reopen(Request::Change);
  // Nothing was changed, so this save writes no history: four saves leave three rows.
  user.Press("Aceptar");
  Reopen(Request::Change);
  user.Type(CVR.DATO, "S");
  user.Press("Aceptar");
  Reopen(Request::Delete);
  user.Press("Aceptar");
  user.Answer("¿Desea borrar", "Sí");

  // The description appears twice because the rule, which was not typed, took the same text.
  const std::string inserted = "0010|No|No|Tope|Alfanumerica||Límite|Límite||";
  const std::string changed = "0010|No|No|Tope|Alfanumerica|S|Límite|Límite||";
  // Each entry holds the action, the names of the changed fields, and the row before and after. An
  // insertion has the form's defaults as its before, where the argument is still blank; that is
  // why ARGUMENTO is listed as changed although nobody typed it. A deletion lists no fields and
  // repeats the same row on both sides.
  EXPECT_THAT(db.Rows("SELECT CODIGO_GRUPO, DESCRIPCION_GRUPO, CRITERIO, FORMULA FROM CPTD "
                      "WHERE CONCEPTO = '0010' AND TIPO = 'HV' ORDER BY CNSCPTD"),
              ElementsAre(" ACCION = 1|ARGUMENTO,VARIABLE_,DESCRIPCION,REGLA,|0010|No|||Alfanumerica||||||" + inserted,
                          " ACCION = 2|DATO,|" + inserted + "|" + changed, " ACCION = 3||" + changed + "|" + changed));
}

TEST_F(VariableForm, NothingIsSavedWithoutItsHistory) {
  db.Refuse("INSERT", "CPTD");
  Insert();
  user.Press("Aceptar");
  user.Answer("rechazó");
  user.In(kTitle);
  // The variable and its history stand or fall together: the refused CPTD row takes the CVR row
  // back, and the form stays open.
  EXPECT_THAT(Saved(), IsEmpty());
}

TEST_F(VariableForm, ThePickerFillsTheNameUnlessARuleProtectsIt) {
  db.Run("INSERT INTO WRK (TIPO, SUBTIPO, CNS, ATRIBUTO) VALUES ('VarCptGen', 'Prima', 1, 'Pri:Dias')");
  Insert();
  user.Press("?Button6");
  user.Choose("Pri:Dias");
  EXPECT_EQ(user.Value(CVR.VARIABLE_), "Pri:Dias");

  RuleField("CVR", "?CVR:VARIABLE_", "SFCNC");
  // Opens a new form after the rule is in place; the button that fills the name is then blocked
  // along with the field.
  Insert();
  EXPECT_FALSE(user.In(kTitle).CanUse("?Button6"));
}

}  // namespace
}  // namespace pravu
