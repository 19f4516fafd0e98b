/*
 * Drives the browse of a concept's account lines and the form that edits one line, and compares
 * the screen with what is stored in CCU and CPS. The fixture stores two lines for concept 0010 and
 * one for 0020, with rows under the first two. Tests then open the browse, go on to the form
 * through its line buttons, and read the tables once the form has saved or refused.
 */
#include "fixture.h"

namespace pravu {
namespace {

// Cells counts columns from 0.
constexpr int kAccountColumn = 2;

class Lines : public AccountingTest {
 protected:
  Lines() {
    // The CPS rows refer to the lines by number, so the order of the CCU values matters. Account
    // 9999 is not in PUC, and its COMPROBANTE is D'A\" to try the search with quotes and a
    // backslash.
    db.Run(
        "INSERT INTO CCU (CONCEPTO, CUENTA, COMPROBANTE, IDF_PRV, IND_APLICA) VALUES ('0010', '2505', 'NOM', 'A', ''),"
        " ('0010', '9999', 'D''A\\\"', 'C', '2'), ('0020', '5105', 'NOM', 'N', '1');"
        "INSERT INTO CPS (CNSCCU, CONCEPTO, CUENTA, VARIABLE_, INDRESTRICCION) VALUES (1, '0010', '2505', 'C1', 'No'),"
        " (1, '0010', '2505', 'C2', 'No'), (2, '0010', '9999', 'Em', 'No')");
  }

  void OpenNewLine() {
    user.Open("PVU:BRWCCU");
    // The browse has two insert buttons: this one adds a line, and the plain ?Insert adds a row
    // under the highlighted line.
    user.Press("?Insert:3");
  }

  std::vector<std::string> Search(std::string_view criterion, std::string_view text) {
    user.Pick("?LOC:CRITERIO", criterion);
    user.Edit("?LOC:DATO", text);
    user.Keys("Return");
    // The box empties after each search, so the next text does not join the last one.
    EXPECT_EQ(user.Value("?LOC:DATO"), "");
    return user.Cells(kAccountColumn);
  }

  std::vector<std::string> AccountsOfRows() const { return db.Rows("SELECT CUENTA FROM CPS ORDER BY CNSCPS"); }
};

TEST_F(Lines, TheBrowseShowsTheConceptsLinesAndTheRowsOfTheHighlightedOne) {
  AllowOnly("CCOSTO", "VENTAS");
  user.Open("PVU:BRWCCU");
  // Both columns come from IDF_PRV: C on the second line shows in column 5, and A on the first in
  // column 10. The line of concept 0020 is not listed.
  EXPECT_THAT(user.Cells(5), ElementsAre("", "Cta X Pagar"));
  EXPECT_THAT(user.Cells(10), ElementsAre("Autoliquidac", ""));
  EXPECT_EQ(user.Value("?PUC:NOMCUENTA"), "Por pagar");
  EXPECT_THAT(user.Cells(4, "?List"), ElementsAre("C1", "C2"));

  user.Keys("Down");
  // Account 9999 has no name to show, and the name of the line before must not stay on the screen.
  EXPECT_EQ(user.Value("?PUC:NOMCUENTA"), "");
  EXPECT_THAT(user.Cells(4, "?List"), ElementsAre("Em"));
}

TEST_F(Lines, ANewLineBelongsToTheConceptAndHasTheDefaults) {
  OpenNewLine();
  user.Write("5105\n");
  // The fixture used numbers 1 to 3, so this finds the new line. The expected text ends in a bar
  // because TIPOCTAAMA is blank.
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, CUENTA, TIPO, IND_TERCERO, TP_FTE, IDF_PRV, IND_CCO, CCO_EQ, ESTRUCTURA,"
                      " IND_APLICA, TIPOCTAAMA FROM CCU WHERE CNSCCU > 3"),
              ElementsAre("0010|5105|D|N|L|N|No|0|Ccosto|1|"));
  EXPECT_THAT(user.Highlighted(), HasSubstr("5105"));
}

TEST_F(Lines, TheFormShowsWhatItsChoicesNeed) {
  const struct {
    const char *control, *item, *seen;
  } cases[] = {
      {"?CCU:IND_TERCERO", "Particular", "NIT TIPOTERCERO"},
      {"?CCU:IND_TERCERO", "Empleado", "TIPOTERCERO"},
      {"?CCU:IND_TERCERO", "No", ""},
      {"?CCU:IND_CCO", "Particular", "CCOSTO CCO_EQ"},
      {"?CCU:IND_CCO", "Empleado", "CCO_EQ"},
      {"?CCU:IND_CCO", "Movimiento", "CCO_EQ"},
      {"?CCU:IND_CCO", "No", ""},
      {"?CCU:IDF_PRV", "A Autoliquidacion", "TIPOCTAAMA"},
      {"?CCU:IDF_PRV", "I IFRS", "TIPOCTAAMA"},
      {"?CCU:IDF_PRV", "N Nomina", ""},
  };
  OpenNewLine();
  // The cases share one form. Each group ends with the choice that hides its fields, so the next
  // group lists only its own.
  for (const auto& [control, item, seen] : cases) {
    user.Pick(control, item);
    EXPECT_EQ(Seen("CCU", {"NIT", "TIPOTERCERO", "CCOSTO", "CCO_EQ", "TIPOCTAAMA"}), seen) << control << " " << item;
  }

  // With this setting the field shows on a new line, although the choice No hid it above. The form
  // is opened again after the change.
  db.Run("UPDATE VSV SET VALOR = '1' WHERE NOMBRE = 'CCU:TIPOTERCERO'");
  OpenNewLine();
  EXPECT_TRUE(user.Sees("?CCU:TIPOTERCERO"));
}

TEST_F(Lines, TheAccountTypeOutlivesItsList) {
  user.Open("PVU:BRWCCU");
  user.Press("?Change:3");
  EXPECT_EQ(user.Value("?CCU:TIPOCTAAMA"), "");
  user.Pick("?CCU:TIPOCTAAMA", "Fondo");
  user.Pick("?CCU:IDF_PRV", "I IFRS");
  EXPECT_THAT(user.Items("?CCU:TIPOCTAAMA"), Contains("CapIFR"));
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT IDF_PRV, TIPOCTAAMA, IND_APLICA FROM CCU WHERE CNSCCU = 1"), ElementsAre("I|Fondo|1"));
}

TEST_F(Lines, TheCodeIsPickedAmongThoseOfItsStructure) {
  const struct {
    const char* index;
    std::vector<std::string> offered;
  } cases[] = {{"Ccosto", {"ADMINISTRACION", "VENTAS"}}, {"Zona", {"Z1"}}, {"Area", {"NORTE"}}};
  OpenNewLine();
  user.Pick("?CCU:IND_CCO", "Particular");
  for (const auto& [index, offered] : cases) {
    user.Type("?CCU:ESTRUCTURA", index);
    // AJENO is no code of the user's company in any of the three structures, so typing it opens
    // the list.
    user.Type("?CCU:CCOSTO", "AJENO");
    EXPECT_EQ(user.In("Códigos de").Cells(0), offered);
    user.Choose(offered.back());
    EXPECT_EQ(user.Value("?CCU:CCOSTO"), offered.back());
  }
}

TEST_F(Lines, AChangedAccountReachesItsRowsOrNothingIsSaved) {
  // Rows 1 and 2 belong to the changed line. A refusal at row 2 must also take back the line's new
  // account and that of row 1.
  db.Refuse("UPDATE", "CPS", "NEW.CNSCPS = 2");
  user.Open("PVU:BRWCCU");
  user.Press("?Change:3");
  user.Type("?CCU:CUENTA", "5205");
  user.Press("Aceptar");
  user.Answer(" cps ", "Continuar");
  EXPECT_THAT(db.Rows("SELECT CUENTA FROM CCU WHERE CNSCCU = 1"), ElementsAre("2505"));
  EXPECT_THAT(AccountsOfRows(), ElementsAre("2505", "2505", "9999"));

  // Continuar left the form open with 5205 in it, so accepting again is enough. Row 3 is of
  // another line and keeps 9999.
  db.Mend();
  user.Press("Aceptar");
  EXPECT_THAT(AccountsOfRows(), ElementsAre("5205", "5205", "9999"));
}

TEST_F(Lines, AreSearchedUntilTheWindowCloses) {
  user.Open("PVU:BRWCCU");
  EXPECT_THAT(Search("Cuenta", "05"), ElementsAre("2505"));
  // Finds D'A\" by a part of it and in lower case.
  EXPECT_THAT(Search("Comprobante", "'a\\\""), ElementsAre("9999"));
  // Matched as plain text: read as a condition, it would bring back both lines.
  EXPECT_THAT(Search("Comprobante", "' OR ''='"), IsEmpty());
  EXPECT_THAT(Search("Cuenta", ""), ElementsAre("2505", "9999"));
  // From here a match must begin at the start of the value, so 05 no longer finds 2505.
  user.Press("?LOC:LIKE");
  EXPECT_THAT(Search("Cuenta", "05"), IsEmpty());
  // The two lines do not differ in TIPO: the match is with the C in the IDF_PRV of 9999.
  EXPECT_THAT(Search("Tipo", "c"), ElementsAre("9999"));

  user.Open("PVU:BRWCCU");
  EXPECT_THAT(user.Rows(), SizeIs(2));
}

TEST_F(Lines, NoLineNorCostCentreIsAddedWithoutAConcept) {
  CPT.Clear();
  for (const char* browse : {"PVU:BRWCCU", "PVU:BRWCCC"}) {
    user.Open(browse);
    user.Press("?Insert:3");
    user.Answer("No hay un concepto elegido");
    user.Keys("Insert");
    user.Answer("No hay un concepto elegido");
    EXPECT_THAT(user.Title(), Not(HasSubstr("Registro"))) << browse;
  }
  // Nor by a form that the host opens by itself.
  for (const auto& [form, field] : {std::pair{"PVU:FRMCCU", "?CCU:CUENTA"}, {"PVU:FRMCCC", "?CCC:GRUPO"}}) {
    // The records are blanked so that the form cannot take a concept left in them.
    CCU.Clear(), CCC.Clear();
    user.Open(form, Request::Insert);
    user.Type(field, "2505");
    user.Press("Aceptar");
    user.Answer("Falta el concepto del registro: sin él no se guarda.");
    user.CloseEverything();
  }
  EXPECT_THAT(db.Rows("SELECT CONCEPTO FROM CCU WHERE CONCEPTO = '' UNION ALL"
                      " SELECT CONCEPTO FROM CCC WHERE CONCEPTO = ''"),
              IsEmpty());
}

TEST_F(Lines, BrokenConnectorsAreWarnedOfAfterTheRowForm) {
  // A sound chain has one No, at its end, and the case of the letters does not matter. A No before
  // the end gives Desordenados, and a second No gives incongruentes as well.
  const struct {
    std::vector<std::string> connectors;
    std::vector<std::string> warnings;
  } cases[] = {{{"No"}, {}},
               {{"and", "OR", "No"}, {}},
               {{"AND", "No", "OR"}, {"Desordenados"}},
               {{"No", "No"}, {"incongruentes", "Desordenados"}}};
  for (const auto& [connectors, warnings] : cases) {
    // Removes the rows of the case before. The fixture's own rows stay and cause no warning.
    db.Run("DELETE FROM CPS WHERE INDRESTRICCION <> 'No'");
    // Backwards, so that only their priority orders them.
    for (std::size_t i = connectors.size(); i-- > 0;) {
      db.Run("INSERT INTO CPS (CNSCCU, INDRESTRICCION, PRIORIDAD, CONCATENACON) VALUES (1, 'Empleado', " +
             std::to_string(i) + ", '" + connectors[i] + "')");
    }
    // Opened for view, the browse opens no row form but checks all the same.
    for (const Request request : {Request::None, Request::View}) {
      user.Open("PVU:BRWCCU", request);
      user.Press("?Insert");
      if (request != Request::View) user.Press("Cancelar");
      for (const std::string& warning : warnings) user.Answer("Tiene Concatenadores " + warning);
      // The browse is in front again only if no further message is waiting, which is the whole
      // check for the sound chains.
      EXPECT_EQ(user.Title(), "Conceptos Cuentas Contables");
    }
  }
}

}  // namespace
}  // namespace pravu
