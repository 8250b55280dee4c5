#pragma once

#include <cstdint>
#include <string>

namespace torvane {

// The three endless achievements; the name of each is also the suffix of its save key.
enum class AchievementType : int32_t { DailyLogin = 0, GearLevel = 1, UnlockedMap = 2 };

// What an achievement asks and pays, from its completion count c (as saved): the next goal and
// the gems of the next claim grow with c. Main thread.
struct AchievementRules {
  static std::string TypeName(AchievementType type);
  // The saved count c.
  static int64_t CompletedCount(AchievementType type);
  // DailyLogin: c + 1 days; GearLevel: power c + 6; UnlockedMap: board index c + 1.
  static int64_t NextGoal(AchievementType type, int64_t completedCount);
  // DailyLogin: 5c + 5, at most 200; GearLevel: 3c + 15; UnlockedMap: 50c + 50; else 0.
  static int64_t NextReward(AchievementType type, int64_t completedCount);
  // Days played, the highest gear power ever, the index of the last unlocked board.
  static int64_t Progress(AchievementType type);
  // Counts one completion and pays it. The count is saved first, so a kill between the two
  // writes cannot pay the same completion twice.
  static void Complete(AchievementType type, int64_t reward);
};

}  // namespace torvane
