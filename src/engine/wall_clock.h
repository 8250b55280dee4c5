#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace torvane {

// Wall-clock time (seconds since 1970, UTC). Replaceable so tests can move time.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  static int64_t UnixSeconds();
  static double UnixSecondsPrecise();
  static void SetSource(std::function<TimePoint()> source);
  static void ResetSource();
};

// A wall clock that only moves when told; installs itself while it lives.
class ManualWallClock {
 public:
  explicit ManualWallClock(int64_t unixSeconds);
  ~ManualWallClock();
  ManualWallClock(const ManualWallClock&) = delete;
  ManualWallClock& operator=(const ManualWallClock&) = delete;
  void Set(int64_t unixSeconds);
  void Advance(double seconds);
  WallClock::TimePoint Now() const { return now; }

 private:
  WallClock::TimePoint now;
};

}  // namespace torvane
