/*
 * Answers time queries from one process-wide source, or from the system clock when none is set,
 * with a mutex guarding reads and replacement.
 */
#include "engine/wall_clock.h"

#include <mutex>

namespace torvane {
namespace {
std::mutex sourceMutex;
std::function<WallClock::TimePoint()> source;
}  // namespace

WallClock::TimePoint WallClock::Now() {
  std::lock_guard lock(sourceMutex);
  // The source runs under the lock, so it must not call WallClock itself.
  return source ? source() : std::chrono::system_clock::now();
}

int64_t WallClock::UnixSeconds() {
  // The cast drops the fraction: 1.9 s gives 1.
  return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

double WallClock::UnixSecondsPrecise() {
  return std::chrono::duration<double>(Now().time_since_epoch()).count();
}

void WallClock::SetSource(std::function<TimePoint()> newSource) {
  std::lock_guard lock(sourceMutex);
  source = std::move(newSource);
}

void WallClock::ResetSource() { SetSource(nullptr); }

ManualWallClock::ManualWallClock(int64_t unixSeconds) {
  Set(unixSeconds);
  // The source holds a pointer to this object, so the destructor has to remove it.
  WallClock::SetSource([this] { return now; });
}

ManualWallClock::~ManualWallClock() { WallClock::ResetSource(); }

void ManualWallClock::Set(int64_t unixSeconds) { now = WallClock::TimePoint(std::chrono::seconds(unixSeconds)); }

void ManualWallClock::Advance(double seconds) {
  now += std::chrono::duration_cast<WallClock::TimePoint::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace torvane
