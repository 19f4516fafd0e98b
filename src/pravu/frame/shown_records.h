#pragma once

#include <vector>

#include "vanto/table.h"
#include "windows/window.h"

namespace pravu {

// What a window shows beyond its own row: the other tables' buffers, the locals, the globals and the queues that its
// controls are bound to. A form keeps them as it opened, so that after another user's change it can open again on the
// row as it stands and lay over it only what its user changed.
class ShownRecords {
 public:
  // Of each record in turn: its buffer, and a queue's rows.
  struct State {
    std::vector<Table::State> buffers;
    std::vector<std::vector<Queue::Row>> rows;
  };

  // The records that the window's controls show, except `own`.
  ShownRecords(const Window& window, const Record& own);

  State Take() const;
  void Restore(const State& state) const;
  // Lays over the records as they stand what `typed` changed since `opened`: another table's buffer whole, since it
  // holds one row of that table, once the user changed what an entry of it holds (a buffer that the window only shows
  // follows the row, whatever a check read into it meanwhile); a queue's rows one by one while their number holds, and
  // all of them when it doesn't; a local or a global field by field.
  void LayOver(const State& opened, const State& typed) const;

 private:
  struct Shown {
    Record* record;
    Table* table;                      // when the record is a table's buffer
    Queue* queue;                      // when it is a queue
    std::vector<const Field*> edited;  // its fields that the user edits
  };
  std::vector<Shown> shown_;
};

// Sets each field of `record` that `typed` changed since `opened` to what `typed` holds.
void LayOverFields(Record& record, const Image& opened, const Image& typed);

}  // namespace pravu
