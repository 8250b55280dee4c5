/*
 * Checks the UTC day arithmetic and the plain duration text of TimeUtils. The calls take no clock
 * argument: they read the ManualWallClock that is alive in the test, which sets or advances it
 * between calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/time_utils.h"
#include "engine/wall_clock.h"

namespace torvane {
namespace {

struct ClockCase {
  const char* When;
  int64_t UnixSeconds;
  int64_t DayNumber;
  int64_t DayStart;
};

TEST(TimeUtilsTest, DayNumberAndDayStartFollowTheUtcDate) {
  // The day number is the seconds divided by 86400, rounded down, and the day start is that number
  // times 86400. So 1710115199 gives 19792 and 1710028800, and one second more gives 19793.
  const ClockCase cases[] = {
      {"the epoch", 0, 0, 0},
      {"last second of the first day", 86399, 0, 0},
      {"2024-03-10 23:59:59", 1710115199, 19792, 1710028800},
      {"2024-03-11 00:00:00", 1710115200, 19793, 1710115200},
      {"past the 32-bit range", 2147483648, 24855, 2147472000},
  };
  ManualWallClock clock(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.When);
    clock.Set(c.UnixSeconds);
    EXPECT_EQ(TimeUtils::GetSecondsSinceEpoch(), c.UnixSeconds);
    EXPECT_EQ(TimeUtils::GetDayNumberSinceEpoch(), c.DayNumber);
    EXPECT_EQ(TimeUtils::GetSecondsSinceEpochUTCDayStart(), c.DayStart);
  }
}

TEST(TimeUtilsTest, DayNumberChangesOnceAtMidnightAndSecondsTruncate) {
  ManualWallClock clock(1710115199);
  const int64_t before = TimeUtils::GetDayNumberSinceEpoch();
  clock.Advance(0.999);
  EXPECT_EQ(TimeUtils::GetSecondsSinceEpoch(), 1710115199) << "a part second does not count";
  EXPECT_EQ(TimeUtils::GetDayNumberSinceEpoch(), before);
  clock.Advance(0.001);
  EXPECT_EQ(TimeUtils::GetDayNumberSinceEpoch(), before + 1);
  // Midnight plus 86399 s is the last second of the same day.
  clock.Advance(86399);
  EXPECT_EQ(TimeUtils::GetDayNumberSinceEpoch(), before + 1);
}

TEST(TimeUtilsTest, PlainDurations) {
  // A zero second unit is kept ("1d 0h"), and minutes stand alone with their seconds dropped. 49 *
  // 3600 + 61 is 2 d 1 h 1 min 1 s, hence "2d 1h".
  const std::pair<int64_t, std::string> cases[] = {
      {90061, "1d 1h"},  {86400, "1d 0h"}, {86399, "23h 59m"}, {3600, "1h 0m"}, {3599, "59m"},
      {125, "2m"},       {60, "1m"},       {59, "<1m"},        {42, "<1m"},    {0, "<1m"},
      {-30, "<1m"},      {-7200, "<1m"},   {49 * 3600 + 61, "2d 1h"},
  };
  for (const auto& [seconds, expected] : cases) {
    EXPECT_EQ(TimeUtils::GetFormattedTimeFromSeconds(seconds), expected) << seconds << " s";
  }
}

}  // namespace
}  // namespace torvane
