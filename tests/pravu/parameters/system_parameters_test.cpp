#include <algorithm>

#include "parameters_fixture.h"

namespace pravu {
namespace {

using SystemParameters = ParametersTest;

TEST_F(SystemParameters, EachMissingFieldTakesTheFocusInTurnOnItsOwnTab) {
  const std::pair<const char*, const char*> required[] = {{"?VSY:CLASE_DIA", "N"},
                                                          {"?VSY:AGR_CP_B", "BAS"},
                                                          {"?VSY:REL_LEY50", "50"},
                                                          {"?VSY:REL_SALIN", "SI"},
                                                          {"?VSY:CPTO_PAG_SI", "0010"}};
  user.Open("PVU:FRMVSY");
  for (const auto& [entry, code] : required) {
    user.Type(VSY.DESC_01, code);
    user.Press("Aceptar");
    ASSERT_EQ(user.Focused(), entry);
    user.Write(code);
  }
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT CLASE_DIA, CPTO_PAG_SI, DESC_01 FROM VSY"), ElementsAre("N|0010|0010"));
}

TEST_F(SystemParameters, EachUnknownCodeOpensItsOwnList) {
  const std::tuple<const Field&, const char*, const char*> lookups[] = {
      {VSY.CLASE_DIA, "N", "N"},      {VSY.AGR_CP_B, "BAS", "BAS"},        {VSY.REL_LEY50, "INTEGRAL", "INTEGRAL"},
      {VSY.CPTO_BAS, "0010", "0010"}, {VSY.FMTO_C_V, "CARTA001", "CARTA"}, {VSY.CPTO_PARM, "0010", "0010"},
      {VSY.POL_03, "POL01", "POL01"}, {VSY.REL_SALIN, "SI", "SI"},         {VSY.CPTO_PAG_SI, "0010", "0010"}};
  user.Open("PVU:FRMVSY");
  for (const auto& [field, picked, kept] : lookups) {
    user.Edit(field, "X");
    user.Press(VSY.EDITOR);
    user.Choose(picked);
    EXPECT_EQ(field.AsText(), kept);
  }
  user.Press("Aceptar");
  EXPECT_EQ(user.Result(), Response::Completed);
}

TEST_F(SystemParameters, TheParametrisableConceptsButtonComesBeforeItForTabAndForTheRules) {
  user.Open("PVU:FRMVSY");
  user.Press(VSY.FMTO_C_V);
  std::vector<std::string> stops;
  for (int tab = 0; tab < 4; ++tab) {
    user.Keys("Tab");
    stops.push_back(user.Focused());
  }
  EXPECT_THAT(stops, ElementsAre("?CallLookup:7", "?CallLookup:9", "?VSY:CPTO_PARM", "?VSY:VR_TOPE_RFTE"));
  user.Keys("Alt+F12 s");
  const std::vector<std::string> secured = user.Cells(0, "?Controls");
  const std::vector<std::string> in_order{"?VSY:FMTO_C_V", "?CallLookup:7", "?CallLookup:9", "?VSY:CPTO_PARM"};
  EXPECT_FALSE(std::ranges::search(secured, in_order).empty());
}

TEST_F(SystemParameters, ABadDateOrNumberStaysInItsEntry) {
  AddParameterRow();
  for (const auto& [entry, typed] : {std::pair{"?VSY:F_SYS_09", "31.02.2024"}, {"?VSY:PORC_SAL_INT", "3o"}}) {
    user.Open("PVU:FRMVSY");
    user.Edit(entry, typed);
    user.Press("Aceptar");
    EXPECT_EQ(user.Focused(), entry);
    EXPECT_EQ(user.Value(entry), typed);
  }
}

TEST_F(SystemParameters, AChangeIsAuditedAtItsOffsetsAndKeepsTheUnnamedBytes) {
  user.Open("PVU:FRMVSY");
  TypeRequiredParameters();
  user.Press("Aceptar");
  VSY.reserved_4.SetBytes(Image(45, '\xFE'));
  VSY.Update();

  SwitchAuditOn("VSY");
  user.Open("PVU:FRMVSY");
  user.Pick(VSY.MNJ_VACAC, "Empleado");
  user.Type(VSY.PORC_SAL_INT, "30");
  user.Type(VSY.CPTO_PARM, "0010");
  user.Type(VSY.F_SYS_10, "09.01.2020");
  user.Type(VSY.DESC12, "Doce");
  user.Type(VSY.D_VAR_PER_10, "Diez");
  user.Press("Aceptar");

  const auto entries = AuditEntries();
  ASSERT_THAT(entries, SizeIs(2));
  const std::pair<int, Image> changes[] = {{34, "\x3E\x40"}, {284, "\x80\x38\x01"}, {309, "Doce"}, {634, "Diez"},
                                           {712, "E"},       {804, "0010"}};
  Image expected = entries[0].image;
  for (const auto& [offset, bytes] : changes) expected.replace(offset, bytes.size(), bytes);
  EXPECT_EQ(entries[1].image, expected);
  EXPECT_EQ(entries[1].action, 2);
  EXPECT_EQ(expected.substr(809, 46), Image(45, '\xFE') + " ");
}

// Each pair's line has the same number in both groups, and the value of a system variable has no prompt of its own.
TEST_F(SystemParameters, AnotherUsersChangeIsToldInTheNamesThatTheWindowShows) {
  AddParameterRow();
  User other(User::Thread::Own);
  other.Open("PVU:FRMVSY");
  other.Type(VSY.VAR_SYS_03, "30");
  user.Open("PVU:FRMVSY");
  user.Type(VSY.DESC_03, "Bono");
  user.Type(VSY.VAR_SYS_03, "12");
  user.Type(VSY.D_CON_PER_03, "Horas");
  user.Press("Aceptar");

  other.Press("Aceptar");
  other.Answer(
      "Ahora tiene:\nVariables del Sistema 03: Bono 12\nCondicionadores y Variables de Periodo 03: Horas\nLo que");
  other.Press("Aceptar");
  EXPECT_EQ(other.Result(), Response::Completed);
  EXPECT_THAT(db.Rows("SELECT DESC_03, VAR_SYS_03, D_CON_PER_03 FROM VSY"), ElementsAre("Bono|30|Horas"));
}

TEST_F(SystemParameters, TheRowsNumberStandsBetweenTheVacationAndTheOtherParameters) {
  AddParameterRow();
  user.Open("PVU:FRMVSY");
  EXPECT_EQ(user.Value(VSY.CNSVSY), "7");
  const User::Place number = user.Where(VSY.CNSVSY);
  EXPECT_GE(number.top, user.Where("Parámetros de Vacaciones").bottom);
  EXPECT_LE(number.right, user.Where("Otros Parámetros").left);
  EXPECT_LE(number.bottom, user.Where("Parámetros de Retención Fuente").top);
  EXPECT_LT(user.Height(), 690);  // a window is cut to what a screen of 1366×768 leaves
}

TEST_F(SystemParameters, ARulesPromptReplacesTheLabelAfterAValue) {
  RuleField("VSY", "?VSY:VAR_SYS_02", "SFCNR");
  db.Run("UPDATE SFC SET SFCPROMPT = 'pesos'");
  user.Open("PVU:FRMVSY");
  EXPECT_EQ(user.Value("?VSY:VAR_SYS_02:Prompt"), "pesos");
}

}  // namespace
}  // namespace pravu
