/*
 * Reads a database table through a `View` and checks that its paging, counting, locating, ranges
 * and filters agree with one another. Rows are told apart by id, which follows the order of
 * insertion, so an expected order is written as a string of digits. `ExpectOrder` compares the
 * view's calls, from each row in turn, with slices of that string, and `NearestId` checks a
 * locator against the rows read around what it found. An order, range or filter stays on the view
 * until it is set again, so later expectations in a test build on earlier calls.
 */
#include "vanto/view.h"

#include <algorithm>

#include "support/dictionary_fixture.h"

namespace pravu {
namespace {

using Rows = std::vector<View::Row>;

// The rows' identities, one digit each.
std::string Ids(const Rows& rows) {
  std::string ids;
  for (const View::Row& row : rows) ids += std::to_string(row.position.id);
  return ids;
}

std::string Id(const std::optional<View::Row>& row) { return row ? Ids({*row}) : "none"; }

// The row that a locator finds, which the rows read around it, in the same statement, begin with; where it finds none,
// they begin with the last.
std::string NearestId(const View& view, const Field& field) {
  // The field's current value is what is searched for, so callers assign it first. No surroundings
  // at all are accepted only when the view has no rows.
  const std::string nearest = Id(view.Nearest(field));
  const std::optional<View::Surroundings> found = view.AroundNearest(field, 2, 3);
  const Rows last = view.Last(1);
  if (!found) {
    EXPECT_TRUE(last.empty());
    return nearest;
  }
  EXPECT_EQ(Id(found->from.front()), nearest == "none" ? Ids(last) : nearest);
  const View::Surroundings around = view.Around(found->from.front(), 2, 3);
  EXPECT_EQ(Ids(found->before), Ids(around.before)) << nearest;
  EXPECT_EQ(Ids(found->from), Ids(around.from)) << nearest;
  EXPECT_EQ(found->counted_before, around.counted_before) << nearest;
  EXPECT_EQ(found->counted_from, around.counted_from) << nearest;
  return nearest;
}

// Every way of moving through the view agrees with `ids`.
void ExpectOrder(const View& view, const std::string& ids) {
  SCOPED_TRACE(ids);
  const Rows rows = view.First(20);
  ASSERT_EQ(Ids(rows), ids);
  // `ids` needs at least two digits: with fewer, `size() - 2` would wrap round and `substr` would
  // throw.
  EXPECT_EQ(Ids(view.Last(2)), ids.substr(ids.size() - 2));
  EXPECT_EQ(view.Count(), std::ssize(ids));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t before = std::min<std::size_t>(i, 2);
    EXPECT_EQ(Ids(view.From(rows[i], 2)), ids.substr(i, 2));
    // On the last row `i + 1` equals the length, for which `substr` gives an empty string rather
    // than throwing.
    EXPECT_EQ(Ids(view.After(rows[i], 2)), ids.substr(i + 1, 2));
    EXPECT_EQ(Ids(view.Before(rows[i], 2)), ids.substr(i - before, before));
    // The second argument caps the count. A cap of 2 stops at two rows, while 20 is more than any
    // test inserts and so gives the whole remainder.
    EXPECT_EQ(view.CountBefore(rows[i], 2), before);
    EXPECT_EQ(view.CountAfter(rows[i], 20), ids.size() - i - 1);
    EXPECT_EQ(Id(view.At(i)), ids.substr(i, 1));

    const std::optional<View::Surroundings> by_id = view.Around(rows[i].position.id, 2, 3);
    ASSERT_TRUE(by_id);
    for (const View::Surroundings& around : {view.Around(rows[i], 2, 3), *by_id}) {
      EXPECT_EQ(Ids(around.before), ids.substr(i - before, before));
      EXPECT_EQ(Ids(around.from), ids.substr(i, 2));
      // Here 2 limits the rows returned and 3 the rows counted on each side. With seven rows and
      // `i` at 5, two rows come before but three are counted, and two are both returned and
      // counted from the row on.
      EXPECT_EQ(around.counted_before, std::min<std::size_t>(i, 3));
      EXPECT_EQ(around.counted_from, std::min<std::size_t>(ids.size() - i, 3));
    }
  }
}

class Views : public DictionaryTest {
 protected:
  Views() {
    // Ids run from 1 to 7 in this order. CUENTA repeats as 'B' and 'b' under CONCEPTO '10', and
    // TIPO and CCO_EQ hold nulls beside blanks and zeros, so that ties occur in each order tested.
    db.Run(
        "INSERT INTO CCU (CONCEPTO, CUENTA, TIPO, CCO_EQ) VALUES "
        "('20', 'b', 'Dz', 1), ('10', 'B', NULL, NULL), ('10', 'a', 'c', 0), ('10', 'b', 'Da', -1), "
        "('10', 'C', '', 1), ('20', 'A', 'C ', NULL), ('10', 'B', 'D', 0)");
  }

  View view{CCU};
};

TEST_F(Views, PagesByKeyThroughDuplicatesInEitherDirection) {
  ExpectOrder(view, "1234567");
  view.SetOrder(CCU.CCULLAVE.Fields());
  // Rows 2, 4 and 7 tie on '10' and 'b' when case is ignored, and their ids settle the order.
  // Descending reverses the ids too, giving 7, 4, 2.
  ExpectOrder(view, "3247561");
  view.SetOrder(CCU.CCULLAVE.Fields(), Direction::Descending);
  ExpectOrder(view, "1657423");
  view.SetOrder({CCU.CONCEPTO});
  // Within a concept the rows still follow CUENTA; ties settled by id alone would give 2345716.
  ExpectOrder(view, "3247561");
}

TEST_F(Views, UnindexedColumnsWithNullsAndOverlongTextLoseNoRow) {
  view.SetOrder({CCU.TIPO});
  // Null ties with blank (2, 5), and 'c' with 'C ' (3, 6), since neither case nor trailing spaces
  // count.
  ExpectOrder(view, "2536741");
  view.SetOrder({CCU.CCO_EQ});
  // Null sorts as zero, so 2, 3, 6 and 7 form one tie between -1 and 1.
  ExpectOrder(view, "4236715");
  view.SetRange({{&CCU.TIPO, ""}});
  ExpectOrder(view, "25");
  db.Run("UPDATE CCU SET TIPO = 'Ñ' WHERE CNSCCU > 5");
  view.SetRange({{&CCU.TIPO, "Ñ"}});
  ExpectOrder(view, "67");
}

TEST_F(Views, RangeAndFiltersLimitEveryCall) {
  view.SetOrder(CCU.CCULLAVE.Fields());
  view.SetRange({{&CCU.CONCEPTO, "10 "}});
  ExpectOrder(view, "32475");
  // The filter with OR has to be grouped before it is joined to the others, or row 4 would get in
  // through its first half. The quoted question mark must stay text, and the blank filter adds no
  // condition.
  view.SetFilters({"A.CUENTA = 'b' OR A.CUENTA = '?'", " ", "CNSCCU <> 4"});
  ExpectOrder(view, "27");
  const std::optional<View::Surroundings> found = view.Around(7, 1, 1);
  ASSERT_TRUE(found);
  EXPECT_EQ(Ids(found->from), "7");
  // Row 1 exists but has concept '20', outside the range, so it is not found by id.
  EXPECT_FALSE(view.Around(1, 9, 9));
  EXPECT_EQ(Id(view.At(2)), "none");
}

TEST_F(Views, AUniqueKeyOrdersWithoutRegardToCase) {
  db.Run("INSERT INTO CUG (COMPANIA, AGRUPACION) VALUES ('01', 'b'), ('02', 'a'), ('01', 'C'), ('01', 'A')");
  View groupings(CUG);
  groupings.SetOrder(CUG.CUGLLAVE.Fields());
  // By bytes 'C' would come before 'b' and give 4312.
  ExpectOrder(groupings, "4132");
  groupings.SetRange({{&CUG.COMPANIA, "01"}});
  ExpectOrder(groupings, "413");
}

TEST_F(Views, OrdersAndLocatesByEitherHalfOfADateAndTime) {
  db.Run(
      "INSERT INTO HOR (HORARIO, H_INI_TIME) VALUES ('1', '2020-01-01 07:30:00'), ('2', NULL), "
      "('3', '1900-01-01 22:00:00.00'), ('4', '2020-01-01 06:00:00.50')");
  View schedules(HOR);
  schedules.SetOrder({HOR.H_INI_TIME.DATE});
  // Rows 1 and 4 share a date, so their ids decide although 4 has the earlier time.
  ExpectOrder(schedules, "2314");
  schedules.SetOrder({HOR.H_INI_TIME.TIME});
  ExpectOrder(schedules, "2413");
  HOR.H_INI_TIME.TIME = TimeOf(7, 30);
  EXPECT_EQ(NearestId(schedules, HOR.H_INI_TIME.TIME), "1");
}

TEST_F(Views, NearestTakesTheLowestValueAndThenTheViewsOrder) {
  view.SetOrder(CCU.CCULLAVE.Fields());
  CCU.CUENTA = "aa";
  // The lowest CUENTA not below "aa" is 'b', shared by 1, 2, 4 and 7; the first of those in the
  // view's order is taken, which is 2 ascending and 1 descending.
  EXPECT_EQ(NearestId(view, CCU.CUENTA), "2");
  view.SetOrder(CCU.CCULLAVE.Fields(), Direction::Descending);
  EXPECT_EQ(NearestId(view, CCU.CUENTA), "1");
  CCU.TIPO = "d";
  EXPECT_EQ(NearestId(view, CCU.TIPO), "7");
  CCU.CUENTA = "z";
  EXPECT_EQ(NearestId(view, CCU.CUENTA), "none");
}

TEST_F(Views, LeavesTheBufferAloneAndGoesOnFromADeletedRow) {
  view.SetOrder(CCU.CCULLAVE.Fields());
  view.SetRange({{&CCU.CONCEPTO, "10"}});
  CCU.Find({"1"});
  // The third row is 4. Reading it must leave the buffer on row 1, which the next two checks
  // confirm.
  const View::Row row = view.First(3).back();
  EXPECT_EQ(CCU.CONCEPTO, "20");
  EXPECT_EQ(CCU.CurrentPosition()->id, 1);

  CCU.Load(row.position);
  CCU.Delete();
  CCU.Find({"1"});
  // The row object still holds its key values, so reading goes on from where row 4 stood. Its id
  // alone no longer leads anywhere, as the last lookup shows.
  EXPECT_EQ(Ids(view.From(row, 9)), "75");
  const View::Surroundings around = view.Around(row, 9, 9);
  EXPECT_EQ(Ids(around.before), "32");
  EXPECT_EQ(Ids(around.from), "75");
  EXPECT_EQ(around.counted_before, 2);
  EXPECT_EQ(around.counted_from, 2);
  EXPECT_FALSE(view.Around(row.position.id, 9, 9));
  EXPECT_EQ(CCU.CurrentPosition()->id, 1);
}

}  // namespace
}  // namespace pravu
