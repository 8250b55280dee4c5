/*
 * Gives each ad placement the text that AdManager sends to the ad service and later compares with
 * a reward event's placement.
 */
#include "services/ad_placement.h"

namespace torvane {

const char* AdPlacementName(AdPlacement placement) {
  // Without a default case, compilers that check enum switches can point out a value added without
  // a name.
  switch (placement) {
    case AdPlacement::DefaultRewardedVideo: return "DefaultRewardedVideo";
    case AdPlacement::FreeGear: return "FreeGear";
    case AdPlacement::Boost: return "Boost";
    case AdPlacement::FreeBlocker: return "FreeBlocker";
    case AdPlacement::FreeLayerBonus: return "FreeLayerBonus";
    case AdPlacement::DoubleAfkReward: return "DoubleAfkReward";
    case AdPlacement::LeaderboardNameChange: return "LeaderboardNameChange";
    case AdPlacement::GameInterstitial: return "GameInterstitial";
    case AdPlacement::IAPStore: return "IAPStore";
    case AdPlacement::PlayerLevelUp: return "PlayerLevelUp";
  }
  return "Unknown";
}

}  // namespace torvane
