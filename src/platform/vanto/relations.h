#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/database.h"
#include "vanto/table.h"

// What a change or a delete of a row means for the rows that depend on it. The database has no foreign keys, because
// the variable copy writes children before their concept. A code is the stored values of the parent's primary key.
// All these functions belong inside the transaction that writes.
namespace pravu {

void CarryCodeToChildren(const Table& parent, const storage::Values& old_code, const storage::Values& new_code);

// For a statement that reads the parent's row with `code`: a column for each kind of child that keeps the row from
// being deleted, not NULL when there is such a child. Each compares the child with the code as a value, which lets the
// database see, as it plans, how few children the code has.
Probes RefusingChildren(const Table& parent, const storage::Values& code);
// Deletes the children that go with their parent, or fails with Failure::Restricted, naming those that hold it as
// `refusing`, the values of those columns, tell.
void ReleaseChildren(const Table& parent, const storage::Values& code, std::span<const storage::Value> refusing);

// Keeps a parent from being deleted or renamed until the transaction ends, or fails with Failure::Changed when that has
// happened already. Call it before locking any child, which is the order that a change of the parent takes.
void HoldParent(const Table& parent, const storage::Values& code);
// The same for each parent that the child's buffer names and its `stored` image, empty for a new row, does not.
void HoldNewParents(const Table& child, std::string_view stored);

}  // namespace pravu
