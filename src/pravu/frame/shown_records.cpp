/*
 * Takes snapshots of the records behind a window's controls, puts them back, and lays a user's
 * changes over newer contents. The constructor gathers the records once, and their order in shown_
 * ties a State to its object: buffers[2] and rows[2] belong to shown_[2]. A State therefore fits
 * only the ShownRecords that took it. What the user changed is found by comparing two snapshots.
 */
#include "frame/shown_records.h"

#include <algorithm>

#include "vanto/dictionary.h"

namespace pravu {

ShownRecords::ShownRecords(const Window& window, const Record& own) {
  // The pointer returned holds only until the next call, since emplace_back may move the elements
  // of shown_; the loop below is done with it by then.
  const auto add = [&](Record& record) -> Shown* {
    if (&record == &own) return nullptr;
    const auto known = std::ranges::find(shown_, &record, &Shown::record);
    if (known != shown_.end()) return &*known;
    Table* table = FindTable(record.Name());
    // A record that merely shares a table's name is not that table's buffer, so the addresses must
    // match too.
    return &shown_.emplace_back(Shown{&record, table && static_cast<Record*>(table) == &record ? table : nullptr});
  };
  for (const Control* control : window.AllControls()) {
    if (Shown* shown = control->field ? add(control->field->Owner()) : nullptr; shown && control->IsEditor()) {
      shown->edited.push_back(control->field);
    }
    if (Shown* shown = control->list.queue ? add(*control->list.queue) : nullptr) shown->queue = control->list.queue;
  }
}

ShownRecords::State ShownRecords::Take() const {
  State state;
  for (const Shown& each : shown_) {
    state.buffers.push_back(each.table ? each.table->Save()
                                       : Table::State{each.record->Bytes(), each.record->Misfits(), std::nullopt});
    state.rows.push_back(each.queue ? each.queue->Rows() : std::vector<Queue::Row>{});
  }
  return state;
}

void ShownRecords::Restore(const State& state) const {
  for (std::size_t at = 0; at < shown_.size(); ++at) {
    const Shown& each = shown_[at];
    if (each.queue) each.queue->SetRows(state.rows[at]);
    if (each.table) {
      each.table->Restore(state.buffers[at]);
    } else {
      each.record->SetBytes(state.buffers[at].image, state.buffers[at].misfits);
    }
  }
}

void ShownRecords::LayOver(const State& opened, const State& typed) const {
  for (std::size_t at = 0; at < shown_.size(); ++at) {
    const Shown& each = shown_[at];
    const Table::State& was = opened.buffers[at];
    const Table::State& is = typed.buffers[at];
    if (each.table) {
      const bool edited = std::ranges::any_of(
          each.edited, [&](const Field* field) { return field->BytesIn(is.image) != field->BytesIn(was.image); });
      if (edited) each.table->Restore(is);
    } else {
      LayOverFields(*each.record, was.image, is.image);
    }
    if (!each.queue || typed.rows[at] == opened.rows[at]) continue;
    std::vector<Queue::Row> rows = each.queue->Rows();
    // The present rows count as well. With a, b, c opened and a, x, c typed, present rows a, b, d
    // become a, x, d; with a fourth present row the typed three replace them all.
    if (rows.size() != opened.rows[at].size() || typed.rows[at].size() != opened.rows[at].size()) {
      rows = typed.rows[at];
    } else {
      for (std::size_t row = 0; row < rows.size(); ++row) {
        if (typed.rows[at][row] != opened.rows[at][row]) rows[row] = typed.rows[at][row];
      }
    }
    each.queue->SetRows(std::move(rows));
  }
}

void LayOverFields(Record& record, const Image& opened, const Image& typed) {
  for (Field& field : record.Fields()) {
    if (field.BytesIn(typed) != field.BytesIn(opened)) field.SetBytes(field.BytesIn(typed));
  }
}

}  // namespace pravu
