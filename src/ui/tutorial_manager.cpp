/*
 * Runs the tutorial as a state machine. NextStep advances the state, ExecuteStep sets up the
 * interface and the hand for it, and a polling watch or an event subscription calls NextStep again
 * when the player has done what was asked. The two gear references are shared by the purchase, the
 * watches and the hand; a reference that goes empty is how a merge or a lost gear is noticed. The
 * state is saved after a step has been set up, and reaching the finished state destroys the
 * object.
 */
#include "ui/tutorial_manager.h"

#include <algorithm>
#include <string>

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/boost_links.h"
#include "economy/player.h"
#include "engine/log.h"
#include "ui/achievement_manager.h"
#include "ui/market_manager.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {
namespace {

constexpr double WatchPollSeconds = 0.1;
constexpr double WarmupEndDelaySeconds = 1;
constexpr int WarmupGearPower = 4;

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& object : objects) SetActive(object, active);
}

}  // namespace

bool TutorialManager::IsTutorialCompleted() { return SaveSystem::GetTutorialState() == TutorialState::Finished; }

void TutorialManager::Awake() {
  // An instance that fails to claim the singleton stops here, without the subscription that could
  // advance the steps.
  if (!ClaimInstance()) return;
  // An object on both lists stays hidden until the warmup ends.
  std::erase_if(objectToDisableDuringTutorial, [this](const Ref<GameObject>& object) {
    return std::any_of(objectToDisableDuringWarmup.begin(), objectToDisableDuringWarmup.end(),
                       [&](const Ref<GameObject>& other) { return other.Get() == object.Get(); });
  });
  highestPower = Player::OnHighestGearPowerChanged.Subscribe([this](int power) { OnHighestGearPowerChanged(power); });
}

void TutorialManager::OnDestroy() {
  highestPower.Reset();
  touchBoosted.Reset();
  achievementsTapped.Reset();
  ReleaseInstance();
}

void TutorialManager::Start() {
  TutorialState = SaveSystem::GetTutorialState();
  // A finished save still passes through EndWarmup, which shows the objects held back for the
  // warmup, before the tutorial removes itself.
  if (TutorialState == TutorialState::Finished) {
    EndWarmup();
    EndTutorial();
  } else {
    StartTutorial();
  }
  if (GearHandler* showcase = tutorialShopGearShowcase.Get()) showcase->SetGearProperty(1, false, true);
}

void TutorialManager::StartTutorial() {
  SetAllActive(objectToDisableDuringTutorial, false);
  SetAllActive(objectToDisableDuringWarmup, false);
  // The hand has to be switched on before the first step: its PrepForStep1 does nothing until
  // OnEnable has found its RectTransform.
  if (TutorialTouchIconMovement* hand = touchIconMovement.Get()) hand->GetGameObject().SetActive(true);
  TutorialState = TutorialState::Prep;
  ExecuteStep();
}

// Adding one makes the enum's order the order of play. ExecuteStep may move the state further, on
// through a step with nothing to do or back to a purchase, so the save comes after it and records
// the state actually reached.
void TutorialManager::NextStep() {
  if (ended) return;
  if (TutorialState <= TutorialState::Achievements) {
    TutorialState = static_cast<torvane::TutorialState>(static_cast<int>(TutorialState) + 1);
  }
  ExecuteStep();
  SaveSystem::SaveTutorialState(TutorialState);
}

// Keeps one watch at a time. This is often reached from inside the old watch, whose last act is
// NextStep, so a watch must have nothing left to do after that call.
void TutorialManager::StartWatch(Routine routine) {
  watch.Stop();
  watch = StartRoutine(std::move(routine));
}

void TutorialManager::ExecuteStep() {
  TutorialTouchIconMovement* hand = touchIconMovement.Get();
  switch (TutorialState) {
    case TutorialState::Prep:
      NextStep();
      return;
    // The second purchase: the same as the first, once the tapping text is gone.
    case TutorialState::Step3:
      SetActive(step6Text, false);
      [[fallthrough]];
    case TutorialState::Step1:
      SetActive(step1Text, true);
      SetActive(buyButton, true);
      if (hand) hand->PrepForStep1();
      // Taken when the step begins, so that BuyGear can tell that this step's gear has already
      // been bought.
      _emptyGearSlotsAtBuyStep = EmptyGearSlots();
      StartWatch(CheckGearBought());
      return;
    case TutorialState::Step2: {
      GearHandler* gear = gearToMerge1.Get();
      Log::Info(std::string("TutorialManager: ExecuteStep: Step2: gearToMerge1: ") +
                (gear ? gear->GetGameObject().Name + " (GearHandler)" : ""));
      // Without a gear to move, the tutorial goes back to buying. ExecuteStep is called directly
      // because NextStep would advance the state, and the NextStep already under way then saves
      // Step1.
      if (!gear) {
        Log::Info("TutorialManager: ExecuteStep: Step2: null cikti");
        TutorialState = TutorialState::Step1;
        ExecuteStep();
        return;
      }
      SetActive(step1Text, false);
      SetActive(buyButton, false);
      SetActive(step2Text, true);
      if (hand) hand->PrepForStep2();
      StartWatch(CheckGearMovedToTile());
      return;
    }
    case TutorialState::Step25:
    case TutorialState::Step6:
      StartTapping();
      return;
    case TutorialState::Step4:
      // Merging needs both gears; if either is gone, the player is sent back to buy again.
      if (!gearToMerge1 || !gearToMerge2) {
        TutorialState = TutorialState::Step3;
        ExecuteStep();
        return;
      }
      SetActive(step1Text, false);
      SetActive(buyButton, false);
      SetActive(step4Text, true);
      if (hand) hand->PrepForStep4();
      StartWatch(CheckGearsMerged());
      return;
    case TutorialState::Step5: {
      SetActive(step4Text, false);
      if (gearToMerge1 && gearToMerge2) {
        NextStep();
        return;
      }
      // After a merge one reference is empty and the other holds the surviving gear. If that gear
      // already lies on the tile, the step is skipped. Otherwise it becomes gearToMerge1, the
      // reference that the hand and the watch follow, and the move of Step2 is repeated.
      GearHandler* remaining = gearToMerge1 ? gearToMerge1.Get() : gearToMerge2.Get();
      if (OnTile(remaining)) {
        NextStep();
        return;
      }
      SetActive(step2Text, true);
      gearToMerge1 = remaining;
      if (hand) hand->PrepForStep2();
      StartWatch(CheckGearMovedToTile());
      return;
    }
    case TutorialState::WaitForWarmup:
      SetActive(step6Text, false);
      _isWarmupStarted = true;
      if (hand) hand->PrepForWarmup();
      StartWarmup();
      return;
    case TutorialState::Achievements:
      // The achievements button is among the objects held back for the warmup, so they must be
      // shown before the hand points at it.
      EndWarmup();
      if (AchievementManager* achievements = AchievementManager::Instance()) achievements->RefreshAchievements();
      if (hand) hand->PrepForAchievements();
      if (MenuButton* button = achievementsButton.Get()) {
        // After the button's own handler: an open menu or a refusal, either ends the step.
        achievementsTapped = button->OnClick.Subscribe([this](const PointerEventData*) {
          achievementsTapped.Reset();
          NextStep();
        });
      }
      // Two ways out of this step: a tap on the button, or the menu being open. Whichever comes
      // second finds the tutorial ended and changes nothing.
      StartWatch(CheckAchievements());
      return;
    case TutorialState::Finished:
      EndTutorial();
      return;
  }
}

void TutorialManager::StartTapping() {
  SetActive(step2Text, false);
  SetActive(step6Text, true);
  if (TutorialTouchIconMovement* hand = touchIconMovement.Get()) hand->PrepForStep6();
  _timesRemainingToTouchScreen = timesToTouchScreen;
  touchBoosted = TouchBoostEvents::OnTouchBoosted.Subscribe([this](bool boosted) { OnTouchBoosted(boosted); });
}

// Counts boosts that start, not those that end: with timesToTouchScreen at 15, the fifteenth moves
// on. The subscription is dropped first, so that later boosts cannot advance the following steps.
void TutorialManager::OnTouchBoosted(bool isBoosted) {
  if (!isBoosted) return;
  --_timesRemainingToTouchScreen;
  if (_timesRemainingToTouchScreen <= 0) {
    touchBoosted.Reset();
    NextStep();
  }
}

void TutorialManager::BuyGear() {
  const bool buying = TutorialState == TutorialState::Step1 || TutorialState == TutorialState::Step3;
  // The step's watch looks every 0.1 s: a gear bought since counts, a second one would not.
  if (!buying || EmptyGearSlots() < _emptyGearSlotsAtBuyStep) return;
  MarketManager* market = MarketManager::Instance();
  if (!market || !market->HaveEmptyStallSpace()) return;
  // The market's own button checks the balance too; the purchase itself does not.
  const Player* player = Player::Instance();
  if (!player || !player->CanAfford(market->GetGearBuyPrice())) {
    const std::string text = LocalizedText::Get(LocalizationKeys::WarningNotEnoughMoney);
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
      hub->ShowMessageWarningToUser(text, 0);
    } else {
      Log::Info("Warning for the player: " + text);
    }
    return;
  }
  GearHandler* gear = market->BuyItem(1, false, "coin", 0);
  if (!gear) return;
  // Filling the first empty reference lowers the count that CheckGearBought is waiting on.
  if (!gearToMerge1) {
    gearToMerge1 = gear;
  } else {
    gearToMerge2 = gear;
  }
}

// Compares positions, so a gear counts once it sits at the tile's own position, not merely near
// it. A missing gear or tile gives false.
bool TutorialManager::OnTile(const GearHandler* gear) const {
  const Tile* tile = tileToMoveGearTo.Get();
  return gear && tile && Vector3::Approximately(gear->GetTransform().Position(), tile->GetPosition());
}

int TutorialManager::EmptyGearSlots() const { return (gearToMerge1 ? 0 : 1) + (gearToMerge2 ? 0 : 1); }

// Waits for a drop from the count at the start rather than for zero, so it serves both purchases:
// normally 2 to 1, then 1 to 0.
Routine TutorialManager::CheckGearBought() {
  const int emptyAtStart = EmptyGearSlots();
  while (EmptyGearSlots() >= emptyAtStart) co_await WaitForSeconds(WatchPollSeconds);
  NextStep();
}

Routine TutorialManager::CheckGearMovedToTile() {
  while (!OnTile(gearToMerge1.Get())) co_await WaitForSeconds(WatchPollSeconds);
  NextStep();
}

// Either reference going empty is taken as the merge.
Routine TutorialManager::CheckGearsMerged() {
  while (gearToMerge1 && gearToMerge2) co_await WaitForSeconds(WatchPollSeconds);
  NextStep();
}

Routine TutorialManager::CheckAchievements() {
  for (;;) {
    const PersistentUIManager* hub = PersistentUIManager::Instance();
    if (hub && hub->IsAchievementsMenuOpen()) break;
    co_await NextFrame();
  }
  NextStep();
}

void TutorialManager::StartWarmup() {
  // The order matters if the lists are changed: the tutorial's objects come back first, then the
  // warmup's are hidden again.
  SetAllActive(objectToDisableDuringTutorial, true);
  TutorialState = TutorialState::WaitForWarmup;
  SaveSystem::SaveTutorialState(TutorialState);
  SetAllActive(objectToDisableDuringWarmup, false);
  _isWarmupStarted = true;
}

// Works once per warmup. Clearing the flag keeps a rise from power 4 to 5 during the one-second
// delay from starting a second delay, which would skip the achievements step.
void TutorialManager::OnHighestGearPowerChanged(int highestGearPower) {
  if (highestGearPower < WarmupGearPower || !_isWarmupStarted) return;
  StartRoutine(EndWarmupAfterDelay());
  _isWarmupStarted = false;
}

Routine TutorialManager::EndWarmupAfterDelay() {
  co_await WaitForSeconds(WarmupEndDelaySeconds);
  NextStep();
}

void TutorialManager::EndWarmup() {
  SetAllActive(objectToDisableDuringWarmup, true);
  SaveSystem::SaveTutorialState(TutorialState);
}

void TutorialManager::EndTutorial() {
  if (ended) return;
  // Set before the event is raised, so a listener that calls NextStep gets no further. Destroying
  // the object comes last, after the listeners have run and the subscriptions are gone.
  ended = true;
  SaveSystem::SaveTutorialState(TutorialState);
  if (TutorialTouchIconMovement* hand = touchIconMovement.Get()) hand->EndTutorial();
  OnTutorialCompleted.Raise();
  watch.Stop();
  touchBoosted.Reset();
  achievementsTapped.Reset();
  highestPower.Reset();
  GameObject::Destroy(&GetGameObject());
}

}  // namespace torvane
