#pragma once

#include <cstdint>

#include "core/big_integer.h"

namespace torvane {

// No game ever bought this many gears; a larger saved count is damage and is priced as this.
inline constexpr int64_t MaxReplayedGearsBought = 1'000'000;

// The market price after gearsBought purchases, as the older save layouts priced them.
BigInteger MarketPriceForGearsBought(int64_t gearsBought);

}  // namespace torvane
