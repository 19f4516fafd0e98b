/*
 * Keeps a list of record images beside the one buffer inherited from Record, and moves a row at a
 * time between the two. Get copies a row into the buffer and marks its position in pointer_, while
 * Add and Put copy the buffer out. Values that a field could not hold are kept in misfits_ by row
 * position, so code that removes or reorders rows must update that map too. Finding and sorting
 * also read fields through the buffer, and a Bookmark restores it afterwards.
 */
#include "runtime/queue.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <utility>

#include "runtime/text.h"

namespace pravu {

// Puts the buffer and the pointer back when it goes out of scope.
class Queue::Bookmark {
 public:
  explicit Bookmark(Queue& queue)
      : queue_(queue), buffer_(queue.Bytes()), misfits_(queue.Misfits()), pointer_(queue.pointer_) {}
  Bookmark(const Bookmark&) = delete;
  Bookmark& operator=(const Bookmark&) = delete;
  ~Bookmark() {
    queue_.SetBytes(buffer_, misfits_);
    queue_.pointer_ = pointer_;
  }

 private:
  Queue& queue_;
  Image buffer_;
  MisfitValues misfits_;
  std::optional<std::size_t> pointer_;
};

void Queue::Add() {
  pointer_ = rows_.size();
  rows_.push_back(Bytes());
  KeepMisfits(*pointer_);
  ++revision_;
}

bool Queue::Get(std::size_t position) {
  if (position >= rows_.size()) return false;
  SetBytes(rows_[position], MisfitsOf(position));
  pointer_ = position;
  return true;
}

// `field` must belong to this queue, because rows are compared by fetching them into its buffer.
// On a miss PositionOf gives Count(), which Get refuses.
bool Queue::Find(const Field& field, std::string_view text) { return Get(PositionOf(field, Clip(text))); }

void Queue::Put() {
  // After Free or SetRows no row is fetched, and Put does nothing.
  if (!pointer_ || *pointer_ >= rows_.size()) return;
  rows_[*pointer_] = Bytes();
  KeepMisfits(*pointer_);
  ++revision_;
}

void Queue::Free() {
  rows_.clear();
  misfits_.clear();
  pointer_.reset();
  Clear();
  ++revision_;
}

std::vector<Queue::Row> Queue::Rows() const {
  std::vector<Row> rows;
  rows.reserve(rows_.size());
  for (std::size_t at = 0; at < rows_.size(); ++at) rows.push_back({rows_[at], MisfitsOf(at)});
  return rows;
}

void Queue::SetRows(std::vector<Row> rows) {
  rows_.clear();
  misfits_.clear();
  for (Row& row : rows) {
    // rows_.size() is the position this row is about to take, so the misfits go in before the
    // image is pushed.
    if (!row.misfits.empty()) misfits_.emplace(rows_.size(), std::move(row.misfits));
    rows_.push_back(std::move(row.image));
  }
  pointer_.reset();
  ++revision_;
}

void Queue::Sort(const Field& field, Direction direction) {
  // Each entry is the old position of the row that belongs there: values 3, 1, 2 give 1, 2, 0.
  // OrderBy fetches every row, so it must finish before the images are moved out below.
  const std::vector<std::size_t> order = OrderBy(field, direction);
  std::vector<Image> sorted;
  sorted.reserve(rows_.size());
  std::map<std::size_t, MisfitValues> misfits;
  for (const std::size_t position : order) {
    if (const auto found = misfits_.find(position); found != misfits_.end()) {
      misfits.emplace(sorted.size(), std::move(found->second));
    }
    sorted.push_back(std::move(rows_[position]));
  }
  rows_ = std::move(sorted);
  misfits_ = std::move(misfits);
  // The row's new position is where its old one stands in the order: with 1, 2, 0 a pointer at 0
  // moves to 2.
  if (pointer_) pointer_ = std::ranges::find(order, *pointer_) - order.begin();
  ++revision_;
}

void Queue::ForEach(const std::function<void()>& visit) {
  // Get checks the count anew each time, so rows that `visit` appends are visited too. Afterwards
  // the buffer and the pointer stay at the last row fetched.
  for (std::size_t position = 0; Get(position); ++position) visit();
}

void Queue::Inspect(const std::function<void()>& visit) {
  // Restores in its destructor, so the buffer comes back even when `visit` throws.
  const Bookmark bookmark(*this);
  ForEach(visit);
}

MisfitValues Queue::MisfitsOf(std::size_t position) const {
  const auto misfits = misfits_.find(position);
  return misfits == misfits_.end() ? MisfitValues{} : misfits->second;
}

void Queue::KeepMisfits(std::size_t position) {
  if (Misfits().empty()) {
    // Without this, a row overwritten by Put would get its former misfits back at the next Get.
    misfits_.erase(position);
  } else {
    misfits_.insert_or_assign(position, Misfits());
  }
}

std::size_t Queue::PositionOf(const Field& field, std::string_view text) {
  const Bookmark bookmark(*this);
  std::size_t position = 0;
  while (Get(position) && field.AsText() != text) ++position;
  return position;
}

std::vector<std::size_t> Queue::OrderBy(const Field& field, Direction direction) {
  using Key = std::pair<std::string, double>;
  const bool by_text = field.IsText() || field.Kind() == Field::Type::DateTime;
  std::vector<Key> keys;
  keys.reserve(rows_.size());
  // Reads each key once, so that comparing does not fetch rows. The unused half of the pair is the
  // same in all keys and never decides.
  Inspect([&] { keys.push_back(by_text ? Key{Upper(field.AsText()), 0} : Key{"", field.AsNumber()}); });

  std::vector<std::size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, [&](std::size_t left, std::size_t right) {
    // Descending swaps the operands instead of reversing the result, so equal rows keep their
    // order both ways.
    return direction == Direction::Ascending ? keys[left] < keys[right] : keys[right] < keys[left];
  });
  return order;
}

}  // namespace pravu
