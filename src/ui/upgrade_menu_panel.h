#pragma once

#include <string>

#include "board/gear_handler.h"
#include "core/big_integer.h"
#include "engine/color.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "ui/menu_button.h"
#include "ui/menu_panel.h"

namespace torvane {

class PersistentUIManager;

// The menu of the four upgrades: for each its effect and the coin price of the next level, a
// coin and a gem buy button, the coin buttons tinted by affordability, and a punch of an effect
// text whose value changed. No rules of its own: the hub fills it through the upgrades, and the
// buttons call the upgrades' buy operations. Its tint follows affordability open or not.
class UpgradeMenuPanel : public MenuPanel {
 public:
  // Scene.
  Ref<MenuButton> incomeUpgradeBuyButton;
  Ref<MenuButton> gearSpeedUpgradeBuyButton;
  Ref<MenuButton> afkEarnUpgradeBuyButton;
  Ref<MenuButton> luckUpgradeBuyButton;
  Ref<MenuButton> incomeUpgradeHustleButton;
  Ref<MenuButton> gearSpeedUpgradeHustleButton;
  Ref<MenuButton> afkEarnUpgradeHustleButton;
  Ref<MenuButton> luckUpgradeHustleButton;
  Color UpgradeWithCoinsButtonEnabledColor = Color::White();
  Color UpgradeWithCoinsButtonDisabledColor = Color(0.5f, 0.5f, 0.5f, 1);
  Ref<Text> IncomeUpgradeCurrentLevelEffect;
  Ref<Text> IncomeUpgradeCost;
  Ref<Text> IncomeUpgradeGemCost;
  Ref<Image> IncomeUpgradeBuyWithCoinsButton;
  Ref<Image> IncomeUpgradeBuyWithGemsButton;
  Ref<Text> GearSpeedUpgradeCurrentLevelEffect;
  Ref<Text> GearSpeedUpgradeCost;
  Ref<Text> GearSpeedUpgradeGemCost;
  Ref<Image> GearSpeedUpgradeBuyWithCoinsButton;
  Ref<Image> GearSpeedUpgradeBuyWithGemsButton;
  Ref<Text> AFKEarnUpgradeCurrentLevelEffect;
  Ref<Text> AFKEarnUpgradeCost;
  Ref<Text> AFKEarnUpgradeGemCost;
  Ref<Image> AFKEarnUpgradeBuyWithCoinsButton;
  Ref<Image> AFKEarnUpgradeBuyWithGemsButton;
  Ref<Text> LuckUpgradeCurrentLevelEffect;
  Ref<Text> LuckUpgradeCost;
  Ref<Text> LuckUpgradeGemCost;
  Ref<Image> LuckUpgradeBuyWithCoinsButton;
  Ref<Image> LuckUpgradeBuyWithGemsButton;
  Ref<GearHandler> updateGearShowcase;

  // The percentage tabs: currentEffect is the effect in percent as text.
  void PopulateIncome(const std::string& currentEffect, const BigInteger& cost);
  void PopulateGearSpeed(const std::string& currentEffect, const BigInteger& cost);
  void PopulateLuck(const std::string& currentEffect, const BigInteger& cost);
  // The away-earnings tab: the amount text of an hour away.
  void PopulateAFKEarn(const std::string& currentLevelEarnPerH, const BigInteger& cost);
  // Tints the coin buttons after 0.5 s; each call runs its own tint, in the order of the calls.
  void UpgradeMenuAffordability(bool canAffordIncome, bool canAffordGearSpeed, bool canAffordAFKEarn,
                                bool canAffordLuck);
  // Tints the four gem buttons at once.
  void UpgradeMenuGemAffordability(bool canAfford);

  // The punches of the four effect texts (Income, Gear Speed, AFK Earn, Luck).
  const Tween& EffectPunch(int tab) const { return punches[tab]; }

  static constexpr int ShowcaseGearPower = 60;

 protected:
  void Start() override;

 private:
  void PopulateTab(int tab, const Ref<Text>& effectText, const std::string& effect, const Ref<Text>& costText,
                   const BigInteger& cost);
  Routine TintCoinButtons(bool income, bool gearSpeed, bool afkEarn, bool luck);
  void Tint(const Ref<Image>& image, const Ref<MenuButton>& button, bool affordable);

  Tween punches[4];
};

// Builds the upgrade menu into the hub's menus, registers it as the hub's upgrade menu, puts the
// button that opens it on the main screen and hands the upgrades their way to the menu. Call it
// once after the hub. Valid until the hub goes.
UpgradeMenuPanel* CreateUpgradeMenu(PersistentUIManager& hub);

}  // namespace torvane
