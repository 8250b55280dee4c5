/*
 * Runs a prize wheel whose winner is fixed before the wheel turns. A click handler checks the lock
 * and the price, settles an older unpaid prize, takes the payment and calls OnSpinStart, which
 * saves the winning slot's type and amount and starts the rotation. Payment is made from that
 * saved record: by OnSpinComplete after the turn, or by DelayedStart when an earlier run left one.
 * spinStartedButNotCompleted is the lock that refuses further spins and closing meanwhile. Beside
 * this, a tracker coroutine keeps cooldown texts, buttons and the main screen's marker current.
 */
#include "ui/wheel_of_fortune_menu_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/gear_properties.h"
#include "board/playground.h"
#include "core/big_integer_utils.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "core/time_utils.h"
#include "economy/player.h"
#include "economy/tutorial_links.h"
#include "economy/wheel_reminder_link.h"
#include "engine/log.h"
#include "engine/tweens.h"
#include "services/audio_manager.h"
#include "services/localization_language_manager.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {
namespace {

constexpr float RadiansToDegrees = 180.0f / 3.14159265358979323846f;
// Used twice: it caps the gear powers the slots draw, and it is the highest gear a saved prize may
// hold when it is paid.
constexpr int HighestGearPrize = 50;
// A wait this close to its end is shown second by second while the wheel is open.
constexpr int64_t SoonSeconds = 3602;

// Both ends included.
int Draw(std::mt19937_64& random, int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }

BigInteger EarningsPerSecondAllBoards() {
  const Player* player = Player::Instance();
  return player ? player->MoneyEarnedPerSecondAllLevels : BigInteger(0);
}

// Turns minutes of income into coins: 30 minutes at 5 coins a second are 30 * 60 * 5 = 9000. The
// income is read at each call, and without a player the prize is 0.
BigInteger CoinPrize(int minutes) { return EarningsPerSecondAllBoards() * BigInteger(int64_t{minutes} * 60); }

void Warn(const char* key) {
  const std::string text = LocalizedText::Get(key);
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
    hub->ShowMessageWarningToUser(text, 0);
  } else {
    Log::Info("Warning for the player: " + text);
  }
}

// A saved spin time after now (the clock set back) is kept as now, so no wait is longer than its cooldown.
int64_t Remaining(int64_t (*load)(), void (*save)(int64_t), int cooldown) {
  // Zero or less means ready. With a cooldown of 3600, a spin 1000 s ago gives 2600 and one 5000 s
  // ago gives -1400. Asking can also write: a time in the future is corrected in the save itself.
  const int64_t now = TimeUtils::GetSecondsSinceEpoch();
  int64_t spin = load();
  if (spin > now) {
    spin = now;
    save(now);
  }
  return spin + cooldown - now;
}

}  // namespace

// --- WOFSlot ---

void WOFSlot::PrepReward(std::mt19937_64& random) {
  // The type decides what rewardAmount means: a number of gems, minutes of income or the power of
  // a gear. GivePrize must read it in the same way.
  switch (slotType) {
    case WOFSlotType::Gem:
      PrepGemReward(random);
      break;
    case WOFSlotType::Coin:
      PrepCoinReward(random);
      break;
    case WOFSlotType::Gear:
      PrepGearReward(random);
      break;
  }
}

void WOFSlot::PrepGemReward(std::mt19937_64& random) {
  switch (slotTier) {
    case WOFSlotTier::Common:
      rewardAmount = 50;
      break;
    case WOFSlotTier::Rare:
      // Prizes come in steps of 50: a rare slot holds 100 to 350 gems, a legendary one 500 to
      // 1500.
      rewardAmount = 50 * Draw(random, 2, 7);
      break;
    case WOFSlotTier::Legendary:
      rewardAmount = 50 * Draw(random, 10, 30);
      break;
  }
  if (Text* text = rewardText.Get()) text->Value = std::string("x").append(std::to_string(rewardAmount));
}

void WOFSlot::PrepCoinReward(std::mt19937_64& random) {
  switch (slotTier) {
    case WOFSlotTier::Common:
      // These are minutes: 10 to 30 for common, 40 to 120 for rare and 140 to 600 for legendary.
      rewardAmount = 10 * Draw(random, 1, 3);
      break;
    case WOFSlotTier::Rare:
      rewardAmount = 10 * Draw(random, 4, 12);
      break;
    case WOFSlotTier::Legendary:
      rewardAmount = 10 * Draw(random, 14, 60);
      break;
  }
  // The text shows coins at the present income while rewardAmount stays in minutes, so the sum
  // paid follows the income at the time of payment.
  if (Text* text = rewardText.Get()) text->Value = std::string("x").append(BigIntegerUtils::bigIntegerToString(CoinPrize(rewardAmount)));
}

void WOFSlot::PrepGearReward(std::mt19937_64& random) {
  const int highest = Player::GetHighestGearPower();
  const auto [lower, upper] = GearProperties::GetLowerUpperGearsPossibleForCoinPurchase(highest);
  int power = 0;
  switch (slotTier) {
    case WOFSlotTier::Common:
      // The cap comes first and the floor second, with floors of 8, 10 and 12 by tier. For a
      // legendary slot, a highest power of 48 draws 47 to 52, and 51 and 52 become 50; a highest
      // power of 5 draws 4 to 9, and all become 12.
      power = std::max(std::min(Draw(random, lower, upper), HighestGearPrize), 8);
      break;
    case WOFSlotTier::Rare:
      power = std::max(std::min(Draw(random, lower + 2, upper + 2), HighestGearPrize), 10);
      break;
    case WOFSlotTier::Legendary:
      power = std::max(std::min(Draw(random, highest - 1, highest + 4), HighestGearPrize), 12);
      break;
  }
  rewardAmount = power;
  if (GearHandler* gear = rewardGearHandler.Get()) gear->SetGearProperty(power, false, true);
}

float WOFSlot::GetDistanceFromDecisionPoint(Vector3 point) const {
  const GameObject* centre = rewardDecisionPoint.Get();
  const GameObject* slot = rewardDecisionPoint2.Get();
  // 180 is the largest angle possible, so a slot without its marks loses to any slot that lies
  // nearer.
  if (!centre || !slot) return 180;
  const Vector3 a = centre->GetTransform().Position();
  const Vector3 toSlot = slot->GetTransform().Position() - a;
  const Vector3 toPoint = point - a;
  // The angle between two rays from the centre: the slot opposite the pointer is 180 degrees
  // away, not as near as the one under it.
  const float cross = toSlot.X * toPoint.Y - toSlot.Y * toPoint.X;
  const float dot = toSlot.X * toPoint.X + toSlot.Y * toPoint.Y;
  return std::atan2(std::fabs(cross), dot) * RadiansToDegrees;
}

void WOFSlot::GiveReward() { GivePrize(slotType, rewardAmount); }

// Needs no slot, only a type and an amount, so that a prize read from the save can be paid after
// the slots have been rolled anew.
void WOFSlot::GivePrize(WOFSlotType type, int amount) {
  Player* player = Player::Instance();
  switch (type) {
    case WOFSlotType::Gem:
      if (player) player->AddGems(int64_t{amount});
      break;
    case WOFSlotType::Coin:
      if (player) player->AddCoins(CoinPrize(amount), true, true, true);
      break;
    case WOFSlotType::Gear:
      // A gear is not put on the board here: it joins the saved list of gears waiting for a place,
      // and then the playground is told.
      SaveSystem::AddPurchasedGearWaitingPlacement(GearProperties::Asset().GetGearProperty(amount));
      Playground::GearBoughtWithRealMoney();
      break;
  }
}

// --- WheelOfFortuneMenuPanel ---

void WheelOfFortuneMenuPanel::Start() {
  MenuPanel::Start();
  delayedStart = StartRoutine(DelayedStart());
  // Stopping the routine first means that several events within its one-second wait end in a
  // single roll. Gear prizes depend on the highest gear power, so a new one calls for new prizes.
  auto again = [this] {
    delayedStart.Stop();
    delayedStart = StartRoutine(DelayedStart());
  };
  tutorialCompleted = TutorialEvents::OnTutorialCompleted.Subscribe(again);
  highestGearPowerChanged = Player::OnHighestGearPowerChanged.Subscribe([again](int) { again(); });
}

void WheelOfFortuneMenuPanel::OnDestroy() {
  // The tween's completion callback uses this panel, so it must not run after the panel is gone. A
  // prize still unpaid stays in the save.
  _wheelRotateTween.Kill();
  tutorialCompleted.Reset();
  highestGearPowerChanged.Reset();
}

int64_t WheelOfFortuneMenuPanel::TimeRemainingForBonusFreeSpin() const {
  return Remaining(&SaveSystem::GetWheelOfFortuneBonusFreeLastSpinTS,
                   &SaveSystem::SaveWheelOfFortuneBonusFreeLastSpinTS, bonusFreeCooldown);
}

int64_t WheelOfFortuneMenuPanel::TimeRemainingForDailyFreeSpin() const {
  return Remaining(&SaveSystem::GetWheelOfFortuneFreeDailyLastSpinTS,
                   &SaveSystem::SaveWheelOfFortuneFreeDailyLastSpinTS, dailyFreeCooldown);
}

void WheelOfFortuneMenuPanel::ScheduleNotificationForSpinCoolDownEnd(int remainingSeconds) {
  IWheelReminders* reminders = WheelReminders::Get();
  if (!reminders) return;
  // Whole hours plus one, so the reminder does not come before the spin is ready: 5000 s give 2,
  // and exactly 7200 s give 3.
  reminders->ScheduleNotification(
      NotificationId, LocalizedText::Get(LocalizationKeys::NotificationWOFSpinCooldownTitle),
      LocalizedText::Get(LocalizationKeys::NotificationWOFSpinCooldownText), remainingSeconds / 3600 + 1);
}

// With coinsOnly the gem and gear prizes stay as they were, so reopening the menu cannot be used
// to draw better ones.
void WheelOfFortuneMenuPanel::RollPrizes(bool coinsOnly) {
  for (const Ref<WOFSlot>& ref : slots) {
    WOFSlot* slot = ref.Get();
    if (slot && (!coinsOnly || slot->SlotType() == WOFSlotType::Coin)) slot->PrepReward(random);
  }
}

void WheelOfFortuneMenuPanel::ShowMainScreenMarker() {
  AttentionScalerGuy* marker = mainScreenWOFAttentionScalerGuy.Get();
  if (!marker) return;
  // Activated before it is asked to start, and started only when idle, so repeated calls do not
  // begin its motion again.
  marker->GetGameObject().SetActive(true);
  if (!marker->IsAttending()) marker->StartAttention();
}

Routine WheelOfFortuneMenuPanel::DelayedStart() {
  co_await WaitForSeconds(1);
  // A spin the last run did not finish pays now, once the income it may pay is known.
  if (!spinStartedButNotCompleted) PayPendingPrize();
  RollPrizes(false);
  const int64_t bonus = TimeRemainingForBonusFreeSpin();
  if (bonus <= 0) {
    ShowMainScreenMarker();
  } else {
    ScheduleNotificationForSpinCoolDownEnd(static_cast<int>(bonus));
  }
  // One reminder id: when the 48-hour spin waits, its end is the one reminded.
  const int64_t daily = TimeRemainingForDailyFreeSpin();
  if (daily <= 0) {
    ShowMainScreenMarker();
  } else {
    ScheduleNotificationForSpinCoolDownEnd(static_cast<int>(daily));
  }
}

void WheelOfFortuneMenuPanel::MenuOpen() {
  // An open wheel stays as it is: turning it or lifting the spin lock mid-spin would pay twice.
  if (_menuOpen) return;
  if (GameObject* w = wheel.Get()) {
    w->GetTransform().LocalEulerAngles = Vector3(0, 0, static_cast<float>(Draw(random, 0, 359)));
  }
  spinStartedButNotCompleted = false;
  RollPrizes(true);
  MenuPanel::MenuOpen();
  RestartTracker();
}

void WheelOfFortuneMenuPanel::MenuClose(bool instant) {
  // Refused during a spin even when an instant close is asked for.
  if (spinStartedButNotCompleted) return;
  MenuPanel::MenuClose(instant);
}

void WheelOfFortuneMenuPanel::RestartTracker() {
  // The old tracker is stopped first, so two never run side by side; the new one does its first
  // round without waiting out the old delay.
  _spinCooldownsTrackerCoroutine.Stop();
  _spinCooldownsTrackerCoroutine = StartRoutine(SpinCooldownsTracker());
}

void WheelOfFortuneMenuPanel::OnClickSpinWithBonusFree() {
  if (spinStartedButNotCompleted) return;
  if (TimeRemainingForBonusFreeSpin() > 0) {
    Warn(LocalizationKeys::WarningCountdownNotFinished);
    return;
  }
  // The save has room for one pending prize, and OnSpinStart writes it. An older one has to be
  // paid before that or it would be lost.
  PayPendingPrize();
  {
    SaveSystem::Purchase purchase;
    // The cooldown starts with the spin and not with its prize, so leaving during the rotation
    // does not give the free spin back.
    SaveSystem::SaveWheelOfFortuneBonusFreeLastSpinTS(TimeUtils::GetSecondsSinceEpoch());
    OnSpinStart();
  }
  RestartTracker();
  // Read after the new time was saved, so this is the whole cooldown and not the one that just
  // ended.
  ScheduleNotificationForSpinCoolDownEnd(static_cast<int>(TimeRemainingForBonusFreeSpin()));
}

void WheelOfFortuneMenuPanel::OnClickSpinWithDailyFree() {
  if (spinStartedButNotCompleted) return;
  if (TimeRemainingForDailyFreeSpin() > 0) {
    Warn(LocalizationKeys::WarningCountdownNotFinished);
    return;
  }
  PayPendingPrize();
  {
    SaveSystem::Purchase purchase;
    // The same steps as the bonus spin, but with its own saved time; using one free spin leaves
    // the other's wait untouched.
    SaveSystem::SaveWheelOfFortuneFreeDailyLastSpinTS(TimeUtils::GetSecondsSinceEpoch());
    OnSpinStart();
  }
  RestartTracker();
  ScheduleNotificationForSpinCoolDownEnd(static_cast<int>(TimeRemainingForDailyFreeSpin()));
}

void WheelOfFortuneMenuPanel::OnClickSpinWithGems() {
  if (spinStartedButNotCompleted) return;
  Player* player = Player::Instance();
  // No player counts as not being able to pay.
  if (!player || !player->CanAffordWithGems(BigInteger(GemSpinCost))) {
    Warn(LocalizationKeys::WarningNotEnoughGem);
    return;
  }
  PayPendingPrize();
  SaveSystem::Purchase purchase;
  player->AddGems(int64_t{-GemSpinCost});
  SaveSystem::SaveWheelOfFortuneTotalGemSpent(SaveSystem::LoadWheelOfFortuneTotalGemSpent() + BigInteger(GemSpinCost));
  OnSpinStart();
}

void WheelOfFortuneMenuPanel::OnSpinStart() {
  spinStartedButNotCompleted = true;
  // Despite its name, _wheelRotationMaxSpeed bounds the angle, and is itself excluded: bounds of
  // 1000 and 2000 draw 1000 to 1999 degrees.
  const int angle = std::uniform_int_distribution<int>(_wheelRotationMinAngles, _wheelRotationMaxSpeed - 1)(random);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayWheelOfFortuneRotateSound();
  GameObject* w = wheel.Get();
  Transform* transform = w ? &w->GetTransform() : nullptr;
  const float from = transform ? transform->LocalEulerAngles.Z : 0;
  const float to = from + static_cast<float>(angle);
  // The prize is the slot that will stop under the pointer, decided now and kept in the save
  // with the payment: a run that ends during the spin pays it at the next start.
  if (transform) transform->LocalEulerAngles.Z = to;
  // The wheel stands at its final angle for this search, so the slots report where they will stop.
  // From 90, a turn of 1000 ends at 1090, which is 10 degrees on the circle.
  if (const WOFSlot* winner = FindWinningSlot()) {
    SaveSystem::SaveWheelOfFortunePendingPrize({static_cast<int32_t>(winner->SlotType()), winner->rewardAmount});
  }
  // Without a wheel there is nothing to turn, so the spin completes at once.
  if (!transform) {
    spinStartedButNotCompleted = false;
    OnSpinComplete();
    return;
  }
  // Back to the start before anything is drawn; the tween then makes the visible turn.
  transform->LocalEulerAngles.Z = from;
  _wheelRotateTween.Kill();
  // The end angle is not wrapped to 360, and this rotate mode goes through all the full turns
  // instead of taking the short way.
  _wheelRotateTween = Tweens::LocalRotate(*transform, Vector3(0, 0, to), _wheelRotationDuration,
                                          RotateMode::FastBeyond360)
                          .OnComplete([this] {
                            spinStartedButNotCompleted = false;
                            OnSpinComplete();
                          });
}

// Returns the slot with the smallest angle to the pointer, or null when there is no pointer or no
// slot. On a tie the earlier slot in the list wins.
WOFSlot* WheelOfFortuneMenuPanel::FindWinningSlot() const {
  const GameObject* pointer = wheelDecisionPoint.Get();
  if (!pointer) return nullptr;
  const Vector3 p = pointer->GetTransform().Position();
  WOFSlot* best = nullptr;
  float bestDistance = 0;
  for (const Ref<WOFSlot>& ref : slots) {
    WOFSlot* slot = ref.Get();
    if (!slot) continue;
    const float d = slot->GetDistanceFromDecisionPoint(p);
    if (!best || d < bestDistance) {
      best = slot;
      bestDistance = d;
    }
  }
  return best;
}

void WheelOfFortuneMenuPanel::OnSpinComplete() {
  // Tested before the sound, so that no reward is announced when none is saved.
  if (!SaveSystem::LoadWheelOfFortunePendingPrize()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayWheelOfFortuneRewardSound();
  PayPendingPrize();
}

void WheelOfFortuneMenuPanel::PayPendingPrize() {
  const std::optional<WheelPrize> prize = SaveSystem::LoadWheelOfFortunePendingPrize();
  if (!prize) return;
  const int type = prize->SlotType;
  const bool gear = type == static_cast<int>(WOFSlotType::Gear);
  // The range test relies on Gem being the lowest and Gear the highest value of the enum. A gem or
  // coin amount of 0 passes; a gear must lie from 1 to 50.
  if (type < static_cast<int>(WOFSlotType::Gem) || type > static_cast<int>(WOFSlotType::Gear) || prize->Amount < 0 ||
      (gear && (prize->Amount < 1 || prize->Amount > HighestGearPrize))) {
    Log::Warning("The wheel's unpaid prize (" + std::to_string(type) + ", " + std::to_string(prize->Amount) +
                 ") is not a prize; it is dropped.");
    SaveSystem::DeleteWheelOfFortunePendingPrize();
    return;
  }
  SaveSystem::Purchase together;
  // Removed before it is given, so a second call finds nothing to pay. The spin count rises here,
  // with the payment, and not when the wheel starts.
  SaveSystem::DeleteWheelOfFortunePendingPrize();
  WOFSlot::GivePrize(static_cast<WOFSlotType>(type), prize->Amount);
  SaveSystem::SaveWheelOfFortuneTotalSpinCount(SaveSystem::LoadWheelOfFortuneTotalSpinCount() + 1);
}

Routine WheelOfFortuneMenuPanel::SpinCooldownsTracker() {
  int ready = 0;
  while (true) {
    // Looks at the count of the round before. Once both spins were ready there is no wait left to
    // follow, and the tracker ends until a spin or an opening restarts it.
    if (ready > 1) {
      ShowMainScreenMarker();
      co_return;
    }
    ready = 0;
    bool soon = false;
    struct Spin {
      int64_t Remaining;
      MenuButton* Button;
      Text* Label;
      GameObject* Active;
      GameObject* Inactive;
    };
    // Gathered anew in each round, as widgets may go during the wait and plain pointers must not
    // be carried over it.
    const Spin spins[] = {
        {TimeRemainingForBonusFreeSpin(), spinWithBonusFreeButton.Get(), bonusFreeCooldownText.Get(),
         bonusFreeActiveSpinIcon.Get(), bonusFreeInactiveSpinIcon.Get()},
        {TimeRemainingForDailyFreeSpin(), spinWithDailyFreeButton.Get(), dailyFreeCooldownText.Get(),
         dailyFreeActiveSpinIcon.Get(), dailyFreeInactiveSpinIcon.Get()},
    };
    for (const Spin& spin : spins) {
      const bool isReady = spin.Remaining <= 0;
      if (spin.Button) spin.Button->OnButtonActiveStatusChanged(isReady);
      if (spin.Label) {
        spin.Label->GetGameObject().SetActive(!isReady);
        if (!isReady)
          spin.Label->Value = LocalizationLanguageManager::GetLocalizedTime(spin.Remaining, true, true, true);
      }
      if (spin.Active) spin.Active->SetActive(isReady);
      if (spin.Inactive) spin.Inactive->SetActive(!isReady);
      if (isReady) {
        ++ready;
      } else {
        soon = soon || spin.Remaining < SoonSeconds;
      }
    }
    // One ready spin is enough for the marker; it is hidden only while both wait.
    if (ready > 0) {
      ShowMainScreenMarker();
    } else if (AttentionScalerGuy* marker = mainScreenWOFAttentionScalerGuy.Get()) {
      marker->GetGameObject().SetActive(false);
    }
    // An open wheel with 3601 s left refreshes every second, one with 4000 s left every 30 s, and
    // a closed one always every 30 s.
    co_await WaitForSeconds(soon && _menuOpen ? 1 : 30);
  }
}

}  // namespace torvane
