#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/queue.h"
#include "vanto/table.h"

namespace pravu {

// A field as a filter compares it: never NULL, and a date as "yyyy-mm-dd" or blank.
std::string ComparableSql(const Table& table, const Field& field);

// Reads a table in some order, a page at a time, by key: a page costs the same wherever it lies in however many rows.
// Each call is one statement, and none touches the table's buffer.
class View {
 public:
  struct Row {
    Position position;
    // The row's place in the order in which it was read.
    storage::Values place;
  };

  // Rows whose field has this value.
  struct Limit {
    const Field* field;
    std::string value;
    bool operator==(const Limit&) const = default;
  };

  explicit View(Table& table);

  // Any fields of the table. The order is made total with the rest of a key that begins with them, so that its index
  // serves, and with the row's identity.
  void SetOrder(const FieldList& fields, Direction direction = Direction::Ascending);
  void SetRange(std::vector<Limit> limits);
  // SQL conditions that every row must meet. They may name the table "A".
  void SetFilters(std::vector<std::string> conditions);

  // Rows always come in the view's order.
  std::vector<Row> First(std::size_t count) const;
  std::vector<Row> Last(std::size_t count) const;
  // `row` need not exist any more.
  std::vector<Row> From(const Row& row, std::size_t count) const;
  std::vector<Row> After(const Row& row, std::size_t count) const;
  std::vector<Row> Before(const Row& row, std::size_t count) const;

  // The row with the lowest value of `field` that is not below the one in the table's buffer; among several, the first
  // in the view's order. The field need not be one of the order's.
  std::optional<Row> Nearest(const Field& field) const;

  // These stop counting at `most`.
  std::int64_t CountBefore(const Row& row, std::int64_t most) const;
  std::int64_t CountAfter(const Row& row, std::int64_t most) const;

  // What Before and From read about `row`, with the rows on each side counted up to `most`, in one statement.
  struct Surroundings {
    std::vector<Row> before;
    std::vector<Row> from;
    std::int64_t counted_before = 0;
    std::int64_t counted_from = 0;  // `row` itself included, where it exists
  };
  Surroundings Around(const Row& row, std::size_t count, std::int64_t most) const;
  // What First reads, in `from`, or Last, in `before`, with all the rows counted up to `most` in the same statement.
  Surroundings AtEnd(Direction end, std::size_t count, std::int64_t most) const;
  // The same about the row with this identity, if the view shows it: `from` then begins with it as it is now.
  std::optional<Surroundings> Around(std::int64_t id, std::size_t count, std::int64_t most) const;
  // The same about the row that Nearest answers for `field`, or else the last row, if there is any: `from` then begins
  // with it.
  std::optional<Surroundings> AroundNearest(const Field& field, std::size_t count, std::int64_t most) const;

  // A statement to send with each statement that reads rows, in the same message: `make` makes it from that one, if it
  // is wanted then, and `take` gets both answers.
  struct Companion {
    std::function<std::optional<storage::Statement>(const storage::Statement& read)> make;
    std::function<void(const storage::Result& read, const storage::Result& answer)> take;
  };
  void Accompany(Companion companion) { companions_.push_back(std::move(companion)); }

  // These two walk the table; they are for a drag of the scroll bar and for progress totals.
  std::int64_t Count() const;
  std::optional<Row> At(std::int64_t offset) const;

 private:
  // A piece of a statement, with the values of its "?".
  struct Sql {
    std::string text;
    storage::Values values;
    Sql& operator+=(const Sql& more);
  };
  // The values of a row's place, each as a piece of SQL.
  using Place = std::vector<Sql>;
  enum class Way { Forwards, Backwards };
  enum class Start { Included, Excluded };
  // What each row of Surrounding's statement is.
  enum Part : std::int64_t { kBefore, kFrom, kCountedBefore, kCountedFrom };

  void Arrange();
  std::string RowColumns() const;
  std::string PlaceColumns() const;
  bool Ascends(Way way) const;
  std::string OrderBy(const std::vector<std::string>& terms, Way way) const;
  Sql Select(const std::string& columns) const;
  Sql FromEnd(Way way, std::int64_t count) const;
  Sql Stretches(const std::string& columns, const Place& place, Start start, Way way, std::int64_t count) const;
  Sql Beyond(const Place& place, Start start, Way way, std::int64_t count) const;
  std::int64_t CountBeyond(const Row& row, Way way, std::int64_t most) const;
  Sql Counted(const Place& place, Start start, Way way, std::int64_t most) const;
  Sql Surrounding(const Place& place, std::size_t count, std::int64_t most) const;
  // Around the one row whose place `anchor` selects, if it selects any.
  std::optional<Surroundings> AroundAnchor(const Sql& anchor, std::size_t count, std::int64_t most) const;
  Sql NearestRow(const std::string& columns, const Field& field) const;
  Surroundings ReadAround(const Sql& statement) const;
  // With the companions.
  storage::Result Fetch(const Sql& statement) const;
  std::vector<Row> Read(const Sql& statement, Way way = Way::Forwards) const;
  // Makes the buffer and then a row of a result's values that begin with a whole row and its place.
  Row Taken(const storage::Values& values) const;
  // The values of a whole row and its place.
  std::size_t RowWidth() const;
  static Place PlaceOf(const Row& row);
  std::optional<Row> ReadOne(const Sql& statement) const;

  Table& table_;
  FieldList order_;
  Direction direction_ = Direction::Ascending;
  std::vector<Limit> range_;
  std::vector<std::string> filters_;
  // The expressions whose values are a row's place.
  std::vector<std::string> terms_;
  std::vector<Companion> companions_;
};

}  // namespace pravu
