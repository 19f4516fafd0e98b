#include "vanto/columns.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "runtime/text.h"

namespace pravu {
namespace {

// Day 0. A time without a date is stored on it, since NULL would lose the time.
constexpr std::string_view kNoDate = "1800-12-28";

std::string DateText(DayNumber day) {
  const auto date = DateOf(day);
  if (!date) return std::string(kNoDate);
  std::array<char, 24> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(date->year()),
                static_cast<unsigned>(date->month()), static_cast<unsigned>(date->day()));
  return text.data();
}

std::string TimeText(ClockTime time) {
  const int hundredths = time > 0 ? time - 1 : 0;
  const int minutes = hundredths / kClockMinute;
  std::array<char, 24> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d:%02d.%02d", minutes / 60, minutes % 60, hundredths / 100 % 60,
                hundredths % 100);
  return text.data();
}

// These two read "yyyy-mm-dd hh:mm:ss.hh", which may stop after any of its numbers.
DayNumber DayIn(std::string_view moment) {
  return DayOf(ToLong(Middle(moment, 0, 4)), ToLong(Middle(moment, 5, 2)), ToLong(Middle(moment, 8, 2)));
}

ClockTime TimeIn(std::string_view moment) {
  const auto hundredths = static_cast<int>(std::lround(ToNumber(Middle(moment, 17, 5)) * 100));
  return TimeOf(ToLong(Middle(moment, 11, 2)), ToLong(Middle(moment, 14, 2)), hundredths / 100, hundredths % 100);
}

storage::Value MomentValue(const DateTime& moment) {
  if (moment.DATE.IsBlank() && moment.TIME.IsBlank()) return {};
  return DateText(moment.DATE) + " " + TimeText(moment.TIME);
}

void SetMoment(DateTime& moment, std::string_view text) {
  moment.DATE = DayIn(text);
  moment.TIME = TimeIn(text);
}

void SetRawBytes(Field& field, const storage::Value& value) {
  const auto* blob = std::get_if<storage::Blob>(&value);
  std::string bytes = blob ? blob->bytes : storage::TextOf(value);
  bytes.resize(field.Size());
  field.SetBytes(bytes);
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
      return static_cast<std::int64_t>(field.AsNumber());
    case storage::ColumnType::Real:
      return field.AsNumber() + 0.0;  // -0 becomes 0, as SQLite would store it
    case storage::ColumnType::Date:
      if (field.IsBlank()) return {};
      return DateText(static_cast<DayNumber>(field.AsNumber()));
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
    case storage::ColumnType::Real:
      return field.Set(storage::NumberOf(value));
    case storage::ColumnType::Date:
      return field.Set(DayIn(storage::TextOf(value)));
    case storage::ColumnType::DateTime:
      return SetMoment(static_cast<DateTime&>(field), storage::TextOf(value));
    case storage::ColumnType::Bytes:
      return SetRawBytes(field, value);
    default:
      return field.Set(storage::TextOf(value));
  }
}

std::vector<std::string> ColumnNames(const FieldList& fields) {
  std::vector<std::string> names;
  for (const Field& field : fields) names.push_back(field.Name());
  return names;
}

std::string EachEqualsValue(const FieldList& fields, std::string_view separator) {
  return Join(ColumnNames(fields), " = ?" + std::string(separator)) + " = ?";
}

}  // namespace pravu
