/*
 * Converts timestamps to and from text of fixed positions. Parsing checks the trimmed text against
 * kShape, completes it from the same shape and then reads each part by its position. Blank text
 * and a timestamp without a date stand for each other.
 */
#include "runtime/timestamp.h"

#include <algorithm>

#include "runtime/text.h"

namespace pravu {
namespace {

// The text of a timestamp is a start of this shape, in which "0" stands for any digit.
constexpr std::string_view kShape = "0000-00-00 00:00:00.000000";

bool FitsShape(char character, char shape) {
  if (shape == '0') return character >= '0' && character <= '9';
  return character == shape || (shape == ' ' && character == 'T');
}

bool HasShape(std::string_view text) {
  const std::size_t size = text.size();
  // The text may end after the date, the minutes, the seconds or anywhere in the fraction. Beyond
  // 26 characters the shape is shorter than the text, so the comparison fails.
  const bool ends_after_a_part = size == 10 || size == 16 || size >= 19;
  return ends_after_a_part && std::ranges::equal(text, kShape.substr(0, size), FitsShape);
}

}  // namespace

std::optional<Timestamp> ParseTimestamp(std::string_view text) {
  std::string whole = Trim(text);
  if (whole.empty()) return Timestamp{};
  if (!HasShape(whole)) return std::nullopt;
  // "2024-05-01 08:30" gains ":00.000000", so all positions below exist.
  whole += kShape.substr(whole.size());

  const auto part = [&](std::size_t first, std::size_t count) { return ToLong(whole.substr(first, count)); };
  const DayNumber day = DayOf(part(0, 4), part(5, 2), part(8, 2));
  if (day == 0 || part(11, 2) > 23 || part(14, 2) > 59 || part(17, 2) > 59) return std::nullopt;
  // Two digits of the fraction are read and the rest dropped without rounding: ".129" gives 12
  // hundredths.
  return Timestamp{day, TimeOf(part(11, 2), part(14, 2), part(17, 2), part(20, 2))};
}

std::string TimestampText(Timestamp timestamp) {
  if (!DateOf(timestamp.day)) return {};
  const TimeParts time = SplitTime(timestamp.time);
  return DayText(timestamp.day) + ' ' + ZeroFilled(time.hours, 2) + ':' + ZeroFilled(time.minutes, 2) + ':' +
         ZeroFilled(time.seconds, 2) + '.' + ZeroFilled(time.hundredths, 2);
}

std::string DayText(DayNumber day) {
  if (!DateOf(day)) return {};
  const DateParts date = SplitDay(day);
  return ZeroFilled(date.year, 4) + '-' + ZeroFilled(date.month, 2) + '-' + ZeroFilled(date.day, 2);
}

}  // namespace pravu
