/*
 * Runs the boosts' view of a board: offers slide in, wait out their window or are taken, then
 * count down and leave. The boost controller drives the manager, which picks the pop-up by boost
 * type and the countdown by slot; taps travel the other way, from a pop-up through the boost menu
 * or a video to the controller. Two kinds of routine watch the time, one for an offer's window and
 * one for a running boost, and both report the end through BoostFinished. Each makes up for
 * pauses, so time spent in a menu or video is not lost.
 */
#include "ui/boost_popups.h"

#include <cmath>
#include <utility>

#include "core/game_configuration.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "economy/boost_controller.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/tweens.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"
#include "services/hustle_platform_handler.h"
#include "ui/market_manager.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {
namespace {

// Shorter than the one-second window check, so one step of the bar can finish before the next
// begins.
constexpr float BarStepSeconds = 0.95f;
constexpr double WindowCheckSeconds = 1;
// Just under a second: a step this short may show the same number twice, while one longer than a
// second could skip a number.
constexpr double CountdownStepSeconds = 0.99;

void Warn(const char* key) {
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
    hub->ShowMessageWarningToUser(LocalizedText::Get(key), 0);
  }
}

}  // namespace

// --- Attention drawers ---

void BoostPopupAttentionDrawer::Awake() {
  Transform& t = GetTransform();
  t.LocalEulerAngles = Vector3::Zero();
  const Vector3 punch(0, 0, rotationAngle);
  // With the default values one round lasts 6 seconds: a punch of 1, a rest of 2, the opposite
  // punch of 1 and a rest of 2. It is created paused and loops without end, so it has to be
  // started, paused and finally killed by the methods below.
  sequence = Tweens::NewSequence();
  sequence.Append(Tweens::PunchRotation(t, punch * -1.0f, rotationDuration, rotationVibrato, 0))
      .AppendInterval(static_cast<float>(waitTimeBetweenRepetition))
      .Append(Tweens::PunchRotation(t, punch, rotationDuration, rotationVibrato, 0))
      .AppendInterval(static_cast<float>(waitTimeBetweenRepetition))
      .SetLoops(-1, LoopType::Restart)
      .SetId(&GetGameObject())
      .Pause();
}

// The endless loop would otherwise keep turning a transform that no longer exists.
void BoostPopupAttentionDrawer::OnDestroy() { sequence.Kill(); }

void BoostPopupAttentionDrawer::OnBoostPopupActive() {
  GetTransform().LocalEulerAngles = Vector3::Zero();
  sequence.Restart();
}

void BoostPopupAttentionDrawer::OnBoostPopupInactive() {
  sequence.Pause();
  // The pause can fall in the middle of a punch, so the tilt is taken out by hand.
  GetTransform().LocalEulerAngles = Vector3::Zero();
}

void BoostActiveAttentionDrawer::Awake() {
  Transform& t = GetTransform();
  // The scale at waking is the one each round returns to, so it has to be set before this
  // component wakes.
  _originalScale = t.LocalScale;
  sequence = Tweens::NewSequence();
  sequence.Append(Tweens::Scale(t, scaleAmount, scaleDuration).SetEase(Ease::InOutSine))
      .Append(Tweens::Scale(t, _originalScale, scaleDuration).SetEase(Ease::OutBounce))
      .AppendInterval(static_cast<float>(waitTimeBetweenScales))
      .SetLoops(-1, LoopType::Restart)
      .SetId(&GetGameObject())
      .Pause();
}

void BoostActiveAttentionDrawer::OnDestroy() { sequence.Kill(); }

void BoostActiveAttentionDrawer::OnBoostActive() {
  // Starts from the resting scale, since an earlier round may have been stopped halfway.
  GetTransform().LocalScale = _originalScale;
  sequence.Restart();
}

void BoostActiveAttentionDrawer::OnBoostInactive() {
  sequence.Pause();
  GetTransform().LocalScale = _originalScale;
}

// --- Offer pop-up ---

void BoostHandler::Awake() {
  GameObject& object = GetGameObject();
  _popupAttentionDrawer = object.GetComponent<BoostPopupAttentionDrawer>();
  _activeAttentionDrawer = object.GetComponent<BoostActiveAttentionDrawer>();
  _hustlePlatformHandler = object.GetComponentInChildren<HustlePlatformHandler>(true);
  // Where the object stands when it wakes becomes its hidden position, so it must be placed off to
  // the side before that. The icon's place and size are kept too, because MoveBoostIcon changes
  // both.
  _boostPositionWhenDisabled = GetTransform().LocalPosition;
  if (Image* icon = _boostIcon.Get()) {
    _boostIconInitialPosition = icon->GetTransform().LocalPosition;
    _boostIconScaleFrom = icon->GetTransform().LocalScale;
  }
}

void BoostHandler::OnDestroy() {
  // The slides, the icon's tweens and the sequences of the attention drawers on this object all
  // carry the object as their id, so one call ends them. The bar's fill is held separately and
  // stopped by itself.
  Tweens::KillById(&GetGameObject());
  barFill.Kill();
}

void BoostHandler::OnBoostPopupActive(std::shared_ptr<Boost> boost, bool) {
  // A pop-up that is already out keeps its boost; the new one is dropped until
  // OnBoostPopupInactive has cleared the flag.
  if (_boostPopupActive) return;
  _boost = std::move(boost);
  // Cleared here and not when the pop-up leaves, so after a boost has run out BoostWanted goes on
  // ignoring taps until the next offer.
  boostActive = false;
  if (BoostPopupAttentionDrawer* wiggle = _popupAttentionDrawer.Get()) wiggle->OnBoostPopupActive();
  if (HustlePlatformHandler* badge = _hustlePlatformHandler.Get()) badge->ShowHustlePlatform();
  SlideBoostIn();
  _boostPopupActive = true;
}

void BoostHandler::SlideBoostIn() {
  Tweens::LocalMove(GetTransform(), _boostPositionWhenEnabled, _boostSlideDuration).SetId(&GetGameObject());
  if (Image* icon = _boostIcon.Get()) {
    // The last boost may have left the icon moved aside and shrunk; each offer starts with it back
    // in place.
    icon->GetTransform().LocalPosition = _boostIconInitialPosition;
    icon->GetTransform().LocalScale = _boostIconScaleFrom;
  }
}

// Serves both endings, an offer not taken and a boost run out, so it stops the wiggle and the
// pulse without asking which one was playing.
void BoostHandler::OnBoostPopupInactive() {
  if (BoostPopupAttentionDrawer* wiggle = _popupAttentionDrawer.Get()) wiggle->OnBoostPopupInactive();
  if (BoostActiveAttentionDrawer* pulse = _activeAttentionDrawer.Get()) pulse->OnBoostInactive();
  SlideBoostOut();
  _boostPopupActive = false;
}

void BoostHandler::SlideBoostOut() {
  Tweens::LocalMove(GetTransform(), _boostPositionWhenDisabled, _boostSlideDuration).SetId(&GetGameObject());
}

void BoostHandler::BoostWanted() {
  // Once the boost is running the pop-up stays in view, but a tap must not offer it again.
  if (boostActive) return;
  PersistentUIManager* hub = PersistentUIManager::Instance();
  if (!hub) return;
  const Image* icon = _boostIcon.Get();
  hub->OpenBoostHustlerMenu(*this, icon ? icon->Sprite : nullptr, GetBoostTitle(), GetBoostDescription());
}

// The free way is the only one of the three that gives the ad manager an opportunity for an
// interstitial; it comes after the activation, so the boost does not depend on it.
void BoostHandler::ClaimRegularReward() {
  if (BoostController* controller = BoostController::Instance()) controller->ActivateRegularBoost(_boost);
  if (AdManager* ads = AdManager::Instance()) ads->InterstitialAdOpportunity();
}

void BoostHandler::ClaimAdReward() {
  if (BoostController* controller = BoostController::Instance()) controller->ActivateAdBoost(_boost);
}

void BoostHandler::ClaimGemReward() {
  if (BoostController* controller = BoostController::Instance()) controller->ActivateGemBoost(_boost);
}

// Turns a waiting offer into a running boost: the wiggle gives way to the pulse and the badge
// goes. The pop-up still counts as active, so its slot stays taken until the manager clears it.
void BoostHandler::BoostActivated() {
  boostActive = true;
  if (BoostPopupAttentionDrawer* wiggle = _popupAttentionDrawer.Get()) wiggle->OnBoostPopupInactive();
  if (HustlePlatformHandler* badge = _hustlePlatformHandler.Get()) badge->HideHustlePlatform();
  if (BoostActiveAttentionDrawer* pulse = _activeAttentionDrawer.Get()) pulse->OnBoostActive();
  MoveBoostIcon();
}

void BoostHandler::MoveBoostIcon() {
  Image* icon = _boostIcon.Get();
  if (!icon) return;
  Transform& t = icon->GetTransform();
  // The target is relative to the present scale: 1 becomes 0.5 with the default factor. Without
  // the reset in SlideBoostIn the next boost would shrink it to 0.25.
  Tweens::Scale(t, t.LocalScale * _boostIconScaleTo, _boostIconMoveDuration).SetId(&GetGameObject());
  Tweens::LocalMove(t, _boostIconFinalPosition, _boostIconMoveDuration).SetId(&GetGameObject());
}

// Takes the share of the window that is left, 1 for a fresh offer and 0 at its end, and eases the
// bar towards it.
void BoostHandler::UpdateTimeLeftToChange(float remainingRatio) {
  Image* bar = remainingTimeToChangeSlider.Get();
  if (!bar) return;
  barFill.StepTo(*bar, remainingRatio, BarStepSeconds);
}

std::string XIncomeBoostHandler::GetBoostTitle() const {
  return LocalizedText::Get(LocalizationKeys::BoostDescriptionExtraIncomeTitle);
}
std::string XIncomeBoostHandler::GetBoostDescription() const {
  return LocalizedText::Get(LocalizationKeys::BoostDescriptionExtraIncomeDescription);
}
std::string PriceDiscountBoostHandler::GetBoostTitle() const {
  return LocalizedText::Get(LocalizationKeys::BoostDescriptionPriceDiscountTitle);
}
std::string PriceDiscountBoostHandler::GetBoostDescription() const {
  return LocalizedText::Get(LocalizationKeys::BoostDescriptionPriceDiscountDescription);
}
std::string ClickHelperBoostHandler::GetBoostTitle() const {
  return LocalizedText::Get(LocalizationKeys::BoostDescriptionClickHelper);
}
std::string ClickHelperBoostHandler::GetBoostDescription() const {
  return LocalizedText::Get(LocalizationKeys::BoostDescriptionClickHelperDescription);
}
std::string HighLevelGearBoostHandler::GetBoostTitle() const {
  return LocalizedText::Get(LocalizationKeys::BoostDescriptionHighGear);
}

// --- High-level gear ---

void HighLevelGearBoostHandler::Start() {
  if (GearHandler* gear = _boostRewardGearIcon.Get()) gear->SetGearState(GearState::Showcase);
}

void HighLevelGearBoostHandler::OnBoostPopupActive(std::shared_ptr<Boost> boost, bool transferred) {
  BoostController* controller = BoostController::Instance();
  if (controller) {
    // A new offer drops the override of the one before, then fixes the power the controller names
    // as the new override, so that the gear shown and the controller agree. An offer carried over
    // from another board skips the reset, and the power is asked for with the earlier override
    // still in place.
    if (!transferred) controller->OverrideHighLevelGear(0);
    const int power = controller->GetHighLevelGearBoostEffect();
    controller->OverrideHighLevelGear(power);
    if (GearHandler* gear = _boostRewardGearIcon.Get()) gear->SetGearProperty(power, false, true);
  }
  BoostHandler::OnBoostPopupActive(std::move(boost), false);
}

void HighLevelGearBoostHandler::BoostWanted() {
  MarketManager* market = MarketManager::Instance();
  // Space is checked before the video, so the player is not sent to watch one for a gear that has
  // no stall to go to.
  if (!market || !market->HaveEmptyStallSpace()) {
    Warn(LocalizationKeys::WarningGearPurchaseFailedSpace);
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsRewardedAdReady()) {
    Warn(LocalizationKeys::WarningNoAdAvailable);
    return;
  }
  // The board may be gone when the reward comes.
  Ref<HighLevelGearBoostHandler> self(this);
  ads->ShowRewardedAd(AdPlacement::Boost, [self] {
    if (HighLevelGearBoostHandler* popup = self.Get()) popup->ClaimAdReward();
  });
}

// --- Countdown ---

void BoostCountdown::OnCountdownActive() {
  // The group has to be 1 or 2 before this is called. The reader looks up the controller on each
  // call and gives 0 without one, which the routine takes as time run out.
  if (BoostGroup == 1) {
    GetBoostTimeLeft = [] { return BoostController::Instance() ? BoostController::Instance()->GetBoost1TimeLeft() : 0; };
  } else if (BoostGroup == 2) {
    GetBoostTimeLeft = [] { return BoostController::Instance() ? BoostController::Instance()->GetBoost2TimeLeft() : 0; };
  } else {
    Log::Error("BoostGroup not set");
  }
  // A countdown may still be running from the boost before; two loops would both write the label
  // and both report the end.
  countdown.Stop();
  countdown = StartRoutine(Countdown());
  SlideCountdownIn();
}

Routine BoostCountdown::Countdown() {
  while (true) {
    // The pause comes first: a boost that runs out while the game is paused is given the pause back.
    if (GameConfiguration::GamePaused) {
      const double pausedAt = Time::GameTime();
      co_await WaitUntil([] { return !GameConfiguration::GamePaused; });
      if (BoostController* controller = BoostController::Instance()) {
        // The pause is measured on the game clock, which therefore has to go on while the game is
        // paused. A wait of 20 seconds in a menu is given back as 20 more seconds of boost.
        controller->ExtendActiveBoostsDuration(static_cast<float>(Time::GameTime() - pausedAt));
      }
    }
    const float left = GetBoostTimeLeft ? GetBoostTimeLeft() : 0;
    if (left <= 0) {
      // Reports the end and leaves; hiding the label is left to the manager's ClearBoost1 and
      // ClearBoost2.
      if (BoostController* controller = BoostController::Instance()) controller->BoostFinished(BoostGroup);
      co_return;
    }
    UpdateCountdown();
    co_await WaitForSeconds(CountdownStepSeconds);
  }
}

void BoostCountdown::UpdateCountdown() {
  Text* text = countdownText.Get();
  if (!text) return;
  const float left = GetBoostTimeLeft ? GetBoostTimeLeft() : 0;
  // The fraction is cut off, not rounded: 12.9 shows as 12, and during the last second the label
  // reads 0.
  text->Value = std::to_string(static_cast<int>(std::trunc(left)));
}

void BoostCountdown::SlideCountdownIn() {
  // A slide still under way the other way would pull at the same position, so it is ended first.
  slideTween.Kill();
  slideTween = Tweens::LocalMove(GetTransform(), _countdownPositionWhenEnabled, _countdownSlideDuration).SetId("boost");
}

// Moves only the label. The routine is not stopped here and goes on until it finds no time left.
void BoostCountdown::SlideCountdownOut() {
  slideTween.Kill();
  slideTween = Tweens::LocalMove(GetTransform(), _countdownPositionWhenDisabled, _countdownSlideDuration).SetId("boost");
}

void BoostCountdown::OnDestroy() { slideTween.Kill(); }

// --- Manager ---

void SceneBoostPopupsManager::Awake() {
  SceneBoostPopupsManager* previous = instance;
  // Set before the previous manager is destroyed, so that its OnDestroy finds another instance
  // here and leaves the pointer alone.
  instance = this;
  BoostPopups::Set(this);
  // The board just loaded takes over.
  if (previous && previous != this) GameObject::Destroy(previous);
}

void SceneBoostPopupsManager::Start() {
  // Left to Start because by then Awake has registered this manager as the current view, ready for
  // what the controller sends to it.
  if (BoostController* controller = BoostController::Instance()) controller->StartLevel(*this);
}

void SceneBoostPopupsManager::OnDestroy() {
  BoostPopups::Clear(this);
  if (instance == this) instance = nullptr;
}

void SceneBoostPopupsManager::RestartWindow(const std::shared_ptr<Boost>& boost, int slot) {
  // Slot 1 has its own handle; any other number falls to the second. The old window is stopped
  // first, or it could end the slot while the new offer is still fresh.
  RoutineHandle& window = slot == 1 ? Boost1PopupCountdownCoroutine : Boost2PopupCountdownCoroutine;
  window.Stop();
  window = StartRoutine(TrackBoostPopupCountdown(boost, slot));
}

// Income and discount share slot 1, helper and gear share slot 2. Showing one therefore sends the
// other of its pair away and restarts that slot's window. Only the gear pop-up is told whether the
// offer was carried over. A null boost does nothing, not even the sound.
void SceneBoostPopupsManager::DisplayBoostPopup(const std::shared_ptr<Boost>& boost, bool transferred) {
  if (!boost) return;
  switch (boost->Type) {
    case BoostType::XIncome:
      if (auto* popup = XIncomeBoostPopup.Get()) popup->OnBoostPopupActive(boost, false);
      if (auto* other = PriceDiscountBoostPopup.Get()) other->OnBoostPopupInactive();
      RestartWindow(boost, 1);
      break;
    case BoostType::PriceDiscount:
      if (auto* popup = PriceDiscountBoostPopup.Get()) popup->OnBoostPopupActive(boost, false);
      if (auto* other = XIncomeBoostPopup.Get()) other->OnBoostPopupInactive();
      RestartWindow(boost, 1);
      break;
    case BoostType::ClickHelper:
      if (auto* popup = ClickHelperBoostPopup.Get()) popup->OnBoostPopupActive(boost, false);
      if (auto* other = HighLevelGearBoostPopup.Get()) other->OnBoostPopupInactive();
      RestartWindow(boost, 2);
      break;
    case BoostType::HighLevelGear:
      if (auto* popup = HighLevelGearBoostPopup.Get()) popup->OnBoostPopupActive(boost, transferred);
      if (auto* other = ClickHelperBoostPopup.Get()) other->OnBoostPopupInactive();
      RestartWindow(boost, 2);
      break;
    default:
      break;
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayBoostAppearDisappearSound();
}

void SceneBoostPopupsManager::ActivateBoost(const std::shared_ptr<Boost>& boost) {
  if (!boost) return;
  switch (boost->Type) {
    case BoostType::XIncome:
      if (auto* popup = XIncomeBoostPopup.Get()) popup->BoostActivated();
      Boost1CountdownPopupActive();
      break;
    case BoostType::PriceDiscount:
      if (auto* popup = PriceDiscountBoostPopup.Get()) popup->BoostActivated();
      Boost1CountdownPopupActive();
      break;
    case BoostType::ClickHelper:
      if (auto* popup = ClickHelperBoostPopup.Get()) popup->BoostActivated();
      Boost2CountdownPopupActive();
      break;
    case BoostType::HighLevelGear:
      // No countdown is started here: of the four types this is the only one without a label of
      // time left.
      if (auto* popup = HighLevelGearBoostPopup.Get()) popup->BoostActivated();
      break;
    default:
      break;
  }
}

// Does not ask which of the pair was showing. Sending away a pop-up that is already hidden only
// slides it to where it stands.
void SceneBoostPopupsManager::ClearBoost1() {
  if (auto* popup = XIncomeBoostPopup.Get()) popup->OnBoostPopupInactive();
  if (auto* popup = PriceDiscountBoostPopup.Get()) popup->OnBoostPopupInactive();
  Boost1CountdownPopupInactive();
}

void SceneBoostPopupsManager::ClearBoost2() {
  if (auto* popup = ClickHelperBoostPopup.Get()) popup->OnBoostPopupInactive();
  if (auto* popup = HighLevelGearBoostPopup.Get()) popup->OnBoostPopupInactive();
  Boost2CountdownPopupInactive();
}

// True for a waiting offer and for a running boost alike, since a pop-up keeps its flag until it
// is sent away.
bool SceneBoostPopupsManager::IsBoost1PopupActive() const {
  const auto* income = XIncomeBoostPopup.Get();
  const auto* discount = PriceDiscountBoostPopup.Get();
  return (income && income->IsPopupActive()) || (discount && discount->IsPopupActive());
}

bool SceneBoostPopupsManager::IsBoost2PopupActive() const {
  const auto* helper = ClickHelperBoostPopup.Get();
  const auto* gear = HighLevelGearBoostPopup.Get();
  return (helper && helper->IsPopupActive()) || (gear && gear->IsPopupActive());
}

void SceneBoostPopupsManager::SlideCountdownsOut() {
  Boost1CountdownPopupInactive();
  Boost2CountdownPopupInactive();
}

void SceneBoostPopupsManager::Boost1CountdownPopupActive() {
  if (auto* countdown = Boost1CountdownPopup.Get()) countdown->OnCountdownActive();
}
void SceneBoostPopupsManager::Boost2CountdownPopupActive() {
  if (auto* countdown = Boost2CountdownPopup.Get()) countdown->OnCountdownActive();
}
void SceneBoostPopupsManager::Boost1CountdownPopupInactive() {
  if (auto* countdown = Boost1CountdownPopup.Get()) countdown->SlideCountdownOut();
}
void SceneBoostPopupsManager::Boost2CountdownPopupInactive() {
  if (auto* countdown = Boost2CountdownPopup.Get()) countdown->SlideCountdownOut();
}

void SceneBoostPopupsManager::UpdateBoostTimeLeftToChange(BoostType boostType, float timeElapsed, float totalTime) {
  BoostHandler* popup = nullptr;
  switch (boostType) {
    case BoostType::XIncome: popup = XIncomeBoostPopup.Get(); break;
    case BoostType::PriceDiscount: popup = PriceDiscountBoostPopup.Get(); break;
    case BoostType::ClickHelper: popup = ClickHelperBoostPopup.Get(); break;
    case BoostType::HighLevelGear: popup = HighLevelGearBoostPopup.Get(); break;
    default: break;
  }
  // With 12 of 30 seconds gone this gives (30 - 12) / 30 = 0.6. The total must not be zero; the
  // window routine passes OfferWindowSeconds.
  if (popup) popup->UpdateTimeLeftToChange((totalTime - timeElapsed) / totalTime);
}

bool SceneBoostPopupsManager::IsOfferWindowRunning(int slot) const {
  return (slot == 1 ? Boost1PopupCountdownCoroutine : Boost2PopupCountdownCoroutine).IsRunning();
}

// The boost is taken by value on purpose: the coroutine keeps its own share across the waits,
// where a reference could outlive the caller's pointer.
Routine SceneBoostPopupsManager::TrackBoostPopupCountdown(std::shared_ptr<Boost> boost, int slot) {
  double shownAt = Time::GameTime();
  // A running boost shown again after a board change has no window.
  if (boost->IsActive()) co_return;
  while (true) {
    const double elapsed = Time::GameTime() - shownAt;
    // Tested about once a second, so an offer can stay slightly longer than its 30 seconds but
    // never leaves early.
    if (elapsed >= OfferWindowSeconds) {
      if (BoostController* controller = BoostController::Instance()) controller->BoostFinished(slot);
      co_return;
    }
    UpdateBoostTimeLeftToChange(boost->Type, static_cast<float>(elapsed), OfferWindowSeconds);
    co_await WaitForSeconds(WindowCheckSeconds);
    // The offer was taken during the wait. The window ends without reporting anything, as
    // BoostFinished would end the slot of a boost that has just begun.
    if (boost->IsActive()) co_return;
    if (GameConfiguration::GamePaused) {
      const double pausedAt = Time::GameTime();
      co_await WaitUntil([] { return !GameConfiguration::GamePaused; });
      // Moving the start forward leaves the elapsed time as it was when the pause was noticed.
      // Shown at 100 and paused from 112 to 132, the offer counts from 120, so 12 seconds are used
      // and 18 remain.
      shownAt += Time::GameTime() - pausedAt;
    }
  }
}

}  // namespace torvane
