/*
 * Reads the wall clock once per call, derives UTC days by whole-number division, and words
 * durations with at most two units.
 */
#include "core/time_utils.h"

#include "engine/wall_clock.h"

namespace torvane {

int64_t TimeUtils::GetSecondsSinceEpoch() { return WallClock::UnixSeconds(); }

int64_t TimeUtils::GetDayNumberSinceEpoch() { return GetSecondsSinceEpoch() / SecondsPerDay; }

int64_t TimeUtils::GetSecondsSinceEpochUTCDayStart() { return GetDayNumberSinceEpoch() * SecondsPerDay; }

std::string TimeUtils::GetFormattedTimeFromSeconds(int64_t seconds) {
  // Units are cut, not rounded: 183900 seconds is 2 days and 51 hours, and 51 % 24 leaves "2d 3h".
  const int64_t days = seconds / SecondsPerDay;
  const int64_t hours = seconds / 3600;
  const int64_t minutesPart = seconds / 60 % 60;
  if (days >= 1) return std::to_string(days) + "d " + std::to_string(hours % 24) + "h";
  if (hours >= 1) return std::to_string(hours) + "h " + std::to_string(minutesPart) + "m";
  if (minutesPart <= 0) return "<1m";
  return std::to_string(minutesPart) + "m";
}

}  // namespace torvane
