#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/big_integer.h"
#include "core/save_records.h"
#include "engine/wall_clock.h"
#include "platform/save_store.h"

namespace torvane {

// Saved values that drive loops, lists and arithmetic are read within these bounds. Each is far
// beyond what a real game reaches, so only a damaged or crafted file meets one; such a value
// reads as its bound, with a warning, so the start stays short and no sum overflows.
struct SavedValueBounds {
  // A coin price passes 10^1000 before level 10,000; 100,000 levels bought with gems cost
  // 3 million gems.
  static constexpr int32_t UpgradeLevel = 100'000;
  // The experience a level needs passes 10^58 by level 3,000 and never comes down.
  static constexpr int32_t PlayerLevel = 100'000;
  // The amount text names amounts up to 1000^327; the richest board earns under 10^47 a second.
  static constexpr size_t AmountDigits = 1'000;
  // Board indices unlocked, and gears waiting for a stall: a game has a dozen boards and a
  // handful of queued prizes.
  static constexpr size_t UnlockedBoards = 1'000;
  static constexpr size_t WaitingGears = 10'000;
  // Counts of things done (spins, boosts, launches, claims, gears bought, minutes played): a
  // count can still grow by one a thousand million times over.
  static constexpr int64_t Count32 = 1'000'000'000;
  static constexpr int64_t Count64 = 1'000'000'000'000'000;
  // Time stamps in seconds and day numbers: 10^12 seconds is over 30,000 years either way of 1970.
  static constexpr int64_t TimeStamp = 1'000'000'000'000;
};

}  // namespace torvane

namespace torvane::detail {

// Typed reads of one save file's cache. An absent key gives the fallback; so does a value of
// another type, which is logged once per key (it only comes from a damaged or foreign file).
int32_t ReadInt32(const SaveStore& store, std::string_view key, int32_t fallback);
int64_t ReadInt64(const SaveStore& store, std::string_view key, int64_t fallback);
float ReadFloat(const SaveStore& store, std::string_view key, float fallback);
bool ReadBool(const SaveStore& store, std::string_view key, bool fallback);
// An amount of more than SavedValueBounds::AmountDigits digits reads as the largest one of that many.
BigInteger ReadBigInteger(const SaveStore& store, std::string_view key, const BigInteger& fallback);
std::vector<int32_t> ReadIntList(const SaveStore& store, std::string_view key, std::vector<int32_t> fallback);
WallClock::TimePoint ReadDateTime(const SaveStore& store, std::string_view key, WallClock::TimePoint fallback);
TutorialState ReadTutorialState(const SaveStore& store, std::string_view key, TutorialState fallback);
GearProperty ReadGear(const SaveStore& store, std::string_view key);  // the all-zero gear when absent
// As above, a value outside low..high reading as the nearer end (a list cut after maxEntries).
int32_t ReadBoundedInt32(const SaveStore& store, std::string_view key, int32_t fallback, int64_t low, int64_t high);
int64_t ReadBoundedInt64(const SaveStore& store, std::string_view key, int64_t fallback, int64_t low, int64_t high);
std::vector<int32_t> ReadBoundedIntList(const SaveStore& store, std::string_view key, std::vector<int32_t> fallback,
                                        size_t maxEntries);
// "Saved <what> of <key> is beyond any real game; it reads as <readAs>", once per key.
void WarnBeyondBound(std::string_view key, const std::string& what, const std::string& readAs);
// A newly loaded cache warns afresh.
void ForgetMistypedWarnings();

}  // namespace torvane::detail
