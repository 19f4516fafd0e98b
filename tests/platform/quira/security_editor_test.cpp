/*
 * Drives the QRA045 dialog as a user would, by control name or by keys, and then checks what it
 * left in the tables. The fixture gives group NOM one general row of rights, under the procedure
 * '*', and Open starts the dialog for PVU:FrmTUR. Results are read back either as raw rows or
 * through LEERSPR and LEERSCC. Edits to several groups are held in the dialog until Aceptar.
 */
#include "quira/dialogs.h"
#include "quira/security.h"
#include "storage/database.h"
#include "support/window_test.h"
#include "vanto/dictionary.h"

namespace pravu {
namespace {

class SecurityEditor : public WindowTest {
 protected:
  SecurityEditor() {
    db.Run(
        "INSERT INTO USR (USUARIO, GRUPO) VALUES ('LUIS', 'NOM');"
        "INSERT INTO SPR (GRUPO, APLICACION, PROCESO, ADMITIDO, A_ADI, A_MOD) VALUES ('NOM', 'PRAVU', '*', 1, 1, 1)");
  }

  // The procedure to edit is no argument of the dialog: it must be in QRA.PROCESO before the
  // start. The fields are captured by copy because the dialog is still being used after Open has
  // returned.
  void Open(const std::vector<SecuredField>& fields = {{"?TUR:TURNO", "TUR"}, {"?TUR:DESCRIPCION", "TUR"}}) {
    QRA.PROCESO = "PVU:FrmTUR";
    user.Start([fields] { QRA045({"?TUR:TURNO", "?OK", "?Help"}, fields); });
  }

  std::vector<std::string> OwnRights() const {
    return db.Rows("SELECT GRUPO, ADMITIDO, A_ADI, A_MOD, A_BOR, A_VERONLY FROM SPR WHERE PROCESO = 'PVU:FrmTUR'");
  }

  static ControlRule RuleOf(std::string_view control, std::string_view group) {
    LEERSPR("PRAVU", "PVU:FrmTUR");
    return LEERSCC("PRAVU", "PVU:FrmTUR", control, group);
  }
};

// As a tool leaves them that made the tables again, with each row's number in a plain column of numbers.
TEST_F(SecurityEditor, TablesWhoseRowNumberIsNoLongerAnIdentityAreMadeAgainAndNumberTheirRows) {
  for (const char* table : {"AUD", "SCC"}) {
    const std::vector<std::string> definition = db.Definition(table);
    // The definition was taken while the table was whole, so equality after opening again proves a
    // full restoration and not just a usable table.
    db.Unnumber(table);
    storage::Open(db.Location(), DictionarySchema());
    EXPECT_EQ(db.Definition(table), definition) << table;
  }
  EXPECT_THAT(storage::DamagedTables(), IsEmpty());
  for (int action = 1; action <= 2; ++action) MAKELOG("S", "TUR", "01", action, "ANA", 80000, 0);
  EXPECT_THAT(db.Rows("SELECT CNSAUD, ACCION FROM AUD ORDER BY CNSAUD"), ElementsAre("1|1", "2|2"));
  // Added, and then changed.
  for (const auto& [shown, rule] : {std::pair{"Oculto", ControlRule::Hide}, {"Deshabilitado", ControlRule::Disable}}) {
    Open({});
    user.Pick("?QCT:REGLA", shown);
    user.Press("Aceptar");
    EXPECT_EQ(RuleOf("?TUR:TURNO", "ADM"), rule);
  }
}

TEST_F(SecurityEditor, StartsFromTheGroupsGeneralRightsAndSavesOnlyWhatWasEdited) {
  Open();
  EXPECT_THAT(user.Items("?LOC:GRUPO"), ElementsAre("ADM", "NOM"));
  user.Pick("?LOC:GRUPO", "NOM");
  EXPECT_TRUE(user.Sees("?Inherited"));
  user.Press("?SPR:A_MOD");
  user.Press("?LOC:AUDITAR");
  user.Pick("?LOC:GRUPO", "ADM");
  EXPECT_EQ(user.Value("?SPR:A_MOD"), "1");
  user.Press("Aceptar");
  // NOM's general row gives 1, 1, 1, 0, 0; pressing A_MOD turns the third to 0, and the full set
  // is stored for the procedure. ADM was only looked at, so it gets no row.
  EXPECT_THAT(OwnRights(), ElementsAre("NOM|1|1|0|0|0"));
  EXPECT_EQ(LEERSFL("TUR").audit, "S");
  EXPECT_THAT(db.Rows("SELECT GRUPO FROM SCC UNION SELECT GRUPO FROM SFC"), IsEmpty());
}

TEST_F(SecurityEditor, ControlRulesAreSetByKeyboardForSeveralGroupsAtOnce) {
  RuleControl("PVU:FrmTUR", "?Help", "1D");
  Open({});
  EXPECT_FALSE(user.Sees("?FieldsTab"));
  // Each Return moves the highlighted control to its next rule, so three take ?TUR:TURNO from
  // Normal to Deshabilitado al cambiar. ?Help starts at Deshabilitado, stored as 1D, and Left goes
  // one back to Oculto.
  user.Keys("Alt+C Tab Tab Return Return Return Down Down Tab Left");
  const auto edited = ElementsAre("?TUR:TURNO|Deshabilitado al cambiar", "?OK|Normal", "?Help|Oculto");
  EXPECT_THAT(user.Rows("?Controls"), edited);
  user.Pick("?LOC:GRUPO", "NOM");
  user.Pick("?QCT:REGLA", "Deshabilitado");
  user.Pick("?LOC:GRUPO", "ADM");
  EXPECT_THAT(user.Rows("?Controls"), edited);
  user.Keys("Alt+A");

  EXPECT_EQ(RuleOf("?TUR:TURNO", "ADM"), ControlRule::DisableOnChange);
  EXPECT_EQ(RuleOf("?Help", "ADM"), ControlRule::Hide);
  // The highlight stayed on ?Help when the group changed, so NOM's pick landed there.
  EXPECT_EQ(RuleOf("?Help", "NOM"), ControlRule::Disable);
  EXPECT_EQ(RuleOf("?TUR:TURNO", "NOM"), ControlRule::None);
}

TEST_F(SecurityEditor, FieldRulesBelongToTheGroupOrToEveryone) {
  Open();
  // Field rules are closed at first; pressing ?SFL:SFLSEGC opens them to the picks below.
  EXPECT_FALSE(user.CanUse("?QCM:REGLA"));
  user.Press("?SFL:SFLSEGC");
  user.Pick("?QCM:CAMBIO", "Fijo");
  user.Edit("?QCM:ROTULO", "Jornada :");
  user.Highlight("?TUR:DESCRIPCION", "?Fields");
  user.Pick("?QCM:REGLA", "Obligatorio");
  user.Pick("?SFL:SFLSEGU", "Iguales para todos");
  user.Pick("?QCM:REGLA", "Oculto");
  user.Press("Aceptar");
  // A blank GRUPO stands for everyone. Fijo sets SFCNM, Obligatorio SFCSR and Oculto SFCNV, and
  // ADM's rows survive the change to rules shared by all.
  EXPECT_THAT(db.Rows("SELECT GRUPO, CAMPO, SFCPROMPT, SFCNM, SFCSR, SFCNV FROM SFC ORDER BY GRUPO, CAMPO"),
              ElementsAre("|?TUR:DESCRIPCION||||1", "ADM|?TUR:DESCRIPCION|||1|", "ADM|?TUR:TURNO|Jornada :|1||"));

  Open();
  EXPECT_THAT(user.Rows("?Fields"), ElementsAre("?TUR:TURNO|Normal|Editable|", "?TUR:DESCRIPCION|Oculto|Editable|"));
}

TEST_F(SecurityEditor, SavesEverythingOrNothing) {
  Open();
  user.Press("?SPR:A_BOR");
  user.Press("?LOC:AUDITAR");
  // Each half of the save fails in turn, and the half that could have been written must not
  // remain.
  for (const char* table : {"SPR", "SFL"}) {
    db.Refuse("INSERT", table);
    user.Press("Aceptar");
    user.Answer("");
    db.Mend();
    EXPECT_THAT(OwnRights(), IsEmpty());
    EXPECT_THAT(db.Rows("SELECT ARCHIVO FROM SFL"), IsEmpty());
    // The edits outlive the failure, so the last Aceptar can save them without typing them again.
    EXPECT_EQ(user.Value("?SPR:A_ADI"), "1");
  }
  user.Press("Aceptar");
  EXPECT_THAT(OwnRights(), ElementsAre("ADM|1|1|1|0|0"));
}

TEST_F(SecurityEditor, CancellingSavesNothingAndViewOnlyCannotSave) {
  QRA.A_VERONLY = 1;
  Open();
  user.Press("?SPR:ADMITIDO");
  EXPECT_FALSE(user.CanUse("Aceptar"));
  // Return must not do what the disabled button cannot; a save here would leave a row for
  // OwnRights to find.
  user.Keys("Return Esc");
  EXPECT_EQ(user.Result(), Response::Cancelled);
  EXPECT_THAT(OwnRights(), IsEmpty());
}

}  // namespace
}  // namespace pravu
