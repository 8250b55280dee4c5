/*
 * Keeps the four upgrade records and sells their levels. BuildUpgrades makes each record from a
 * fixed curve, the configured prices and the saved level, first in Awake and again when the
 * configuration is ready. A buy call takes coins or gems, raises the level, announces it through
 * OnUpgradePurchased and refreshes the menu. Separately, a change of the player's coins is
 * compared with the four prices, and the menu is told when an answer flips. Other code reads the
 * effects through two service links, which only the instance holding the singleton claim sets.
 */
#include "economy/upgrade_manager.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/big_integer_utils.h"
#include "core/game_configuration.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/log.h"

namespace torvane {
namespace {

// Fractions holds one entry more than Thresholds. IncreaseFactor scales the configured price
// increase, so upgrades that share a first price can still grow dearer at different rates.
struct UpgradeCurve {
  const char* Name;
  std::vector<int32_t> Thresholds;
  std::vector<float> Fractions;  // with the leading 0 that is never applied
  int IncreaseFactor;
};

// A negative price or increment would pay the buyer.
int64_t NonNegativeSetting(const char* key, int64_t value, int64_t fallback) {
  // Zero passes, so a configured price or increase of 0 is kept.
  if (value >= 0) return value;
  Log::Warning(std::string("Configuration value ") + key + " is below 0 (" + std::to_string(value) + "); the default " +
               std::to_string(fallback) + " applies");
  return fallback;
}

float NonNegativeInflation(float value) {
  constexpr float fallback = GameConfiguration::UpgradeSettings::UpgradeNextLevelCostIncreaseInflation;
  // NaN fails the comparison and positive infinity the finite test, so both end at the default
  // just as a negative value does.
  if (value >= 0 && std::isfinite(value)) return value;
  Log::Warning("Configuration value upgrade_next_level_cost_increase_inflation is below 0 (" + std::to_string(value) +
               "); the default " + std::to_string(fallback) + " applies");
  return fallback;
}

int32_t SavedLevel(const char* name) {
  // A missing record and a negative level both give 0, but only the negative level is logged.
  std::optional<Upgrade> saved = SaveSystem::LoadUpgrade(name);
  if (!saved) return 0;
  if (saved->CurrentLevel >= 0) return saved->CurrentLevel;
  Log::Warning(std::string("Saved level ") + std::to_string(saved->CurrentLevel) + " of upgrade \"" + name +
               "\" is below 0; it counts as 0");
  return 0;
}

// The effect in percent with one decimal: 0.015 reads 1.5.
std::string PercentText(float effect) {
  char text[32];
  // snprintf cuts the text to the buffer, terminator included, so an outsized effect is shortened
  // instead of written past the end.
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(effect * 100));
  return text;
}

}  // namespace

void UpgradeManager::Awake() {
  // A second copy stops here, before it could replace the live instance in the links.
  if (!ClaimInstance()) return;
  UpgradeEffects::Set(this);
  GearUpgradeEffects::Set(this);
  // Built before anything reads an effect at its own start (the main gears take their speed then).
  BuildUpgrades();
}

void UpgradeManager::Start() {
  if (!IsInstance()) return;
  configurationReady = GameConfiguration::OnConfigurationReady([this] { OnGameConfigurationReady(); });
  coinsChanged = Player::OnCoinsChanged.Subscribe([this](const BigInteger& coins) { OnPlayerCoinsChanged(coins); });
}

void UpgradeManager::OnDestroy() {
  // Both handlers capture this, so the subscriptions must end before the object does.
  configurationReady.Reset();
  coinsChanged.Reset();
  // Clear ignores an implementation that is not the one set, so a copy that never registered needs
  // no check here.
  UpgradeEffects::Clear(this);
  GearUpgradeEffects::Clear(this);
  ReleaseInstance();
}

void UpgradeManager::OnGameConfigurationReady() {
  // The rebuild reads the levels from the save again; a level held only in memory would be lost.
  BuildUpgrades();
  configurationReady.Reset();
}

void UpgradeManager::BuildUpgrades() {
  const BigInteger firstPrice =
      NonNegativeSetting("initial_upgrade_level_cost", GameConfiguration::InitialUpgradeLevelCost(),
                         GameConfiguration::UpgradeSettings::InitialUpgradeLevelCost);
  const BigInteger firstIncrease =
      NonNegativeSetting("upgrade_next_level_cost_increase", GameConfiguration::UpgradeNextLevelCostIncrease(),
                         GameConfiguration::UpgradeSettings::UpgradeNextLevelCostIncrease);
  const float inflation = NonNegativeInflation(GameConfiguration::UpgradeNextLevelCostIncreaseInflation());

  const struct {
    Upgrade* Record;
    UpgradeCurve Curve;
  } upgrades[] = {
      {&IncomeUpgrade, {incomeUpgradeName, {0, 150, 350}, {0, 0.01f, 0.005f, 0.001f}, 1}},
      {&GearSpeedUpgrade, {gearSpeedUpgradeName, {0, 150, 300}, {0, 0.005f, 0.001f, 0.0005f}, 1}},
      {&AFKEarnUpgrade, {afkEarnUpgradeName, {0, 200, 400}, {0, 0.01f, 0.005f, 0.001f}, 3}},
      {&LuckUpgrade, {luckUpgradeName, {0, 150, 400}, {0, 0.005f, 0.001f, 0.0005f}, 4}},
  };
  // The records are overwritten in place, so a reference to one stays valid across a rebuild and
  // shows the new values. With a configured increase of 50, the factors 1, 1, 3 and 4 give
  // increases of 50, 50, 150 and 200.
  for (const auto& [record, curve] : upgrades) {
    *record = Upgrade(curve.Name, SavedLevel(curve.Name), curve.Thresholds, curve.Fractions, firstPrice,
                      firstIncrease * BigInteger(curve.IncreaseFactor), inflation);
  }
}

// --- Purchases ---

void UpgradeManager::IncomeUpgradeBuy(bool WithHustle) { Buy(IncomeUpgrade, WithHustle); }
void UpgradeManager::GearSpeedUpgradeBuy(bool WithHustle) { Buy(GearSpeedUpgrade, WithHustle); }
void UpgradeManager::AFKEarnUpgradeBuy(bool WithHustle) { Buy(AFKEarnUpgrade, WithHustle); }
void UpgradeManager::LuckUpgradeBuy(bool WithHustle) { Buy(LuckUpgrade, WithHustle); }

void UpgradeManager::Buy(Upgrade& upgrade, bool withHustle) {
  if (withHustle) {
    UpgradeBuyWithHustle(upgrade);
  } else {
    UpgradeBuy(upgrade);
  }
  // This also covers a refused gem purchase, the one outcome after which the payment methods do
  // not refresh the menu themselves.
  PopulateUI();
}

void UpgradeManager::UpgradeBuy(Upgrade& upgrade) {
  Player* player = Player::Instance();
  // This is the check RemoveCoins relies on, as it does not look at the balance itself.
  if (player && upgrade.CanUpgrade(player->GetCoins())) {
    const BigInteger price = upgrade.NextLevelCost;
    {
      // The braces end this object's life once payment and level are both done, before handlers of
      // the purchase event run.
      SaveSystem::Purchase purchase;
      player->RemoveCoins(price);
      upgrade.BuyUpgrade(true);
    }
    // The coins changed before the price rose: the buttons' tint follows the new price.
    OnPlayerCoinsChanged(player->GetCoins());
    UpgradePurchaseComplete(upgrade);
  } else {
    Warn(LocalizationKeys::WarningNotEnoughMoney);
  }
  PopulateUI();
}

void UpgradeManager::UpgradeBuyWithHustle(Upgrade& upgrade) {
  Player* player = Player::Instance();
  if (player && player->CanAffordWithGems(UpgradeGemCost)) {
    {
      SaveSystem::Purchase purchase;
      // The coin price stays that of the level before until the next build.
      upgrade.BuyUpgrade(false);
      player->AddGems(-UpgradeGemCost);
    }
    // The tint needs no update here: neither the coin balance nor the coin price has changed.
    UpgradePurchaseComplete(upgrade);
    PopulateUI();
  } else {
    Warn(LocalizationKeys::WarningNotEnoughGem);
  }
}

void UpgradeManager::UpgradePurchaseComplete(const Upgrade& upgrade) {
  // Raised once the record has its new level and before the menu refresh, because Player
  // recomputes its earnings and away rate during the call and the away tab shows that rate. A
  // throwing handler does not stop the sound or the refresh.
  OnUpgradePurchased.RaiseCatching("UpgradeManager.OnUpgradePurchased handler failed", upgrade);
  if (IUpgradeMenu* menu = UpgradeMenu::Get()) menu->PlayHappyButtonClickSound();
}

void UpgradeManager::Warn(const std::string& localizationKey) {
  const std::string message = LocalizedText::Get(localizationKey);
  if (IUpgradeMenu* menu = UpgradeMenu::Get()) {
    menu->ShowMessageWarningToUser(message, 0);
  } else {
    Log::Info("Warning for the player: " + message);
  }
}

// --- The menu ---

void UpgradeManager::PopulateUI() {
  IUpgradeMenu* menu = UpgradeMenu::Get();
  if (!menu) return;
  menu->PopulateUpgradeMenuIncomeTab(PercentText(IncomeUpgrade.GetCurrentEffect()), IncomeUpgrade.NextLevelCost);
  menu->PopulateUpgradeMenuGearSpeedTab(PercentText(GearSpeedUpgrade.GetCurrentEffect()),
                                        GearSpeedUpgrade.NextLevelCost);
  const Player* player = Player::Instance();
  // Asked for without the upgrade, because the next line applies its effect; passing true would
  // count it twice. An hourly base of 60000 with an effect of 0.5 shows 90000.
  const BigInteger perHour = player ? player->OneHourAfkReward(false) : BigInteger(0);
  const BigInteger withUpgrade = BigIntegerUtils::multiply(perHour, 1 + AFKEarnUpgrade.GetCurrentEffect());
  menu->PopulateUpgradeMenuAFKEarnTab(BigIntegerUtils::bigIntegerToString(withUpgrade), AFKEarnUpgrade.NextLevelCost);
  menu->PopulateUpgradeMenuLuckTab(PercentText(LuckUpgrade.GetCurrentEffect()), LuckUpgrade.NextLevelCost);
}

void UpgradeManager::OnPlayerCoinsChanged(const BigInteger& newCoins) {
  const bool income = newCoins >= IncomeUpgrade.NextLevelCost;
  const bool gearSpeed = newCoins >= GearSpeedUpgrade.NextLevelCost;
  const bool afkEarn = newCoins >= AFKEarnUpgrade.NextLevelCost;
  const bool luck = newCoins >= LuckUpgrade.NextLevelCost;
  // With prices 100, 100, 150 and 200, a balance going from 120 to 130 changes no answer and the
  // menu is not called; reaching 150 flips the third, and all four are sent.
  const bool changed = income != canAffordIncome || gearSpeed != canAffordGearSpeed || afkEarn != canAffordAFKEarn ||
                       luck != canAffordLuck;
  canAffordIncome = income;
  canAffordGearSpeed = gearSpeed;
  canAffordAFKEarn = afkEarn;
  canAffordLuck = luck;
  if (!changed) return;
  if (IUpgradeMenu* menu = UpgradeMenu::Get()) menu->UpgradeMenuAffordability(income, gearSpeed, afkEarn, luck);
}

}  // namespace torvane
