/*
 * Sells gears for coins and gives them for watched ads, and keeps the price, the showcases and the
 * timed free-gear offer behind both. Either way ends in BuyItem, which puts the gear on a stall
 * and prepares the next purchase. Two routines run alongside: one cycles the offer, the other
 * moves queued gears to free stalls of the current board. The price, the queue and the time of the
 * next offer are kept by SaveSystem, while the offer on show and its clock live only in memory.
 */
#include "ui/market_manager.h"

#include <algorithm>

#include "board/playground.h"
#include "core/big_integer_utils.h"
#include "core/game_configuration.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/ads_link.h"
#include "economy/boost_links.h"
#include "economy/level_manager.h"
#include "economy/player.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tweens.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"
#include "ui/persistent_ui_manager.h"
#include "ui/ui_tweens.h"

namespace torvane {
namespace {

constexpr float TintSeconds = 0.5f;
constexpr int SmallStepBelow = 50;
constexpr int SmallStepLowest = 5;
constexpr int SmallStepHighest = 54;
constexpr int HustleDraws = 10;
constexpr double OfferWaitSeconds = 2;
constexpr double OfferTickSeconds = 1;
constexpr double PlacementSeconds = 1;
constexpr double BoardPollSeconds = 0.2;
// Where an ended offer's start is put: long enough ago to read as over.
constexpr double EndedOfferTime = -900;

// A factor on the price: 1 is the full price, also used when no boosts are registered.
float PriceDiscountEffect() {
  const IBoostEffects* boosts = BoostEffects::Get();
  return boosts ? boosts->GetPriceDiscountBoostEffect() : 1.0f;
}

}  // namespace

const GearProperties& MarketManager::Catalogue() const {
  return gearProperties ? *gearProperties : GearProperties::Asset();
}

void MarketManager::Awake() {
  // A market that fails to claim the instance subscribes to nothing, and the same test in Start
  // and OnDestroy keeps it idle to its end.
  if (!ClaimInstance()) return;
  MarketStalls::Set(this);
  gearBoughtWithRealMoney = Playground::OnGearBoughtWithRealMoney.Subscribe([this] { OnGearBoughtWithRealMoney(); });
  levelChanged = LevelManager::OnLevelChanged.Subscribe([this](int level) { OnLevelChanged(level); });
}

void MarketManager::Start() {
  if (!IsInstance()) return;
  SetHustleButtonActive(false);
  for (GearHandler* showcase : {gearShowcaseForBuy.Get(), gearShowcaseForBuyWithAds.Get()}) {
    if (showcase) showcase->SetGearState(GearState::Showcase);
  }
  // Loaded before the coin subscription below, because OnPlayerCoinsChanged compares the balance
  // with this price.
  NextBuyPrice = SaveSystem::GetCurrentMarketGearPrice();
  UpdateNextBuyPriceUI();
  RefreshCoinBuyGearShowcase();
  coinsChanged = Player::OnCoinsChanged.Subscribe([this](const BigInteger& coins) { OnPlayerCoinsChanged(coins); });
  StartPlacingWaitingGears();
  StartRoutine(TrackNextMarketHustleGear());
}

void MarketManager::OnDestroy() {
  // Only the market in charge cleans up, so a duplicate cannot clear the shared stall link.
  // ReleaseInstance comes last, since this guard depends on it.
  if (!IsInstance()) return;
  MarketStalls::Clear(this);
  gearBoughtWithRealMoney.Reset();
  levelChanged.Reset();
  coinsChanged.Reset();
  _coinBuyAffordabilityTweener.Kill();
  sliderFill.Kill();
  ReleaseInstance();
}

void MarketManager::DestroyThyself() {
  GameObject::Destroy(&GetGameObject());
  // Called by hand so that the instance is free before this method returns. A further call finds
  // it released and stops at the guard.
  OnDestroy();
}

void MarketManager::Warn(const char* key) const {
  const std::string text = LocalizedText::Get(key);
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
    hub->ShowMessageWarningToUser(text, 0);
  } else {
    Log::Info("Warning for the player: " + text);
  }
}

// --- Purchases ---

void MarketManager::BuyItemWithCoins() { BuyItemWithCoinsIfSuccess(); }

bool MarketManager::BuyItemWithCoinsIfSuccess() {
  // Brings the label up to date with the current discount first, so the price shown is the one
  // tested and charged.
  UpdateNextBuyPriceUI();
  Player* player = Player::Instance();
  // Money is tested before space: a player short of both is told about the money.
  if (!player || !player->CanAfford(GetGearBuyPrice())) {
    Warn(LocalizationKeys::WarningNotEnoughMoney);
    return false;
  }
  if (!HaveEmptyStallSpace()) {
    Warn(LocalizationKeys::WarningGearPurchaseFailedSpace);
    return false;
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayHappyButtonClickSound();
  return BuyItem(upcomingGearPower, false, "coin", GetGearBuyPrice()) != nullptr;
}

// For a coin purchase null means that nothing was placed and no coins were taken. For a free gear
// null means that the stalls had no room and the gear went into the queue.
GearHandler* MarketManager::BuyItem(int purchasedGearPower, bool hustled, const std::string&, const BigInteger&) {
  SaveSystem::IncreaseTotalGearCount(1);
  StallHandler* stalls = stallHandler.Get();
  if (hustled) {
    // A power of 0 stands for the gear now on offer.
    const int power = purchasedGearPower == 0 ? hustleableGearPower : purchasedGearPower;
    GearHandler* gear = stalls ? stalls->AddGear(power, false) : nullptr;
    if (!gear) {
      // Earned all the same: it waits for a free stall on this board.
      SaveSystem::AddPurchasedGearWaitingPlacement(Catalogue().GetGearProperty(power));
      StartPlacingWaitingGears();
    }
    PrepareForNextBuy(true);
    Playground::GearBought(power);
    return gear;
  }
  GearHandler* gear = nullptr;
  {
    // The price's critical write takes the stall's gear (board file) to disk first.
    SaveSystem::Purchase purchase;
    gear = stalls ? stalls->AddGear(purchasedGearPower, false) : nullptr;
    if (!gear) return nullptr;
    SaveSystem::IncreasePurchasedGearCount(1);
    // Coins go only after the gear has its stall, and before PrepareForNextBuy replaces the price.
    // In the other order the player would be charged for the next gear.
    if (Player* player = Player::Instance()) player->RemoveCoins(GetGearBuyPrice());
    PrepareForNextBuy(false);
  }
  // Announced after the purchase scope has closed, so listeners run once the gear, the payment and
  // the new price are settled.
  Playground::GearBought(purchasedGearPower);
  if (IInterstitialAds* ads = InterstitialAds::Get()) ads->InterstitialAdOpportunity();
  return gear;
}

void MarketManager::PrepareForNextBuy(bool hustled) {
  if (hustled) {
    // Every free gear, the boost's too, ends the offer on show.
    _hustleableGearLastUpdatedTime = Time::GameTime() - GameConfiguration::HustleableGearUpdateCooldown();
    SetHustleButtonActive(false);
    return;
  }
  CalculateNextGearBuyPrice();
  UpdateNextBuyPriceUI();
  RefreshCoinBuyGearShowcase();
}

void MarketManager::BuyItemWithHustle() {
  UpdateNextBuyPriceUI();
  if (!IsHustleOfferActive()) {
    Warn(LocalizationKeys::WarningHustleGearNotReady);
    return;
  }
  if (!HaveEmptyStallSpace()) {
    Warn(LocalizationKeys::WarningGearPurchaseFailedSpace);
    return;
  }
  // Fixed before the ad starts, because the offer may change while it plays and the player should
  // get the gear that was tapped.
  _hustledGearPower = hustleableGearPower;
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsRewardedAdReady()) {
    Warn(LocalizationKeys::WarningNoAdAvailable);
    return;
  }
  // The ad may end after this market is gone, so the callback asks the Ref again and does not hold
  // a bare this.
  Ref<MarketManager> self(this);
  ads->ShowRewardedAd(AdPlacement::FreeGear, [self] {
    if (MarketManager* market = self.Get()) market->OnAdWatched();
  });
}

// Space is not tested again here: if the stalls filled up during the ad, BuyItem queues the gear.
void MarketManager::OnAdWatched() { BuyItem(_hustledGearPower, true, "ad", 0); }

// --- Price and showcases ---

BigInteger MarketManager::GetGearBuyPrice() const {
  // The discount is applied on each reading and never stored, so the full price returns when the
  // boost ends. A NextBuyPrice of 200 with a factor of 0.5 sells for 100 and stays 200.
  return BigIntegerUtils::multiply(NextBuyPrice, PriceDiscountEffect());
}

void MarketManager::UpdateNextBuyPriceUI() {
  if (Text* label = nextBuyPriceText.Get()) label->Value = BigIntegerUtils::bigIntegerToString(GetGearBuyPrice());
}

// Raises the saved, undiscounted price by a step and saves the result. The step is the larger of
// the best gear's earnings per rotation and the income of all levels, times the inflation. If that
// were 0.1, a base of 2000 would take a price of 1000 to 1200.
BigInteger MarketManager::CalculateNextGearBuyPrice() {
  BigInteger price = SaveSystem::GetCurrentMarketGearPrice();
  const GearProperties& catalogue = Catalogue();
  // A saved power outside the catalogue (an older or damaged save) reads as the nearest one.
  BigInteger base = catalogue.GetGearEarnPerRotation(catalogue.GetGearPower(Player::GetHighestGearPower()));
  if (const Player* player = Player::Instance()) base = std::max(base, player->MoneyEarnedPerSecondAllLevels);
  BigInteger step = BigIntegerUtils::multiply(base, GameConfiguration::MarketInflation());
  // A step under 50 is replaced by a random one from 5 to 54, so the price still rises when
  // earnings are close to nothing. The + 1 is there to let 54 itself be drawn.
  if (step < SmallStepBelow) step = Random::Range(SmallStepLowest, SmallStepHighest + 1);
  price += step;
  NextBuyPrice = price;
  SaveSystem::SaveCurrentMarketGearPrice(price);
  return price;
}

bool MarketManager::HaveEmptyStallSpace() const {
  const StallHandler* stalls = stallHandler.Get();
  // Without a stall handler the market counts as full, so purchases stop at the space warning.
  return stalls && stalls->HaveEmptyStallSpace();
}

std::vector<GearHandler*> MarketManager::GetStallGears() const {
  const StallHandler* stalls = stallHandler.Get();
  return stalls ? stalls->GetGears() : std::vector<GearHandler*>{};
}

void MarketManager::RefreshCoinBuyGearShowcase() {
  // The power drawn here is both shown and handed to the next coin purchase, so the player gets
  // the gear on the button.
  upcomingGearPower = Catalogue().GetRandomGearForCoinPurchase(Player::GetHighestGearPower());
  DisplayUpcomingGearShowcase(upcomingGearPower, gearShowcaseForBuy.Get());
}

void MarketManager::_RefreshHustleGearShowcase() {
  int power = hustleableGearPower;
  // Draws until the gear differs from the last offer, at most ten times. The limit ends the loop
  // when the catalogue keeps giving the same gear, and that gear is then offered again.
  for (int i = 0; i < HustleDraws && power == hustleableGearPower; ++i) {
    power = Catalogue().GetRandomGearForHustlePurchase(Player::GetHighestGearPower());
  }
  RefreshHustleGearShowcase(power);
}

void MarketManager::RefreshHustleGearShowcase(int power) {
  hustleableGearPower = power;
  DisplayUpcomingGearShowcase(power, gearShowcaseForBuyWithAds.Get());
}

void MarketManager::DisplayUpcomingGearShowcase(int power, GearHandler* showcase) {
  if (showcase) showcase->SetGearProperty(power, false, true);
}

// --- Affordability ---

void MarketManager::OnPlayerCoinsChanged(const BigInteger& coins) {
  const BigInteger price = GetGearBuyPrice();
  // Acts only when the balance crosses the price, so a stream of coin changes starts no new
  // tweens. A balance equal to the price counts as enough.
  if (coins >= price && !_isCoinBuyButtonAffordable) {
    EnableBuyButton();
  } else if (coins < price && _isCoinBuyButtonAffordable) {
    DisableBuyButton();
  }
}

void MarketManager::EnableBuyButton() {
  _isCoinBuyButtonAffordable = true;
  TintBuyButton(buyButtonEnabledColor);
}

void MarketManager::DisableBuyButton() {
  _isCoinBuyButtonAffordable = false;
  TintBuyButton(buyButtonDisabledColor);
}

void MarketManager::TintBuyButton(Color color) {
  // The running tween is stopped first, or two would write the same tint when affordability flips
  // within half a second.
  _coinBuyAffordabilityTweener.Kill();
  if (Image* image = buyButton.Get()) _coinBuyAffordabilityTweener = ui::TintTo(*image, color, TintSeconds);
  // The colour the button comes back to after a press; not applied at once.
  if (MenuButton* button = buyButtonMenuButton.Get()) button->SetButtonUnpressedColor(color, false);
}

// --- Queued gears ---

void MarketManager::OnGearBoughtWithRealMoney() { StartPlacingWaitingGears(); }

void MarketManager::OnLevelChanged(int newLevel) { StartRoutine(OnLevelChangedAfterLoad(newLevel)); }

// Waits until the current board index matches the new level, since the placing routine takes its
// board from that index when it starts.
Routine MarketManager::OnLevelChangedAfterLoad(int newLevel) {
  while (Player::GetGameCurrentBoardIndex() != newLevel) co_await WaitForSeconds(BoardPollSeconds);
  StartPlacingWaitingGears();
}

void MarketManager::StartPlacingWaitingGears() {
  // At most one placing routine may run: two could read the same queued gear and put it on the
  // stalls twice.
  placingWaitingGears.Stop();
  placingWaitingGears = StartRoutine(OnGearBoughtWithRealMoneyPlaceAllWaitingInLevel());
}

Routine MarketManager::OnGearBoughtWithRealMoneyPlaceAllWaitingInLevel() {
  // A frame on, so the purchase or prize that queued the gear has reached the disk before its
  // placement starts: a kill between the two cannot leave the gear placed and the prize unpaid.
  co_await NextFrame();
  // The board is fixed for this run. When the player moves to another, the loop ends and
  // OnLevelChanged starts a new run for that board's queue.
  const int board = Player::GetGameCurrentBoardIndex();
  while (Player::GetGameCurrentBoardIndex() == board) {
    const GearProperty waiting = SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(board);
    if (waiting.IsEmpty()) break;
    StallHandler* stalls = stallHandler.Get();
    if (stalls && stalls->HaveEmptyStallSpace()) {
      // Whatever the new gear sets off writes nothing before the queue knows it is placed.
      SaveSystem::Purchase placement;
      // The gear leaves the queue only once it stands on a stall. With full stalls or a failed
      // AddGear it stays first in line and is tried again a second later.
      if (stalls->AddGear(waiting.GearPower, true)) SaveSystem::PlacePurchasedGearWaitingPlacementAtLevel(waiting, board);
    }
    co_await WaitForSeconds(PlacementSeconds);
  }
}

// --- Free-gear offer ---

bool MarketManager::IsHustleOfferActive() const {
  const MenuButton* button = hustleButtonMenuButton.Get();
  // The button's own state decides, and the flag stands in only where no button is set.
  return button ? button->IsButtonActive() : hustleActive;
}

double MarketManager::RemainingHustleSeconds() const {
  // With a cooldown of 60, a start at 100 and the time now 130, 30 seconds are left. The result is
  // 0 or less once the offer is over.
  return GameConfiguration::HustleableGearUpdateCooldown() - (Time::GameTime() - _hustleableGearLastUpdatedTime);
}

void MarketManager::SetHustleButtonActive(bool active) {
  hustleActive = active;
  if (MenuButton* button = hustleButtonMenuButton.Get()) button->OnButtonActiveStatusChanged(active);
  // One look for each state: an offer shows its gear over a bar that runs down; no offer shows
  // neither a gear nor a bar, whatever the last offer left behind.
  if (GearHandler* showcase = gearShowcaseForBuyWithAds.Get()) showcase->GetGameObject().SetActive(active);
  if (Image* slider = adBuyButtonRemainingTimeToChangeSlider.Get()) {
    // A fill tween still running would overwrite the amount set on the next line.
    sliderFill.Kill();
    slider->FillAmount = active ? 1.0f : 0.0f;
  }
}

// Loops for the market's lifetime: wait for the next offer's time, show the offer, count it down
// each second, then end it and save when the next may come. A gear taken early leaves through the
// same exit, because PrepareForNextBuy sets the time left to 0.
Routine MarketManager::TrackNextMarketHustleGear() {
  while (true) {
    co_await WaitForSeconds(OfferWaitSeconds);
    // The pause between offers is kept in wall-clock seconds, so it runs on while the game is closed.
    const int64_t readyAt = SaveSystem::LoadNextHustleGearReadyTimestamp() + static_cast<int64_t>(OfferWaitSeconds);
    if (Player::GetUnixTimeSeconds() < readyAt) {
      co_await WaitUntil([readyAt] { return Player::GetUnixTimeSeconds() >= readyAt; });
    }
    ActivateMarketHustleGear();
    while (true) {
      const double duration = GameConfiguration::HustleableGearUpdateCooldown();
      const double remaining = RemainingHustleSeconds();
      if (remaining <= 0) break;
      if (GameConfiguration::GamePaused) {
        // The offer's clock stands still while play is halted (an ad, the app in the background).
        _hustleableGearLastUpdatedTime += Time::DeltaTime() + OfferTickSeconds;
      } else {
        // With 45 of 60 seconds left the bar heads for 0.75.
        MoveSliderForRemainingHustleGearChange(static_cast<float>(remaining / duration));
      }
      co_await WaitForSeconds(OfferTickSeconds);
    }
    DeactivateShowingMarketHustleGear();
  }
}

void MarketManager::ActivateMarketHustleGear() {
  _RefreshHustleGearShowcase();
  // The clock restarts before the button goes live. With the old start the countdown would find no
  // time left and end the offer at once.
  _hustleableGearLastUpdatedTime = Time::GameTime();
  SetHustleButtonActive(true);
}

void MarketManager::DeactivateShowingMarketHustleGear() {
  SetHustleButtonActive(false);
  _hustleableGearLastUpdatedTime = EndedOfferTime;
  const float lower = static_cast<float>(GameConfiguration::HustleGearAvailabilityIntervalSecondsLowerBound());
  const float upper = static_cast<float>(GameConfiguration::HustleGearAvailabilityIntervalSeconds());
  // Drawn between the float bounds and cut to whole seconds: a draw of 90.7 puts the next offer 90
  // seconds from now.
  const int64_t pause = static_cast<int64_t>(Random::Range(lower, upper));
  SaveSystem::SaveNextHustleGearReadyTimestamp(Player::GetUnixTimeSeconds() + pause);
}

void MarketManager::MoveSliderForRemainingHustleGearChange(float fraction) {
  Image* slider = adBuyButtonRemainingTimeToChangeSlider.Get();
  if (!slider) return;
  // Each glide lasts one tick, the time until the next call, so the bar runs down evenly and not
  // in jumps.
  sliderFill.StepTo(*slider, fraction, static_cast<float>(OfferTickSeconds));
}

}  // namespace torvane
