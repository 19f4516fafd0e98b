#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/dates.h"

namespace pravu {

// The value of a DateTime field.
struct Timestamp {
  DayNumber day = 0;
  ClockTime time = 0;
};

// Reads "yyyy-mm-dd", with or without a blank or a "T" and "hh:mm[:ss[.ffffff]]". Blank text is the empty timestamp.
std::optional<Timestamp> ParseTimestamp(std::string_view text);
// "yyyy-mm-dd hh:mm:ss.hh"; blank without a date.
std::string TimestampText(Timestamp timestamp);
// "yyyy-mm-dd"; blank for a number that is no date.
std::string DayText(DayNumber day);

}  // namespace pravu
