/*
 * Checks what becomes of child rows when their parent's code changes or the parent is deleted, and
 * what a new child needs of its parents. A Family names a parent, its children and the code column
 * they share; Add fills them with the codes 1 and 2, a test changes the parent through Update or
 * Delete, and Codes reads the tables back. HoldNewParents is called directly for the child's side.
 * Two tests keep a transaction open in a second thread to show that one side waits for the other.
 */
#include "vanto/relations.h"

#include <chrono>
#include <future>
#include <thread>

#include "support/dictionary_fixture.h"

namespace pravu {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The column has the same name in the parent and in its children, so one SQL text serves all of
// them.
struct Family {
  Table& parent;
  std::string column;
  std::vector<std::string> children;
};

class Relations : public DictionaryTest {
 protected:
  // Two parents, "1" and "2", each with a row in every child table; "1" is left in the buffer.
  void Add(const Family& family) {
    for (const std::string& table : TablesOf(family)) {
      // Emptying each table first lets a test call Add for several families in turn, even where
      // they share a child, as CPT and HOR share HCP.
      db.Run("DELETE FROM " + table + "; INSERT INTO " + table + " (" + family.column + ") VALUES ('1'), ('2')");
    }
    // The order makes 1 the row that is read, and so the one that Update and Delete act on.
    ASSERT_TRUE(family.parent.FetchFirst("SELECT * FROM " + family.parent.Name() + " ORDER BY " + family.column));
  }

  // The codes in each table, the parent's first.
  std::vector<std::string> Codes(const Family& family) const {
    std::vector<std::string> codes;
    for (const std::string& table : TablesOf(family)) {
      codes.emplace_back();
      for (const auto& code : db.Rows("SELECT " + family.column + " FROM " + table + " ORDER BY 1")) {
        // The codes of a table are run together, so rows 1 and 2 read as 12. Tests rely on codes
        // of one character to tell them apart.
        codes.back() += code;
      }
    }
    return codes;
  }

  static std::vector<std::string> TablesOf(const Family& family) {
    std::vector<std::string> tables = family.children;
    tables.insert(tables.begin(), family.parent.Name());
    return tables;
  }

  const Family concepts{CPT, "CONCEPTO", {"CVR", "CCU", "CPS", "CCC", "HCP", "ASCP", "CPTD"}};
  const Family lines{CCU, "CNSCCU", {"CPS"}};
  const Family distributions{DNOM, "CNSDNOM", {"DNOX"}};
  const Family groupings{CUG, "AGRUPACION", {"CUGH"}};
  const Family schedules{HOR, "HORARIO", {"HCP"}};
  const Family variables{VEP, "VARIABLE_", {"EMV"}};
};

TEST_F(Relations, AChangedCodeIsCarriedToEveryChildOrToNone) {
  for (const Family& family : {concepts, distributions, groupings, schedules, variables}) {
    SCOPED_TRACE(family.parent.Name());
    Add(family);
    family.parent.FindField(family.column)->Set("3");
    // With only the last child refusing, the parent and the other children could have been changed
    // already; 12 in each table shows that nothing of it stayed.
    db.Refuse("UPDATE", family.children.back());
    EXPECT_EQ(FailureOf([&] { family.parent.Update(); }), Failure::Rejected);
    EXPECT_THAT(Codes(family), testing::Each("12"));

    db.Mend();
    // The buffer still holds the new code 3 after the refusal, so the same call can simply be made
    // again. Code 1 becomes 3 and the sorted codes read 23.
    family.parent.Update();
    EXPECT_THAT(Codes(family), testing::Each("23"));
  }
}

TEST_F(Relations, ChildrenGoWithTheirParentOrNothingGoes) {
  for (const Family& family : {lines, distributions, groupings}) {
    SCOPED_TRACE(family.parent.Name());
    Add(family);
    // It is the parent's own DELETE that fails, so child rows removed ahead of it have to come
    // back.
    db.Refuse("DELETE", family.parent.Name());
    EXPECT_EQ(FailureOf([&] { family.parent.Delete(); }), Failure::Rejected);
    // One string for the parent and one for its child: a family in this loop must have a single
    // child table.
    EXPECT_THAT(Codes(family), ElementsAre("12", "12"));

    db.Mend();
    family.parent.Delete();
    EXPECT_THAT(Codes(family), ElementsAre("2", "2"));
  }
}

TEST_F(Relations, AChildCannotComeToAParentThatIsGoneButMayStayWithIt) {
  // A substitution's concept is its line's, and a rule needs a schedule: both are below.
  const Family concepts_alone{CPT, "CONCEPTO", {"CVR", "CCU", "CCC", "ASCP", "CPTD"}};
  for (const Family& family : {concepts_alone, lines, distributions, groupings, schedules, variables}) {
    Add(family);
    // Plain SQL takes the parent away without the checks of Table::Delete, which leaves children
    // of code 2 without a parent.
    db.Run("DELETE FROM " + family.parent.Name() + " WHERE " + family.column + " = '2'");
    for (const std::string& name : family.children) {
      SCOPED_TRACE(family.parent.Name() + " " + name);
      Table& child = *FindTable(name);
      child.Clear();
      child.FindField(family.column)->Set("1");
      const Image of_the_living = child.Bytes();
      // The second argument is the row as it was before the change; an empty image stands for a
      // new row.
      HoldNewParents(child, {});

      child.FindField(family.column)->Set("2");
      // Parent 2 is gone, but the row belonged to it before as well, so nothing new has to be
      // held. Coming to 2 as a new row, or from parent 1, is refused below.
      HoldNewParents(child, child.Bytes());
      EXPECT_EQ(FailureOf([&] { HoldNewParents(child, {}); }), Failure::Changed);
      EXPECT_EQ(FailureOf([&] { HoldNewParents(child, of_the_living); }), Failure::Changed);
    }
  }
}

// Another tool, having dropped the parent table's triggers, wrote the code with a trailing blank that no list shows.
TEST_F(Relations, AParentWhoseCodeAnotherToolWroteWithABlankIsHeldFoundAndFollowedAsShown) {
  const Family concepts_alone{CPT, "CONCEPTO", {"CVR", "CCU", "CCC", "ASCP"}};
  for (const Family& family : {concepts_alone, groupings, schedules, variables}) {
    SCOPED_TRACE(family.parent.Name());
    // Taken before the triggers are dropped, to be compared with the definition after Open has run
    // again.
    const std::vector<std::string> definition = db.Definition(family.parent.Name());
    Add(family);
    db.DropTidying(family.parent.Name());
    db.Run("UPDATE " + family.parent.Name() + " SET " + family.column + " = '1 ' WHERE " + family.column + " = '1'");
    for (const std::string& name : family.children) {
      Table& child = *FindTable(name);
      child.Clear();
      child.FindField(family.column)->Set("1");
      storage::Transaction transaction;
      // The child says 1 and the parent is stored as 1 with a blank; the two still have to match.
      EXPECT_NO_THROW(HoldNewParents(child, {})) << name;
    }
    // The code is the last field of the primary key. Fields before it stay empty, since Add gave
    // them no value.
    std::vector<std::string> code(family.parent.PrimaryKey().Fields().size());
    code.back() = "1";
    ASSERT_TRUE(family.parent.Find(code));
    family.parent.FindField(family.column)->Set("3");
    family.parent.Update();
    // The children stored 1 without the blank and still have to follow their parent to 3.
    EXPECT_THAT(Codes(family), testing::Each("23"));
    // The next start gives the table its triggers again, and trims what was written without them.
    db.Run("UPDATE " + family.parent.Name() + " SET " + family.column + " = '2 ' WHERE " + family.column + " = '2'");
    storage::Open(db.Location(), DictionarySchema());
    EXPECT_EQ(db.Definition(family.parent.Name()), definition);
    EXPECT_THAT(db.Rows("SELECT " + family.column + " FROM " + family.parent.Name() + " ORDER BY 1"),
                ElementsAre("2", "3"));
  }
}

TEST_F(Relations, ANewChildNamesItsParentAndCopiesItAsItStands) {
  // The last case below names the CCU row by number, so it relies on this row getting number 1.
  db.Run(
      "INSERT INTO CPT (CONCEPTO) VALUES ('0010'); INSERT INTO HOR (HORARIO) VALUES ('01');"
      "INSERT INTO CCU (CONCEPTO, CUENTA) VALUES ('0010', '520518');"
      "INSERT INTO CUG (COMPANIA, AGRUPACION) VALUES ('01', 'G1')");
  // An empty refusal means that the child has to be accepted; otherwise the whole message must
  // match.
  const struct {
    Table& child;
    std::vector<std::pair<const char*, const char*>> values;
    std::string refusal;
  } cases[] = {
      {CPS, {{"CONCEPTO", "0010"}}, "Falta la línea contable del registro: sin ella no se guarda."},
      {CUGH, {{"COMPANIA", "01"}}, "Falta la agrupación del registro: sin ella no se guarda."},
      {HCP, {{"CONCEPTO", "0010"}}, "Falta el horario del registro: sin él no se guarda."},
      {HCP,
       {{"HORARIO", "01"}, {"CONCEPTO", "0020"}},
       "Ya no existe el concepto 0020. Otro usuario borró o cambió ese código."},
      {HCP, {{"HORARIO", "01"}}, ""},  // a rule need not name a concept
      // What the row was primed with when the line had another account.
      {CPS, {{"CNSCCU", "1"}, {"CONCEPTO", "0010"}, {"CUENTA", "520506"}}, ""},
  };
  for (const auto& [child, values, refusal] : cases) {
    SCOPED_TRACE(child.Name() + " " + refusal);
    child.Clear();
    for (const auto& [name, value] : values) child.FindField(name)->Set(value);
    const auto hold = [&child] {
      storage::Transaction transaction;
      HoldNewParents(child, {});
      transaction.Commit();
    };
    if (refusal.empty()) {
      EXPECT_NO_THROW(hold());
    } else {
      EXPECT_THAT(hold, ThrowsMessage<DatabaseError>(testing::StrEq(refusal)));
    }
  }
  // The last case left its row in CPS: the account 520506 has given way to the line's 520518. A
  // further CPS case after it would change what is read here.
  EXPECT_EQ(CPS.CONCEPTO.AsText() + " " + CPS.CUENTA.AsText(), "0010 520518");
}

TEST_F(Relations, AnotherCompanysGroupingOfTheSameCodeIsLeftAlone) {
  Add(groupings);
  // Only the code is the same: the rows from Add have no company, so this one is no child of the
  // grouping deleted next.
  db.Run("INSERT INTO CUGH (COMPANIA, AGRUPACION) VALUES ('02', '1')");
  CUG.Delete();
  EXPECT_THAT(db.Rows("SELECT COMPANIA FROM CUGH WHERE AGRUPACION = '1'"), ElementsAre("02"));
}

TEST_F(Relations, ChildrenHoldTheirParentAndAreNamed) {
  // ASCP and CPTD are left out because they do not hold a concept back: its associations go with
  // it and its history stays.
  for (const Family& family : {Family{CPT, "CONCEPTO", {"CVR", "CCU", "CCC", "HCP"}}, schedules, variables}) {
    Add(family);
    const auto remove = [&] { family.parent.Delete(); };
    EXPECT_EQ(FailureOf(remove), Failure::Restricted);
    for (const std::string& child : family.children) {
      EXPECT_THAT(remove, ThrowsMessage<DatabaseError>(HasSubstr(child)));
      // Each pass frees the parent from one child table, so the next refusal has to name the next
      // child, and after the last pass the deletion goes through.
      db.Run("DELETE FROM " + child + " WHERE " + family.column + " = '1'");
    }
    remove();
    EXPECT_THAT(Codes(family), testing::Each("2"));
  }
}

// Its image cannot hold such a code: the children are asked about by the code as stored.
TEST_F(Relations, ACodeOutsideTheCodePageIsHeldByItsChildrenToo) {
  db.Run("INSERT INTO HOR (HORARIO) VALUES ('Ω1'); INSERT INTO HCP (HORARIO, CONCEPTO) VALUES ('Ω1', '0010')");
  ASSERT_TRUE(HOR.FetchFirst("SELECT * FROM HOR"));
  EXPECT_THAT([&] { HOR.Delete(); }, ThrowsMessage<DatabaseError>(HasSubstr("HCP")));
  // Once the child is gone, the row can be deleted from the same buffer although its image cannot
  // hold the code.
  db.Run("DELETE FROM HCP");
  HOR.Delete();
  EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM HOR"), ElementsAre("0"));
}

// The deletion waits for the clerk who is adding a child, and then sees the child.
TEST_F(Relations, ADeletionThatWaitsForANewChildIsRefused) {
  db.Run("INSERT INTO HOR (HORARIO) VALUES ('7')");
  ASSERT_TRUE(HOR.FetchFirst("SELECT * FROM HOR"));
  // The deletion starts only after the other thread holds the schedule and has added the child,
  // and the pause gives it time to run into that hold. Should it start later still, the child is
  // committed by then and the answer is the same, so the test does not hang on timing.
  std::promise<void> held;
  std::thread other([&] {
    storage::Transaction transaction;
    HoldParent(HOR, {std::string("7")});
    storage::Execute("INSERT INTO HCP (HORARIO, CONCEPTO) VALUES ('7', '0010')");
    held.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    transaction.Commit();
  });
  held.get_future().wait();
  const std::optional<Failure> failure = FailureOf([] { HOR.Delete(); });
  other.join();
  EXPECT_EQ(failure, Failure::Restricted);
  // UNION ALL keeps both rows; a plain UNION would merge the two 7s into one.
  EXPECT_THAT(db.Rows("SELECT HORARIO FROM HOR UNION ALL SELECT HORARIO FROM HCP"), ElementsAre("7", "7"));
}

// The new substitution waits for the clerk who is changing its line's account, and then takes the new one.
TEST_F(Relations, ANewChildWaitsForAChangeOfItsParentAndCopiesTheChange) {
  db.Run("INSERT INTO CPT (CONCEPTO) VALUES ('0010'); INSERT INTO CCU (CONCEPTO, CUENTA) VALUES ('0010', '520506')");
  std::promise<void> changing;
  std::thread other([&] {
    storage::Transaction transaction;
    storage::Execute("UPDATE CCU SET CUENTA = '520518'");
    changing.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    transaction.Commit();
  });
  changing.get_future().wait();
  CPS.Clear();
  CPS.CNSCCU = 1;
  CPS.CONCEPTO = "0010";
  // This is the account from before the change. HoldNewParents has to put 520518 in its place
  // before Insert stores the row.
  CPS.CUENTA = "520506";
  {
    storage::Transaction transaction;
    // Hold and insert share a transaction, so that the line cannot change between the copying of
    // its account and the storing of the child.
    HoldNewParents(CPS, {});
    CPS.Insert();
    transaction.Commit();
  }
  other.join();
  EXPECT_THAT(db.Rows("SELECT CUENTA FROM CPS"), ElementsAre("520518"));
}

TEST_F(Relations, ADeletedConceptLosesItsAssociationsAndKeepsItsHistory) {
  const Family family{CPT, "CONCEPTO", {"ASCP", "CPTD"}};
  Add(family);
  // A refused deletion keeps them all.
  db.Run("INSERT INTO CVR (CONCEPTO, VARIABLE_) VALUES ('1', 'Base')");
  EXPECT_EQ(FailureOf([] { CPT.Delete(); }), Failure::Restricted);
  EXPECT_THAT(Codes(family), testing::Each("12"));

  db.Run("DELETE FROM CVR");
  CPT.Delete();
  // The strings stand for CPT, ASCP and CPTD in that order: concept 1 and its association are
  // gone, while its history row remains.
  EXPECT_THAT(Codes(family), ElementsAre("2", "2", "12"));
}

}  // namespace
}  // namespace pravu
