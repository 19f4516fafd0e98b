#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/record.h"
#include "storage/database.h"

// How a field's value travels to its column and back.
namespace pravu {

storage::ColumnType ColumnTypeOf(const Field& field);
storage::Value ColumnValue(const Field& field);
// Takes whatever another tool may have stored: NULL, too much text, a number or a date that the field cannot hold.
// Text that the field cannot hold makes it a misfit, whose ColumnValue is the stored text again.
void SetFromColumn(Field& field, const storage::Value& value);
// A count or an identity.
std::int64_t IntegerOf(const storage::Value& value);

std::vector<std::string> ColumnNames(const FieldList& fields);
// "A = ? AND B = ?", with " AND " for a separator.
std::string EachEqualsValue(const FieldList& fields, std::string_view separator);

}  // namespace pravu
