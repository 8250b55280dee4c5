/*
 * Plays the upgrade menu through its buttons and checks three sides together: the levels in the
 * upgrade manager, the player's balance, and the texts, punches and tints on screen. Each test
 * launches from a small save and then taps or changes the balance. Tints follow an affordability
 * change late, so the waits between the steps decide which state is seen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/big_integer_utils.h"
#include "upgrade_ui_test_support.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;

// Goes through an Upgrade with just its name and level set, so the saved entry holds the defaults
// for the other fields.
SaveValue SavedLevel(const std::string& name, int level) {
  Upgrade upgrade;
  upgrade.Name = name;
  upgrade.CurrentLevel = level;
  return SaveConversions::FromUpgrade(upgrade);
}

class UpgradeMenuTest : public UpgradeUiTest {};

TEST_F(UpgradeMenuTest, TheMainScreenButtonOpensTheFilledMenuWhoseButtonsBuyAndPunchOnlyWhatChanged) {
  Launch({{SaveKeys::Coins, Amount(5000)}, {SaveKeys::Gems, Amount(30)}, {"AFK Earn", SavedLevel("AFK Earn", 10)}});
  player->afkRewardAmountPerMinute = 1000;
  Tap("UpgradeButton");
  ASSERT_TRUE(hub->IsUpgradeMenuOpen());
  EXPECT_TRUE(hub->IsMenuOpen(MainMenu::Upgrades));
  EXPECT_EQ(upgradeMenu->IncomeUpgradeCurrentLevelEffect->Value, "+0.0%");
  EXPECT_EQ(upgradeMenu->IncomeUpgradeCost->Value, "5000");
  // 1000 a minute is 60000 an hour; the saved level 10 brings that to 66.0k, a tenth more.
  EXPECT_EQ(upgradeMenu->AFKEarnUpgradeCurrentLevelEffect->Value, "66.0k/h");
  EXPECT_EQ(upgradeMenu->AFKEarnUpgradeCost->Value,
            BigIntegerUtils::bigIntegerToString(upgrades->GetAFKEarnUpgradeCost()));
  // Without this wait the punches of the first fill could still play when Gear Speed is checked
  // for none.
  RunFor(0.5);  // the fade in, and the punches of the first fill

  Tap("IncomeCoinButton");
  EXPECT_EQ(upgrades->IncomeUpgrade.CurrentLevel, 1);
  EXPECT_EQ(upgradeMenu->IncomeUpgradeCurrentLevelEffect->Value, "+1.0%");
  EXPECT_EQ(upgradeMenu->IncomeUpgradeCost->Value, "505k");
  Engine::Step(Step);
  EXPECT_TRUE(upgradeMenu->EffectPunch(0).IsPlaying()) << "Income changed";
  EXPECT_FALSE(upgradeMenu->EffectPunch(1).IsPlaying()) << "Gear Speed did not";
  RunFor(0.5);
  Tap("LuckGemButton");
  EXPECT_EQ(upgradeMenu->LuckUpgradeCurrentLevelEffect->Value, "+0.5%");
  EXPECT_EQ(upgradeMenu->LuckUpgradeCost->Value, "5000");
  // The 30 gems of the save were exactly the price of this one purchase.
  EXPECT_EQ(player->GetGems(), BigInteger(0));
  // Lets the Luck punch run out, so that one seen after the reopening would have to be a new one.
  RunFor(0.5);

  // Closed and opened again with nothing changed: no punch.
  hub->CloseUpgradeMenu(false);
  EXPECT_FALSE(hub->IsUpgradeMenuOpen());
  hub->OpenUpgradeMenu();
  Engine::Step(Step);
  for (int tab = 0; tab < 4; ++tab) EXPECT_FALSE(upgradeMenu->EffectPunch(tab).IsPlaying()) << tab;
  EXPECT_EQ(upgradeMenu->updateGearShowcase->GetGearPower(), UpgradeMenuPanel::ShowcaseGearPower);
  EXPECT_EQ(upgradeMenu->updateGearShowcase->GetGearState(), GearState::Showcase);

  // Too dear: a warning, and the menu stays as it was.
  Tap("GearSpeedCoinButton");
  // Income took all 5000 coins of the save, so nothing is left for Gear Speed.
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_MONEY>"));
  EXPECT_EQ(upgradeMenu->GearSpeedUpgradeCurrentLevelEffect->Value, "+0.0%");
  EXPECT_TRUE(hub->IsUpgradeMenuOpen());
}

TEST_F(UpgradeMenuTest, TwoAffordabilityFlipsWithinHalfASecondTintInOrderAndTheLaterWins) {
  Launch({{SaveKeys::Coins, Amount(100)}});
  RunFor(1.5);  // the start's report (nothing affordable) has tinted by now
  Image* income = upgradeMenu->IncomeUpgradeBuyWithCoinsButton.Get();
  MenuButton* button = upgradeMenu->incomeUpgradeBuyButton.Get();
  const Color enabled = upgradeMenu->UpgradeWithCoinsButtonEnabledColor;
  const Color disabled = upgradeMenu->UpgradeWithCoinsButtonDisabledColor;
  ASSERT_EQ(income->Tint, disabled);
  ASSERT_EQ(button->RestColor(), disabled);

  const double start = Time::GameTime();
  // 100 + 10000 = 10100 coins cover Income's 5000; the removal of 9000 leaves 1100, which do not.
  player->AddCoins(10000, false, false, false);  // affordable
  RunUntil(start + 0.25);
  player->RemoveCoins(9000);  // not any more
  // The flips at 0 and 0.25 s tint at 0.5 and 0.75 s. The reads at 0.45, 0.6 and 0.8 s therefore
  // fall before the first, between the two and after the second.
  RunUntil(start + 0.45);
  EXPECT_EQ(button->RestColor(), disabled) << "nothing before half a second";
  RunUntil(start + 0.6);
  EXPECT_EQ(button->RestColor(), enabled) << "the first flip's tint";
  // The image is still on its way to the new colour here, so the check is that it has left the old
  // one, while RestColor has already switched.
  EXPECT_NE(income->Tint, disabled);
  RunUntil(start + 0.8);
  EXPECT_EQ(button->RestColor(), disabled) << "then the second's";
  // The second tint starts at 0.75 s and takes half a second, so it is over by 1.25 s.
  RunUntil(start + 1.5);
  EXPECT_EQ(income->Tint, disabled);
  EXPECT_EQ(upgradeMenu->LuckUpgradeBuyWithCoinsButton->Tint, disabled);
  EXPECT_EQ(button->GetGameObject().GetComponent<Image>()->Tint, disabled) << "a press returns to it";

  // The gem buttons' forward tints all four at once.
  hub->UpgradeMenuGemAffordability(false);
  RunFor(0.6);
  EXPECT_EQ(upgradeMenu->AFKEarnUpgradeBuyWithGemsButton->Tint, disabled);
  EXPECT_EQ(upgradeMenu->afkEarnUpgradeHustleButton->RestColor(), disabled);
}

TEST_F(UpgradeMenuTest, ACoinPurchaseTintsItsButtonByTheNewPrice) {
  // 10000 coins buy Income at 5000; the 5000 left are below its next price but still pay the others.
  Launch({{SaveKeys::Coins, Amount(10000)}});
  Tap("UpgradeButton");
  ASSERT_TRUE(hub->IsUpgradeMenuOpen());
  RunFor(0.6);
  const Color enabled = upgradeMenu->UpgradeWithCoinsButtonEnabledColor;
  const Color disabled = upgradeMenu->UpgradeWithCoinsButtonDisabledColor;
  ASSERT_EQ(upgradeMenu->incomeUpgradeBuyButton->RestColor(), enabled);

  Tap("IncomeCoinButton");
  ASSERT_EQ(upgrades->IncomeUpgrade.CurrentLevel, 1);
  RunFor(1.5);  // the tint waits half a second, then takes half a second
  EXPECT_EQ(upgradeMenu->incomeUpgradeBuyButton->RestColor(), disabled) << "5000 coins, 505k asked";
  EXPECT_EQ(upgradeMenu->IncomeUpgradeBuyWithCoinsButton->Tint, disabled);
  EXPECT_EQ(upgradeMenu->LuckUpgradeBuyWithCoinsButton->Tint, enabled) << "5000 still pays Luck";
}

}  // namespace
}  // namespace torvane::testing
