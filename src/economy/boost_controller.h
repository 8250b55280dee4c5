#pragma once

#include <memory>
#include <string>

#include "economy/boost.h"
#include "economy/boost_controller_links.h"
#include "economy/boost_links.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace torvane {

// The one owner of every boost: it builds the six boosts, holds the two slots (slot 1: income or
// discount, slot 2: click helper or high-level gear), offers a boost at random now and then,
// takes a boost in one of the three ways, answers the effect queries, switches the touch boost
// with the background taps and counts every boost taken in the save. It lives for the whole run
// (first copy wins). Boost timing, slots and offers are never saved. Main thread.
//
// The board's pop-up manager (BoostPopups) shows what it offers and runs the windows and the
// countdowns, which call back BoostFinished and ExtendActiveBoostsDuration.
class BoostController : public Singleton<BoostController>, public IBoostEffects {
 public:
  using BoostPtr = std::shared_ptr<Boost>;

  static inline Event<BoostType>& OnBoostActivated = BoostEvents::OnBoostActivated;
  static inline Event<float>& OnSpeedBoostActivated = BoostEvents::OnSpeedBoostActivated;

  // Seconds from the start of the run to the first offer round.
  static constexpr double FirstRoundAfterSeconds = 10;
  // Seconds between two looks at the menus that switch the touch boost off.
  static constexpr double TouchEnablerPeriodSeconds = 2;

  BoostPtr XIncomeBoost;
  BoostPtr PriceDiscountBoost;
  BoostPtr X2AFKEarnBoost;
  BoostPtr ClickHelperBoost;
  BoostPtr HighLevelGearBoost;
  BoostPtr TouchEventBoost;

  // --- Taking boosts ---
  void ActivateRegularBoost(const BoostPtr& boost) { ActivateBoost(boost, "regular"); }
  void ActivateAdBoost(const BoostPtr& boost) { ActivateBoost(boost, "ad"); }
  void ActivateGemBoost(const BoostPtr& boost) { ActivateBoost(boost, "gem"); }
  void ActivateBoost(BoostPtr boost, const std::string& boostedWith);

  // --- Slots ---
  // 1 or 2; any other number does nothing.
  void BoostFinished(int boostNumber);
  void ClearBoost1();
  void ClearBoost2();
  float GetBoost1TimeLeft() const { return _activeBoost1->GetRemainingTime(); }
  float GetBoost2TimeLeft() const { return _activeBoost2->GetRemainingTime(); }
  // Extends the slots' running boosts by a pause that the caller measured; a boost that ran out
  // during that pause counts as running. Never past a boost's full length.
  void ExtendActiveBoostsDuration(float time);
  // Valid while the caller holds them.
  const BoostPtr& ActiveBoost1() const { return _activeBoost1; }
  const BoostPtr& ActiveBoost2() const { return _activeBoost2; }

  // A board's pop-up manager announces itself before its first frame.
  void StartLevel(IBoostPopups& boostManager);

  // --- Offers ---
  bool IsBoostRefreshReady() const;
  void RefreshBoosts();
  void RefreshBoost1();
  void RefreshBoost2();
  void SetHighLevelGearBoost();
  bool IsInitialized() const { return _boostControllerInitialized; }

  // --- Effects ---
  float GetIncomeBoostEffect() const override;
  float GetRotationSpeedBoostEffect() const override;
  float GetPriceDiscountBoostEffect() const override;
  int64_t GetAFKEarnBoostEffect() const override;
  // The power on show in the current offer, else a fresh draw.
  int GetHighLevelGearBoostEffect() const;
  static float GetBoostEffect(const Boost& boost) { return boost.GetBoostEffect(); }
  void OverrideHighLevelGear(int gearPower) { _overridenHighLevelGearPower = gearPower; }

  // --- Touch boost ---
  void ActivateTouchBoost(bool active);
  void DisableTouchEventBoost() { TouchEventBoost->Disable(); }
  void EnableTouchEventBoost() { TouchEventBoost->Enable(); }

  int TotalBoostsUsed() const { return totalBoostsUsed; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGameConfigurationReady();
  void RotationSpeedBoostEffectUpdated();
  void BoostActivated(const Boost& boost);
  void UpdateTouchBoostEnabled();
  Routine TouchBoostEnabler();
  Routine OfferScheduler();

  int totalBoostsUsed = 0;
  bool _boostControllerInitialized = false;
  BoostPtr _activeBoost1 = std::make_shared<Boost>();
  BoostPtr _activeBoost2 = std::make_shared<Boost>();
  int _overridenHighLevelGearPower = 0;

  Subscription highestGearPowerChanged;
  Subscription touchBoosted;
};

}  // namespace torvane
