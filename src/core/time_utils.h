#pragma once

#include <cstdint>
#include <string>

namespace torvane {

// Every persisted time of the game: whole seconds or whole days since 1970-01-01 00:00 UTC,
// read from the injectable wall clock so tests can move time.
class TimeUtils {
 public:
  static constexpr int64_t SecondsPerDay = 86400;

  // Truncated toward zero.
  static int64_t GetSecondsSinceEpoch();
  // The day number: changes at 00:00 UTC.
  static int64_t GetDayNumberSinceEpoch();
  // 00:00 UTC of the current UTC date, in seconds since 1970.
  static int64_t GetSecondsSinceEpochUTCDayStart();

  // Short plain duration, not localized: "2d 3h", "4h 5m", "12m", "<1m".
  static std::string GetFormattedTimeFromSeconds(int64_t seconds);
};

}  // namespace torvane
