/*
 * Turns calendar dates and times of day into plain integers and back, and reads the current ones
 * from the system clock. DayOf and TimeOf encode, while DateOf, SplitDay and SplitTime decode.
 * Today and Clock first look at one process-wide pointer, which each FixedClock sets on creation
 * and hands back on destruction.
 */
#include "runtime/dates.h"

#include <atomic>
#include <ctime>

#include "runtime/text.h"

namespace pravu {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kEpoch = chrono::year{1800} / 12 / 28;

constexpr DayNumber NumberOf(chrono::sys_days date) { return static_cast<DayNumber>((date - kEpoch).count()); }

constexpr int kFirstYear = 1801;
constexpr int kLastYear = 9999;
constexpr DayNumber kFirstDay = NumberOf(chrono::year{kFirstYear} / 1 / 1);
constexpr DayNumber kLastDay = NumberOf(chrono::year{kLastYear} / 12 / 31);

std::atomic<const FixedClock*> fixed_clock = nullptr;

std::tm LocalTime(chrono::system_clock::time_point moment) {
  const std::time_t seconds = chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&seconds, &local);  // std::localtime shares its result between threads
  return local;
}

}  // namespace

DayNumber DayOf(int year, int month, int day) {
  // The calendar types wrap large values round, so the ranges are checked first.
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31) return 0;
  const chrono::year_month_day date = chrono::year{year} / month / day;
  // ok() turns away days that the month lacks: 29 February passes for 2020 and gives 0 for 2021.
  return date.ok() ? NumberOf(date) : 0;
}

std::optional<chrono::year_month_day> DateOf(DayNumber day) {
  if (day < kFirstDay || day > kLastDay) return std::nullopt;
  return kEpoch + chrono::days{day};
}

DateParts SplitDay(DayNumber day) {
  const auto date = DateOf(day);
  if (!date) return {};
  return {.year = static_cast<int>(date->year()),
          .month = static_cast<int>(static_cast<unsigned>(date->month())),
          .day = static_cast<int>(static_cast<unsigned>(date->day()))};
}

ClockTime TimeOf(int hours, int minutes, int seconds, int hundredths) {
  // The parts are not range-checked here, so callers pass a real time of day. 13:45 gives 825 *
  // 6000 + 1 = 4950001.
  return (hours * 60 + minutes) * kClockMinute + seconds * 100 + hundredths + kMidnight;
}

TimeParts SplitTime(ClockTime time) {
  if (time < kMidnight || time > kLastClockTime) return {};
  const int elapsed = time - kMidnight;
  return {.hours = elapsed / kClockMinute / 60,
          .minutes = elapsed / kClockMinute % 60,
          .seconds = elapsed / 100 % 60,
          .hundredths = elapsed % 100};
}

DayNumber Today() {
  if (const FixedClock* fixed = fixed_clock) return fixed->today_;
  const std::tm local = LocalTime(chrono::system_clock::now());
  return DayOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

ClockTime Clock() {
  if (const FixedClock* fixed = fixed_clock) return fixed->clock_;
  const auto now = chrono::system_clock::now();
  const std::tm local = LocalTime(now);
  // std::tm has no fraction of a second. The hundredths come from the same `now` as the other
  // parts, because a second reading could belong to the next second.
  const auto hundredths = now.time_since_epoch() / chrono::milliseconds{10} % 100;
  return TimeOf(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredths));
}

std::string MomentCode(DayNumber day, ClockTime time) {
  const DateParts date = SplitDay(day);
  // Only the date is padded. Day 80000 at midnight, whose clock value is 1, gives 202001091.
  return ZeroFilled(date.year, 4) + ZeroFilled(date.month, 2) + ZeroFilled(date.day, 2) + std::to_string(time);
}

// Clocks nest: each remembers the one it covers. They must be destroyed in reverse order of
// creation, or the pointer goes back to the wrong clock.
FixedClock::FixedClock(DayNumber today, ClockTime clock) : today_(today), clock_(clock), outer_(fixed_clock) {
  fixed_clock = this;
}

FixedClock::~FixedClock() { fixed_clock = outer_; }

}  // namespace pravu
