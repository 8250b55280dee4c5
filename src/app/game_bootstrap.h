#pragma once

#include <cstdint>

namespace torvane {

// Settings the game reads at start-up, beyond those of its parts.
struct GameBootstrapSettings {
  // The cost of board 1, from which every board's unlock cost follows (settings key
  // "board_unlock_base_cost").
  static constexpr const char* BoardUnlockBaseCostKey = "board_unlock_base_cost";
  static constexpr int64_t DefaultBoardUnlockBaseCost = 10000000;
  // The cap of rewarded minutes away, and the minutes away that earn nothing.
  static constexpr const char* AfkRewardMaxMinutesKey = "afk_reward_max_minutes";
  static constexpr const char* AfkRewardStartAfterMinutesKey = "afk_reward_start_after_minutes";
};

// Starts a run of the game: creates the objects that live for the whole run in the game's
// start-up order (the save system and the configuration, the analytics and ads, localization,
// audio, the board loader and map, the player, the interface hub, the market and the fly-in),
// sets the boards as the build list and loads the first board. Call it once the data folder,
// settings and preferences are set up; the first frame then starts everything. Returns false
// (logged) when no board could be read.
bool StartGame();

}  // namespace torvane
