#pragma once

#include <optional>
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

// Deletes the children that go with their parent, with the next statement or the commit.
void ReleaseChildren(const Table& parent, const storage::Values& code);
// The question which children keep the parent from being deleted, where any kind of child may, and the refusal that
// names them, if its answer found any.
std::optional<storage::Statement> HoldersQuestion(const Table& parent, const storage::Values& code);
void RefuseHolders(const Table& parent, const storage::Result& answer);
// The condition that no child keeps the parent from being deleted, for a query that asks it among others.
storage::Statement NoHolders(const Table& parent, const storage::Values& code);

// Keeps a parent from being deleted or renamed until the transaction ends, or fails with Failure::Changed when that has
// happened already. Call it before locking any child, which is the order that a change of the parent takes.
void HoldParent(const Table& parent, const storage::Values& code);
// Its statement, and what HoldParent makes of that statement's result, for a caller that sends it with others.
storage::Statement HoldingParent(const Table& parent, const storage::Values& code);
void HeldParent(const Table& parent, const storage::Values& code, const storage::Result& held);
// The same for each parent that the child's buffer names and its `stored` image, empty for a new row, does not; the
// child takes from the parent, as it stands then, the fields that copy the parent's. Fails with Failure::Rejected when
// the buffer names no parent where the child needs one.
void HoldNewParents(Table& child, std::string_view stored);
// Fails with Failure::Changed, naming the parent, when a parent that the child's buffer names is gone.
void RefuseIfParentGone(const Table& child);
// Reads into its buffer each parent that the child's buffer names, as it stands now. One that is gone leaves its buffer
// as it was.
void ReadParents(const Table& child);

}  // namespace pravu
