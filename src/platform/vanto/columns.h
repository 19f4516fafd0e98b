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

// A column of a code, in the order of the index that holds the code.
struct CodeColumn {
  std::string name;
  bool text = true;
  // A text column that compares without regard to case.
  bool any_case = true;
};
// Whether the columns hold the code `values`, expressions for texts without trailing blanks, as fixed-width codes
// compare: with or without the trailing blanks that another tool may store while the table lacks the triggers that trim
// them, and without regard to case where the column says so. A column may hold any of several values. `uses` gives, for
// each "?" among the values, in the order in which the condition takes them, the place of its value among all of them.
struct CodeMatch {
  std::string condition;
  std::vector<std::size_t> uses;
};
CodeMatch MatchCode(const std::vector<CodeColumn>& columns, const std::vector<std::vector<std::string>>& values);
// The values for a CodeMatch of "?"s, from all its values in order. Text loses its trailing blanks.
storage::Values ValuesFor(const CodeMatch& match, const storage::Values& code);
// The values that Table::CodeCondition takes for `code`, the fields' values in order.
storage::Values CodeValues(const FieldList& fields, const storage::Values& code);
// The same for the code that the fields hold.
storage::Values CodeValues(const FieldList& fields);

}  // namespace pravu
