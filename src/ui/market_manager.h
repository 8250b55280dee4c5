#pragma once

#include <string>
#include <vector>

#include "board/gear_handler.h"
#include "board/gear_properties.h"
#include "board/market_stall_handler.h"
#include "core/big_integer.h"
#include "engine/color.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "ui/menu_button.h"
#include "ui/ui_tweens.h"

namespace torvane {

// The market: sells gears for coins at a price that rises with every purchase (one price for
// every board), gives a stronger gear for watching a rewarded ad while its offer is up (the
// offer comes and goes on timers that run on across restarts), places gears queued for a
// board into its free stalls, and tints the buy button while the price is out of reach. It
// lives for the whole run; each board's stalls register with it as the board starts. Every
// refusal is a warning toast and changes nothing. Main thread.
class MarketManager : public Singleton<MarketManager>, public IMarketStalls {
 public:
  // Scene.
  const GearProperties* gearProperties = nullptr;  // the game's catalogue when unset
  Ref<StallHandler> stallHandler;                  // set by the board
  Ref<GearHandler> gearShowcaseForBuy;
  Ref<GearHandler> gearShowcaseForBuyWithAds;
  Ref<Text> nextBuyPriceText;
  Ref<Image> buyButton;
  Color buyButtonEnabledColor = Color::White();
  Color buyButtonDisabledColor = Color(0.5f, 0.5f, 0.5f, 1);
  Ref<MenuButton> buyButtonMenuButton;
  Ref<MenuButton> hustleButtonMenuButton;
  Ref<Image> adBuyButtonRemainingTimeToChangeSlider;

  // Undiscounted price of the next coin gear, and the powers on offer.
  BigInteger NextBuyPrice = 2;
  int upcomingGearPower = 0;
  int hustleableGearPower = 0;

  const GearProperties& Catalogue() const;

  // --- Purchases ---
  // The buy button's click.
  void BuyItemWithCoins();
  bool BuyItemWithCoinsIfSuccess();
  // A gear into the first free stall. Hustled gears are free (power 0: the one on offer) and
  // end the free-gear offer; one that finds every stall taken waits in the queue for this
  // board. A coin gear charges the price of the moment, or fails with nothing charged when
  // every stall is taken. boughtWith ("coin", "ad", "boost") and cost are not used.
  GearHandler* BuyItem(int purchasedGearPower, bool hustled, const std::string& boughtWith, const BigInteger& cost);
  // The free-gear button's click.
  void BuyItemWithHustle();
  // The free-gear ad's reward: the power promised when the ad started.
  void OnAdWatched();

  // --- Price and showcases ---
  // With the price discount applied.
  BigInteger GetGearBuyPrice() const;
  void UpdateNextBuyPriceUI();
  // Raises the saved price by the inflation step and returns it.
  BigInteger CalculateNextGearBuyPrice();
  bool HaveEmptyStallSpace() const;
  std::vector<GearHandler*> GetStallGears() const;
  void RefreshCoinBuyGearShowcase();
  void _RefreshHustleGearShowcase();
  void RefreshHustleGearShowcase(int power);
  static void DisplayUpcomingGearShowcase(int power, GearHandler* showcase);

  void RegisterStallHandler(StallHandler& handler) override { stallHandler = &handler; }
  void DestroyThyself();

  // --- Free-gear offer ---
  bool IsHustleOfferActive() const;
  // Seconds left of the offer on show (0 or less while none is).
  double RemainingHustleSeconds() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PrepareForNextBuy(bool hustled);
  void OnPlayerCoinsChanged(const BigInteger& coins);
  void EnableBuyButton();
  void DisableBuyButton();
  void TintBuyButton(Color color);
  void Warn(const char* key) const;
  void OnGearBoughtWithRealMoney();
  void OnLevelChanged(int newLevel);

  void StartPlacingWaitingGears();
  Routine OnGearBoughtWithRealMoneyPlaceAllWaitingInLevel();
  Routine OnLevelChangedAfterLoad(int newLevel);
  Routine TrackNextMarketHustleGear();
  void ActivateMarketHustleGear();
  void DeactivateShowingMarketHustleGear();
  void MoveSliderForRemainingHustleGearChange(float fraction);
  void SetHustleButtonActive(bool active);

  int _hustledGearPower = 0;
  // Game time at which the offer on show started.
  double _hustleableGearLastUpdatedTime = 0;
  bool _isCoinBuyButtonAffordable = true;
  bool hustleActive = false;
  Tween _coinBuyAffordabilityTweener;
  ui::FillStepper sliderFill;
  RoutineHandle placingWaitingGears;

  Subscription gearBoughtWithRealMoney;
  Subscription levelChanged;
  Subscription coinsChanged;
};

}  // namespace torvane
