#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/big_integer.h"
#include "core/save_records.h"
#include "engine/wall_clock.h"
#include "platform/save_store.h"

namespace torvane::detail {

// Typed reads of one save file's cache. An absent key gives the fallback; so does a value of
// another type, which is logged once per key (it only comes from a damaged or foreign file).
int32_t ReadInt32(const SaveStore& store, std::string_view key, int32_t fallback);
int64_t ReadInt64(const SaveStore& store, std::string_view key, int64_t fallback);
float ReadFloat(const SaveStore& store, std::string_view key, float fallback);
bool ReadBool(const SaveStore& store, std::string_view key, bool fallback);
BigInteger ReadBigInteger(const SaveStore& store, std::string_view key, const BigInteger& fallback);
std::vector<int32_t> ReadIntList(const SaveStore& store, std::string_view key, std::vector<int32_t> fallback);
WallClock::TimePoint ReadDateTime(const SaveStore& store, std::string_view key, WallClock::TimePoint fallback);
TutorialState ReadTutorialState(const SaveStore& store, std::string_view key, TutorialState fallback);
GearProperty ReadGear(const SaveStore& store, std::string_view key);  // the all-zero gear when absent
// A newly loaded cache warns afresh.
void ForgetMistypedWarnings();

}  // namespace torvane::detail
