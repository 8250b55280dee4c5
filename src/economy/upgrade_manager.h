#pragma once

#include <string>

#include "core/big_integer.h"
#include "core/save_records.h"
#include "economy/upgrade_links.h"
#include "engine/event.h"
#include "engine/singleton.h"

namespace torvane {

// The four lasting upgrades (income, gear speed, away reward, luck): it builds them from their
// saved levels and the configuration, sells their levels for coins or gems, fills the upgrade
// menu and announces every purchase. It answers the effects for the player and the board.
// One object for the run; a second copy removes itself. Main thread.
//
// The records are built at creation and once more when the configuration becomes ready; a
// build replaces their contents in place, so a reference to one stays valid for the run.
class UpgradeManager : public Singleton<UpgradeManager>, public IUpgradeEffects, public IGearUpgradeEffects {
 public:
  using UpdatePurchased = Event<const Upgrade&>;
  static inline UpdatePurchased& OnUpgradePurchased = UpgradeEvents::OnUpgradePurchased;

  static constexpr const char* incomeUpgradeName = "Income";
  static constexpr const char* gearSpeedUpgradeName = "Gear Speed";
  static constexpr const char* afkEarnUpgradeName = "AFK Earn";
  static constexpr const char* luckUpgradeName = "Luck";
  // The flat gem price of one level.
  static constexpr int UpgradeGemCost = 30;

  Upgrade IncomeUpgrade;
  Upgrade GearSpeedUpgrade;
  Upgrade AFKEarnUpgrade;
  Upgrade LuckUpgrade;

  float GetIncomeUpgradeEffect() const override { return IncomeUpgrade.GetCurrentEffect(); }
  float GetGearSpeedUpgradeEffect() const override { return GearSpeedUpgrade.GetCurrentEffect(); }
  float GetAFKEarnUpgradeEffect() const override { return AFKEarnUpgrade.GetCurrentEffect(); }
  float GetLuckUpgradeEffect() const override { return LuckUpgrade.GetCurrentEffect(); }
  // Valid until the next purchase or build.
  const BigInteger& GetIncomeUpgradeCost() const { return IncomeUpgrade.NextLevelCost; }
  const BigInteger& GetGearSpeedUpgradeCost() const { return GearSpeedUpgrade.NextLevelCost; }
  const BigInteger& GetAFKEarnUpgradeCost() const { return AFKEarnUpgrade.NextLevelCost; }
  const BigInteger& GetLuckUpgradeCost() const { return LuckUpgrade.NextLevelCost; }

  bool IsIncomeUpgrade(const Upgrade& upgrade) const override { return &upgrade == &IncomeUpgrade; }
  bool IsGearSpeedUpgrade(const Upgrade& upgrade) const override { return &upgrade == &GearSpeedUpgrade; }
  bool IsAFKEarnUpgrade(const Upgrade& upgrade) const override { return &upgrade == &AFKEarnUpgrade; }
  bool IsLuckUpgrade(const Upgrade& upgrade) const { return &upgrade == &LuckUpgrade; }

  // The menu's buy buttons: gems when WithHustle, else coins; then the menu is refreshed.
  void IncomeUpgradeBuy(bool WithHustle);
  void GearSpeedUpgradeBuy(bool WithHustle);
  void AFKEarnUpgradeBuy(bool WithHustle);
  void LuckUpgradeBuy(bool WithHustle);
  void UpgradeBuy(Upgrade& upgrade);
  void UpgradeBuyWithHustle(Upgrade& upgrade);
  void UpgradePurchaseComplete(const Upgrade& upgrade);

  // The hub calls it as it opens the upgrade menu.
  void OnUpgradePanelOpen() { PopulateUI(); }
  void PopulateUI();
  void OnPlayerCoinsChanged(const BigInteger& newCoins);
  // Builds the four records from their saved levels and the configuration in force.
  void OnGameConfigurationReady();

  bool canAffordIncome = true;
  bool canAffordGearSpeed = true;
  bool canAffordAFKEarn = true;
  bool canAffordLuck = true;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildUpgrades();
  void Buy(Upgrade& upgrade, bool withHustle);
  static void Warn(const std::string& localizationKey);

  Subscription configurationReady;
  Subscription coinsChanged;
};

}  // namespace torvane
