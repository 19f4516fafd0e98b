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

}  // namespace pravu
