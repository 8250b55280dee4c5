#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "board/gear_handler.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui_text.h"
#include "engine/vector3.h"
#include "ui/attention_effects.h"
#include "ui/menu_button.h"
#include "ui/menu_panel.h"

namespace torvane {

enum class WOFSlotType : int32_t { Gem = 0, Coin = 1, Gear = 2 };
enum class WOFSlotTier : int32_t { Common = 0, Rare = 1, Legendary = 2 };

// One prize slot of the wheel: gems, minutes of income in coins, or a gear, of one of three
// tiers; its prize is rolled anew now and then.
class WOFSlot : public Component {
 public:
  // Scene.
  WOFSlotType slotType = WOFSlotType::Gem;
  WOFSlotTier slotTier = WOFSlotTier::Common;
  // The wheel's centre and the slot's centre: the slot's direction on the wheel.
  Ref<GameObject> rewardDecisionPoint;
  Ref<GameObject> rewardDecisionPoint2;
  Ref<GearHandler> rewardGearHandler;
  Ref<Text> rewardText;
  // Gems, minutes of income, or a gear power; set by the roll.
  int rewardAmount = 0;

  WOFSlotType SlotType() const { return slotType; }
  WOFSlotTier SlotTier() const { return slotTier; }
  void PrepReward(std::mt19937_64& random);
  // Degrees (0 to 180) between the slot's direction and the point, both seen from the
  // wheel's centre.
  float GetDistanceFromDecisionPoint(Vector3 point) const;
  void GiveReward();
  // Pays a prize of this kind: gems, minutes of the income of all boards, or a queued gear.
  static void GivePrize(WOFSlotType type, int amount);

 private:
  void PrepGemReward(std::mt19937_64& random);
  void PrepCoinReward(std::mt19937_64& random);
  void PrepGearReward(std::mt19937_64& random);
};

// The wheel of fortune: a free spin every 24 hours, another every 48 hours and a spin for 250
// gems at any time; a spin turns the wheel for 6.8 s and pays the slot under the pointer. The
// waiting times are wall-clock times, saved; a marker on the main screen pulses while a free
// spin is ready, and a reminder is scheduled for the end of a wait. Not a main menu: the hub
// opens and closes it.
class WheelOfFortuneMenuPanel : public MenuPanel {
 public:
  static constexpr int bonusFreeCooldown = 86400;
  static constexpr int dailyFreeCooldown = 172800;
  static constexpr int GemSpinCost = 250;
  static constexpr const char* NotificationId = "WOFSpin";

  // Scene.
  Ref<GameObject> wheelDecisionPoint;
  Ref<GameObject> wheel;
  std::vector<Ref<WOFSlot>> slots;
  int _wheelRotationMinAngles = 3600;
  int _wheelRotationMaxSpeed = 7200;
  float _wheelRotationDuration = 6.8f;
  Ref<MenuButton> spinWithBonusFreeButton;
  Ref<Text> bonusFreeCooldownText;
  Ref<GameObject> bonusFreeActiveSpinIcon;
  Ref<GameObject> bonusFreeInactiveSpinIcon;
  Ref<MenuButton> spinWithDailyFreeButton;
  Ref<Text> dailyFreeCooldownText;
  Ref<GameObject> dailyFreeActiveSpinIcon;
  Ref<GameObject> dailyFreeInactiveSpinIcon;
  Ref<MenuButton> spinWithGemsButton;
  Ref<AttentionScalerGuy> mainScreenWOFAttentionScalerGuy;

  void MenuOpen() override;
  // Ignored during a spin.
  void MenuClose(bool instant) override;
  void OnClickSpinWithBonusFree();
  void OnClickSpinWithDailyFree();
  void OnClickSpinWithGems();
  // Seconds until the free spin is ready (0 or less: ready).
  int64_t TimeRemainingForBonusFreeSpin() const;
  int64_t TimeRemainingForDailyFreeSpin() const;
  void ScheduleNotificationForSpinCoolDownEnd(int remainingSeconds);

  bool IsSpinning() const { return spinStartedButNotCompleted; }
  // The slot under the pointer now; valid until the slot goes.
  WOFSlot* FindWinningSlot() const;
  // Pays the prize of a spin that started and has not paid yet (one cut short by the end of
  // an earlier run, too): prize, count and the pending prize's removal in one write.
  void PayPendingPrize();
  // For repeatable runs: the prizes, the spin angles and the opening turn.
  void Seed(uint64_t seed) { random.seed(seed); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RollPrizes(bool coinsOnly);
  void ShowMainScreenMarker();
  void RestartTracker();
  void OnSpinStart();
  void OnSpinComplete();
  Routine DelayedStart();
  Routine SpinCooldownsTracker();

  std::mt19937_64 random{std::random_device{}()};
  RoutineHandle _spinCooldownsTrackerCoroutine;
  RoutineHandle delayedStart;
  Tween _wheelRotateTween;
  bool spinStartedButNotCompleted = false;
  Subscription tutorialCompleted;
  Subscription highestGearPowerChanged;
};

}  // namespace torvane
