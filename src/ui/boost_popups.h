#pragma once

#include <functional>
#include <memory>
#include <string>

#include "board/gear_handler.h"
#include "economy/boost.h"
#include "economy/boost_controller_links.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/vector3.h"
#include "ui/ui_tweens.h"

namespace torvane {

class HustlePlatformHandler;

// The wiggle of a waiting offer: a punch of the rotation one way, a rest, the other way, a rest,
// looped. Built paused at creation.
class BoostPopupAttentionDrawer : public Component {
 public:
  float rotationAngle = 10;
  float rotationDuration = 1;
  int rotationVibrato = 1;
  int waitTimeBetweenRepetition = 2;

  void OnBoostPopupActive();
  void OnBoostPopupInactive();
  bool IsPlaying() const { return sequence.IsPlaying(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence sequence;
};

// The pulse of a running boost: up to scaleAmount, back with a bounce, a rest, looped. Built paused
// at creation.
class BoostActiveAttentionDrawer : public Component {
 public:
  float scaleAmount = 0.1f;
  float scaleDuration = 3;
  int waitTimeBetweenScales = 2;

  void OnBoostActive();
  void OnBoostInactive();
  bool IsPlaying() const { return sequence.IsPlaying(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Vector3 _originalScale = Vector3::One();
  Sequence sequence;
};

// An offer pop-up: it slides in with its boost, drains its bar over the offer window, opens the
// boost menu when tapped and, once the boost is taken, pulses and moves its icon aside. Set the
// scene fields before it wakes; the attention drawers (on the same object), the badge (among the
// children) and the icon are optional.
class BoostHandler : public Component {
 public:
  Ref<Image> remainingTimeToChangeSlider;
  float _boostSlideDuration = 0.5f;
  Vector3 _boostPositionWhenEnabled;
  Ref<Image> _boostIcon;
  Vector3 _boostIconFinalPosition;
  float _boostIconScaleTo = 0.5f;
  float _boostIconMoveDuration = 2;

  bool boostActive = false;

  virtual void OnBoostPopupActive(std::shared_ptr<Boost> boost, bool transferred);
  void OnBoostPopupInactive();
  // The pop-up's button.
  virtual void BoostWanted();
  virtual std::string GetBoostTitle() const { return "Boost Title"; }
  virtual std::string GetBoostDescription() const { return "Boost Description"; }
  bool IsPopupActive() const { return _boostPopupActive; }
  // Valid while the caller holds it; empty before the first offer.
  const std::shared_ptr<Boost>& GetBoost() const { return _boost; }
  // The boost menu's three ways.
  void ClaimRegularReward();
  void ClaimAdReward();
  void ClaimGemReward();
  void BoostActivated();
  void UpdateTimeLeftToChange(float remainingRatio);
  void SlideBoostIn();
  void SlideBoostOut();
  void MoveBoostIcon();
  Vector3 HiddenPosition() const { return _boostPositionWhenDisabled; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<BoostPopupAttentionDrawer> _popupAttentionDrawer;
  Ref<BoostActiveAttentionDrawer> _activeAttentionDrawer;
  Ref<HustlePlatformHandler> _hustlePlatformHandler;
  Vector3 _boostPositionWhenDisabled;
  Vector3 _boostIconInitialPosition;
  Vector3 _boostIconScaleFrom = Vector3::One();
  std::shared_ptr<Boost> _boost;
  bool _boostPopupActive = false;
  ui::FillStepper barFill;
};

class XIncomeBoostHandler : public BoostHandler {
 public:
  std::string GetBoostTitle() const override;
  std::string GetBoostDescription() const override;
};

class PriceDiscountBoostHandler : public BoostHandler {
 public:
  std::string GetBoostTitle() const override;
  std::string GetBoostDescription() const override;
};

class ClickHelperBoostHandler : public BoostHandler {
 public:
  std::string GetBoostTitle() const override;
  std::string GetBoostDescription() const override;
};

// The free strong gear: its gear shows the power on offer, and a tap plays a rewarded video at
// once (no menu) when a stall is free.
class HighLevelGearBoostHandler : public BoostHandler {
 public:
  Ref<GearHandler> _boostRewardGearIcon;

  void OnBoostPopupActive(std::shared_ptr<Boost> boost, bool transferred) override;
  void BoostWanted() override;
  std::string GetBoostTitle() const override;
  std::string GetBoostDescription() const override { return ""; }

 protected:
  void Start() override;
};

// One slot's countdown label: whole seconds left of the running boost; it ends the slot when the
// time is up and hands a measured pause to the running boosts.
class BoostCountdown : public Component {
 public:
  Ref<Text> countdownText;
  int BoostGroup = 0;
  Vector3 _countdownPositionWhenDisabled;
  Vector3 _countdownPositionWhenEnabled;
  float _countdownSlideDuration = 0.5f;
  std::function<float()> GetBoostTimeLeft;

  void OnCountdownActive();
  void OnCountdownInactive() { SlideCountdownOut(); }
  void SlideCountdownIn();
  void SlideCountdownOut();
  void UpdateCountdown();
  bool IsCounting() const { return countdown.IsRunning(); }

 protected:
  void OnDestroy() override;

 private:
  Routine Countdown();

  RoutineHandle countdown;
  Tween slideTween;
};

// The boosts' view on one board: the four offer pop-ups and the two countdowns, joined to the
// boost controller. The manager of the board just loaded replaces the previous one.
class SceneBoostPopupsManager : public Component, public IBoostPopups {
 public:
  static constexpr float OfferWindowSeconds = 30;

  // Valid until the manager is destroyed.
  static SceneBoostPopupsManager* Instance() { return instance; }

  Ref<XIncomeBoostHandler> XIncomeBoostPopup;
  Ref<PriceDiscountBoostHandler> PriceDiscountBoostPopup;
  Ref<BoostCountdown> Boost1CountdownPopup;
  Ref<ClickHelperBoostHandler> ClickHelperBoostPopup;
  Ref<HighLevelGearBoostHandler> HighLevelGearBoostPopup;
  Ref<BoostCountdown> Boost2CountdownPopup;

  void DisplayBoostPopup(const std::shared_ptr<Boost>& boost, bool transferred) override;
  void ActivateBoost(const std::shared_ptr<Boost>& boost) override;
  void ClearBoost1() override;
  void ClearBoost2() override;
  bool IsBoost1PopupActive() const override;
  bool IsBoost2PopupActive() const override;
  void SlideCountdownsOut() override;
  void Boost1CountdownPopupActive();
  void Boost2CountdownPopupActive();
  void Boost1CountdownPopupInactive();
  void Boost2CountdownPopupInactive();
  void UpdateBoostTimeLeftToChange(BoostType boostType, float timeElapsed, float totalTime);
  bool IsOfferWindowRunning(int slot) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine TrackBoostPopupCountdown(std::shared_ptr<Boost> boost, int slot);
  void RestartWindow(const std::shared_ptr<Boost>& boost, int slot);

  static inline SceneBoostPopupsManager* instance = nullptr;
  RoutineHandle Boost1PopupCountdownCoroutine;
  RoutineHandle Boost2PopupCountdownCoroutine;
};

}  // namespace torvane
