#pragma once

#include <cstdint>

namespace torvane {

// What a boost acts on. The values are fixed: they are reported and compared across the game.
enum class BoostType : int32_t {
  XIncome = 0,
  ClickHelper = 1,
  X2AFKEarn = 2,
  PriceDiscount = 3,
  TouchEventBoost = 4,
  HighLevelGear = 5,
};

}  // namespace torvane
