/*
 * Builds and runs the SELECT statements that page through a table by key: apart from At, a page
 * starts from the values of a known row, not from an offset. Arrange turns the order and the range
 * into `terms_`, the expressions that rows are sorted by and whose values travel with each row as
 * its place. Select adds the range and the filters, Stretches and Beyond find the rows past a
 * place, and Surrounding joins two pages and two counts. Fetch gets the answer and Taken makes its
 * rows through the table's buffer, which its callers save first. A Row fits only the order and
 * range it was read under.
 */
#include "vanto/view.h"

#include <algorithm>
#include <utility>

#include "runtime/text.h"
#include "storage/tokens.h"
#include "vanto/columns.h"

namespace pravu {
namespace {

bool Contains(const FieldList& fields, const Field& wanted) {
  // Fields are told apart by address, so a field of the same name in another table does not match.
  return std::ranges::any_of(fields, [&](const Field& field) { return &field == &wanted; });
}

// A field as something to order and compare by. It is never NULL, which no comparison would find.
struct Term {
  std::string expression;
  // What the expression gives for the value in the buffer.
  storage::Value value;
};

// The column that holds the field: its own, or that of the DateTime of which it is a half.
const Field& ColumnOf(const Table& table, const Field& field) {
  // The first column that ends beyond the field's offset contains it, provided that Fields() comes
  // in offset order. The field must belong to `table`, or the search has nothing to find.
  return *std::ranges::find_if(table.Fields(),
                               [&](const Field& column) { return field.Offset() < column.Offset() + column.Size(); });
}

// Dates and times compare as their part of "yyyy-mm-dd hh:mm:ss", which both engines write alike.
Term MomentTerm(const Field& column, Field::Type part) {
  // In "2024-03-05 14:30:00" a date is 10 characters from 0, a time 8 from 11, and a whole
  // DateTime 19 from 0. SUBSTR counts from 1, hence `first + 1`: the time becomes SUBSTR(..., 12,
  // 8).
  const std::size_t first = part == Field::Type::Time ? 11 : 0;
  const std::size_t length = (part == Field::Type::Date ? 10 : 19) - first;
  return {"SUBSTR(COALESCE(CAST(A." + column.Name() + " AS TEXT), ''), " + std::to_string(first + 1) + ", " +
              std::to_string(length) + ")",
          Middle(storage::TextOf(ColumnValue(column)), first, length)};
}

Term TermOf(const Table& table, const Field& field) {
  const Field& column = ColumnOf(table, field);
  if (column.Kind() == Field::Type::Date || column.Kind() == Field::Type::DateTime) {
    // The part comes from the field's own kind, not the column's, so half of a DateTime compares
    // only as its date or its time.
    return MomentTerm(column, field.Kind());
  }
  // The database keeps the columns of keys free of NULLs and trailing blanks, and only a bare column uses its index.
  const std::string name = "A." + field.Name();
  // This test comes after the one for dates, so a date within a key still compares by SUBSTR.
  if (std::ranges::any_of(table.Keys(), [&](const Table::Key* key) { return Contains(key->Fields(), field); })) {
    return {name, ColumnValue(field)};
  }
  // Both sides are folded, the column by LOWER and RTRIM and the buffer's value by FoldName. They
  // have to agree, or an equality would miss its own row.
  if (field.IsText()) return {"LOWER(RTRIM(COALESCE(" + name + ", '')))", storage::FoldName(field.AsText())};
  return {"COALESCE(" + name + ", 0)", ColumnValue(field)};
}

Term TermOf(Table& table, const View::Limit& limit) {
  // The limit's text goes through the field itself, so that it is converted just as a buffer's
  // value is. The term is complete before `saved` puts the old buffer back.
  const SavedBuffer saved(table);
  Field& field = *table.FindField(limit.field->Name());
  field.SetWhole(limit.value);
  return TermOf(table, field);
}

// The fields that can still tell rows apart within the range.
FieldList Unlimited(FieldList fields, const std::vector<View::Limit>& range) {
  // A field that the range fixes has one value in all the rows, so sorting by it would add
  // nothing.
  std::erase_if(fields, [&](const Field& field) { return std::ranges::count(range, &field, &View::Limit::field) > 0; });
  return fields;
}

// The shortest key that begins with `order` within the range, or `order` itself.
FieldList Completed(const Table& table, const FieldList& order, const std::vector<View::Limit>& range) {
  const auto same = [](const Field& left, const Field& right) { return &left == &right; };
  std::optional<FieldList> best;
  for (const Table::Key* key : table.Keys()) {
    const FieldList fields = Unlimited(key->Fields(), range);
    // True when the whole of `order` was matched, which an empty order always is. In CVR, an order
    // of CONCEPTO begins both CVRLLAVE and CVRLLAVE3, and the latter wins with two fields against
    // four. With a range on CONCEPTO as well, nothing is left of the order, and CVRLLAVE3 wins
    // again with VARIABLE_ alone.
    const bool begins = std::ranges::mismatch(order, fields, same).in1 == order.end();
    if (begins && (!best || fields.size() < best->size())) best = fields;
  }
  return best.value_or(order);
}

// The order is total once it contains what the range leaves of a primary key, in whatever
// sequence. In EMV, an order of VARIABLE_ is completed to VARIABLE_, EMPLEADO, which covers
// EMVLLAVE. In CVR, CONCEPTO, VARIABLE_ does not cover CVRLLAVE, so Arrange adds the identity.
bool IsUnique(const Table& table, const FieldList& order, const std::vector<View::Limit>& range) {
  return std::ranges::any_of(table.Keys(), [&](const Table::Key* key) {
    return key->IsPrimary() && std::ranges::all_of(Unlimited(key->Fields(), range),
                                                   [&](const Field& field) { return Contains(order, field); });
  });
}

// What a statement calls the values of a row's place.
std::vector<std::string> PlaceNames(std::size_t count) {
  // Two terms give ORDEN_0 and ORDEN_1. Outside a subquery the table's alias "A" is out of reach,
  // so outer statements sort by these names.
  std::vector<std::string> names;
  while (names.size() < count) names.push_back("ORDEN_" + std::to_string(names.size()));
  return names;
}

// COUNT(*) without grouping answers exactly one row, even for an empty table, so the first cell
// exists.
std::int64_t CountIn(const storage::Result& result) { return IntegerOf(result.rows[0][0]); }

}  // namespace

std::string ComparableSql(const Table& table, const Field& field) { return TermOf(table, field).expression; }

// Text and values grow together because each "?" is matched by position. Pieces must therefore be
// appended in the order in which they appear in the statement.
View::Sql& View::Sql::operator+=(const Sql& more) {
  text += more.text;
  values.insert(values.end(), more.values.begin(), more.values.end());
  return *this;
}

View::View(Table& table) : table_(table) { Arrange(); }

void View::SetOrder(const FieldList& fields, Direction direction) {
  order_ = fields;
  direction_ = direction;
  Arrange();
}

// The range decides which fields can still sort and which key serves, so the terms are made anew.
// Filters have no part in that, and SetFilters leaves the terms alone.
void View::SetRange(std::vector<Limit> limits) {
  range_ = std::move(limits);
  Arrange();
}

void View::SetFilters(std::vector<std::string> conditions) {
  filters_ = std::move(conditions);
  // A blank condition would become "AND ()", which is not valid SQL.
  std::erase_if(filters_, IsBlank);
}

std::vector<View::Row> View::First(std::size_t count) const { return Read(FromEnd(Way::Forwards, count)); }

// Reads from the far end in reversed order, so that LIMIT keeps the last rows; Read then turns
// them round.
std::vector<View::Row> View::Last(std::size_t count) const {
  return Read(FromEnd(Way::Backwards, count), Way::Backwards);
}

std::vector<View::Row> View::From(const Row& row, std::size_t count) const {
  return Read(Beyond(PlaceOf(row), Start::Included, Way::Forwards, count));
}

std::vector<View::Row> View::After(const Row& row, std::size_t count) const {
  return Read(Beyond(PlaceOf(row), Start::Excluded, Way::Forwards, count));
}

std::vector<View::Row> View::Before(const Row& row, std::size_t count) const {
  return Read(Beyond(PlaceOf(row), Start::Excluded, Way::Backwards, count), Way::Backwards);
}

std::optional<View::Row> View::Nearest(const Field& field) const { return ReadOne(NearestRow(RowColumns(), field)); }

// The inner SELECT finds the lowest value that is not below the buffer's, and the outer one takes
// the first row with that value. With 15 in the buffer and values 10, 20, 20 and 30, the inner one
// gives 20 and the view's order chooses between the two. If no value is high enough, the inner one
// is NULL, which equals nothing, and no row comes back.
View::Sql View::NearestRow(const std::string& columns, const Field& field) const {
  const Term term = TermOf(table_, field);
  Sql statement = Select(columns);
  statement += {" AND " + term.expression + " = ("};
  statement += Select(term.expression);
  statement += {" AND " + term.expression + " >= ? ORDER BY 1 LIMIT 1)", {term.value}};
  return statement += {" ORDER BY " + OrderBy(terms_, Way::Forwards) + " LIMIT 1"};
}

std::int64_t View::CountBefore(const Row& row, std::int64_t most) const {
  return CountBeyond(row, Way::Backwards, most);
}

std::int64_t View::CountAfter(const Row& row, std::int64_t most) const { return CountBeyond(row, Way::Forwards, most); }

View::Surroundings View::Around(const Row& row, std::size_t count, std::int64_t most) const {
  return ReadAround(Surrounding(PlaceOf(row), count, most));
}

// Direction::Ascending is the first rows, and Descending the last.
View::Surroundings View::AtEnd(Direction end, std::size_t count, std::int64_t most) const {
  const bool first = end == Direction::Ascending;
  const std::string padding = Join(std::vector<std::string>(RowWidth(), "NULL"), ", ");
  // The columns must match what ReadAround expects: a row with its place, the part, and a count
  // that is 0 for rows. The second SELECT fills the row's width with NULLs and carries the count.
  Sql statement{"SELECT FILAS.*, " + std::to_string(first ? kFrom : kBefore) + ", 0 FROM ("};
  statement += FromEnd(first ? Way::Forwards : Way::Backwards, static_cast<std::int64_t>(count));
  statement += {") FILAS UNION ALL SELECT " + padding + ", " + std::to_string(first ? kCountedFrom : kCountedBefore) +
                ", (SELECT COUNT(*) FROM ("};
  statement += Select(PlaceColumns());
  statement += {" LIMIT ?) TODAS)", {most}};
  // Sorting by part puts the count after the rows, and sorting by place puts rows that were read
  // backwards into the view's order.
  return ReadAround(statement += {" ORDER BY " + std::to_string(RowWidth() + 1) + ", " +
                                  OrderBy(PlaceNames(terms_.size()), Way::Forwards)});
}

std::optional<View::Surroundings> View::Around(std::int64_t id, std::size_t count, std::int64_t most) const {
  // The range and the filters apply here too, so a row that the view does not show gives no anchor
  // and the answer is nullopt.
  return AroundAnchor(Select(PlaceColumns()) += {" AND A." + table_.Identity() + " = ?", {id}}, count, most);
}

// A locator's row and its screen, in one statement; the last row where there is none, also in the same.
std::optional<View::Surroundings> View::AroundNearest(const Field& field, std::size_t count, std::int64_t most) const {
  // ULTIMA is 0 for the nearest row and 1 for the last one, so sorting by it with LIMIT 1 falls
  // back on the last row only when there is no nearest.
  Sql anchor{"SELECT * FROM (SELECT CERCANA.*, 0 AS ULTIMA FROM ("};
  anchor += NearestRow(PlaceColumns(), field);
  anchor += {") CERCANA UNION ALL SELECT FINAL.*, 1 FROM ("};
  anchor += Select(PlaceColumns()) += {" ORDER BY " + OrderBy(terms_, Way::Backwards) + " LIMIT 1"};
  return AroundAnchor(anchor += {") FINAL) ANCLAS ORDER BY ULTIMA LIMIT 1"}, count, most);
}

// The row's place is read in the same statement. Where the anchor selects no row, it is NULL and matches nothing.
std::optional<View::Surroundings> View::AroundAnchor(const Sql& anchor, std::size_t count, std::int64_t most) const {
  Sql statement{"WITH ANCLA AS ("};
  statement += anchor;
  statement += {") "};
  Place place;
  // Each value of the place is a subquery on ANCLA instead of a "?", so it brings no values of its
  // own. The names work because the anchor selects PlaceColumns.
  for (const std::string& name : PlaceNames(terms_.size())) place.push_back({"(SELECT " + name + " FROM ANCLA)"});
  Surroundings around = ReadAround(statement += Surrounding(place, count, most));
  // `from` includes the anchor's own row, so it is empty when there was no anchor. This needs a
  // `count` of at least 1.
  if (around.from.empty()) return std::nullopt;
  return around;
}

// One UNION ALL, each row tagged with its part. The counts are padded to a row's width and come last, so that
// PostgreSQL takes the types of the padding's NULLs from the rows.
View::Sql View::Surrounding(const Place& place, std::size_t count, std::int64_t most) const {
  const auto rows = [](Part part, const Sql& rows) {
    Sql statement{"SELECT FILAS.*, " + std::to_string(part) + ", 0 FROM ("};
    statement += rows;
    return statement += {") FILAS"};
  };
  const auto counted = [this](Part part, const Sql& count) {
    const std::string padding = Join(std::vector<std::string>(RowWidth(), "NULL"), ", ");
    Sql statement{"SELECT " + padding + ", " + std::to_string(part) + ", ("};
    statement += count;
    return statement += {")"};
  };
  Sql statement = rows(kBefore, Beyond(place, Start::Excluded, Way::Backwards, count));
  statement += {" UNION ALL "};
  statement += rows(kFrom, Beyond(place, Start::Included, Way::Forwards, count));
  statement += {" UNION ALL "};
  // The row at the place counts only on the `from` side, so the two counts never share a row.
  statement += counted(kCountedBefore, Counted(place, Start::Excluded, Way::Backwards, most));
  statement += {" UNION ALL "};
  statement += counted(kCountedFrom, Counted(place, Start::Included, Way::Forwards, most));
  // Each part in the view's order.
  return statement +=
         {" ORDER BY " + std::to_string(RowWidth() + 1) + ", " + OrderBy(PlaceNames(terms_.size()), Way::Forwards)};
}

storage::Result View::Fetch(const Sql& statement) const {
  if (companions_.empty()) return storage::Execute(statement.text, statement.values);
  std::vector<storage::Statement> statements{{statement.text, statement.values}};
  std::vector<const Companion*> made;
  for (const Companion& companion : companions_) {
    // A companion that declines gets no `take` either. `made` keeps those that took part, in the
    // order of their statements.
    if (std::optional<storage::Statement> companion_statement = companion.make(statements.front())) {
      statements.push_back(std::move(*companion_statement));
      made.push_back(&companion);
    }
  }
  std::vector<storage::Result> results = storage::ExecuteEach(statements);
  // Answer 0 belongs to the read itself, so companion `at` finds its own at `at + 1`. The first
  // result may be moved out only after all of them have seen it.
  for (std::size_t at = 0; at < made.size(); ++at) made[at]->take(results.front(), results[at + 1]);
  return std::move(results.front());
}

View::Surroundings View::ReadAround(const Sql& statement) const {
  const storage::Result result = Fetch(statement);
  // Taken overwrites the buffer for each row, and this restores it on return, also when something
  // throws.
  const SavedBuffer saved(table_);
  Surroundings around;
  for (const storage::Values& values : result.rows) {
    // The part follows the row's width and the count follows the part. CVR with three terms has 9
    // columns, 1 more value and 3 of the place: the width is 13, the part is at index 13, which
    // ORDER BY calls column 14, and the count at 14.
    const std::int64_t counted = IntegerOf(values[RowWidth() + 1]);
    switch (IntegerOf(values[RowWidth()])) {
      case kBefore:
        around.before.push_back(Taken(values));
        break;
      case kFrom:
        around.from.push_back(Taken(values));
        break;
      case kCountedBefore:
        around.counted_before = counted;
        break;
      default:
        around.counted_from = counted;
    }
  }
  return around;
}

std::int64_t View::Count() const {
  const Sql statement = Select("COUNT(*)");
  return CountIn(storage::Execute(statement.text, statement.values));
}

std::optional<View::Row> View::At(std::int64_t offset) const {
  if (offset < 0) return std::nullopt;
  // FromEnd ends in "LIMIT ?", so OFFSET and its value can simply follow. An offset past the end
  // selects no row and gives nullopt.
  return ReadOne(FromEnd(Way::Forwards, 1) += {" OFFSET ?", {offset}});
}

// Must run after each change of the order or the range. It leaves at least one term, which OrderBy
// and Stretches rely on: without any order the identity alone sorts the rows.
void View::Arrange() {
  const FieldList order = order_.empty() ? order_ : Completed(table_, Unlimited(order_, range_), range_);
  terms_.clear();
  for (const Field& field : order) terms_.push_back(TermOf(table_, field).expression);
  // A unique index does not end in the identity, so asking for it would cost a sort.
  if (order.empty() || !IsUnique(table_, order, range_)) terms_.push_back("A." + table_.Identity());
}

// Taken reads the values by position, so the whole row has to come first and the place right after
// it.
std::string View::RowColumns() const { return table_.Sql().whole_row + ", " + PlaceColumns(); }

std::string View::PlaceColumns() const {
  std::vector<std::string> columns = PlaceNames(terms_.size());
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = terms_[i] + " AS " + columns[i];
  return Join(columns, ", ");
}

// Two reversals cancel out: a descending view that is read backwards ascends.
bool View::Ascends(Way way) const { return (direction_ == Direction::Ascending) == (way == Way::Forwards); }

std::string View::OrderBy(const std::vector<std::string>& terms, Way way) const {
  // DESC applies to a single term, so each gets its own: "a DESC, b DESC". Terms never mix
  // directions, which lets one comparison sign serve for all in Stretches.
  return Ascends(way) ? Join(terms, ", ") : Join(terms, " DESC, ") + " DESC";
}

// Ready for further conditions.
View::Sql View::Select(const std::string& columns) const {
  // The condition that is always true lets each later one begin with AND.
  Sql statement{"SELECT " + columns + " FROM " + table_.Name() + " A WHERE 1 = 1"};
  for (const Limit& limit : range_) {
    const Term term = TermOf(table_, limit);
    statement += {" AND " + term.expression + " = ?", {term.value}};
  }
  // Without the parentheses, a filter such as "X OR Y" would let rows through that miss the range.
  for (const std::string& filter : filters_) statement += {" AND (" + filter + ")"};
  return statement;
}

View::Sql View::FromEnd(Way way, std::int64_t count) const {
  return Select(RowColumns()) += {" ORDER BY " + OrderBy(terms_, way) + " LIMIT ?", {count}};
}

// One index seek for each term: the rows that tie with the place up to that term and pass it there. A single comparison
// of row values would be shorter, but SQLite answers it by walking all the rows that tie.
View::Sql View::Stretches(const std::string& columns, const Place& place, Start start, Way way,
                          std::int64_t count) const {
  // `ties` collects the equalities of the terms already passed. For an ascending place of (5, 7)
  // with the start included, the stretches are "t0 > 5" and "t0 = 5 AND t1 >= 7". They cannot
  // overlap, so UNION ALL repeats no row.
  Sql ties = Select(columns);
  Sql statement;
  for (std::size_t i = 0; i < terms_.size(); ++i) {
    // Only the last term may accept equality. On an earlier one it would bring in tied rows that
    // lie before the place.
    const bool inclusive = start == Start::Included && i + 1 == terms_.size();
    const std::string passes = std::string(Ascends(way) ? " >" : " <") + (inclusive ? "= " : " ");
    // Earlier terms are constant within a stretch, so sorting starts at this one.
    const std::vector<std::string> untied(terms_.begin() + static_cast<std::ptrdiff_t>(i), terms_.end());
    statement += {i == 0 ? "SELECT * FROM (" : " UNION ALL SELECT * FROM ("};
    statement += ties;
    statement += {" AND " + terms_[i] + passes};
    statement += place.at(i);
    // Each stretch may have to fill the page alone, so each gets the full `count`.
    statement += {" ORDER BY " + OrderBy(untied, way) + " LIMIT ?) TRAMO", {count}};
    ties += {" AND " + terms_[i] + " = "};
    ties += place.at(i);
  }
  return statement;
}

View::Sql View::Beyond(const Place& place, Start start, Way way, std::int64_t count) const {
  Sql statement = Stretches(RowColumns(), place, start, way, count);
  // Together the stretches can give `count` rows for each term, so they are merged by the place's
  // names and cut again.
  return statement += {" ORDER BY " + OrderBy(PlaceNames(terms_.size()), way) + " LIMIT ?", {count}};
}

std::int64_t View::CountBeyond(const Row& row, Way way, std::int64_t most) const {
  const Sql statement = Counted(PlaceOf(row), Start::Excluded, way, most);
  return CountIn(storage::Execute(statement.text, statement.values));
}

// Unsorted, so that the engine stops at the first `most` rows instead of reading every stretch.
View::Sql View::Counted(const Place& place, Start start, Way way, std::int64_t most) const {
  Sql statement{"SELECT COUNT(*) FROM ("};
  statement += Stretches(PlaceColumns(), place, start, way, most);
  // With `most` at 100, three stretches of 60 rows would add up to 180, and this limit holds the
  // count at 100.
  return statement += {" LIMIT ?) FILAS", {most}};
}

std::vector<View::Row> View::Read(const Sql& statement, Way way) const {
  const storage::Result result = Fetch(statement);
  const SavedBuffer saved(table_);
  std::vector<Row> rows;
  for (const storage::Values& values : result.rows) rows.push_back(Taken(values));
  if (way == Way::Backwards) std::ranges::reverse(rows);
  return rows;
}

View::Row View::Taken(const storage::Values& values) const {
  table_.Take(values);
  // A whole row is one value longer than the table's fields, hence the 1. RowWidth has to count
  // the same way.
  const auto place = values.begin() + std::ssize(table_.Fields()) + 1;
  return {*table_.CurrentPosition(), {place, place + std::ssize(terms_)}};
}

std::size_t View::RowWidth() const { return table_.Fields().size() + 1 + terms_.size(); }

// A place of known values is bound through "?"; AroundAnchor makes its place of subqueries
// instead.
View::Place View::PlaceOf(const Row& row) {
  Place place;
  for (const storage::Value& value : row.place) place.push_back({"?", {value}});
  return place;
}

std::optional<View::Row> View::ReadOne(const Sql& statement) const {
  std::vector<Row> rows = Read(statement);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

}  // namespace pravu
