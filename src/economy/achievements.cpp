/*
 * Turns the saved completion count of an achievement into its next goal and reward, and compares
 * nothing itself. Progress comes from the save, the player or the map, while Complete moves the
 * count on, which shifts both goal and reward.
 */
#include "economy/achievements.h"

#include <algorithm>

#include "core/save_system.h"
#include "economy/map_manager.h"
#include "economy/player.h"
#include "engine/log.h"

namespace torvane {

// These texts go into the save calls, so changing one would make its count be looked up under
// another name.
std::string AchievementRules::TypeName(AchievementType type) {
  switch (type) {
    case AchievementType::DailyLogin:
      return "DailyLogin";
    case AchievementType::GearLevel:
      return "GearLevel";
    case AchievementType::UnlockedMap:
      return "UnlockedMap";
  }
  return "Unknown";
}

int64_t AchievementRules::CompletedCount(AchievementType type) {
  return SaveSystem::LoadAchievementCompletedCount(TypeName(type));
}

int64_t AchievementRules::NextGoal(AchievementType type, int64_t completedCount) {
  // With no completions GearLevel asks for power 6, then 7, while the other two begin at 1.
  return completedCount + (type == AchievementType::GearLevel ? 6 : 1);
}

int64_t AchievementRules::NextReward(AchievementType type, int64_t completedCount) {
  switch (type) {
    case AchievementType::DailyLogin:
      // The cap is reached at 39 completions: 5 * 39 + 5 = 200.
      return std::min<int64_t>(200, 5 * completedCount + 5);
    case AchievementType::GearLevel:
      return 3 * completedCount + 15;
    case AchievementType::UnlockedMap:
      return 50 * completedCount + 50;
  }
  return 0;
}

int64_t AchievementRules::Progress(AchievementType type) {
  switch (type) {
    case AchievementType::DailyLogin:
      return SaveSystem::LoadTotalPlayedDays();
    case AchievementType::GearLevel:
      return Player::GetHighestGearPower();
    case AchievementType::UnlockedMap:
      return MapManager::GetLastUnlockedBoardIndex();
  }
  return 0;
}

// The reward is paid as given, so it has to be read from NextReward beforehand; afterwards
// NextReward answers for the following claim.
void AchievementRules::Complete(AchievementType type, int64_t reward) {
  // The claim and its gems reach the disk in one write: a kill cannot pay it twice or not at all.
  SaveSystem::Purchase claim;
  const int64_t count = CompletedCount(type);
  SaveSystem::SaveAchievementCompletedCount(TypeName(type), static_cast<int>(count + 1));
  if (Player* player = Player::Instance()) {
    player->AddGems(reward);
  } else {
    Log::Error("Achievement " + TypeName(type) + ": no player to pay " + std::to_string(reward) + " gems");
  }
}

}  // namespace torvane
