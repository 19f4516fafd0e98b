#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/record.h"

namespace pravu {

enum class Direction { Ascending, Descending };

// Rows in memory, read and written through one record buffer. Positions count from 0.
class Queue : public Record {
 public:
  using Record::Record;

  std::size_t Count() const { return rows_.size(); }
  bool IsEmpty() const { return rows_.empty(); }
  // The row last added or fetched, which Put writes.
  std::optional<std::size_t> Pointer() const { return pointer_; }
  // Differs after every change of the rows, so that a list knows when to redraw.
  std::uint64_t Revision() const { return revision_; }

  // Appends the buffer.
  void Add();
  // False, with the buffer untouched, when there is no such row.
  bool Get(std::size_t position);
  // Fetches the first row whose field is exactly `text`. False, with the buffer untouched, when there is none.
  bool Find(const Field& field, std::string_view text);
  // Writes the buffer over the row last fetched, if there is one.
  void Put();
  // Removes every row and clears the buffer.
  void Free();
  // A row as a window keeps it to put back later, with the values that its fields could not hold.
  struct Row {
    Image image;
    MisfitValues misfits;
    bool operator==(const Row&) const = default;
  };
  // Every row, in order.
  std::vector<Row> Rows() const;
  // Puts rows back in place of all of them; no row is fetched then.
  void SetRows(std::vector<Row> rows);
  // Text sorts ignoring case. Rows of equal value keep their order, and the pointer follows its row.
  void Sort(const Field& field, Direction direction = Direction::Ascending);

  // Fetches each row in turn; `visit` may Put it back.
  void ForEach(const std::function<void()>& visit);
  // As ForEach, but leaves the buffer and the pointer as they were.
  void Inspect(const std::function<void()>& visit);

 private:
  class Bookmark;

  // Count() when no row matches.
  std::size_t PositionOf(const Field& field, std::string_view text);
  std::vector<std::size_t> OrderBy(const Field& field, Direction direction);

  // The row's buffer held values that its fields could not hold (Field::SetWhole): they go with the row.
  void KeepMisfits(std::size_t position);
  MisfitValues MisfitsOf(std::size_t position) const;

  std::vector<Image> rows_;
  // Only of the rows that have any.
  std::map<std::size_t, MisfitValues> misfits_;
  std::optional<std::size_t> pointer_;
  std::uint64_t revision_ = 1;
};

}  // namespace pravu
