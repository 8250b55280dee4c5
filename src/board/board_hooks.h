#pragma once

#include <functional>
#include <string>

#include "core/save_records.h"
#include "engine/event.h"

namespace torvane {

class GearHandler;
class TrashCan;

// What the board reads from systems that live elsewhere or arrive with later work. Each
// answer starts as the value the game has while that system is absent; its owner installs
// its own when it starts.
struct BoardQueries {
  // UpgradeManager::GetIncomeUpgradeEffect; no upgrade bought: 0.
  static inline std::function<float()> IncomeUpgradeEffect = [] { return 0.0f; };
  // UpgradeManager::GetGearSpeedUpgradeEffect; no upgrade bought: 0.
  static inline std::function<float()> GearSpeedUpgradeEffect = [] { return 0.0f; };
  // UpgradeManager::GetLuckUpgradeEffect; no upgrade bought: 0.
  static inline std::function<float()> LuckUpgradeEffect = [] { return 0.0f; };
  // UpgradeManager::IsGearSpeedUpgrade; with no upgrades, none is.
  static inline std::function<bool(const Upgrade&)> IsGearSpeedUpgrade = [](const Upgrade&) { return false; };
  // BoardTierManager::GetCurrentBoardTierBonus, in percent; no tier: 0.
  static inline std::function<int()> CurrentBoardTierBonus = [] { return 0; };
  // BoostController::GetIncomeBoostEffect; no boost running: 1.
  static inline std::function<float()> IncomeBoostEffect = [] { return 1.0f; };
  // BoostController::GetRotationSpeedBoostEffect; no boost running: 1.
  static inline std::function<float()> RotationSpeedBoostEffect = [] { return 1.0f; };
  // The current board index (core's GameQueries), 0 while none is known.
  static int CurrentBoardIndex();
};

// Events the board listens to whose owners live elsewhere. The owners raise them (or
// forward their own to them); nobody else does.
struct BoardEvents {
  // BoardTierManager::OnBoardTierChanged, with the new bonus in percent.
  static inline Event<int> OnBoardTierChanged;
  // UpgradeManager::OnUpgradePurchased, with the upgrade bought.
  static inline Event<Upgrade> OnUpgradePurchased;
  // BoostController::OnSpeedBoostActivated, with the rotation-speed factor now in force.
  static inline Event<float> OnSpeedBoostActivated;
  // LevelManager::OnLevelChanged, with the new board index (three frames after the load).
  static inline Event<int> OnLevelChanged;
};

// What the board asks of the interface, audio and analytics. Unset: nothing happens,
// except where a line says otherwise.
struct BoardActions {
  // AudioManager::PlayGearClickSound: a main gear's tooth turned a gear.
  static inline std::function<void()> PlayGearClickSound;
  // AudioManager::PlayGearMergedSound.
  static inline std::function<void()> PlayGearMergedSound;
  // AudioManager::PlayGearPlacedOnPlayableSound: a gear landed on a tile.
  static inline std::function<void()> PlayGearPlacedOnPlayableSound;
  // AnalyticsManager::GearCreateEvent(power, creation type, board index).
  static inline std::function<void(int, const std::string&, int)> GearCreateEvent;
  // PersistentUIManager::OpenDeleteGearMenu. Unset, the trash can logs the request and
  // cancels it at once, so the gear goes back where it came from.
  static inline std::function<void(TrashCan&, GearHandler&)> OpenDeleteGearMenu;

  static void Play(const std::function<void()>& sound) {
    if (sound) sound();
  }
};

}  // namespace torvane
