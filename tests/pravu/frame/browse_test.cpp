/*
 * Drives list windows through a simulated user and compares the highlighted row, the cells and the
 * table buffers with what the database holds. The tests put their rows in before the window opens
 * when the first reading should show them, and change rows afterwards to see what is read again.
 * Two windows declared here join several tables: one fetches related rows together with its lines,
 * the other hangs a child list under a parent list and follows its highlight.
 */
#include "runtime/text.h"
#include "sample_windows.h"
#include "storage/database.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

class Browses : public FrameTest {
 protected:
  // P000 to P299, with priorities that repeat.
  void AddManyRows() {
    std::vector<std::string> rows;
    for (int i = 0; i < 300; ++i) rows.push_back("('P" + ZeroFilled(i, 3) + "', " + std::to_string(10 + i % 7) + ")");
    db.Run("INSERT INTO PCI (PROCESO, PRIORIDAD) VALUES " + Join(rows, ", "));
  }
};

TEST_F(Browses, KeysScrollBarAndSizeWorkOverTheWholeTable) {
  AddManyRows();
  Open<SampleBrowse>();
  const std::size_t lines = user.Rows().size();
  user.Keys("PgDown PgDown Up");
  // A and E come before P000, so code Pn stands at position n + 2, counted from 0. Two pages down
  // reach position 2 * lines and Up goes back to 2 * lines - 1, which is P(2 * lines - 3).
  EXPECT_THAT(user.Highlighted(), StartsWith("P" + ZeroFilled(static_cast<std::int64_t>(2 * lines) - 3, 3)));
  user.Keys("End");
  EXPECT_EQ(user.Cells(0).back(), "P299");
  EXPECT_EQ(user.Value(PCI.PROCESO), "P299");

  user.DragScrollBar(0.5);
  // Half of the 302 rows is position 151; less the two rows ahead of P000, that is P149.
  EXPECT_THAT(user.Highlighted(), StartsWith("P149"));
  user.MakeTaller(150);
  EXPECT_GT(user.Rows().size(), lines);
  EXPECT_THAT(user.Highlighted(), StartsWith("P149"));
  user.DragScrollBar(0);
  EXPECT_EQ(user.Highlighted(), "A|Uno|2");
}

TEST_F(Browses, EachTabHasItsOrderAndItsLocator) {
  AddManyRows();
  Open<SampleBrowse>();
  user.Write("p2\n");
  // The locator ignores case and stops at the first code not below the text: P200, with priority
  // 10 + 200 % 7 = 14.
  EXPECT_EQ(user.Highlighted(), "P200||14");
  user.OpenTab("Prioridad");
  user.Keys("Down");
  // The tab change keeps P200 highlighted. Rows of equal priority are ordered by code, so the next
  // one with 14 is seven codes on.
  EXPECT_EQ(user.Highlighted(), "P207||14");
  user.Write("16\n");
  // P006 is the first code with 16. No priority reaches 99, so that search ends on the last row,
  // P293, as 293 % 7 is 6.
  EXPECT_EQ(user.Highlighted(), "P006||16");
  user.Write("99\n");
  EXPECT_EQ(user.Highlighted(), "P293||16");
  EXPECT_EQ(user.Value(PCI.PRIORIDAD), "16");
}

TEST_F(Browses, AnEntryOfAListWindowShowsAndTakesNoMoreThanItsPicture) {
  db.Run("INSERT INTO TCOT (TIPO_COTIZANTE, DESCRIPCION) VALUES ('01', 'Dependiente del sector privado')");
  user.Open("PRAVU:BRWTCOT");
  EXPECT_EQ(user.Value(TCOT.DESCRIPCION), "Dependiente del sect");
  user.Edit(TCOT.DESCRIPCION, "Dependiente del sector público");
  EXPECT_EQ(user.Value(TCOT.DESCRIPCION), "Dependiente del sect");

  user.Open("PVU:BRWPCI");
  user.OpenTab("Por Prioridad");
  user.Write("123");
  EXPECT_EQ(user.Value(PCI.PRIORIDAD), "12");
  user.Keys("Return");
  // Two digits fit the entry, so the search is for 12. The stored priorities are 1 and 2, and the
  // list stops on its last row, A.
  EXPECT_THAT(user.Highlighted(), StartsWith("A|Uno|2|"));
}

TEST_F(Browses, AHeaderSortsUpDownAndBackUntilTheTabChanges) {
  db.Run("INSERT INTO PCI (PROCESO, DESCRIPCION, PRIORIDAD) VALUES ('C', 'Zeta', 0)");
  Open<SampleBrowse>();
  std::vector<std::string> orders;
  // Column 1 is the description. Plain clicks go from ascending (Dos, Uno, Zeta, so EAC) to
  // descending and then back to the tab's order by code. With shift, the second click leaves the
  // order that the first one made.
  for (const bool shift : {false, false, false, true, true}) {
    user.ClickHeader(1, "", shift);
    orders.push_back(Join(user.Cells(0), ""));
  }
  user.OpenTab("Prioridad");
  orders.push_back(Join(user.Cells(0), ""));
  EXPECT_THAT(orders, ElementsAre("EAC", "CAE", "ACE", "EAC", "EAC", "CEA"));
}

TEST_F(Browses, AfterAHeaderSortTheLocatorLooksInTheSortedColumn) {
  db.Run("INSERT INTO PCI (PROCESO, DESCRIPCION, PRIORIDAD) VALUES ('C', 'Zeta', 0)");
  Open<SampleBrowse>();
  user.ClickHeader(1);
  // Among the codes A, C and E, U would run past the end and stop on E; stopping on A shows that
  // the descriptions are searched.
  user.Write("U\n");
  EXPECT_THAT(user.Highlighted(), StartsWith("A|Uno|"));
  user.OpenTab("Prioridad");
  user.OpenTab("Proceso");
  user.Write("D\n");
  EXPECT_THAT(user.Highlighted(), StartsWith("E|Dos|")) << "the tab's own order again";
}

TEST_F(Browses, TheListComesBackOnTheRowWrittenOrBesideTheOneDeleted) {
  AddManyRows();
  db.Run("INSERT INTO PLT (CODIGO) VALUES ('P1505'), ('Z')");
  Open<SampleBrowse>();
  user.Keys("Ins");
  user.Write("P1505\n");
  EXPECT_EQ(user.Highlighted(), "P1505||5");
  user.Keys("Return Tab Tab x Tab Esc");
  EXPECT_EQ(user.Highlighted(), "P1505||5");
  user.Keys("Return Z Return");
  EXPECT_EQ(user.Highlighted(), "Z||5");
  user.Keys("Del Return s");
  // Z was the last row, so the one before it takes the highlight. P297, deleted next, has rows
  // after it, and the following one, P298, takes its place.
  EXPECT_THAT(user.Highlighted(), StartsWith("P299"));
  user.Keys("Up Up Del Return s");
  EXPECT_THAT(user.Highlighted(), StartsWith("P298"));
}

TEST_F(Browses, AFormGetsTheRowAsItIsNow) {
  Open<SampleBrowse>();
  db.Run("UPDATE PCI SET DESCRIPCION = 'Nueva'");
  user.DoubleClick("E");
  EXPECT_EQ(user.In("Ficha").Value(PCI.DESCRIPCION), "Nueva");
  user.Keys("Esc");
  db.Run("DELETE FROM PCI");
  user.Keys("Return");
  user.Answer("Otro usuario borró este registro.");
  EXPECT_THAT(user.Rows(), IsEmpty());
  EXPECT_FALSE(user.CanUse("?Change"));
}

TEST_F(Browses, TheMenuOffersWhatTheButtonsDo) {
  // The list opens on the value in the buffer. No code is B, so it starts on the next one, E, and
  // selecting that row leaves Dos in the buffer.
  PCI.PROCESO = "B";
  Open<SampleBrowse>(Request::Select);
  user.RightClick();
  EXPECT_THAT(user.Items(), ElementsAre("Insertar", "Cambiar", "Borrar", "Seleccionar"));
  user.ChooseMenu("Cambiar");
  user.In("Ficha").Keys("Esc Menu");
  user.ChooseMenu("Seleccionar");
  EXPECT_EQ(user.Result(), Response::Completed);
  EXPECT_EQ(PCI.DESCRIPCION.AsText(), "Dos");
}

TEST_F(Browses, AListThatCannotBeReadSaysSoOnceAndRecovers) {
  db.Break("PCI");
  Open<SampleBrowse>();
  EXPECT_EQ(user.Value("?Message"), "No se pudo leer la lista.\nLa base de datos rechazó la operación.");
  EXPECT_THAT(user.Details(), testing::HasSubstr("FROM PCI"));
  user.Answer("No se pudo leer la lista.");
  EXPECT_THAT(user.In("Lista").Rows(), IsEmpty());
  db.Mend();
  user.Keys("Home");
  EXPECT_THAT(user.Cells(0), ElementsAre("A", "E"));
}

// Schedule rules, each beside the description of its concept and of its schedule, whose code is looked up trimmed.
class RulesAndTheirConcepts : public BrowseWindow {
 public:
  RulesAndTheirConcepts() : BrowseWindow("TST:Related") {
    Layout("Reglas",
           List("?List", {{HCP.CONCEPTO, "Concepto"}, {CPT.DESCRIPCION, "Descripción"}, {HOR.DESCRIPCION, "Horario"}})
               .Lines(8),
           Display(CPT.DESCRIPCION), Display(HOR.DESCRIPCION));
    AddBrowse(HCP, "?List")
        .SortOrder(HCP.HCPLLAVE, HCP.HORARIO)
        .Related(CPT, {HCP.CONCEPTO})
        .Related(HOR, {TrimmedCode(HCP.HORARIO)});
  }
};

TEST_F(Browses, AScreenReadsTheRelatedRowsOfAllItsLinesAtOnceAsFindWould) {
  db.Run(
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION) VALUES ('10', 'Diez'), ('A1', 'Uno'), ('8888', 'Ocho'), ('?1', 'Otro');"
      "INSERT INTO HOR (HORARIO, DESCRIPCION) VALUES ('1', 'Primero'), ('7', 'Séptimo')");
  // A code in another case, one with no concept, two that their field cannot hold beside their lookalikes, and codes
  // that another tool stored with leading blanks: a schedule's is found trimmed, a concept's is taken whole.
  storage::Execute(
      "INSERT INTO HCP (HORARIO, CONCEPTO) VALUES ('1', '10'), ('2', 'a1'), ('3', '99'), ('4', ?), "
      "('5', ?), ('6', '10'), ('  7', ' 10')",
      {"88888", "Ω1"});
  int readings = 0;
  // They come with the statement that reads the lines, or in one of their own.
  storage::Observe([&](std::string_view statement) {
    readings += ContainsText(statement, "FROM CPT") || ContainsText(statement, "JOIN CPT") ? 1 : 0;
  });
  Open<RulesAndTheirConcepts>();
  EXPECT_EQ(readings, 1);
  // In schedule order the row with leading blanks comes first, then 1 to 6. Its concept ' 10'
  // matches nothing, 'a1' finds A1, 99 has no row, 88888 is not cut down to 8888, and Ω1 is not
  // taken for ?1.
  EXPECT_THAT(user.Cells(1), ElementsAre("", "Diez", "Uno", "", "", "", "Diez"));
  EXPECT_THAT(user.Cells(2), ElementsAre("Séptimo", "Primero", "", "", "", "", ""));
  EXPECT_EQ(user.Value(CPT.DESCRIPCION), "");
  EXPECT_EQ(user.Value(HOR.DESCRIPCION), "Séptimo");

  // The highlighted line's related row is the one read for it.
  EXPECT_EQ(StatementsDuring([&] { user.Keys("Down"); }), 0);
  EXPECT_EQ(user.Value(CPT.DESCRIPCION), "Diez");
  EXPECT_EQ(user.Value(HOR.DESCRIPCION), "Primero");
  user.Keys("Down");
  EXPECT_EQ(user.Value(CPT.DESCRIPCION), "Uno");
  EXPECT_EQ(user.Value(HOR.DESCRIPCION), "");
  user.Keys("Down Down");
  EXPECT_EQ(user.Value(CPT.DESCRIPCION), "");
  // The observer refers to the local readings, so it is taken off before that goes out of scope.
  storage::Observe({});
}

// Concepts above, and below them the schedule rules of the highlighted one.
class TwoLists : public BrowseWindow {
 public:
  // The suffix :2 makes ?Insert and ?Insert:2 separate controls, one for each list. The child's
  // update shows the concept and schedule in its buffer as a message in place of a form, so that a
  // test can read what a new or chosen row was given.
  TwoLists() : BrowseWindow("TST:Two") {
    Layout("Dos", List("?Parents", {{CPT.CONCEPTO, "Concepto"}}).Lines(5), Row(UpdateButtons()),
           List("?Children", {{HCP.HORARIO, "Horario"}}).Lines(5), Row(UpdateButtons(":2")));
    ControlRules({"?Insert"});
    // Kept for Ready, and needed by the child's Under, so the parent has to be added first.
    parents_ = &AddBrowse(CPT, "?Parents").SortOrder(CPT.CPTLLAVE, CPT.CONCEPTO).Updates("", [] {});
    AddBrowse(HCP, "?Children")
        .SortOrder(HCP.HCPLLAVE, HCP.HORARIO)
        .Under(*parents_, {{HCP.CONCEPTO, CPT.CONCEPTO}})
        .Filter(kSelfServiceFilter, SelfServiceRows(QRA.SELFSV.HORARIO, HCP.HORARIO))
        .Updates(":2", [] { Message("Para " + HCP.CONCEPTO.AsText() + "/" + HCP.HORARIO.AsText() + "."); });
  }

 private:
  void Ready() override { FilterSelfService(*parents_, "CPT"); }

  Browse* parents_;
};

class ParentAndChild : public FrameTest {
 protected:
  ParentAndChild() {
    db.Run(
        "INSERT INTO CPT (CONCEPTO) VALUES ('10'), ('11'), ('20');"
        "INSERT INTO HCP (CONCEPTO, HORARIO) VALUES ('10', 'A'), ('10', 'B'), ('20', 'B'), ('20', 'C')");
  }
};

TEST_F(ParentAndChild, TheChildListFollowsItsParentAndPrimesItsNewRows) {
  Open<TwoLists>();
  EXPECT_THAT(user.Rows("?Children"), ElementsAre("A", "B"));
  // From 10 the key moves to the next concept that begins with 1: 11, which has no schedules.
  user.Keys("1");
  EXPECT_THAT(user.Rows("?Children"), IsEmpty());
  user.Press("?Insert:2");
  user.Answer("Para 11/.");
  user.Highlight("20", "?Parents");
  user.DoubleClick("C", "?Children");
  user.Answer("Para 20/C.");
  EXPECT_EQ(user.Highlighted("?Children"), "C");
}

TEST_F(ParentAndChild, SelfServiceLimitsATableOrItsRows) {
  AllowOnly("CONCEPTO", "20");
  AllowOnly("HORARIO", "C");
  Open<TwoLists>();
  EXPECT_THAT(user.Rows("?Parents"), ElementsAre("20"));
  EXPECT_THAT(user.Rows("?Children"), ElementsAre("C"));

  // No concept matches 99, so the parent list is empty, and without a parent row nothing can be
  // listed or inserted below.
  db.Run("UPDATE SSV SET CODIGO = '99' WHERE CLASE = 'CONCEPTO'");
  Open<TwoLists>();
  EXPECT_THAT(user.Rows("?Children"), IsEmpty());
  EXPECT_FALSE(user.CanUse("?Insert:2"));
}

TEST_F(ParentAndChild, SelfServiceComparesCodesAsTheDatabaseDoes) {
  AllowOnly("HORARIO", "c");
  Open<TwoLists>();
  user.Highlight("20", "?Parents");
  EXPECT_THAT(user.Rows("?Children"), ElementsAre("C"));
}

TEST_F(ParentAndChild, AButtonHiddenInOneListSwitchesItsActionOffInBoth) {
  RuleControl("TST:Two", "?Insert", "1");
  Open<TwoLists>();
  EXPECT_TRUE(user.Sees("?Insert:2"));
  user.Highlight("B", "?Children");
  // Ins would have brought up "Para 10/." and Menu a popup. The first thing there is to answer is
  // Del's message for B, so both did nothing.
  user.Keys("Ins Menu Del");
  user.Answer("Para 10/B.");
}

}  // namespace
}  // namespace pravu
