/*
 * Runs two boost slots and a separate touch boost, and answers what each effect currently is. A
 * timer puts an offer into a free slot; ActivateBoost starts it, and BoostFinished or StartLevel
 * clears it once it has run out. A slot keeps its boost after clearing, so being free means not
 * being in force, not being empty. Popups and neighbours are looked up at each use and may be
 * absent. State changes come before the events, because listeners read the effects back from here.
 */
#include "economy/boost_controller.h"

#include <utility>

#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/random.h"
#include "engine/time.h"

namespace torvane {
namespace {

IBoostPopups* Popups() { return BoostPopups::Get(); }

// The name is tested because an empty slot's boost carries the default type XIncome and would
// otherwise pass for a real one.
bool IsType(const Boost& boost, BoostType type) { return !boost.Name.empty() && boost.Type == type; }

}  // namespace

void BoostController::Awake() {
  // A second instance stops here, before it subscribes or registers anything.
  if (!ClaimInstance()) return;
  GameObject::DontDestroyOnLoad(&GetGameObject());
  highestGearPowerChanged = Player::OnHighestGearPowerChanged.Subscribe([this](int) { SetHighLevelGearBoost(); });
  OnGameConfigurationReady();
  touchBoosted = TouchBoostEvents::OnTouchBoosted.Subscribe([this](bool active) { ActivateTouchBoost(active); });
  // Registered last, once the boosts exist: the effect getters use their pointers without a null
  // test.
  BoostEffects::Set(this);
}

void BoostController::Start() {
  if (!IsInstance()) return;
  // Builds the boosts again, so configuration values and neighbours that arrived after Awake
  // count. Boosts built in Awake are dropped with whatever state they had.
  OnGameConfigurationReady();
  StartRoutine(TouchBoostEnabler());
  StartRoutine(OfferScheduler());
}

void BoostController::OnDestroy() {
  // Keeps an instance that never claimed the role from clearing the registration of the one that
  // did.
  if (!IsInstance()) return;
  BoostEffects::Clear(this);
  highestGearPowerChanged.Reset();
  touchBoosted.Reset();
  ReleaseInstance();
}

// Reads the values in force now; every run replaces all six boosts with new idle ones.
void BoostController::OnGameConfigurationReady() {
  X2AFKEarnBoost = std::make_shared<PermanentBoost>(BoostType::X2AFKEarn, "X2AFKEarnBoost", 4.0f);
  // The idle effect is 0, not 1, because GetRotationSpeedBoostEffect adds this boost to the click
  // helper's.
  TouchEventBoost = std::make_shared<ManualBoost>(BoostType::TouchEventBoost, "TouchEventBoost",
                                                  GameConfiguration::TouchSpeedBoostEffect(), 0.0f);
  XIncomeBoost = std::make_shared<Boost>(BoostType::XIncome, "XIncomeBoost", 30, 90, 150,
                                         static_cast<float>(GameConfiguration::XIncomeBoostEffect()), false, 1.0f);
  // The effect is a price factor: 0.5 while in force, 1 otherwise. The three lengths are for
  // regular, ad and gem, in that order.
  PriceDiscountBoost =
      std::make_shared<Boost>(BoostType::PriceDiscount, "PriceDiscountBoost", 15, 45, 75, 0.5f, false, 1.0f);
  ClickHelperBoost = std::make_shared<Boost>(BoostType::ClickHelper, "ClickHelperBoost", 30, 90, 150,
                                             GameConfiguration::ClickHelperBoostEffect(), false, 1.0f);
  SetHighLevelGearBoost();
}

void BoostController::SetHighLevelGearBoost() {
  // Without neighbours both bounds are 1, so the draw gives power 1.
  std::pair<int, int> range{1, 1};
  if (IBoostNeighbours* neighbours = BoostNeighbours::Get()) {
    range = neighbours->BoostGearRange(Player::GetHighestGearPower());
  }
  // Whole-number bounds select the constructor that rounds the draw, so the effect is a usable
  // gear power.
  HighLevelGearBoost =
      std::make_shared<RandomizedPermanentBoost>(BoostType::HighLevelGear, "HighLevelGearBoost", range.first,
                                                 range.second,
                                                 GameConfiguration::HighLevelGearBoostRandomizationComplexity());
}

// --- Taking boosts ---

void BoostController::ActivateBoost(BoostPtr boost, const std::string& boostedWith) {
  if (!boost) return;
  IBoostNeighbours* neighbours = BoostNeighbours::Get();
  switch (boost->Type) {
    case BoostType::XIncome:
    case BoostType::PriceDiscount:
      // The offered boost usually sits in this slot already; deactivating it first is harmless, as
      // Activate then sets its state afresh. A different boost still running here is ended.
      _activeBoost1->Deactivate();
      _activeBoost1 = boost;
      boost->Activate(boostedWith);
      if (boost->Type == BoostType::PriceDiscount && neighbours) neighbours->UpdateNextBuyPriceUI();
      break;
    case BoostType::ClickHelper:
    case BoostType::X2AFKEarn:
      _activeBoost2->Deactivate();
      _activeBoost2 = boost;
      boost->Activate(boostedWith);
      // Raised after Activate, so that the effect sent already includes the new boost.
      RotationSpeedBoostEffectUpdated();
      break;
    case BoostType::HighLevelGear: {
      _activeBoost2->Deactivate();
      _activeBoost2 = boost;
      // Read once and kept, since each read may draw another power, and before the override is
      // reset below.
      const int power = GetHighLevelGearBoostEffect();
      // With every stall taken the gear waits in the board's queue, as the market's own do.
      if (neighbours) neighbours->GiveBoostGear(power);
      _overridenHighLevelGearPower = 0;
      // This boost is spent at once, so the slot is freed here. The clearing raises
      // OnBoostActivated, and BoostActivated raises it again afterwards.
      ClearBoost2();
      break;
    }
    case BoostType::TouchEventBoost:
      // Takes no slot; it is switched through ActivateTouchBoost.
      break;
  }
  if (IBoostPopups* popups = Popups()) popups->ActivateBoost(boost);
  BoostActivated(*boost);
}

void BoostController::BoostActivated(const Boost& boost) {
  ++totalBoostsUsed;
  // The total is written in full at each use; StartLevel reloads it from the save.
  SaveSystem::SaveTotalBoostsUsed(totalBoostsUsed);
  // The same event is raised when a boost ends, so a listener must read the current effect and not
  // assume that one has begun.
  OnBoostActivated.Raise(boost.Type);
  if (IBoostNeighbours* neighbours = BoostNeighbours::Get()) neighbours->PlayBoostUsedSound();
}

void BoostController::RotationSpeedBoostEffectUpdated() { OnSpeedBoostActivated.Raise(GetRotationSpeedBoostEffect()); }

// --- Slots ---

void BoostController::BoostFinished(int boostNumber) {
  if (boostNumber == 1) {
    ClearBoost1();
  } else if (boostNumber == 2) {
    ClearBoost2();
  }
}

void BoostController::ClearBoost1() {
  // The copy keeps the boost alive and the same throughout, even if a call below puts another one
  // in the slot.
  const BoostPtr boost = _activeBoost1;
  // Comes before the calls below, so that whoever reads the price or the income gets the idle
  // effect.
  boost->Deactivate();
  if (IBoostPopups* popups = Popups()) popups->ClearBoost1();
  if (IsType(*boost, BoostType::PriceDiscount)) {
    if (IBoostNeighbours* neighbours = BoostNeighbours::Get()) neighbours->UpdateNextBuyPriceUI();
  }
  // The earnings were computed with this boost: they are recomputed without it.
  if (!boost->Name.empty()) OnBoostActivated.Raise(boost->Type);
}

void BoostController::ClearBoost2() {
  const BoostPtr boost = _activeBoost2;
  boost->Deactivate();
  if (IBoostPopups* popups = Popups()) popups->ClearBoost2();
  // By kind: the high-level-gear boost is rebuilt at every new highest power.
  if (IsType(*boost, BoostType::HighLevelGear)) {
    _overridenHighLevelGearPower = 0;
  } else if (IsType(*boost, BoostType::ClickHelper)) {
    RotationSpeedBoostEffectUpdated();
  }
  if (!boost->Name.empty()) OnBoostActivated.Raise(boost->Type);
}

void BoostController::ExtendActiveBoostsDuration(float time) {
  // Game time has run on during the pause, so the moment it began is reckoned back. A boost of 30
  // started at 80 and paused at 100 for 40 ended at 110, after the pause began; its start moves to
  // 120, leaving 10 at 140, as before the pause.
  const float pausedAt = static_cast<float>(Time::GameTime()) - time;
  for (const BoostPtr& boost : {_activeBoost1, _activeBoost2}) {
    const bool ranOutWhilePaused =
        boost->IsSwitchedOn() && boost->activeLength > 0 && boost->GetEndTime() >= pausedAt;
    // IsActive alone would lose boosts whose end fell within the pause; those that ended before it
    // stay over.
    if (boost->IsActive() || ranOutWhilePaused) boost->ExtendRemainingTime(time);
  }
}

void BoostController::StartLevel(IBoostPopups& boostManager) {
  boostManager.SlideCountdownsOut();
  totalBoostsUsed = SaveSystem::GetTotalBoostsUsed();
  // The touch boost does not carry over to a new board, and the speed is announced again without
  // it.
  TouchEventBoost->Deactivate();
  RotationSpeedBoostEffectUpdated();
  if (!_boostControllerInitialized) return;
  // A boost that ran out after its old board's countdown last looked is cleared here, as that
  // countdown would have done.
  auto ranOut = [](const Boost& boost) { return boost.IsSwitchedOn() && boost.activeLength > 0 && !boost.IsActive(); };
  if (ranOut(*_activeBoost1)) ClearBoost1();
  if (ranOut(*_activeBoost2)) ClearBoost2();
  for (const BoostPtr& boost : {_activeBoost1, _activeBoost2}) {
    if (!boost->IsActive()) continue;
    // Boosts still in force carry over: the new board's popups are shown each one and then told it
    // is active, without restarting its time.
    boostManager.DisplayBoostPopup(boost, true);
    boostManager.ActivateBoost(boost);
  }
}

// --- Offers ---

bool BoostController::IsBoostRefreshReady() const {
  // Draws on each call, so asking twice is two separate chances. A probability of 1 passes each
  // time.
  return Random::Range(0.0f, 1.0f) <= GameConfiguration::BoostRefreshProbability();
}

void BoostController::RefreshBoosts() {
  IBoostPopups* popups = Popups();
  // The chance is drawn last, only for a slot that is free and has no popup open. Each slot draws
  // for itself, so one round can bring two offers, one or none.
  if (!_activeBoost1->IsActive() && !(popups && popups->IsBoost1PopupActive()) && IsBoostRefreshReady()) {
    RefreshBoost1();
    if ((popups = Popups())) popups->DisplayBoostPopup(_activeBoost1, false);
  }
  // Looked up again, as showing the first popup may have changed which popups are registered.
  popups = Popups();
  if (!_activeBoost2->IsActive() && !(popups && popups->IsBoost2PopupActive()) && IsBoostRefreshReady()) {
    RefreshBoost2();
    if ((popups = Popups())) popups->DisplayBoostPopup(_activeBoost2, false);
  }
}

void BoostController::RefreshBoost1() {
  if (_activeBoost1->IsActive()) ClearBoost1();
  // The likelihoods are weights, not percentages: with 3 and 1, draws 1 to 3 give the income boost
  // and 4 the discount.
  const int a = GameConfiguration::XIncomeBoostLikelihood();
  const int b = GameConfiguration::PriceDiscountBoostLikelihood();
  // With both weights 0 the second kind comes without a draw.
  const bool first = a + b > 0 && Random::Range(1, a + b + 1) <= a;
  // Only places the offer in the slot; it has no effect until ActivateBoost starts it.
  _activeBoost1 = first ? XIncomeBoost : PriceDiscountBoost;
}

void BoostController::RefreshBoost2() {
  if (_activeBoost2->IsActive()) ClearBoost2();
  const int a = GameConfiguration::ClickHelperBoostLikelihood();
  const int b = GameConfiguration::HighLevelGearBoostLikelihood();
  const bool first = a + b > 0 && Random::Range(1, a + b + 1) <= a;
  // The slot keeps this object even if SetHighLevelGearBoost later builds a newer one.
  _activeBoost2 = first ? ClickHelperBoost : HighLevelGearBoost;
}

Routine BoostController::OfferScheduler() {
  co_await WaitForSeconds(FirstRoundAfterSeconds);
  // From here on StartLevel also looks at the slots; until then it leaves them alone.
  _boostControllerInitialized = true;
  while (true) {
    RefreshBoosts();
    // The period is read anew each round, so a changed setting applies from the next wait.
    co_await WaitForSeconds(GameConfiguration::BoostRefreshPerSeconds());
  }
}

// --- Effects ---

float BoostController::GetIncomeBoostEffect() const { return XIncomeBoost->GetBoostEffect(); }

float BoostController::GetRotationSpeedBoostEffect() const {
  // A sum, not a product: 1 + 0 when both are idle, and a helper of 2 with a touch effect of 0.5
  // gives 2.5.
  return ClickHelperBoost->GetBoostEffect() + TouchEventBoost->GetBoostEffect();
}

float BoostController::GetPriceDiscountBoostEffect() const { return PriceDiscountBoost->GetBoostEffect(); }

int64_t BoostController::GetAFKEarnBoostEffect() const { return static_cast<int64_t>(X2AFKEarnBoost->GetBoostEffect()); }

int BoostController::GetHighLevelGearBoostEffect() const {
  // 0 means no override. Otherwise the power comes from the newest gear boost, not from the one in
  // the slot, and is drawn anew on each call.
  if (_overridenHighLevelGearPower != 0) return _overridenHighLevelGearPower;
  return static_cast<int>(HighLevelGearBoost->GetBoostEffect());
}

// --- Touch boost ---

void BoostController::ActivateTouchBoost(bool active) {
  if (active) {
    // A repeated touch while the boost is in force raises no further events.
    if (TouchEventBoost->IsActive()) return;
    TouchEventBoost->Activate("regular");
  } else {
    // Switched off even while a menu disables it, or it would come back untimed once the menu closes.
    if (!TouchEventBoost->IsSwitchedOn()) return;
    TouchEventBoost->Deactivate();
  }
  RotationSpeedBoostEffectUpdated();
  OnBoostActivated.Raise(BoostType::TouchEventBoost);
}

// Disabling leaves the boost switched on, so one that is still on takes effect again after the
// menu closes.
void BoostController::UpdateTouchBoostEnabled() {
  const IBoostNeighbours* neighbours = BoostNeighbours::Get();
  if (neighbours && neighbours->IsTouchBoostBlockingMenuOpen()) {
    TouchEventBoost->Disable();
  } else {
    TouchEventBoost->Enable();
  }
}

Routine BoostController::TouchBoostEnabler() {
  while (true) {
    // The menu is polled, so opening or closing it can take up to one period to show in the boost.
    UpdateTouchBoostEnabled();
    co_await WaitForSeconds(TouchEnablerPeriodSeconds);
  }
}

}  // namespace torvane
