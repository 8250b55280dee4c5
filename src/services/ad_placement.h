#pragma once

#include <cstdint>

namespace torvane {

// Where an ad shows; the value's name is the placement text given to the ad service.
enum class AdPlacement : int32_t {
  DefaultRewardedVideo = 0,
  FreeGear = 1,
  Boost = 2,
  FreeBlocker = 3,
  FreeLayerBonus = 4,
  DoubleAfkReward = 5,
  LeaderboardNameChange = 6,
  GameInterstitial = 7,
  IAPStore = 8,
  PlayerLevelUp = 9,
};

// "FreeGear" and so on; "Unknown" for a value outside the enumeration.
const char* AdPlacementName(AdPlacement placement);

}  // namespace torvane
