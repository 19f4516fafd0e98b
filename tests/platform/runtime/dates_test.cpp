/*
 * Pins how days and times are counted. In both 0 means none, so a time is its hundredths of a
 * second plus one: 1:00 is 360001 and the last moment of a day 8640000.
 */
#include "runtime/dates.h"

#include <gtest/gtest.h>

namespace pravu {
namespace {

TEST(Dates, TheEpochIsFixed) {
  EXPECT_EQ(DayOf(1900, 1, 1), 36163);
  EXPECT_EQ(DayOf(2020, 1, 9), 80000);
  EXPECT_EQ(DateOf(80000), std::chrono::year{2020} / 1 / 9);
  EXPECT_EQ(TimeOf(0, 0), 1);
  EXPECT_EQ(TimeOf(23, 59, 59, 99), 8640000);
}

TEST(Dates, ImpossibleDatesAreNoDate) {
  EXPECT_NE(DayOf(2000, 2, 29), 0);
  EXPECT_EQ(DayOf(1900, 2, 29), 0);
  EXPECT_EQ(DayOf(1800, 12, 31), 0);
  // Cut to a byte, 257 would become 1 and pass for 1 January.
  EXPECT_EQ(DayOf(2020, 257, 257), 0);
  EXPECT_FALSE(DateOf(0));
  EXPECT_FALSE(DateOf(DayOf(9999, 12, 31) + 1));
}

TEST(Dates, AFixedClockHoldsWhileItLives) {
  {
    const FixedClock outer(80000, TimeOf(1, 0));
    {
      const FixedClock inner(36163, 5);
      EXPECT_EQ(MomentCode(Today(), Clock()), "190001015");
    }
    EXPECT_EQ(MomentCode(Today(), Clock()), "20200109360001");
  }
  EXPECT_GT(Today(), 80000);
}

}  // namespace
}  // namespace pravu
