/*
 * Takes Table through inserting, finding, updating, deleting, copying and adding many rows at
 * once, using the global buffers of the dictionary. A test usually prepares rows with plain SQL
 * through db, works on a table object such as CPT or TUR, and reads the raw columns back with
 * db.Rows, which tells what is stored from what the buffer shows. Update and Delete act on the row
 * last read or written through the buffer, so most tests find a row before they change it. The
 * racing tests use a second thread, which has buffers of its own.
 */
#include <chrono>
#include <future>
#include <map>
#include <thread>

#include "support/dictionary_fixture.h"
#include "vanto/view.h"

namespace pravu {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

using Tables = DictionaryTest;

// Picks values that are easily damaged on their way to the database and back: text with accents, a
// quote and a question mark that is longer than its field, reserved bytes with a zero and a
// backslash among them, and 100 / 3, which has no exact binary or decimal form.
void FillEveryField(Table& table) {
  for (Field& field : table.Fields()) {
    if (field.IsText()) {
      field.Set("ñ€'?" + std::string(field.Width(), 'x'));
    } else if (field.Kind() == Field::Type::Reserved) {
      field.SetBytes("\xFF\0'\\\x81"s);
    } else if (field.Kind() == Field::Type::DateTime) {
      field.Set("2020-01-09 23:59:58.07");
    } else {
      field.Set(100.0 / 3);
    }
  }
}

TEST_F(Tables, EveryFieldOfEveryTableSurvivesAWriteAndARead) {
  for (Table* table : AllTables()) {
    if (!table->IsStored()) continue;
    SCOPED_TRACE(table->Name());
    FillEveryField(*table);
    // The database numbers an identity column itself and starts at 1 here, so the buffer gets that
    // number beforehand; otherwise the two images would differ. A table without such a column
    // gives a null pointer and skips this.
    if (Field* serial = table->FindField(table->Describe().identity)) serial->Set(1);
    const Image written = table->Bytes();
    table->Insert();
    table->Clear();
    // The buffer is blank by now, so Refetch has to know the row by what Insert remembered, not by
    // the fields.
    ASSERT_TRUE(table->Refetch());
    EXPECT_EQ(table->Bytes(), written);
    table->Delete();
    EXPECT_EQ(table->Count(), 0);
  }
}

TEST_F(Tables, AStoredRowBecomesItsExactImage) {
  db.Run(
      "INSERT INTO HOR (HORARIO, DESCRIPCION, H_INI, H_INI_TIME, TOLERANCIA) "
      "VALUES ('D1', 'Mañana', 2700001, '1900-01-01 07:30:15.25', -2)");
  // The key is stored as D1 and found as d1, since this code ignores case.
  ASSERT_TRUE(HOR.Find({"d1"}));
  // Numbers stand with their low byte first: 2700001 is hexadecimal 2932E1, hence E1 32 29 00, and
  // -2 is FE FF. In the year, 6C 07 is 1900. The time runs from hundredths up to hours: 19 0F 1E
  // 07 is 25, 15, 30 and 7, for 07:30:15.25.
  EXPECT_EQ(HOR.Bytes(), "D1\0\0\0Ma\xF1"s + "ana" + std::string(25, '\0') + "\xE1\x32\x29\0\0\0\0\0"s +
                             "\x01\x01\x6C\x07\x19\x0F\x1E\x07" + std::string(8, '\0') + "\xFE\xFF\0\0"s);
}

TEST_F(Tables, EitherHalfOfADateAndTimeSurvivesAlone) {
  HOR.HORARIO = "D1";
  // One field gets a time without a date, the other a date without a time. Neither missing half
  // may come back filled in, and 1 January 1900 must not be taken for no date.
  HOR.H_INI_TIME.TIME = TimeOf(7, 30);
  HOR.H_FIN_TIME.DATE = DayOf(1900, 1, 1);
  const Image written = HOR.Bytes();
  HOR.Insert();
  ASSERT_TRUE(HOR.Find({"D1"}));
  EXPECT_EQ(HOR.Bytes(), written);
}

TEST_F(Tables, AForeignRowKeepsWhatTheUserDidNotChange) {
  db.Run(
      "INSERT INTO CPT (CONCEPTO, DES_CORTA, TABLA, DATO, PRIOR_DEF, VALOR, RESERVADO_138) "
      "VALUES ('LARGO1', NULL, 'ABCDE', 'Ω', NULL, NULL, NULL); INSERT INTO ASCP (CONCEPTO) VALUES ('LARGO1')");
  ASSERT_TRUE(CPT.FetchFirst("SELECT * FROM CPT"));
  // The field answers with the stored text, while its bytes hold only what fits: AB and a closing
  // zero.
  EXPECT_EQ(CPT.TABLA, "ABCDE");
  EXPECT_EQ(CPT.TABLA.Bytes(), "AB\0"s);
  EXPECT_EQ(CPT.DES_CORTA, "");
  CPT.DESCRIPCION = "Sueldo";
  // Only DESCRIPCION was set, so the long code, the nulls and the character outside the code page
  // must all stay as stored.
  CPT.Update();
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, DESCRIPCION, DES_CORTA, TABLA, DATO, PRIOR_DEF FROM CPT"),
              ElementsAre("LARGO1|Sueldo|<null>|ABCDE|Ω|<null>"));
  CPT.Delete();
  EXPECT_THAT(db.Rows("SELECT CONCEPTO FROM CPT UNION ALL SELECT CONCEPTO FROM ASCP"), IsEmpty());
}

// Another tool stored a code that the field cannot hold beside one that looks the same in the buffer.
TEST_F(Tables, ACodeThatItsFieldCannotHoldIsNeverTakenForAnother) {
  // Cut to four characters, 88888 becomes 8888, and a character that the code page lacks becomes a
  // question mark. By its bytes in the buffer, each misfit is thus the same as its lookalike.
  const struct {
    std::string misfit;
    std::string lookalike;
    std::string refusal;
  } cases[] = {
      {"88888", "8888", "El código guardado \"88888\" es más largo de lo que admite CONCEPTO (4 caracteres)."},
      {"Ω1", "?1", "El código guardado \"Ω1\" tiene caracteres que CONCEPTO no admite."},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.misfit);
    db.Run("DELETE FROM CPT; DELETE FROM CVR; DELETE FROM ASCP");
    storage::Execute("INSERT INTO CPT (CONCEPTO, DESCRIPCION) VALUES (?, 'Ajeno'), (?, 'Propio')",
                     {each.misfit, each.lookalike});
    storage::Execute("INSERT INTO CVR (CONCEPTO, VARIABLE_) VALUES (?, 'AJENA'), (?, 'PROPIA')",
                     {each.misfit, each.lookalike});
    storage::Execute("INSERT INTO ASCP (ASOCIACION, CONCEPTO) VALUES ('A', ?), ('A', ?)",
                     {each.misfit, each.lookalike});

    // Each is found, listed and paged by what it stores.
    ASSERT_TRUE(CPT.Find({each.misfit}));
    EXPECT_EQ(CPT.DESCRIPCION, "Ajeno");
    EXPECT_EQ(CPT.CONCEPTO.AsText(), each.misfit);
    View variables(CVR);
    variables.SetOrder(CVR.CVRLLAVE3.Fields());
    // AsText gives the code as stored. A range built from the bytes would list the lookalike's
    // row, PROPIA, instead.
    variables.SetRange({{&CVR.CONCEPTO, CPT.CONCEPTO.AsText()}});
    const std::vector<View::Row> rows = variables.First(10);
    ASSERT_EQ(rows.size(), 1);
    CVR.Load(rows[0].position);
    EXPECT_EQ(CVR.VARIABLE_, "AJENA");
    EXPECT_EQ(CVR.CONCEPTO.AsText(), each.misfit);

    // Whoever would take it for a code elsewhere is told, and nothing is written.
    try {
      CPT.RefuseMisfitCode();
      ADD_FAILURE() << "a misfit code was let through";
    } catch (const DatabaseError& error) {
      EXPECT_EQ(error.what(), each.refusal);
    }
    CVR.Clear();
    // Copying the field carries the misfit along, so Insert can refuse it; the cut code alone
    // would pass for the lookalike's and be stored under it.
    CVR.CONCEPTO = CPT.CONCEPTO;
    CVR.VARIABLE_ = "NUEVA";
    EXPECT_EQ(FailureOf([] { CVR.Insert(); }), Failure::Rejected);

    // Its own row changes by identity and keeps the code it stores; its delete releases its own children only.
    CPT.DESCRIPCION = "Cambiado";
    CPT.Update();
    EXPECT_EQ(CPT.CONCEPTO.AsText(), each.misfit);
    // CVR rows hold a concept back from deletion, so they have to go first. The ASCP rows stay, to
    // show which of them the deletion takes.
    db.Run("DELETE FROM CVR");
    CPT.Delete();
    EXPECT_THAT(db.Rows("SELECT CONCEPTO, DESCRIPCION FROM CPT UNION ALL SELECT CONCEPTO, ASOCIACION FROM ASCP"),
                testing::UnorderedElementsAre(each.lookalike + "|Propio", each.lookalike + "|A"));
    ASSERT_TRUE(CPT.Find({each.lookalike}));
    EXPECT_NO_THROW(CPT.RefuseMisfitCode());
  }
}

TEST_F(Tables, TheDatabaseNumbersRowsAndFillsDefaults) {
  db.Run("INSERT INTO HCP (HORARIO) VALUES ('D1')");
  HCP.HORARIO = "D1";
  // Number 1 is taken by the row above, and what the buffer says does not count: Insert puts the
  // number given by the database, 2, into CNS. The 7 set before Update is not stored either.
  HCP.CNS = 1;
  HCP.Insert();
  EXPECT_EQ(HCP.CNS, 2);
  HCP.CNS = 7;
  HCP.Update();
  // The first row named only its schedule and got the defaults of the table. The second was
  // written from the buffer, whose blank fields were stored as blanks.
  EXPECT_THAT(db.Rows("SELECT CNS, GRUPOCPTOS, NONEGOCIABLE, RESPETAHINI, RESPETAHFIN FROM HCP ORDER BY CNS"),
              ElementsAre("1|Ordinario|0|N|N", "2||||"));
}

TEST_F(Tables, CodesIgnoreCaseExceptEmployeeVariables) {
  db.Run("INSERT INTO TUR (TURNO) VALUES ('t1'); INSERT INTO VEP (VARIABLE_) VALUES ('foto')");
  TUR.TURNO = "T1";
  EXPECT_EQ(FailureOf([] { TUR.Insert(); }), Failure::DuplicateKey);
  // In VEP the stored foto is another key than FOTO, so the search misses and the insert below
  // succeeds.
  EXPECT_FALSE(VEP.Find({"FOTO"}));
  VEP.VARIABLE_ = "FOTO";
  EXPECT_EQ(FailureOf([] { VEP.Insert(); }), std::nullopt);
}

// A row that is there is read as it stands, whatever the case of its key, and counts as no write; one that is not is
// added, and counts.
TEST_F(Tables, FindOrInsertReadsATakenKeyAndAddsAMissingOne) {
  db.Run("INSERT INTO TUR (TURNO, DESCRIPCION) VALUES ('t1', 'Mañana')");
  const std::uint64_t writes = storage::LastingWrites();
  TUR.Clear();
  TUR.TURNO = "T1";
  TUR.DESCRIPCION = "Otra";
  TUR.FindOrInsert();
  // The description set in the buffer gives way to the stored one.
  EXPECT_EQ(TUR.DESCRIPCION, "Mañana");
  EXPECT_EQ(storage::LastingWrites(), writes);

  TUR.Clear();
  TUR.TURNO = "T2";
  TUR.DESCRIPCION = "Tarde";
  TUR.FindOrInsert();
  EXPECT_EQ(TUR.DESCRIPCION, "Tarde");
  EXPECT_GT(storage::LastingWrites(), writes);
  // After adding a row, the buffer stands on it, so its position and the last number given agree.
  EXPECT_EQ(TUR.LastInserted(), TUR.CurrentPosition()->id);
  EXPECT_THAT(db.Rows("SELECT TURNO, DESCRIPCION FROM TUR ORDER BY TURNO"), ElementsAre("t1|Mañana", "T2|Tarde"));
}

TEST_F(Tables, FetchTakesTheFirstOfDuplicatesAndAMissKeepsOrClearsTheBuffer) {
  db.Run("INSERT INTO CCU (CONCEPTO, CUENTA, TIPO) VALUES ('10', '5105', 'D'), ('10', '5105', 'C')");
  CCU.CONCEPTO = "10";
  CCU.CUENTA = "5105";
  // This key allows rows alike in concept and account. The one added first, of type D, is taken.
  ASSERT_TRUE(CCU.Fetch(CCU.CCULLAVE));
  EXPECT_EQ(CCU.TIPO, "D");

  CCU.CUENTA = "9";
  // Fetch and FetchFirst leave the buffer alone when they find nothing, so CUENTA is still 9. Find
  // clears it, which leaves the 303 zero bytes of a blank CCU record.
  EXPECT_FALSE(CCU.Fetch(CCU.CCULLAVE));
  EXPECT_FALSE(CCU.FetchFirst("SELECT * FROM CCU WHERE TIPO = 'X'"));
  EXPECT_EQ(CCU.CUENTA, "9");
  EXPECT_FALSE(CCU.Find({"3"}));
  EXPECT_EQ(CCU.Bytes(), Image(303, '\0'));
}

TEST_F(Tables, ARowThatAnotherUserChangedOrDeletedIsRefused) {
  // The other user changes a plain column, changes only the case of the key, deletes the row, or
  // deletes it and adds another with the same key. In the last case a search by key would succeed,
  // so the key alone cannot prove that the row is the one that was read.
  for (const char* other : {"UPDATE TUR SET DESCRIPCION = 'Suya'", "UPDATE TUR SET TURNO = 't1'", "DELETE FROM TUR",
                            "DELETE FROM TUR; INSERT INTO TUR (TURNO) VALUES ('T1')"}) {
    SCOPED_TRACE(other);
    db.Run("DELETE FROM TUR; INSERT INTO TUR (TURNO) VALUES ('T1')");
    ASSERT_TRUE(TUR.Find({"T1"}));
    db.Run(other);
    const auto theirs = db.Rows("SELECT TURNO, DESCRIPCION FROM TUR");
    TUR.DESCRIPCION = "Mía";
    EXPECT_EQ(FailureOf([] { TUR.Update(); }), Failure::Changed);
    EXPECT_EQ(FailureOf([] { TUR.Delete(); }), Failure::Changed);
    // A refusal keeps what the user typed and leaves the other user's row as it is.
    EXPECT_EQ(TUR.DESCRIPCION, "Mía");
    EXPECT_EQ(db.Rows("SELECT TURNO, DESCRIPCION FROM TUR"), theirs);
  }
}

TEST_F(Tables, TwoConnectionsRacingOnOneRowLoseNoChange) {
  db.Run("INSERT INTO CPT (CONCEPTO) VALUES ('10')");
  const auto add_twenty = [] {
    for (int added = 0; added < 20;) {
      // Each try reads the row afresh. Repeating the update without this would offer the same
      // outdated state and be refused again.
      CPT.Find({"10"});
      CPT.PRIORIDAD = CPT.PRIORIDAD + 1;
      const auto failure = FailureOf([] { CPT.Update(); });
      // Success gives no failure, and value_or turns that into Changed, so just these two outcomes
      // pass. Only a success counts towards the twenty; the two threads together must reach 40,
      // and a lost update would leave less.
      ASSERT_EQ(failure.value_or(Failure::Changed), Failure::Changed);
      added += failure ? 0 : 1;
    }
  };
  std::thread other(add_twenty);
  add_twenty();
  other.join();
  EXPECT_THAT(db.Rows("SELECT PRIORIDAD FROM CPT"), ElementsAre("40"));
}

TEST_F(Tables, AFailedChangeCanBeTriedAgain) {
  db.Run("INSERT INTO TUR (TURNO) VALUES ('T1'), ('T2')");
  TUR.Find({"T1"});
  TUR.TURNO = "T2";
  TUR.DESCRIPCION = "Noche";
  EXPECT_EQ(FailureOf([] { TUR.Update(); }), Failure::DuplicateKey);
  // The refused rename must not make the buffer forget that its row is stored as T1: this second
  // try renames that row and stores the description with it.
  TUR.TURNO = "T3";
  TUR.Update();
  EXPECT_THAT(db.Rows("SELECT TURNO, DESCRIPCION FROM TUR ORDER BY TURNO"), ElementsAre("T2|", "T3|Noche"));
}

TEST_F(Tables, ResultsAreReadByNameOrPositionAndOnlyWholeRowsCanBeWritten) {
  db.Run("INSERT INTO CPT (CONCEPTO, DESCRIPCION, PRIORIDAD) VALUES ('10', 'Sueldo', 1), ('20', 'Prima', 2)");
  // Rows may be updated from inside the loop that reads them. The priorities become 10 and 20,
  // which the next query shows.
  CPT.ForEach("SELECT * FROM CPT", [] {
    CPT.PRIORIDAD = CPT.PRIORIDAD * 10;
    CPT.Update();
  });
  std::vector<std::string> seen;
  // The values go into WDUM by position: C1 takes the priority, C2 the null, which reads as empty
  // text, and C3 the concept.
  WDUM.ForEach("SELECT PRIORIDAD, NULL, CONCEPTO, 4, 5 FROM CPT ORDER BY CONCEPTO",
               [&] { seen.push_back(WDUM.C1.AsText() + "|" + WDUM.C2.AsText() + "|" + WDUM.C3.AsText()); });
  EXPECT_THAT(seen, ElementsAre("10||10", "20||20"));

  // Here the columns are matched by name, and those the query leaves out are blank. Such a row is
  // not whole, so the Delete below is refused as Changed.
  ASSERT_TRUE(CPT.FetchFirst("SELECT PRIORIDAD, CONCEPTO FROM CPT WHERE CONCEPTO = '10'"));
  EXPECT_EQ(CPT.CONCEPTO, "10");
  EXPECT_EQ(CPT.DESCRIPCION, "");
  EXPECT_EQ(FailureOf([] { CPT.Delete(); }), Failure::Changed);
}

TEST_F(Tables, InsertAllAddsAllOrNone) {
  std::vector<Image> images;
  for (int i = 0; i < 523; ++i) {
    TUR.TURNO = std::to_string(i);
    images.push_back(TUR.Bytes());
  }
  TUR.TURNO = "MIO";
  // The repeated image stands last, so a list written in several statements would already have
  // stored rows when the duplicate turns up. None of them may stay.
  images.push_back(images.front());
  EXPECT_EQ(FailureOf([&] { TUR.InsertAll(images); }), Failure::DuplicateKey);
  EXPECT_EQ(TUR.Count(), 0);

  images.pop_back();
  TUR.InsertAll(images);
  EXPECT_EQ(TUR.Count(), 523);
  // InsertAll works from the images and leaves the buffer as it was; MIO was never among them.
  EXPECT_EQ(TUR.TURNO, "MIO");
}

// A copy whose key the target holds already, in other case, overwrites that row or leaves it; the others are added.
TEST_F(Tables, CopyWithinOverwritesOrKeepsATakenKey) {
  const auto copy = [this](Table::IfTaken if_taken) {
    // Each call puts the same four rows back, so that the two choices start alike.
    db.Run(
        "DELETE FROM CVR; INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO, DESCRIPCION) VALUES "
        "('0010', 'Base', '1', 'Del patrón'), ('0010', 'Tope', '2', 'Del patrón'), ('0010', 'Otra', '3', ''),"
        "('0020', 'BASE', '9', 'Propia')");
    const std::int64_t written = CVR.CopyWithin(CVR.CONCEPTO, "0020", "CONCEPTO = ? AND VARIABLE_ <= ?",
                                                {std::string("0010"), std::string("Tope")}, if_taken);
    return std::pair(written, db.Rows("SELECT VARIABLE_, DATO, DESCRIPCION FROM CVR WHERE CONCEPTO = '0020' "
                                      "ORDER BY VARIABLE_"));
  };
  // All three rows of 0010 are written. The row that was BASE now has the spelling, the value and
  // the description of the copy.
  EXPECT_EQ(copy(Table::IfTaken::Overwrite),
            std::pair(std::int64_t{3}, std::vector<std::string>{"Base|1|Del patrón", "Otra|3|", "Tope|2|Del patrón"}));
  // BASE is left as it was and is not counted, hence 2.
  EXPECT_EQ(copy(Table::IfTaken::Keep),
            std::pair(std::int64_t{2}, std::vector<std::string>{"BASE|9|Propia", "Otra|3|", "Tope|2|Del patrón"}));
}

// Another writer adds one of the keys while the copy runs: the copy writes all or nothing, and can be tried again.
TEST_F(Tables, ACopyWithinRacingAnotherWriterCanBeTriedAgain) {
  db.Run("INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('0010', 'Base', '1'), ('0010', 'Tope', '2')");
  std::promise<void> added;
  std::thread other([&] {
    storage::Transaction transaction;
    storage::Execute("INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('0020', 'TOPE', '9')");
    added.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    transaction.Commit();
  });
  added.get_future().wait();
  const auto copy = [] {
    CVR.CopyWithin(CVR.CONCEPTO, "0020", "CONCEPTO = ?", {std::string("0010")}, Table::IfTaken::Overwrite);
  };
  // Both outcomes are accepted: the copy may succeed after the other writer's commit, or fail on
  // the key that writer added. After a failure only the other writer's row may be there, and a
  // second copy has to go through.
  const std::optional<Failure> failure = FailureOf(copy);
  other.join();
  EXPECT_EQ(failure.value_or(Failure::DuplicateKey), Failure::DuplicateKey);
  if (failure) {
    EXPECT_THAT(db.Rows("SELECT VARIABLE_, DATO FROM CVR WHERE CONCEPTO = '0020'"), ElementsAre("TOPE|9"));
    copy();
  }
  EXPECT_THAT(db.Rows("SELECT VARIABLE_, DATO FROM CVR WHERE CONCEPTO = '0020' ORDER BY VARIABLE_"),
              ElementsAre("Base|1", "Tope|2"));
}

TEST_F(Tables, InsertAllNumberedAnswersEachImagesNumberInTheirOrder) {
  // The number of a deleted row is never given again.
  CCU.Insert();
  const auto deleted = static_cast<std::int64_t>(CCU.CNSCCU.AsNumber());
  CCU.Delete();
  // More than one statement takes, in an order that no column sorts, with images alike.
  std::vector<Image> images;
  // The comparison comes before the decrement, so i runs from 1999 down to 0.
  for (int i = 2000; i-- > 0;) {
    // i and i + 1000 give the same account and the same type, so each image occurs twice and only
    // its number tells the copies apart.
    CCU.CUENTA = std::to_string(i * 7 % 1000);
    CCU.TIPO = i % 2 == 0 ? "D" : "C";
    images.push_back(CCU.Bytes());
  }
  images.push_back(images.front());
  const std::vector<std::int64_t> numbers = CCU.InsertAllNumbered(images);
  ASSERT_EQ(numbers.size(), images.size());
  // The map sorts by number, as the query below does. If a number were given twice, the map would
  // have fewer entries than the table has rows.
  std::map<std::int64_t, std::string> expected;
  for (std::size_t i = 0; i < images.size(); ++i) {
    CCU.SetBytes(images[i]);
    expected[numbers[i]] = std::to_string(numbers[i]) + "|" + CCU.CUENTA.AsText() + "|" + CCU.TIPO.AsText();
  }
  std::vector<std::string> stored;
  for (const auto& [number, row] : expected) stored.push_back(row);
  EXPECT_EQ(db.Rows("SELECT CNSCCU, CUENTA, TIPO FROM CCU ORDER BY CNSCCU"), stored);
  EXPECT_GT(expected.begin()->first, deleted);
  // And the numbering goes on after them.
  CCU.Insert();
  EXPECT_GT(CCU.CNSCCU.AsNumber(), static_cast<double>(expected.rbegin()->first));
}

}  // namespace
}  // namespace pravu
