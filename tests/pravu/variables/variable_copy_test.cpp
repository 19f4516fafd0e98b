/*
 * Exercises the copy window without text files: choosing the range, the modes that exclude each
 * other, copies within the database and copies to another one. Most tests choose a range, run it
 * for a list of receivers, answer the questions about missing concepts and then compare the rows
 * with whole_range. The statements that the database is told to refuse show how much of a run is
 * undone and how much goes on. CopyToAnotherDatabase adds a sibling database, whose rows are
 * compared through the prefix in their.
 */
#include "storage/database.h"
#include "variable_copy_fixture.h"

namespace pravu {
namespace {

using VariableCopy = CopyWindowTest;

TEST_F(VariableCopy, TheRangeIsPickedFromThePatternAndNeverReversed) {
  EXPECT_FALSE(user.Sees("?BtnAcp"));
  user.Type("?LOC:VRBINI", "Nada");
  // An unknown name opens the list of variables; leaving it returns to the field that asked.
  user.In("Consultar Variables").Keys("Esc");
  EXPECT_EQ(user.Focused(), "?LOC:VRBINI");

  user.Press("?CallLookup");
  user.Choose("base");
  // Picking the first variable also sets the last, and that completes a range.
  EXPECT_EQ(user.Value("?LOC:VRBFNL"), "base");
  EXPECT_TRUE(user.Sees("?BtnAcp"));

  user.Type("?LOC:VRBFNL", "tope");
  // A name typed in another case is replaced by its stored spelling.
  EXPECT_EQ(user.Value("?LOC:VRBFNL"), "Tope");
  EXPECT_EQ(user.Value("?LOC:DSCVRBFNL"), "Máximo");
  user.Press("?CallLookup:2");
  user.Choose("Año");
  // Año comes before base, so the last variable is set to the first instead of reversing the
  // range.
  EXPECT_EQ(user.Value("?LOC:VRBFNL"), "base");
  EXPECT_EQ(user.Value("?LOC:DSCVRBFNL"), "Base");

  user.Type("?LOC:CPTSLD", " ");
  // The range is still valid; a blank list of receivers is enough to hide the button.
  EXPECT_FALSE(user.Sees("?BtnAcp"));
}

TEST_F(VariableCopy, ImportAndTheFileModeNeverHoldTogether) {
  EXPECT_FALSE(user.Sees("?LOC:PTHCVR"));
  user.Pick("?LOC:GENFIL", "ASCII");
  EXPECT_EQ(user.Value("?LOC:PTHCVR"), folder / "01CVR.txt");
  user.Press("?LOC:IMPFIL");
  EXPECT_EQ(user.Value("?LOC:GENFIL"), "Normal");
  EXPECT_FALSE(user.Sees("?LOC:VRBINI"));
  // An import needs no range, so the run can start although none was chosen.
  EXPECT_TRUE(user.Sees("?BtnAcp"));
  // The exclusion works both ways: the file mode clears the import box, just as the box put the
  // mode back to Normal.
  user.Pick("?LOC:GENFIL", "ASCII");
  EXPECT_EQ(user.Value("?LOC:IMPFIL"), "0");
}

TEST_F(VariableCopy, TheWindowGivesBackTheRoomOfTheDatabaseList) {
  const int height = user.Height();
  user.Pick("?LOC:GENFIL", "Base de Datos");
  EXPECT_GT(user.Height(), height);
  user.Pick("?LOC:GENFIL", "Normal");
  EXPECT_EQ(user.Height(), height);
}

TEST_F(VariableCopy, AddsOverwritesAndCreatesAsTheUserAnswers) {
  ChooseRange("Normal");
  // The blank before 0800 is ignored, 0900XYZ and 0900 together give one question and one new
  // concept, and the pattern among its own receivers is left alone.
  RunFor("0020, 0800,0900XYZ,0900,0010");
  user.Answer("Concepto 0800 No Existe - Lo Crea ?", "No");
  user.Answer("Concepto 0900 No Existe - Lo Crea ?");
  EXPECT_EQ(Status(), kDone);
  EXPECT_EQ(Variables("0020"), whole_range);
  EXPECT_EQ(Variables("0900"), whole_range);
  EXPECT_THAT(Variables("0800"), IsEmpty());
  EXPECT_THAT(Variables("0010"), SizeIs(4));
  // Tope existed in 0020 with 9, Propio and 02; the copy overwrites the description and company as
  // well as the value.
  EXPECT_THAT(db.Rows("SELECT DESCRIPCION, CDGCIA FROM CVR WHERE CONCEPTO = '0020' AND VARIABLE_ = 'Tope'"),
              ElementsAre("Máximo|01"));
  EXPECT_THAT(Concepts(), ElementsAre("0010", "0020", "0030", "0900"));
  // The current concept record must still be the pattern after the run has looked up and created
  // others.
  EXPECT_EQ(CPT.DESCRIPCION.AsText(), "Sueldo");
}

TEST_F(VariableCopy, ARunAsksWithTheLastOutcomeCleared) {
  ChooseRange("Normal");
  RunFor("0020");
  EXPECT_EQ(Status(), kDone);
  RunFor("0800");
  // The check runs on the copy window while the question is still open above it.
  user.Beneath([this] { EXPECT_EQ(Status(), ""); });
  user.Answer("Concepto 0800 No Existe - Lo Crea ?", "No");
}

TEST_F(VariableCopy, AFailureUndoesThatConceptAndTheRunGoesOn) {
  db.Refuse("UPDATE", "CVR", "NEW.CONCEPTO = '0020'");
  db.Refuse("INSERT", "CVR", "NEW.CONCEPTO = '0800' AND NEW.VARIABLE_ = 'Tope'");
  db.Refuse("INSERT", "CPT", "NEW.CONCEPTO = '0900'");
  ChooseRange("Normal");
  RunFor("0020,0800,0900,0030");
  user.Answer("0800 No Existe");
  user.Answer("0900 No Existe");
  for (const std::string code : {"0020", "0800", "0900"}) {
    user.Answer("No se copiaron las variables al concepto " + code);
  }
  EXPECT_EQ(Status(), kNotDone);
  // In 0020, Año and base precede the refused update of Tope, so they have to be undone. In 0800,
  // the refused Tope takes the earlier rows and the new concept with it.
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, DATO FROM CVR WHERE CONCEPTO NOT IN ('0010', '0030')"), ElementsAre("0020|9"));
  EXPECT_EQ(Variables("0030"), whole_range);
  EXPECT_THAT(Concepts(), SizeIs(3));
}

TEST_F(VariableCopy, APatternThatIsGoneOrUnreadableCreatesNothing) {
  ChooseRange("Normal");
  db.Break("CVR");
  RunFor("0030");
  // The failing statement belongs in the details and on the clipboard, with its double blanks as
  // they are.
  EXPECT_THAT(user.Details(), testing::HasSubstr("SELECT * FROM CVR  WHERE  CVR.CONCEPTO    = '0010'"));
  user.Answer("La base de datos rechazó la operación.");
  EXPECT_THAT(User::Clipboard(), StartsWith("SELECT * FROM CVR"));
  EXPECT_EQ(Status(), kNotDone);

  db.Mend();
  db.Run("DELETE FROM CVR");
  RunFor("0900");
  user.Answer("0900 No Existe");
  EXPECT_EQ(Status(), kDone);
  // Creation was accepted, but a pattern without variables has nothing to copy, so the run counts
  // as done and 0900 is not created.
  EXPECT_THAT(Concepts(), SizeIs(3));

  db.Run("DELETE FROM CPT");
  user.Press("?BtnAcp");
  user.Answer("Concepto Patron No existe");
}

// Its name is longer than its column, and would break a statement that did not quote it.
class CopyToAnotherDatabase : public CopyWindowTest {
 protected:
  CopyToAnotherDatabase() {
    db.AddSibling(name);
    db.Run("INSERT INTO " + their + "CPT (CONCEPTO) VALUES ('0020'); INSERT INTO " + their +
           "CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
           "('0020', 'No', 'No', 'Medio', '7'), ('0020', 'No', 'No', 'Tope', '8'), ('0020', 'No', 'No', 'Zona', '9')");
    ChooseRange("Base de Datos");
    user.Highlight(name);
  }

  const std::string name = "Nómina \"O'Higgins\"; 2024 -- pruebas";
  // The two dots leave out the schema between database and table. It is built from name, so it
  // must be declared after it.
  const std::string their = storage::QuoteIdentifier(name) + "..";
  // Medio lies inside the range but is not in the pattern, Tope is in both, and Zona lies outside
  // the range.
  const std::vector<std::string> untouched{"Medio|7", "Tope|8", "Zona|9"};
};

TEST_F(CopyToAnotherDatabase, ReplacesOnlyTheRangeAndCreatesLikeThePattern) {
  user.Press("?LOC:DELFIL");
  RunFor("0020,0030,0900");
  user.Answer("0030 No Existe");
  user.Answer("0900 No Existe", "No");
  EXPECT_EQ(Status(), kDone);
  // Medio is deleted with the range and not replaced, while Zona survives.
  EXPECT_THAT(Variables("0020", their + "CVR"), ElementsAre("Año|80000", "base|2", "Tope|3", "Zona|9"));
  EXPECT_EQ(Variables("0030", their + "CVR"), whole_range);
  // Declining the concept does not stop its variables here, unlike a copy in Normal mode, where
  // declining 0800 copies nothing.
  EXPECT_EQ(Variables("0900", their + "CVR"), whole_range);
  // The new 0030 takes Sueldo and type 1 from the pattern, not the Salud and type 2 that 0030 has
  // in the current database.
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, DESCRIPCION, TIPO FROM " + their + "CPT ORDER BY CONCEPTO"),
              ElementsAre("0020||", "0030|Sueldo|1"));
  EXPECT_THAT(Variables("0020"), ElementsAre("Tope|9"));
}

TEST_F(CopyToAnotherDatabase, ARefusedInsertLosesNothing) {
  // Nothing is deleted first in this run, so the copy meets the Tope that the sibling already
  // holds and its insert is refused.
  RunFor("0020");
  EXPECT_THAT(user.Value("?Message"), testing::Not(testing::HasSubstr("INSERT")));
  EXPECT_THAT(user.Details(), testing::HasSubstr("INSERT INTO " + their + "CVR"));
  user.Answer("Error EN  " + name + ".CVR POR ");
  EXPECT_EQ(Status(), kNotDone);

  user.Press("?LOC:DELFIL");
  // Lets the deletion through and fails the insert that follows, so the old rows can be there
  // afterwards only if the deletion is undone.
  storage::Observe([](std::string_view statement) {
    if (statement.starts_with(" INSERT")) throw DatabaseError(Failure::Rejected);
  });
  user.Press("?BtnAcp");
  storage::Observe({});
  user.Answer("Error EN  ");
  EXPECT_EQ(Variables("0020", their + "CVR"), untouched);
}

TEST_F(CopyToAnotherDatabase, ThePatternOntoItselfWritesNothing) {
  // Choosing the current database makes source and target the same rows. Deleting the range of
  // 0010 first would destroy what is to be copied, so that receiver is skipped while 0020 is still
  // filled.
  user.Highlight(storage::CurrentDatabaseName());
  RunFor("0010");
  user.Press("?LOC:DELFIL");
  RunFor("0010,0020");
  EXPECT_EQ(Status(), kDone);
  EXPECT_THAT(db.Rows("SELECT CDGCIA FROM CVR WHERE CONCEPTO = '0010'"), ElementsAre("01", "01", "01", "01"));
  EXPECT_EQ(Variables("0020"), whole_range);
}

}  // namespace
}  // namespace pravu
