/*
 * Checks what the security tables let a user open, see, edit and save. Each test writes rights,
 * control rules or field rules into those tables, opens the sample list or form, and reads the
 * outcome from the window: its title, its buttons, the state of a field or the response it closed
 * with. Several tests damage a table first, by breaking it, rebuilding it without its key and
 * triggers, or adding a contradicting row, and expect a refusal that names the table. Reopening
 * the storage plays the next start of the program, when tables are mended.
 */
#include "nifta/nifta.h"
#include "runtime/text.h"
#include "sample_windows.h"
#include "storage/database.h"

namespace pravu {
namespace {

class Gate : public FrameTest {
 protected:
  // What each of the list's keys leads to: "-" nothing, "v" a form that saves nothing, "w" one that writes.
  std::string KeyActions() {
    std::string actions;
    for (const char* key : {"Ins", "Ctrl+Return", "Del"}) {
      user.Keys(key);
      if (user.Title() == "Lista") {
        actions += '-';
        continue;
      }
      const bool editable = user.CanUse(PCI.DESCRIPCION);
      // A Delete form locks its fields just as a View form does, so Return tells them apart: a
      // View form closes back to the list and gives v, while Delete puts up its question, whose
      // title is not Lista, and gives w. The Esc keys then leave without saving.
      if (!editable) user.Keys("Return");
      actions += user.Title() == "Lista" ? 'v' : 'w';
      while (user.Title() != "Lista") user.Keys("Esc");
    }
    return actions;
  }

  std::string VisibleButtons() {
    std::string letters;
    // Takes the letter after the question mark, so three buttons in sight give ICD. A button that
    // is seen but disabled counts as well.
    for (const char* name : {"?Insert", "?Change", "?Delete"}) letters += user.Sees(name) ? name[1] : '-';
    return letters;
  }

  bool HasPopup() {
    user.RightClick();
    const bool opened = user.Title() != "Lista";
    if (opened) user.Keys("Esc");
    return opened;
  }

  // The form on row "A" opens, and hides the field.
  bool FormHides(const Field& field) {
    OpenForm(Request::Change);
    const bool hides = !user.Sees(field);
    user.CloseEverything();
    return hides;
  }
};

TEST_F(Gate, ARefusedUserGetsNoWindowAndNoMessage) {
  Deny("TST:Browse");
  Open<SampleBrowse>();
  EXPECT_EQ(user.Result(), Response::Cancelled);
  EXPECT_EQ(QRA.PROCESO.AsText(), "TST:Browse");
}

TEST_F(Gate, RightsOrRulesThatCannotBeReadRefuseAndNameTheirTable) {
  // Both rules hide a field, so the opening after the loop shows that the mended tables are read
  // again with their rules in force.
  RuleField("PCI", "?PCI:PROCESO", "SFCNV");
  RuleControl("TST:Form", "?PCI:PRIORIDAD", "1");
  // A blank in any of the columns of SCC or SFC would leave the process and its priority in sight.
  const std::pair<std::string, std::string> cases[] = {
      {"USR", ""},          {"SPR", ""},        {"SCC", ""},      {"SFL", ""},
      {"SFC", ""},          {"USR", "GRUPO"},   {"SPR", "A_MOD"}, {"SFL", "SFLSEGT"},
      {"SCC", "SCCNOEJEC"}, {"SCC", "CONTROL"}, {"SFC", "SFCNV"}, {"SFC", "CAMPO"},
  };
  for (const auto& [table, column] : cases) {
    SCOPED_TRACE(table + " " + column);
    db.Break(table, column);
    OpenForm(Request::Change);
    // The message stands under the procedure's name and not under Ficha, the title of the form's
    // own window.
    user.In("TST:Form").Answer("No se pudo leer la tabla de seguridad " + table + ".");
    EXPECT_EQ(user.Result(), Response::Cancelled);
    db.Mend();
  }
  OpenForm(Request::Change);
  EXPECT_FALSE(user.Sees(PCI.PROCESO));
  EXPECT_FALSE(user.Sees(PCI.PRIORIDAD));
}

// As a table editor or a migration script leaves it: plain text columns, neither key nor triggers.
TEST_F(Gate, ASecurityTableMadeAgainByAnotherToolKeepsItsRulesAndIsMadeWholeAtTheNextOpening) {
  // Runs the condition by itself on one code, without a table: a row comes back if the user may
  // see that code.
  const auto sees_code = [](const char* code) {
    return !storage::Execute("SELECT 1 WHERE " + SelfServiceCondition("CONCEPTO", "?"), {std::string(code)})
                .rows.empty();
  };
  // The cases build on one another, so their order matters. USR adds no rule and relies on the one
  // that SCC set, and SFC relies on SFL's. SPR comes last because it refuses the form that the
  // others look into.
  const struct {
    std::string table;
    std::function<void()> rule;
    // The rule's names as the other tool writes them. "{0}" follows each: nothing, then a blank.
    const char* respelled;
    std::function<bool()> holds;
  } cases[] = {
      {"SCC", [&] { RuleControl("TST:Form", "?PCI:PRIORIDAD", "1"); },
       "UPDATE SCC SET APLICACION = 'pravu{0}', PROCESO = 'tst:form{0}', GRUPO = 'adm{0}', "
       "CONTROL = '?pci:prioridad{0}'",
       [&] { return FormHides(PCI.PRIORIDAD); }},
      {"USR", [] {}, "UPDATE USR SET USUARIO = 'ana{0}', GRUPO = 'adm{0}'", [&] { return FormHides(PCI.PRIORIDAD); }},
      {"SFL", [&] { RuleField("PCI", "?PCI:PROCESO", "SFCNV"); }, "UPDATE SFL SET ARCHIVO = 'pci{0}'",
       [&] { return FormHides(PCI.PROCESO); }},
      {"SFC", [] {}, "UPDATE SFC SET ARCHIVO = 'pci{0}', GRUPO = 'adm{0}', CAMPO = '?pci:proceso{0}'",
       [&] { return FormHides(PCI.PROCESO); }},
      {"SSV", [&] { AllowOnly("CONCEPTO", "20"); }, "UPDATE SSV SET USUARIO = 'ana{0}', CLASE = 'concepto{0}'",
       [&] { return !sees_code("10") && sees_code("20"); }},
      {"SPR", [&] { Deny("TST:Form"); },
       "UPDATE SPR SET APLICACION = 'pravu{0}', PROCESO = 'tst:form{0}', GRUPO = 'adm{0}' WHERE ADMITIDO = 0",
       [&] {
         OpenForm(Request::Change);
         return user.Result() == Response::Cancelled;
       }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.table);
    each.rule();
    // Taken before the rebuild, to be compared with what the opening makes of the table
    // afterwards.
    const std::vector<std::string> definition = db.Definition(each.table);
    db.Rebuild(each.table);
    // While the program runs, and at its next start: with the triggers gone, the blanks stay until then.
    for (const char* after : {"", " "}) {
      // The first pass changes the case alone and is checked without an opening. The second adds
      // the trailing blanks and opens the storage before the check.
      db.Run(Replace(each.respelled, "{0}", after));
      if (*after) storage::Open(db.Location(), DictionarySchema());
      EXPECT_TRUE(each.holds()) << "'" << after << "'";
    }
    EXPECT_EQ(db.Definition(each.table), definition);
    EXPECT_THAT(storage::DamagedTables(), IsEmpty());
  }
}

// On a server only the tables' owner can make a security table whole again, and what she makes holds the grants
// that the other tool's table held: none. The clerk is told one thing at a time, whatever helps then.
TEST_F(Gate, AClerkOnASecurityTableToMendIsToldOfTheAdministratorsStartAndThenOfTheGrantHeLacks) {
  if (!ScratchDatabase::IsPostgres()) GTEST_SKIP() << "whoever may write an embedded database may mend it";
  const std::string role = "pravu_oficinista";
  // A role belongs to the whole server and not to one database, so an earlier run may have left it
  // behind.
  if (db.Rows("SELECT 1 FROM pg_roles WHERE rolname = '" + role + "'").empty()) {
    db.Run("CREATE ROLE " + role + " LOGIN");
  }
  db.Run("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role);
  const std::string clerk = Replace(db.Location(), "://pravu@", "://" + role + "@");
  db.Rebuild("SPR");
  // The order of the starts is what is tested. The clerk's first one finds SPR altered and cannot
  // mend it, the owner's mends it, and the clerk's second one meets a whole table that he has no
  // grant to read.
  const struct {
    std::string location;
    std::string told;  // nothing where the form opens
  } starts[] = {
      {clerk,
       "Otro programa cambió la tabla de seguridad SPR y no se pudo reparar: solo el dueño de las tablas puede "
       "hacerlo. Pida a su administrador que abra el programa una vez"},
      {db.Location(), ""},
      {clerk, "El usuario " + role +
                  " no tiene permiso para leer la tabla de seguridad SPR. Pida a su administrador que se lo conceda: "
                  "GRANT SELECT ON SPR TO " +
                  role},
  };
  for (const auto& [location, told] : starts) {
    SCOPED_TRACE(location);
    storage::Open(location, DictionarySchema());
    OpenForm(Request::Change);
    if (told.empty()) {
      EXPECT_EQ(user.Value(PCI.DESCRIPCION), "Uno");
      user.CloseEverything();
      continue;
    }
    user.In("TST:Form").Answer(told);
    EXPECT_EQ(user.Result(), Response::Cancelled);
  }
  // The grant is enough by itself: the form opens without another start.
  db.Run("GRANT SELECT ON SPR TO " + role);
  OpenForm(Request::Change);
  EXPECT_EQ(user.Value(PCI.DESCRIPCION), "Uno");
}

TEST_F(Gate, ASecurityTableLostOrWithoutAColumnBeforeTheStartStaysSoAndEveryGateNamesIt) {
  struct Case {
    std::string table, column, said;
  };
  std::vector<Case> cases;
  for (const std::string table : {"USR", "SPR", "SCC", "SFL", "SFC", "SSV", "AUD"}) {
    cases.push_back({table, "", "Falta la tabla de seguridad " + table + ". Pida a su administrador"});
  }
  // A column renamed is as good as lost: the rows' rules are no longer where the program reads them.
  for (const auto& [table, column] :
       {std::pair{"SSV", "USUARIO"}, {"SCC", "PROCESO"}, {"USR", "GRUPO"}, {"AUD", "IMAGEN"}}) {
    cases.push_back({table, column,
                     "A la tabla de seguridad " + std::string(table) + " le falta la columna " + column +
                         ". Pida a su administrador que la restaure de una copia de respaldo"});
  }
  for (const auto& [table, column, said] : cases) {
    SCOPED_TRACE(table + " " + column);
    db.Break(table, column);
    storage::Open(db.Location(), DictionarySchema());
    // The opening must not put a new, empty table in place of the lost one, since it would hold
    // none of the rules. A query that still fails proves that it did not.
    if (column.empty()) {
      EXPECT_THROW(db.Rows("SELECT count(*) FROM " + table), DatabaseError);
    }
    Open<SampleBrowse>();
    user.In("TST:Browse").Answer(said);
    EXPECT_EQ(user.Result(), Response::Cancelled);
    OpenForm(Request::Change);
    user.In("TST:Form").Answer(said);
    EXPECT_EQ(user.Result(), Response::Cancelled);
    // Mended and opened again, so that the next case lacks just its own table or column.
    db.Mend();
    storage::Open(db.Location(), DictionarySchema());
  }
  Open<SampleBrowse>();
  EXPECT_EQ(user.Title(), "Lista");
}

// Without its key, a table may hold rows that say different things of one user, procedure or control. The opening
// can't make the key again over them, and choosing between them would be a guess.
TEST_F(Gate, RowsThatDisagreeOnOneNameRefuseAndNameTheirTableUntilOneIsLeft) {
  Grant("TST:Form", "AMB");
  RuleControl("TST:Form", "?PCI:PRIORIDAD", "1");
  RuleField("PCI", "?PCI:PROCESO", "SFCNV");
  const struct {
    std::string table;
    const char* other_row;
    const char* about;
  } cases[] = {
      {"USR", "INSERT INTO USR (USUARIO, GRUPO) VALUES ('Ana', 'CLK')", "el usuario ANA"},
      {"SPR",
       "INSERT INTO SPR (GRUPO, APLICACION, PROCESO, ADMITIDO, A_ADI, A_MOD, A_BOR, A_VERONLY) "
       "VALUES ('adm', 'PRAVU', 'tst:form', 1, 0, 0, 0, 1)",
       "el procedimiento TST:Form"},
      {"SCC",
       "INSERT INTO SCC (APLICACION, PROCESO, GRUPO, CONTROL, SCCNOEJEC, SCCVER) "
       "VALUES ('PRAVU', 'tst:form', 'ADM', '?pci:prioridad', '2', 'D')",
       "TST:Form, grupo ADM y control ?PCI:PRIORIDAD"},
      {"SFL", "INSERT INTO SFL (ARCHIVO, SFLSEGC, SFLSEGU) VALUES ('pci', '0', '1')", "la tabla PCI"},
      {"SFC", "INSERT INTO SFC (ARCHIVO, GRUPO, CAMPO, SFCNC) VALUES ('pci', 'ADM', '?pci:proceso', '1')",
       "PCI, grupo ADM y control ?PCI:PROCESO"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.table);
    // The rebuild drops the key, which lets in a second row for the same name, spelled in another
    // case and saying something else.
    db.Rebuild(each.table);
    db.Run(each.other_row);
    storage::Open(db.Location(), DictionarySchema());
    // The opening does not list the table as damaged; the contradiction comes up when the form
    // reads its rules.
    EXPECT_THAT(storage::DamagedTables(), IsEmpty());
    OpenForm(Request::Change);
    user.In("TST:Form")
        .Answer("La tabla de seguridad " + each.table + " tiene filas que no coinciden para " + each.about +
                ". Pida a su administrador que deje una sola.");
    EXPECT_EQ(user.Result(), Response::Cancelled);
    // The other tool's row, which it gave no number.
    db.Run("DELETE FROM " + each.table + " WHERE ID_FILA IS NULL");
    storage::Open(db.Location(), DictionarySchema());
    EXPECT_TRUE(FormHides(PCI.PRIORIDAD));
    EXPECT_TRUE(FormHides(PCI.PROCESO));
  }
}

TEST_F(Gate, ABrowsesButtonsKeysAndMenuFollowTheRights) {
  // No rights and V differ: with none, the buttons stay and their keys lead to forms that save
  // nothing; with V alone, the buttons go. V beside M takes nothing away. A list opened for
  // viewing shows its buttons, but their keys do nothing. The popup comes here with all three
  // writing rights and not with a single one.
  const struct {
    const char *rights, *buttons, *keys;
    bool popup, mass_writes;
    Request request = Request::None;
  } cases[] = {
      {"AMB", "ICD", "www", true, true},
      {"A", "I--", "w--", false, true},
      {"MV", "-C-", "-w-", false, true},
      {"B", "--D", "--w", false, true},
      {"V", "---", "---", false, false},
      {"", "ICD", "vvv", false, false},
      {"AMB", "ICD", "---", false, false, Request::View},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.rights);
    Grant("TST:Browse", each.rights);
    Open<SampleBrowse>(each.request);
    EXPECT_EQ(VisibleButtons(), each.buttons);
    EXPECT_EQ(KeyActions(), each.keys);
    EXPECT_EQ(HasPopup(), each.popup);
    EXPECT_EQ(user.CanUse("?All"), each.mass_writes);
  }
  ExpectNothingSaved();
}

TEST_F(Gate, AButtonThatARuleHidesOrDisablesLosesItsKey) {
  RuleControl("TST:Browse", "?Insert", "1");
  // The D after the 1 disables the button but leaves it in sight, so it appears among the visible
  // buttons while its key gives "-".
  RuleControl("TST:Browse", "?Delete", "1D");
  Open<SampleBrowse>();
  EXPECT_EQ(VisibleButtons(), "-CD");
  EXPECT_EQ(KeyActions(), "-w-");
  EXPECT_FALSE(HasPopup());
}

TEST_F(Gate, AFormCalledDirectlySavesForEveryoneButTheViewOnlyUser) {
  // V bars saving when it stands alone; beside A it does not. An empty grant saves here, whereas
  // the same grant on the list leads to forms that save nothing.
  for (const auto& [rights, saves] : {std::pair{"V", false}, {"", true}, {"B", true}, {"AV", true}}) {
    Grant("TST:Form", rights);
    OpenForm(Request::Change);
    EXPECT_EQ(user.CanUse(PCI.DESCRIPCION), saves) << rights;
    // The form is accepted unedited, so even a Completed response writes nothing.
    user.Press("Aceptar");
    EXPECT_EQ(user.Result(), saves ? Response::Completed : Response::Cancelled) << rights;
  }
  Grant("TST:Form", "V");
  OpenForm(Request::Delete);
  user.Press("Aceptar");
  EXPECT_EQ(user.Result(), Response::Cancelled);
  ExpectNothingSaved();
}

TEST_F(Gate, ControlRulesOutlastTheWindowsOwnShowingAndEnabling) {
  // Rule 1 hides the field on an insert, also with an X after it, and disables it with a D in
  // either case. Rule 2D disables on a change and leaves an insert alone, and a bare 2 has no
  // effect on a change.
  const struct {
    const char* rule;
    Request request;
    const char* state;
  } cases[] = {
      {"1", Request::Insert, "hidden"},    {"1X", Request::Insert, "hidden"}, {"1d", Request::Insert, "disabled"},
      {"2D", Request::Change, "disabled"}, {"2D", Request::Insert, "usable"}, {"2", Request::Change, "usable"},
  };
  for (const auto& each : cases) {
    RuleControl("TST:Form", "?PCI:PRIORIDAD", each.rule);
    OpenForm(each.request);
    EXPECT_EQ(StateOf(PCI.PRIORIDAD), each.state) << each.rule;
  }
  // The rule would still hide the field, but it now belongs to a group that the user is not in.
  db.Run("UPDATE SCC SET SCCNOEJEC = '1', GRUPO = 'OTRO'");
  OpenForm(Request::Change);
  EXPECT_EQ(StateOf(PCI.PRIORIDAD), "usable");
}

TEST_F(Gate, TheFirstFieldRuleThatHoldsActs) {
  // The rule that acts also settles whether a blank may be saved. SFCSR refuses it in the fourth
  // case, but has no effect beside SFCNV, SFCNC or SFCNR.
  const struct {
    const char* flags;
    Request request;
    const char* state;
    bool saves_blank;
  } cases[] = {
      {"SFCNV SFCNC SFCSR", Request::Insert, "hidden", true}, {"SFCNC SFCSR", Request::Insert, "disabled", true},
      {"SFCNR SFCSR", Request::Insert, "usable", true},       {"SFCSR SFCNM", Request::Insert, "usable", false},
      {"SFCNR SFCNM", Request::Change, "disabled", true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.flags);
    // An insert accepted in an earlier pass stored a row with a blank code, which the next insert
    // would collide with.
    db.Run("DELETE FROM SFC; DELETE FROM PCI WHERE PROCESO = ''");
    for (const std::string& flag : Split(each.flags, ' ')) RuleField("PCI", "?PCI:DESCRIPCION", flag);
    OpenForm(each.request);
    EXPECT_EQ(StateOf(PCI.DESCRIPCION), each.state);
    EXPECT_TRUE(user.Sees("?PCI:DESCRIPCION:Prompt"));
    user.Press("Aceptar");
    EXPECT_EQ(user.IsDone(), each.saves_blank);
  }
}

TEST_F(Gate, TheTablesSwitchesChooseWhoseFieldRulesApplyOrCloseTheForm) {
  // Two rules for one field, told apart by their prompts: the one with a blank group is for
  // everybody, the other for ADM.
  db.Run(
      "INSERT INTO SFL (ARCHIVO) VALUES ('PCI');"
      "INSERT INTO SFC (ARCHIVO, GRUPO, CAMPO, SFCPROMPT) VALUES ('PCI', '', '?PCI:PROCESO', 'De todos'), "
      "('PCI', 'ADM', '?PCI:PROCESO', 'Del grupo')");
  for (const auto& [switches, prompt] : {std::pair{"SFLSEGU = '1'", "Proceso :"},
                                         {"SFLSEGC = '1'", "Del grupo"},
                                         {"SFLSEGU = 'S'", "De todos"},
                                         {"SFLSEGU = '2'", "Del grupo"}}) {
    // The switches add up, since nothing resets them: SFLSEGC is still 1 from the second pass when
    // SFLSEGU becomes S and then 2.
    db.Run(std::string("UPDATE SFL SET ") + switches);
    OpenForm(Request::Change);
    EXPECT_EQ(user.Value("?PCI:PROCESO:Prompt"), prompt) << switches;
  }
  db.Run("UPDATE SFL SET SFLSEGT = '1'");
  OpenForm(Request::Change);
  EXPECT_EQ(user.Result(), Response::Cancelled);
}

TEST_F(Gate, HelpIsTheProceduresDocumentByKeyOrButton) {
  // The document's key is the procedure's name with an underscore in place of the colon.
  db.Run("INSERT INTO DCM (APLICACION, CLAVE, TEXTO) VALUES ('PRAVU', 'TST_Browse', 'Así se usa')");
  Open<SampleBrowse>();
  user.Keys("Alt+F11");
  EXPECT_EQ(user.In("TST:Browse").Value("?DCM:TEXTO"), "Así se usa");
  user.Keys("Esc");
  user.Press("Ayuda");
  EXPECT_EQ(user.Value("?DCM:TEXTO"), "Así se usa");
}

TEST_F(Gate, TheSecurityKeyEditsTheRulesOfThisWindowForThoseAdmitted) {
  OpenForm(Request::Change);
  user.Keys("Alt+F12");
  // The default answer leads back to the form; it takes the s below to open the editor.
  user.In("PRAVU VERSION 1.0").Answer("Define Seguridad en PRAVU\n para el Procedimiento :\n ? TST:Form");
  user.In("Ficha").Keys("Alt+F12 s");
  EXPECT_THAT(user.Cells(0, "?Controls"), ElementsAre("?PCI:PRIORIDAD", "?OK"));
  EXPECT_THAT(user.Cells(0, "?Fields"), ElementsAre("?PCI:PROCESO", "?PCI:DESCRIPCION"));
  // The first control listed, ?PCI:PRIORIDAD, is the highlighted one, so it is the one that gets
  // the rule.
  user.Pick("?QCT:REGLA", "Oculto");
  user.Press("Aceptar");

  // Takes the rule editor away from this user; the rule saved with it still hides the priority.
  Deny("QRA045");
  OpenForm(Request::Change);
  EXPECT_FALSE(user.Sees(PCI.PRIORIDAD));
  user.Keys("Alt+F12 s");
  // The refusal leaves the window's own rights alone.
  user.In("Ficha").Press("?Lookup");
  EXPECT_TRUE(user.CanUse("?Select"));
}

}  // namespace
}  // namespace pravu
