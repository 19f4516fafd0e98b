#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace pravu {

// Days since 28 December 1800: 1 January 1900 is day 36163 and 9 January 2020 day 80000. Day 0 means "no date".
// Stored variables and transfer files hold these numbers, so the epoch is fixed.
using DayNumber = std::int32_t;

// Hundredths of a second since midnight, plus one. 0 means "no time".
using ClockTime = std::int32_t;

inline constexpr ClockTime kClockMinute = 6000;
inline constexpr ClockTime kMidnight = 1;
inline constexpr ClockTime kLastClockTime = 24 * 60 * kClockMinute;

struct DateParts {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct TimeParts {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

// 0 for a date that does not exist or lies outside the years 1801 to 9999.
DayNumber DayOf(int year, int month, int day);
// Nothing for day 0 and for a number outside those years.
std::optional<std::chrono::year_month_day> DateOf(DayNumber day);
ClockTime TimeOf(int hours, int minutes, int seconds = 0, int hundredths = 0);
// All zeros for a number that is no date, or no time of day.
DateParts SplitDay(DayNumber day);
TimeParts SplitTime(ClockTime time);

// Local time.
DayNumber Today();
ClockTime Clock();

// yyyymmdd followed by the clock's digits: the identifier of a row created at that moment.
std::string MomentCode(DayNumber day, ClockTime time);

// Stops the calendar and the clock of the whole process for as long as it lives.
class FixedClock {
 public:
  FixedClock(DayNumber today, ClockTime clock);
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
  ~FixedClock();

 private:
  friend DayNumber Today();
  friend ClockTime Clock();

  DayNumber today_;
  ClockTime clock_;
  const FixedClock* outer_;
};

}  // namespace pravu
