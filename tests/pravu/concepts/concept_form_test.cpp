/*
 * Tests the concept form and the history that goes with each saved change. The helpers open the
 * form on a code, set the system variable that unlocks the code, and read back concept 0010 or the
 * history in the order it was written. The tests follow a concept through insertion, change,
 * renaming and deletion, and check that the concept and its history are written together or not at
 * all. Others bring in a second clerk, values the fields cannot hold, and the lookups that
 * restrict what may be entered.
 */
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "fixture.h"
#include "vanto/relations.h"

namespace pravu {
namespace {

class ConceptForm : public ConceptTest {
 protected:
  void Change(const std::string& code) { OpenOn(code, "PVU:FRMCPT", Request::Change); }

  // Replaces any earlier value, so the helper can be called repeatedly within one test.
  void PermitCodeChanges(const std::string& value) {
    db.Run("DELETE FROM VSV; INSERT INTO VSV (NOMBRE, VALOR) VALUES ('Sys:PermiteChgCPT', '" + value + "')");
  }

  std::vector<std::string> Stored(const std::string& columns) const {
    return db.Rows("SELECT " + columns + " FROM CPT WHERE CONCEPTO = '0010'");
  }

  std::vector<std::string> History(const std::string& columns) const {
    return db.Rows("SELECT " + columns + " FROM CPTD ORDER BY CNSCPTD");
  }
};

TEST_F(ConceptForm, AConceptsLifeIsWrittenInItsHistory) {
  user.Open("PVU:BRWCPT");
  user.Keys("Ins");
  user.In("Registro de Conceptos").Write("0030\tBonificación\t");
  user.Type(CPT.POL_PERIOD, "AUX");
  user.Press("Aceptar");
  EXPECT_THAT(user.Highlighted(), StartsWith("0030|Bonificación|1|0|AUX|"));

  // Of these three visits only the last leaves a trace. Saving without a change and cancelling an
  // edit write no history, which is why three entries are expected below and not more.
  user.Keys("Return");
  user.Press("Aceptar");  // unchanged
  user.Keys("Return");
  user.Type(CPT.FACTOR, "1.25");
  user.Press("Cancelar");
  user.Keys("Return");
  user.Type(CPT.FACTOR, "1.25");
  user.Pick(CPT.MOD_AHORRO, "Si");
  user.Press("Aceptar");
  user.Keys("Del Return");
  user.Answer("¿Desea borrar este registro?", "Sí");
  EXPECT_THAT(user.Cells(0), ElementsAre("0010", "0020", "0500"));

  const std::string primed = "||1|0|N|N|N|P|0|0|0||||0||||||||||||";
  const std::string added = "0030|Bonificación|1|0|N|N|N|P|0|0|0|AUX|||0||||||||||||";
  const std::string changed = "0030|Bonificación|1|0|N|N|S|P|0|0|1.25|AUX|||0||||||||||||";
  EXPECT_THAT(History("CONCEPTO, TIPO, CODIGO_GRUPO, DESCRIPCION_GRUPO"),
              ElementsAre("0030|HC| ACCION = 1|CONCEPTO,DESCRIPCION,POL_PERIOD,",
                          "0030|HC| ACCION = 2|MOD_AHORRO,FACTOR,", "0030|HC| ACCION = 3|"));
  // CRITERIO holds the record before the action and FORMULA the record after it. An insertion
  // therefore starts from the primed defaults, and a deletion, which has no later state, shows the
  // last one in both.
  EXPECT_THAT(History("CRITERIO"), ElementsAre(primed, added, changed));
  EXPECT_THAT(History("FORMULA"), ElementsAre(added, changed, changed));

  user.Open("PRAVU:BRWCPTD", Request::None, {"T"});
  EXPECT_THAT(user.Rows(), testing::Each(testing::EndsWith("|01|15.03.2024|10:30|ANA")));
}

// Whether the variable was there already or another clerk adds it while the deletion waits for the concept, which the
// clerk holds meanwhile; the refusal leaves the concept, its association and its history as they were.
TEST_F(ConceptForm, AVariableRefusesTheDeletionEvenOneAddedWhileItWaits) {
  for (const bool meanwhile : {false, true}) {
    SCOPED_TRACE(meanwhile ? "added meanwhile" : "there before");
    db.Run("DELETE FROM CVR; DELETE FROM ASCP; INSERT INTO ASCP (CONCEPTO, ASOCIACION) VALUES ('0010', 'A1')");
    OpenOn("0010", "PVU:FRMCPT", Request::Delete);
    std::promise<void> held;
    std::thread other;
    if (meanwhile) {
      other = std::thread([&held] {
        storage::Transaction transaction;
        // Holding the concept makes the form's deletion wait until the commit below. By then the
        // new variable is visible and must be found.
        HoldParent(CPT, {std::string("0010")});
        storage::Execute("INSERT INTO CVR (CONCEPTO, VARIABLE_) VALUES ('0010', 'Base')");
        // Signals only once the concept is held and the variable added, so the form cannot get
        // there first. The pause that follows gives the deletion time to start and block.
        held.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transaction.Commit();
      });
      held.get_future().wait();
    } else {
      db.Run("INSERT INTO CVR (CONCEPTO, VARIABLE_) VALUES ('0010', 'Base')");
    }
    user.Press("Aceptar");
    user.Answer("¿Desea borrar este registro?", "Sí");
    user.Answer("No se puede borrar el registro porque todavía tiene variables (CVR).");
    // The thread uses the promise by reference, and a std::thread that is still joinable ends the
    // program when destroyed, so it is joined within the round.
    if (other.joinable()) other.join();
    user.Press("Cancelar");
    EXPECT_THAT(Stored("DESCRIPCION"), ElementsAre("Sueldo básico"));
    // A1 shows that the association was not removed ahead of the refused deletion.
    EXPECT_THAT(db.Rows("SELECT ASOCIACION FROM ASCP UNION ALL SELECT VARIABLE_ FROM CVR"), ElementsAre("A1", "Base"));
    EXPECT_THAT(History("TIPO"), IsEmpty());
  }
}

TEST_F(ConceptForm, AChangeIsNotSavedWithoutItsHistory) {
  db.Refuse("INSERT", "CPTD");
  Change("0010");
  user.Type(CPT.PRIORIDAD, "4");
  user.Press("Aceptar");
  user.In("PVU:FrmCPT").Answer("");
  // The history entry is refused, so the concept's own update is undone with it and the priority
  // stays 9.
  EXPECT_THAT(Stored("PRIORIDAD"), ElementsAre("9"));

  db.Mend();
  // The form is still open with the 4 typed in, so accepting again is enough and leaves just one
  // history entry.
  user.Press("Aceptar");
  EXPECT_THAT(Stored("PRIORIDAD"), ElementsAre("4"));
  EXPECT_THAT(History("DESCRIPCION_GRUPO"), ElementsAre("PRIORIDAD,"));
}

TEST_F(ConceptForm, AChangeSavedOverAnotherUsersKeepsOnlyItsOwnInTheHistory) {
  Change("0010");
  user.Type(CPT.PRIORIDAD, "4");
  // Changes the row behind the open form, which still holds the old description.
  db.Run("UPDATE CPT SET DESCRIPCION = 'Sueldo' WHERE CONCEPTO = '0010'");
  user.Press("Aceptar");
  // The first attempt saves nothing and shows what the other user changed; the second goes through
  // and keeps both changes.
  user.Answer("Ahora tiene:\nDescripcion: Sueldo\n");
  user.Press("Aceptar");
  EXPECT_THAT(Stored("DESCRIPCION, PRIORIDAD"), ElementsAre("Sueldo|4"));
  // Only PRIORIDAD is listed as changed. The earlier state already has the other user's Sueldo
  // beside the old priority 9, so their change is not credited to this save.
  EXPECT_THAT(History("DESCRIPCION_GRUPO, CRITERIO"), ElementsAre(StartsWith("PRIORIDAD,|0010|Sueldo|1|9|")));
}

// Another tool stored a priority that CPT.PRIORIDAD, 32 bits wide, cannot hold.
TEST_F(ConceptForm, APriorityItsFieldCannotHoldIsNeverTakenForAnotherNumber) {
  // Cut to 32 bits these would read as -1 and 2147483647, both plausible priorities.
  for (const std::string stored : {"9223372036854775807", "-2147483649"}) {
    SCOPED_TRACE(stored);
    // Clears the history and sets the factor back to 0, so that 1.25 counts as a change in the
    // second round too and gives exactly one entry.
    db.Run("DELETE FROM CPTD; UPDATE CPT SET PRIORIDAD = " + stored + ", FACTOR = 0");
    user.CloseEverything();
    user.Open("PVU:BRWCPT");
    EXPECT_THAT(user.Cells(3), Contains(stored));

    user.Keys("Alt+X");
    user.Pick("?LOC:FORMATO", "ASCII");
    const std::filesystem::path path = folder / (stored + ".csv");
    user.Type("?LOC:ARCHIVO", path.string());
    user.Press("Aceptar");
    user.Answer("Se exportó la lista");
    std::ifstream file(path);
    const std::string exported{std::istreambuf_iterator<char>(file), {}};
    EXPECT_THAT(exported, HasSubstr("0010;Sueldo básico;1;" + stored + ";BAS;"));

    // A save that leaves it alone keeps it, and so does its history; a number typed over it replaces it.
    Change("0010");
    EXPECT_EQ(user.Value(CPT.PRIORIDAD), stored);
    user.Type(CPT.FACTOR, "1.25");
    user.Press("Aceptar");
    EXPECT_THAT(Stored("FACTOR, PRIORIDAD"), ElementsAre("1.25|" + stored));
    EXPECT_THAT(History("CRITERIO"), ElementsAre(StartsWith("0010|Sueldo básico|1|" + stored + "|")));
    Change("0010");
    user.Type(CPT.PRIORIDAD, "0");
    user.Press("Aceptar");
    EXPECT_THAT(Stored("PRIORIDAD"), ElementsAre("0"));
  }
}

TEST_F(ConceptForm, NeedsAPolicyAndAnyOfTheSevenWillDo) {
  for (const Field& policy : FieldList{CPT.POL_PERIOD, CPT.POL_FNOM, CPT.POL_DEF, CPT.POL_CONSOL, CPT.POL_RESTRIC,
                                       CPT.POL_FCT, CPT.POL_PPTO}) {
    SCOPED_TRACE(policy.Name());
    user.Open("PVU:FRMCPT", Request::Insert);
    // Fields have different offsets, so each round gets a code of its own without a separate list.
    user.Type(CPT.CONCEPTO, std::to_string(policy.Offset()));
    user.Press("Aceptar");
    user.In("Revise").Answer("Debe de Definir al Menos una Politica");
    // The focus goes to the first policy, whichever one is being tried.
    EXPECT_EQ(user.Focused(), "?CPT:POL_PERIOD");

    // An unknown policy opens the list to choose from. PROMEDIO is then stored as PROME, cut to
    // the five characters of the field.
    user.Type(policy, "NOHAY");
    EXPECT_THAT(user.In("Políticas").Cells(0), ElementsAre("AUX", "BAS", "PROMEDIO"));
    user.Choose("PROMEDIO");
    user.Press("Aceptar");
    EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM CPT WHERE " + policy.Name() + " = 'PROME'"), ElementsAre("1"));
  }
}

TEST_F(ConceptForm, ASystemVariableUnlocksTheCodeAndTheDescription) {
  // Case and trailing blanks are ignored, a leading blank is not: s followed by a blank unlocks,
  // while a blank followed by S does not.
  for (const auto& [value, unlocked] : {std::pair{"", false}, {"N", false}, {" S", false}, {"s ", true}}) {
    SCOPED_TRACE(value);
    PermitCodeChanges(value);
    Change("0010");
    EXPECT_EQ(user.CanUse(CPT.CONCEPTO), unlocked);
    EXPECT_EQ(user.CanUse(CPT.DESCRIPCION), unlocked);
  }
  // The system variable still holds the last value, which unlocks, so it is the field's rule that
  // keeps the code shut.
  RuleField("CPT", "?CPT:CONCEPTO", "SFCNC");
  Change("0010");
  EXPECT_FALSE(user.CanUse(CPT.CONCEPTO));
}

TEST_F(ConceptForm, ARenamedConceptKeepsItsVariablesAndItsAssociation) {
  PermitCodeChanges("S");
  db.Run(R"(INSERT INTO CVR (CONCEPTO, VARIABLE_) VALUES ('0010', 'Tope');
            INSERT INTO ASCP (ASOCIACION, CONCEPTO) VALUES ('FE', '0010');
            UPDATE CPT SET ASOCIACION = 'FE' WHERE CONCEPTO = '0010')");
  user.Open("PVU:BRWCPT");
  user.Keys("Return");
  // With the code unlocked the form opens on it, so the new code can be typed at once. The
  // variables and the association row must move along, or they would be left pointing at 0010.
  user.Write("0900\n");
  EXPECT_THAT(user.Highlighted(), StartsWith("0900|"));
  EXPECT_THAT(user.Cells(8, "?List"), ElementsAre("0900"));
  EXPECT_THAT(db.Rows("SELECT CONCEPTO FROM ASCP"), ElementsAre("0900"));
}

TEST_F(ConceptForm, TheDataValueGoesWithItsGrouping) {
  db.Run(R"(INSERT INTO AGR (AGRUPACION) VALUES ('PLANTA'), ('SEDE');
            INSERT INTO AGD (AGRUPACION, DATO) VALUES ('SEDE', 'CALI'), ('SEDE', 'PASTO');
            UPDATE CPT SET DATO = 'SUELTO')");
  Change("0010");
  // SUELTO has no grouping, so saving clears it even though nothing was typed, and the history
  // records that as a change.
  user.Press("Aceptar");
  EXPECT_THAT(History("DESCRIPCION_GRUPO"), ElementsAre("DATO,"));

  Change("0010");
  user.Press("?CallLookup:3");
  // The lookup asks for the grouping first and then for one of its values.
  user.Choose("SEDE");
  user.Choose("PASTO");
  user.Type(CPT.AGRUP_TRAB, "PLANTA");
  user.Press("Aceptar");
  // Moving to another grouping keeps the value; only emptying the grouping clears it.
  EXPECT_THAT(Stored("AGRUP_TRAB, DATO"), ElementsAre("PLANTA|PASTO"));

  Change("0010");
  user.Type(CPT.AGRUP_TRAB, "");
  EXPECT_EQ(user.Value(CPT.DATO), "");
}

TEST_F(ConceptForm, OnlyTheConceptsOwnAssociationsAreTaken) {
  db.Run(R"(INSERT INTO ASO (ASOCIACION, DESCRIPCION) VALUES ('FE', 'Fondo de empleados'), ('SI', 'Sindicato');
            INSERT INTO ASCP (ASOCIACION, CONCEPTO) VALUES ('FE', '0010'), ('XX', '0010'), ('FE', '0020'), ('SI', '0020'))");
  Change("0010");
  user.Type(CPT.ASOCIACION, "SI");
  // SI exists but belongs to 0020, so it is not accepted. XX is offered although ASO has no
  // description for it, because the list comes from the concept's associations.
  EXPECT_THAT(user.In("Consulta de Asociaciones").Rows(), ElementsAre("FE|Fondo de empleados", "XX|"));
  user.Choose("FE");
  user.Press("Aceptar");
  EXPECT_THAT(Stored("ASOCIACION"), ElementsAre("FE"));

  AllowOnly("CONCEPTO", "0020");
  // The self-service limit reaches this list as well: 0010 has associations, but its concept is
  // outside what the user may see.
  OpenOn("0010", "PVU:SLCASC");
  EXPECT_THAT(user.Rows(), IsEmpty());
}

}  // namespace
}  // namespace pravu
