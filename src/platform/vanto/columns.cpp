#include "vanto/columns.h"

#include <charconv>
#include <optional>

#include "runtime/text.h"
#include "runtime/timestamp.h"

namespace pravu {
namespace {

// Day 0. A time without a date is stored on it, since NULL would lose the time.
constexpr std::string_view kNoDate = "1800-12-28";
// A timestamp's text needs a date; this one stands in while the time is written or read.
constexpr DayNumber kAnyDay = 80000;

storage::Value MomentValue(const DateTime& moment) {
  if (!moment.DATE.IsBlank()) return moment.AsText();
  if (moment.TIME.IsBlank()) return {};
  return TimestampText({kAnyDay, moment.TIME}).replace(0, kNoDate.size(), kNoDate);
}

Timestamp TimestampIn(const storage::Value& value) {
  std::string text = storage::TextOf(value);
  const bool dateless = text.starts_with(kNoDate);
  if (dateless) text.replace(0, kNoDate.size(), DayText(kAnyDay));
  const Timestamp timestamp = ParseTimestamp(text).value_or(Timestamp{});
  return {dateless ? 0 : timestamp.day, timestamp.time};
}

void SetMoment(DateTime& moment, Timestamp timestamp) {
  moment.DATE = timestamp.day;
  moment.TIME = timestamp.time;
}

// An integer field's value as the column holds it: a misfit goes back as it was stored.
storage::Value IntegerValue(const Field& field) {
  if (!field.IsMisfit()) return static_cast<std::int64_t>(field.AsNumber());
  std::string stored = field.AsText();
  std::int64_t whole = 0;
  const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), whole);
  if (error == std::errc() && end == stored.data() + stored.size()) return whole;
  if (const std::optional<double> number = ParseNumber(stored)) return *number;
  return stored;
}

// Whatever the field cannot hold it keeps whole, so that it is never taken for another number.
void SetInteger(Field& field, const storage::Value& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) {
    const auto number = static_cast<double>(*whole);
    return field.Holds(number) ? field.Set(number) : field.SetWhole(std::to_string(*whole));
  }
  if (const auto* number = std::get_if<double>(&value); number && field.Holds(*number)) return field.Set(*number);
  field.SetWhole(storage::TextOf(value));
}

std::string BytesIn(const storage::Value& value) {
  const auto* blob = std::get_if<storage::Blob>(&value);
  return blob ? blob->bytes : storage::TextOf(value);
}

}  // namespace

storage::ColumnType ColumnTypeOf(const Field& field) {
  switch (field.Kind()) {
    case Field::Type::Real:
      return storage::ColumnType::Real;
    case Field::Type::Date:
      return storage::ColumnType::Date;
    case Field::Type::DateTime:
      return storage::ColumnType::DateTime;
    case Field::Type::Reserved:
      return storage::ColumnType::Bytes;
    default:
      return field.IsText() ? storage::ColumnType::Text : storage::ColumnType::Integer;
  }
}

storage::Value ColumnValue(const Field& field) {
  switch (ColumnTypeOf(field)) {
    case storage::ColumnType::Integer:
      return IntegerValue(field);
    case storage::ColumnType::Real:
      return field.AsNumber();
    case storage::ColumnType::Date:
      if (field.IsBlank()) return {};
      return DayText(static_cast<DayNumber>(field.AsNumber()));
    case storage::ColumnType::DateTime:
      return MomentValue(static_cast<const DateTime&>(field));
    case storage::ColumnType::Bytes:
      return storage::Blob{std::string(field.Bytes())};
    default:
      return field.AsText();
  }
}

void SetFromColumn(Field& field, const storage::Value& value) {
  switch (ColumnTypeOf(field)) {
    case storage::ColumnType::Integer:
      return field.IsInteger() ? SetInteger(field, value) : field.Set(storage::NumberOf(value));
    case storage::ColumnType::Real:
      return field.Set(storage::NumberOf(value));
    case storage::ColumnType::Date:
      return field.Set(TimestampIn(value).day);
    case storage::ColumnType::DateTime:
      return SetMoment(static_cast<DateTime&>(field), TimestampIn(value));
    case storage::ColumnType::Bytes:
      return field.SetBytes(BytesIn(value));
    default:
      return field.SetWhole(storage::TextOf(value));
  }
}

std::int64_t IntegerOf(const storage::Value& value) { return static_cast<std::int64_t>(storage::NumberOf(value)); }

std::vector<std::string> ColumnNames(const FieldList& fields) {
  std::vector<std::string> names;
  for (const Field& field : fields) names.push_back(field.Name());
  return names;
}

std::string EachEqualsValue(const FieldList& fields, std::string_view separator) {
  return Join(ColumnNames(fields), " = ?" + std::string(separator)) + " = ?";
}

namespace {

// Makes `match` a branch at a time.
class CodeBranches {
 public:
  CodeBranches(const std::vector<CodeColumn>& columns, const std::vector<std::vector<std::string>>& values)
      : columns_(columns), values_(values) {
    std::size_t first = 0;
    for (const std::vector<std::string>& alternatives : values) {
      firsts_.push_back(first);
      first += alternatives.size();
    }
  }

  // The column holds its value exactly, only with trailing blanks, or either way.
  enum class Holds { Exactly, WithBlanks, Either };

  void Add(const std::vector<Holds>& holds) {
    std::vector<std::string> terms;
    for (std::size_t at = 0; at < columns_.size(); ++at) {
      std::vector<std::string> alternatives;
      for (std::size_t each = 0; each < values_[at].size(); ++each) alternatives.push_back(Term(at, each, holds[at]));
      terms.push_back(alternatives.size() == 1 ? alternatives.front() : "(" + Join(alternatives, " OR ") + ")");
    }
    branches_.push_back("(" + Join(terms, " AND ") + ")");
  }

  CodeMatch Match() && { return {"(" + Join(branches_, " OR ") + ")", std::move(uses_)}; }

 private:
  std::string Value(std::size_t at, std::size_t each) {
    if (values_[at][each] == "?") uses_.push_back(firsts_[at] + each);
    return values_[at][each];
  }

  std::string Term(std::size_t at, std::size_t each, Holds holds) {
    const CodeColumn& column = columns_[at];
    const std::string collation = column.text && column.any_case ? " COLLATE NOCASE" : "";
    const std::string name = column.name + collation;
    if (holds == Holds::Exactly || !column.text) return name + " = " + Value(at, each) + collation;
    const std::string low = name + (holds == Holds::Either ? " >= " : " > ") + Value(at, each) + collation;
    const std::string high = name + " < (" + Value(at, each) + " || '!')" + collation;
    return low + " AND " + high + " AND rtrim(" + column.name + ")" + collation + " = " + Value(at, each) + collation;
  }

  const std::vector<CodeColumn>& columns_;
  const std::vector<std::vector<std::string>>& values_;
  // Where each column's values begin among all of them.
  std::vector<std::size_t> firsts_;
  std::vector<std::string> branches_;
  std::vector<std::size_t> uses_;
};

std::vector<CodeColumn> CodeColumnsOf(const FieldList& fields) {
  std::vector<CodeColumn> columns;
  for (const Field& field : fields) columns.push_back({field.Name(), field.IsText()});
  return columns;
}

}  // namespace

// Every spelling of a value with trailing blanks falls in a range of its column that begins with the value, where rtrim
// decides. In an index of several columns a range keeps the columns after it from guiding the search, so each branch
// holds the columns before its range exactly: on a sound table, every branch but the last finds an empty range at once.
CodeMatch MatchCode(const std::vector<CodeColumn>& columns, const std::vector<std::vector<std::string>>& values) {
  using enum CodeBranches::Holds;
  CodeBranches branches(columns, values);
  std::size_t last_text = columns.size();
  for (std::size_t at = 0; at < columns.size(); ++at) {
    if (columns[at].text) last_text = at;
  }
  std::vector<CodeBranches::Holds> holds(columns.size(), Either);
  for (std::size_t at = 0; at < last_text; ++at) {
    if (!columns[at].text) continue;
    holds[at] = WithBlanks;
    branches.Add(holds);
    holds[at] = Exactly;
  }
  branches.Add(holds);
  return std::move(branches).Match();
}

storage::Values ValuesFor(const CodeMatch& match, const storage::Values& code) {
  storage::Values values;
  for (const std::size_t at : match.uses) {
    const auto* text = std::get_if<std::string>(&code.at(at));
    values.push_back(text ? storage::Value(Clip(*text)) : code.at(at));
  }
  return values;
}

storage::Values CodeValues(const FieldList& fields, const storage::Values& code) {
  return ValuesFor(MatchCode(CodeColumnsOf(fields), std::vector<std::vector<std::string>>(fields.size(), {"?"})), code);
}

storage::Values CodeValues(const FieldList& fields) {
  storage::Values code;
  for (const Field& field : fields) code.push_back(ColumnValue(field));
  return CodeValues(fields, code);
}

}  // namespace pravu
