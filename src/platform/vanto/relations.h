#pragma once

#include "storage/database.h"
#include "vanto/table.h"

// What a change or a delete of a row means for the rows that depend on it. The database has no foreign keys, because
// the variable copy writes children before their concept. A code is the stored values of the parent's primary key.
// Both functions belong inside the transaction that writes the parent.
namespace pravu {

void CarryCodeToChildren(const Table& parent, const storage::Values& old_code, const storage::Values& new_code);

// Deletes the children that go with their parent, or fails with Failure::Restricted, naming those that hold it.
void ReleaseChildren(const Table& parent, const storage::Values& code);

}  // namespace pravu
