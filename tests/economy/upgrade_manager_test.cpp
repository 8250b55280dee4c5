/*
 * Follows the four upgrades from their saved levels through prices, purchases and the menu, using
 * the real manager, player and save store with a recording menu. A test names what an earlier run
 * left behind; LaunchUpgrades writes that and creates the store, the manager and then the player,
 * while Relaunch starts over on the same disk to show what lasted. The expected prices follow one
 * sum: 5000 for the first level, then increments that begin at 500000 for Income and grow by a
 * quarter a level.
 */
#include "economy/upgrade_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/save_reads.h"
#include "engine/log.h"
#include "player_test_support.h"
#include "support/configuration_ready.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the upgrades asked of their menu, their toasts and their sound.
struct RecordingUpgradeMenu : IUpgradeMenu {
  // Holds the latest text and price of each tab, whereas Affordability keeps the whole sequence of
  // reports because a test counts them.
  struct Tabs {
    std::string Income, GearSpeed, AFKEarn, Luck;
    BigInteger IncomeCost, GearSpeedCost, AFKEarnCost, LuckCost;
  };
  RecordingUpgradeMenu() { UpgradeMenu::Set(this); }
  ~RecordingUpgradeMenu() override { UpgradeMenu::Clear(this); }
  void PopulateUpgradeMenuIncomeTab(const std::string& effect, const BigInteger& cost) override {
    Shown.Income = effect;
    Shown.IncomeCost = cost;
  }
  void PopulateUpgradeMenuGearSpeedTab(const std::string& effect, const BigInteger& cost) override {
    Shown.GearSpeed = effect;
    Shown.GearSpeedCost = cost;
  }
  void PopulateUpgradeMenuAFKEarnTab(const std::string& perHour, const BigInteger& cost) override {
    Shown.AFKEarn = perHour;
    Shown.AFKEarnCost = cost;
  }
  void PopulateUpgradeMenuLuckTab(const std::string& effect, const BigInteger& cost) override {
    Shown.Luck = effect;
    Shown.LuckCost = cost;
  }
  void UpgradeMenuAffordability(bool income, bool gearSpeed, bool afkEarn, bool luck) override {
    Affordability.push_back({income, gearSpeed, afkEarn, luck});
  }
  void ShowMessageWarningToUser(const std::string& message, float) override { Warnings.push_back(message); }
  void PlayHappyButtonClickSound() override { ++HappyClicks; }

  Tabs Shown;
  std::vector<std::vector<bool>> Affordability;
  std::vector<std::string> Warnings;
  int HappyClicks = 0;
};

// Goes through the store's own conversion but sets the level unchecked, so a test can save -3 or
// the largest 32-bit value as a damaged file might hold it.
SaveValue SavedLevel(const std::string& name, int level) {
  Upgrade upgrade;
  upgrade.Name = name;
  upgrade.CurrentLevel = level;
  return SaveConversions::FromUpgrade(upgrade);
}

// The upgrades on the persistent object, created before the player as the game does it.
class UpgradeManagerTest : public PlayerTest {
 protected:
  UpgradeManager* LaunchUpgrades(int64_t coins = 100, int64_t gems = 50,
                                 std::vector<std::pair<std::string, SaveValue>> saved = {}) {
    saved.push_back({SaveKeys::Coins, Amount(coins)});
    saved.push_back({SaveKeys::Gems, Amount(gems)});
    // The file has to be written before SaveSystem is created, so that the store starts on these
    // values. The upgrades are then added before the player, whose first balance they must hear
    // about.
    WriteEarlierRun(saved);
    GameObject* saves = GameObject::Create("SaveSystem");
    GameObject::DontDestroyOnLoad(saves);
    saves->AddComponent<SaveSystem>();
    upgrades = saves->AddComponent<UpgradeManager>();
    player = AddPlayer();
    Engine::Step(Step);
    return upgrades;
  }
  // Ends the run as a kill would and starts again on what is on disk.
  void Relaunch() {
    Engine::Shutdown();
    GameObject* saves = GameObject::Create("SaveSystem");
    saves->AddComponent<SaveSystem>();
    // Both fixture pointers are set again because those of the ended run no longer point at live
    // objects.
    upgrades = saves->AddComponent<UpgradeManager>();
    player = AddPlayer();
    Engine::Step(Step);
  }
  static void ActivateRemote(const std::string& json, const std::string& folder) {
    const std::string path = folder + "/remote.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // configuration is asked to read it.
    std::ofstream(path) << json;
    Settings::SetString("remote_config_url", "file://" + path);
    GameConfiguration::SetupDefaults();
    ASSERT_TRUE(WaitForConfigurationReady(Step));
  }

  // As a fixture member it registers itself before a test body runs, so it also catches the
  // affordability report made at launch.
  RecordingUpgradeMenu menu;
  UpgradeManager* upgrades = nullptr;
  Player* player = nullptr;
};

TEST_F(UpgradeManagerTest, TheFourAreBuiltFromTheirSavedLevelsAndAnswerTheirEffectsByIdentity) {
  LogCapture log;
  LaunchUpgrades(100, 50, {{"Income", SavedLevel("Income", 2)}, {"Luck", SavedLevel("Luck", -3)}});
  EXPECT_EQ(UpgradeEffects::Get(), upgrades);
  EXPECT_EQ(GearUpgradeEffects::Get(), upgrades);
  EXPECT_EQ(upgrades->IncomeUpgrade.CurrentLevel, 2);
  EXPECT_FLOAT_EQ(upgrades->GetIncomeUpgradeEffect(), 0.02f);
  // 5000 + 500000 + 625000: two increments on top of the first price, the second a quarter larger.
  EXPECT_EQ(upgrades->GetIncomeUpgradeCost(), BigInteger(1130000));
  // A fresh upgrade, and one saved below 0 (counted as 0, with a warning).
  for (const Upgrade* fresh : {&upgrades->GearSpeedUpgrade, &upgrades->AFKEarnUpgrade, &upgrades->LuckUpgrade}) {
    SCOPED_TRACE(fresh->Name);
    EXPECT_EQ(fresh->CurrentLevel, 0);
    EXPECT_FLOAT_EQ(fresh->GetCurrentEffect(), 0);
    EXPECT_EQ(fresh->GetNextLevelCost(), BigInteger(5000));
  }
  EXPECT_TRUE(log.ContainsSubstring("Saved level -3 of upgrade \"Luck\" is below 0"));
  EXPECT_EQ(upgrades->AFKEarnUpgrade.GetLevelUpgradeCost(1), BigInteger(1505000)) << "three times the increment";
  EXPECT_EQ(upgrades->LuckUpgrade.GetLevelUpgradeCost(1), BigInteger(2005000)) << "four times the increment";

  // The copy has the same name and level but another address, which tells a comparison of records
  // from a comparison of names.
  const Upgrade copy = upgrades->IncomeUpgrade;
  EXPECT_TRUE(upgrades->IsIncomeUpgrade(upgrades->IncomeUpgrade));
  EXPECT_FALSE(upgrades->IsIncomeUpgrade(copy)) << "the same name is not the same record";
  EXPECT_FALSE(upgrades->IsGearSpeedUpgrade(upgrades->IncomeUpgrade));
  EXPECT_TRUE(upgrades->IsLuckUpgrade(upgrades->LuckUpgrade));

  // A second copy gives way to the first.
  GameObject::Create("Again")->AddComponent<UpgradeManager>();
  Engine::Step(Step);
  EXPECT_EQ(UpgradeManager::Instance(), upgrades);
  EXPECT_EQ(UpgradeEffects::Get(), upgrades);
  EXPECT_EQ(Engine::Find("Again"), nullptr);
}

// The price of a level is built by a loop over every level below it, twice at each start: a
// level no game reaches (a damaged file) is read at the bound, and the next level's effect
// does not overflow.
TEST_F(UpgradeManagerTest, ALevelSavedBeyondAnyRealGameIsBuiltAtTheBound) {
  LogCapture log;
  LaunchUpgrades(100, 50,
                 {{"Income", SavedLevel("Income", 2'000'000'000)},
                  {"Luck", SavedLevel("Luck", std::numeric_limits<int32_t>::max())}});
  for (const Upgrade* upgrade : {&upgrades->IncomeUpgrade, &upgrades->LuckUpgrade}) {
    SCOPED_TRACE(upgrade->Name);
    EXPECT_EQ(upgrade->CurrentLevel, SavedValueBounds::UpgradeLevel);
    // One level above the largest 32-bit value would wrap around. Reading the level as 100000
    // leaves room for the next one, whose effect must then be the greater.
    EXPECT_GT(upgrade->GetNextLevelEffect(), upgrade->GetCurrentEffect());
    // Growth by a quarter adds about 0.32 bits a level, so 100000 levels give a price of some
    // 32000 bits; a sum that stopped far too early would fall short of this.
    EXPECT_GT(upgrade->GetNextLevelCost().BitLength(), 30'000) << "the price of the level after the bound";
  }
  EXPECT_TRUE(log.ContainsSubstring("Saved upgrade level 2000000000 of \"Income\" is beyond any real game; it "
                                    "reads as 100000"));
  // Still playable: a gem purchase goes one level past the bound, and the next start reads the bound again.
  upgrades->IncomeUpgradeBuy(true);
  EXPECT_EQ(upgrades->IncomeUpgrade.CurrentLevel, SavedValueBounds::UpgradeLevel + 1);
  Relaunch();
  EXPECT_EQ(upgrades->IncomeUpgrade.CurrentLevel, SavedValueBounds::UpgradeLevel);
}

TEST_F(UpgradeManagerTest, ALateRemoteInflationRebuildsThePricesOnce) {
  LaunchUpgrades(100, 50, {{"Income", SavedLevel("Income", 2)}});
  ASSERT_EQ(upgrades->GetIncomeUpgradeCost(), BigInteger(1130000));
  // The new inflation arrives after the prices were built. They are summed again from 5000, not
  // added to the old 1130000.
  ActivateRemote(R"({"upgrade_next_level_cost_increase_inflation": 0.5})", TempDir());
  // 5000 + 500000 + 750000
  EXPECT_EQ(upgrades->GetIncomeUpgradeCost(), BigInteger(1255000));
  EXPECT_EQ(upgrades->IncomeUpgrade.CurrentLevel, 2);
}

TEST_F(UpgradeManagerTest, PricesBelowZeroInTheConfigurationUseTheirDefaults) {
  LaunchUpgrades();
  LogCapture log;
  ActivateRemote(R"({"initial_upgrade_level_cost": -5000, "upgrade_next_level_cost_increase": -1,
                     "upgrade_next_level_cost_increase_inflation": -0.25})",
                 TempDir());
  EXPECT_EQ(upgrades->GetIncomeUpgradeCost(), BigInteger(5000));
  // 5000 + 500000 + 625000 + 781250. This one sum needs the default first price, increment and
  // inflation together, so a negative value let through would change it.
  EXPECT_EQ(upgrades->IncomeUpgrade.GetLevelUpgradeCost(3), BigInteger(1911250));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

TEST_F(UpgradeManagerTest, ABuyWithExactlyEnoughPaysAndOneWithTooLittleOnlyWarns) {
  // Enough for exactly one purchase in each currency: 5000 coins pay the first Income level and 30
  // gems pay one Luck level. The flag of the buy methods chooses between them, false for coins and
  // true for gems.
  LaunchUpgrades(5000, 30);
  std::vector<std::string> purchased;
  Subscription sub = UpgradeEvents::OnUpgradePurchased.Subscribe([&](const Upgrade& u) {
    purchased.push_back(upgrades->IsIncomeUpgrade(u) ? "income" : upgrades->IsLuckUpgrade(u) ? "luck" : "other");
  });

  upgrades->IncomeUpgradeBuy(false);
  EXPECT_EQ(upgrades->IncomeUpgrade.CurrentLevel, 1);
  EXPECT_FLOAT_EQ(upgrades->GetIncomeUpgradeEffect(), 0.01f);
  EXPECT_EQ(upgrades->GetIncomeUpgradeCost(), BigInteger(505000));
  EXPECT_EQ(player->GetCoins(), BigInteger(0));
  upgrades->LuckUpgradeBuy(true);
  EXPECT_EQ(upgrades->LuckUpgrade.CurrentLevel, 1);
  EXPECT_EQ(player->GetGems(), BigInteger(0));
  // A coin purchase moves the coin price at once, here from 5000 to 505000 for Income, whereas a
  // purchase with gems leaves it as it was for the rest of the run.
  EXPECT_EQ(upgrades->GetLuckUpgradeCost(), BigInteger(5000)) << "until the next build";
  EXPECT_THAT(purchased, ElementsAre("income", "luck"));
  EXPECT_EQ(menu.HappyClicks, 2);
  EXPECT_THAT(menu.Warnings, IsEmpty());
  EXPECT_EQ(menu.Shown.IncomeCost, BigInteger(505000)) << "the menu follows";

  // Now with nothing left: a warning each, and nothing changes.
  upgrades->GearSpeedUpgradeBuy(false);
  upgrades->AFKEarnUpgradeBuy(true);
  EXPECT_THAT(menu.Warnings, ElementsAre("WARNING_NOT_ENOUGH_MONEY", "WARNING_NOT_ENOUGH_GEM"));
  EXPECT_EQ(upgrades->GearSpeedUpgrade.CurrentLevel, 0);
  EXPECT_EQ(upgrades->AFKEarnUpgrade.CurrentLevel, 0);
  EXPECT_EQ(upgrades->GetGearSpeedUpgradeCost(), BigInteger(5000));
  EXPECT_EQ(player->GetCoins(), BigInteger(0));
  EXPECT_EQ(player->GetGems(), BigInteger(0));
  EXPECT_EQ(purchased.size(), 2u);
  EXPECT_EQ(menu.HappyClicks, 2);
  EXPECT_FALSE(SaveSystem::LoadUpgrade("Gear Speed")) << "never bought, never saved";

  // At the next start the coin price follows the level bought with gems.
  Relaunch();
  EXPECT_EQ(upgrades->LuckUpgrade.CurrentLevel, 1);
  // 5000 + 2000000, since Luck's first increment is four times 500000.
  EXPECT_EQ(upgrades->GetLuckUpgradeCost(), BigInteger(2005000));
}

TEST_F(UpgradeManagerTest, ACoinPurchaseReachesTheDiskWithItsPayment) {
  LaunchUpgrades(505000 + 5000);
  upgrades->IncomeUpgradeBuy(false);
  // No tick of the store since: what a kill now would leave.
  EXPECT_EQ(DiskAmount(SaveKeys::Coins), BigInteger(505000));
  Relaunch();
  // Level and payment have to survive together: level 0 with 505000 coins would be a lost
  // purchase, level 1 with 510000 a free one.
  EXPECT_EQ(upgrades->IncomeUpgrade.CurrentLevel, 1);
  EXPECT_EQ(player->GetCoins(), BigInteger(505000));
}

TEST_F(UpgradeManagerTest, AffordabilityIsReportedOnlyWhenItChanges) {
  LaunchUpgrades(100);
  // The first balance at start: all start affordable, so this is a change.
  ASSERT_THAT(menu.Affordability, ElementsAre(std::vector<bool>{false, false, false, false}));
  // 200 coins still fall short of the 5000 that all four cost, so nothing is reported. 5200 then
  // covers all of them in one report, and the single coin after that changes no answer.
  player->AddCoins(100, false, false, false);
  EXPECT_EQ(menu.Affordability.size(), 1u);
  player->AddCoins(5000, false, false, false);
  player->AddCoins(1, false, false, false);
  upgrades->IncomeUpgradeBuy(false);  // 5201 - 5000 = 201: Income's next level is far off
  ASSERT_EQ(menu.Affordability.size(), 3u);
  EXPECT_EQ(menu.Affordability[1], (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(menu.Affordability[2], (std::vector<bool>{false, false, false, false}));
}

TEST_F(UpgradeManagerTest, TheMenuShowsEachEffectInPercentAndTheAwayTabAnHoursReward) {
  LaunchUpgrades(100, 50,
                 {{"Income", SavedLevel("Income", 151)},
                  {"Gear Speed", SavedLevel("Gear Speed", 3)},
                  {"AFK Earn", SavedLevel("AFK Earn", 10)}});
  player->afkRewardAmountPerMinute = 1000;
  upgrades->OnUpgradePanelOpen();
  // Level 2 gives 2 percent, yet level 151 gives 150.5 and not 151.0, so the gain per level is
  // smaller somewhere higher up. Gear Speed gains half a percent a level here: 3 levels read 1.5.
  EXPECT_EQ(menu.Shown.Income, "150.5");
  EXPECT_EQ(menu.Shown.GearSpeed, "1.5");
  EXPECT_EQ(menu.Shown.Luck, "0.0");
  EXPECT_EQ(menu.Shown.AFKEarn, "66.0k") << "1000 a minute for an hour, plus 10 percent";
  EXPECT_EQ(menu.Shown.LuckCost, BigInteger(5000));
  // The tab shows a shortened text, so the exact amount is checked on the player: 60000 plus 6000.
  EXPECT_EQ(player->OneHourAfkReward(true), BigInteger(66000));
}

}  // namespace
}  // namespace torvane::testing
