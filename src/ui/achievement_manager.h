#pragma once

#include <cstdint>
#include <map>

#include "board/gear_handler.h"
#include "economy/achievements.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "ui/menu_button.h"
#include "ui/menu_panel.h"

namespace torvane {

class PersistentUIManager;

// One row of the achievements menu: its progress against its next goal, the reward of the next
// claim, and the claim button. Set the fields before it wakes.
class AchievementEntry : public Component {
 public:
  // Scene.
  AchievementType _achievementType = AchievementType::DailyLogin;
  int64_t _achievementNextReward = 0;
  Ref<Text> _achievementLevelText;
  Ref<Text> _achievementRewardText;
  Ref<Image> _achievementPanel;
  Color _achievementPossibleColor = Color(0.2f, 0.55f, 0.35f, 1);
  Color _achievementImpossibleColor = Color(0.22f, 0.24f, 0.3f, 1);
  Ref<MenuButton> _achievementButton;

  // Recomputes the reward and the claimability, and shows them on the row, its button and the
  // main-screen marker.
  virtual void CheckAchievementStatus();
  // The progress value.
  virtual int64_t GetLastCompletedLevel() const { return 0; }
  virtual int64_t GetNextGoal() const;
  // Refreshes the labels as the menu opens.
  virtual void OnPanelActive();
  virtual bool CanUnlockAchievement(int64_t lastCompletedValue, int64_t nextGoal) const {
    return lastCompletedValue >= nextGoal;
  }
  // The claim button's click: one completion when claimable, else a warning.
  virtual void UnlockAchievement();
  bool IsClaimable() const { return CanUnlockAchievement(GetLastCompletedLevel(), GetNextGoal()); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine CheckAgainLater();
};

class DailyAchievementEntry : public AchievementEntry {
 public:
  Ref<Text> _currentDayText;
  Ref<Text> _goalDayText;
  int64_t GetLastCompletedLevel() const override;
  void OnPanelActive() override;
};

class GearLevelAchievementEntry : public AchievementEntry {
 public:
  Ref<GearHandler> _nextGearLevelImage;
  int64_t GetLastCompletedLevel() const override;
  void OnPanelActive() override;

 protected:
  void Awake() override;

 private:
  Subscription highestPower;
};

class UnlockedMapAchievementEntry : public AchievementEntry {
 public:
  Ref<Text> _goalMapText;
  int64_t GetLastCompletedLevel() const override;
  void OnPanelActive() override;

 protected:
  void Awake() override;

 private:
  Subscription boardUnlocked;
};

// The achievements menu: a plain panel that the hub opens and closes.
class AchievementMenuPanel : public MenuPanel {};

// Holds the three rows and the main-screen marker that shows while any achievement can be
// claimed. One for the run, made with the hub.
class AchievementManager : public Singleton<AchievementManager> {
 public:
  // Scene.
  Ref<DailyAchievementEntry> _dailyAchievementEntry;
  Ref<GearLevelAchievementEntry> _gearLevelAchievementEntry;
  Ref<UnlockedMapAchievementEntry> _unlockedMapAchievementEntry;
  Ref<GameObject> _mainScreenAttentionScalerGuy;

  void RefreshAchievements();
  void OnPanelActive();
  static int64_t GetAchievementCompletedLevel(AchievementType achievementType);
  static int64_t GetAchievementNextReward(AchievementType achievementType);
  void AchievementUnlocked(AchievementType achievementType, int64_t reward);
  void SetAttentionScalerGuy(AchievementType type, bool active);
  bool WantsAttention() const;

 protected:
  void Awake() override { ClaimInstance(); }
  void OnDestroy() override { ReleaseInstance(); }

 private:
  std::map<AchievementType, bool> _achievementWantsAttention;
};

// Builds the achievements menu with its three rows under the hub's menus, registers it with the
// hub, and puts the achievements button with its marker on the main screen. Call it once, after
// the hub. Returns the manager in charge; valid until it is destroyed.
AchievementManager* CreateAchievements(PersistentUIManager& hub);

}  // namespace torvane
