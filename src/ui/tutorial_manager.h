#pragma once

#include <vector>

#include "board/gear_handler.h"
#include "board/tile.h"
#include "core/save_records.h"
#include "economy/tutorial_links.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "ui/menu_button.h"
#include "ui/tutorial_touch_icon_movement.h"

namespace torvane {

// The first-run tutorial: leads a new player by the hand through buying a gear, placing it on a
// tile, tapping the background, buying and merging a second, tapping again, free play until a
// gear of power 4, and the achievements. It hides the interface it does not need meanwhile. Its
// state is saved at every step; any saved state but Prep reads as finished at the next launch,
// so an interrupted tutorial ends there and then. One for the run, made after the hub and the
// market; it removes itself when it ends. Main thread.
class TutorialManager : public Singleton<TutorialManager> {
 public:
  using TutorialCompleted = Event<>;
  static inline TutorialCompleted& OnTutorialCompleted = TutorialEvents::OnTutorialCompleted;

  torvane::TutorialState TutorialState = torvane::TutorialState::Prep;
  // Scene.
  std::vector<Ref<GameObject>> objectToDisableDuringTutorial;
  Ref<TutorialTouchIconMovement> touchIconMovement;
  Ref<GearHandler> tutorialShopGearShowcase;
  Ref<GameObject> step1Text;
  Ref<GameObject> buyButton;
  Ref<GameObject> step2Text;
  Ref<Tile> tileToMoveGearTo;
  Ref<GearHandler> gearToMerge1;
  Ref<GameObject> step4Text;
  Ref<GearHandler> gearToMerge2;
  Ref<GameObject> step6Text;
  int timesToTouchScreen = 15;
  std::vector<Ref<GameObject>> objectToDisableDuringWarmup;
  // The button the last step points at; a tap on it ends the step even when the menu is
  // refused (offline), so the hand does not stay for the rest of the run.
  Ref<MenuButton> achievementsButton;

  static bool IsTutorialCompleted();
  // The tutorial's buy button: a gear of power 1 at the market's price into a free stall, once
  // per buying step (a quick second tap buys nothing).
  void BuyGear();
  void NextStep();
  int TimesRemainingToTouchScreen() const { return _timesRemainingToTouchScreen; }
  bool IsWarmupStarted() const { return _isWarmupStarted; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartTutorial();
  void ExecuteStep();
  void StartTapping();
  void OnTouchBoosted(bool isBoosted);
  void StartWarmup();
  void EndWarmup();
  void EndTutorial();
  void OnHighestGearPowerChanged(int highestGearPower);
  void StartWatch(Routine routine);
  bool OnTile(const GearHandler* gear) const;
  int EmptyGearSlots() const;

  Routine CheckGearBought();
  Routine CheckGearMovedToTile();
  Routine CheckGearsMerged();
  Routine CheckAchievements();
  Routine EndWarmupAfterDelay();

  int _timesRemainingToTouchScreen = 0;
  int _emptyGearSlotsAtBuyStep = 0;
  bool _isWarmupStarted = false;
  bool ended = false;
  RoutineHandle watch;
  Subscription highestPower;
  Subscription touchBoosted;
  Subscription achievementsTapped;
};

}  // namespace torvane
