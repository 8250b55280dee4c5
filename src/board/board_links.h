#pragma once

#include <string>

#include "economy/boost_links.h"
#include "economy/service_link.h"
#include "economy/upgrade_links.h"
#include "engine/event.h"

namespace torvane {

class GearHandler;
class TrashCan;

// Seams to the neighbours of the board that live in other layers or arrive with later work.
// Each is set by its owner while it lives; the board falls back to the owner's idle answer.

// The upgrades' effects: GearUpgradeEffects in economy/upgrade_links.h.

// Seam: BoardTierManager registers (none: the board has no tier, bonus 0 percent).
class IBoardTierBonus {
 public:
  virtual ~IBoardTierBonus() = default;
  virtual int GetCurrentBoardTierBonus() const = 0;
};
using BoardTierBonus = ServiceLink<IBoardTierBonus>;

// Seam: BoardTierManager exposes OnBoardTierChanged as its own (the new bonus in percent) and
// BoostController OnSpeedBoostActivated (the rotation-speed factor now in force); they alone raise them.
struct BoardLinkEvents {
  static inline Event<int> OnBoardTierChanged;
  static inline Event<float>& OnSpeedBoostActivated = BoostEvents::OnSpeedBoostActivated;
};

// Seam: AudioManager registers (none: the board is silent).
class IBoardSounds {
 public:
  virtual ~IBoardSounds() = default;
  virtual void PlayGearClickSound() = 0;
  virtual void PlayGearMergedSound() = 0;
  virtual void PlayGearPlacedOnPlayableSound() = 0;
};
using BoardSounds = ServiceLink<IBoardSounds>;

// Seam: AnalyticsManager registers (none: nothing is reported).
class IGearAnalytics {
 public:
  virtual ~IGearAnalytics() = default;
  virtual void GearCreateEvent(int gearLevel, const std::string& creationType, int sceneIndex) = 0;
};
using GearAnalytics = ServiceLink<IGearAnalytics>;

// Seam: PersistentUIManager registers (none: the trash can logs the request and cancels it, so
// the gear goes back where it came from).
class IDeleteGearDialog {
 public:
  virtual ~IDeleteGearDialog() = default;
  // Answers later with TrashCan::OnDeleteGearConfirmClicked or OnDeleteGearCancelClicked.
  virtual void OpenDeleteGearMenu(TrashCan& localTrash, GearHandler& gearToBeDeleted) = 0;
};
using DeleteGearDialog = ServiceLink<IDeleteGearDialog>;

// The answers with their idle fallbacks.
struct BoardLinks {
  static float IncomeUpgradeEffect();
  static float GearSpeedUpgradeEffect();
  static float LuckUpgradeEffect();
  static bool IsGearSpeedUpgrade(const Upgrade& upgrade);
  static int CurrentBoardTierBonus();
  static float IncomeBoostEffect();
  static float RotationSpeedBoostEffect();
  // The active board's index; 0 while none is known.
  static int CurrentBoardIndex();
  static void PlayGearClickSound();
  static void PlayGearMergedSound();
  static void PlayGearPlacedOnPlayableSound();
  static void GearCreateEvent(int gearLevel, const std::string& creationType);
};

}  // namespace torvane
