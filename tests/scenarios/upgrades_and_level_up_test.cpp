// A game past the first-run tutorial, started from a prepared save, played headless on the test
// clocks: upgrades bought from the main screen with coins and gems, one refused as too dear, a
// level-up claimed fourfold and the next left by the back key; then a relaunch finds it all kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "economy/upgrade_manager.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/time.h"
#include "platform/data_folder.h"
#include "platform/save_store.h"
#include "support/game_scenario.h"
#include "ui/persistent_ui_manager.h"
#include "ui/upgrade_menu_panel.h"

namespace torvane::testing {
namespace {

class UpgradesAndLevelUpScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    AlwaysOnline();
  }

  // The save an earlier run left: past the tutorial, a full wallet, gears of power 6 on the
  // tiles of board 1 that touch its main gear and their neighbours.
  static void PrepareSave() {
    SaveStore game(DataFolder::File(SaveSystem::GameSaveName));
    game.Set(SaveKeys::TutorialState, SaveConversions::FromTutorialState(TutorialState::Finished));
    game.Set(SaveKeys::Coins, SaveConversions::FromBigInteger(3'000'000));
    game.Set(SaveKeys::Gems, SaveConversions::FromBigInteger(100));
    ASSERT_TRUE(game.Store(false));
    SaveStore board(DataFolder::File(SaveSystem::SaveName));
    for (const char* tile : {"tile_02", "tile_04", "tile_05", "tile_06"}) {
      board.Set(std::string("level0_") + tile, SaveConversions::FromGear(GearProperty{6, 0, {}}));
    }
    ASSERT_TRUE(board.Store(false));
  }
  static bool Shown(const std::string& name) {
    GameObject* object = Engine::Find(name);
    return object && object->ActiveInHierarchy();
  }
  static UpgradeManager& Upgrades() { return *UpgradeManager::Instance(); }
  static UpgradeMenuPanel& Menu() { return *PersistentUIManager::Instance()->UpgradePanelUI; }
  static std::string EarningsLabel() { return PersistentUIManager::Instance()->EarningsPerSecondText->Value; }
};

TEST_F(UpgradesAndLevelUpScenario, UpgradesBoughtBothWaysAndLevelUpsClaimedAreAllKept) {
  PrepareSave();
  Launch();
  Run(2);
  ASSERT_EQ(ThePlayer().GetCoins().ToInt64() / 1000, 3000);
  ASSERT_GT(ThePlayer().AllEarningsPerSecond, BigInteger(0)) << "the gears turn";

  TapElement("UpgradeButton");
  ASSERT_TRUE(PersistentUIManager::Instance()->IsUpgradeMenuOpen());
  EXPECT_EQ(Menu().IncomeUpgradeCost->Value, "5000");
  EXPECT_EQ(Menu().IncomeUpgradeCurrentLevelEffect->Value, "+0.0%");
  Run(0.5);

  // Income three times with coins: each moves the texts, the price and, at once, the earnings.
  const char* effects[] = {"+1.0%", "+2.0%", "+3.0%"};
  const char* prices[] = {"505k", "1.13m", "1.91m"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const BigInteger earnings = ThePlayer().AllEarningsPerSecond;
    const std::string label = EarningsLabel();
    const BigInteger coins = ThePlayer().GetCoins();
    const BigInteger price = Upgrades().GetIncomeUpgradeCost();
    TapElement("IncomeCoinButton");
    EXPECT_EQ(Menu().IncomeUpgradeCurrentLevelEffect->Value, effects[i]);
    EXPECT_EQ(Menu().IncomeUpgradeCost->Value, prices[i]);
    EXPECT_GT(ThePlayer().AllEarningsPerSecond, earnings);
    EXPECT_NE(EarningsLabel(), label);
    EXPECT_LE(ThePlayer().GetCoins(), coins - price + BigInteger(1000)) << "paid (plus a step's earnings)";
  }
  // Luck twice with gems: the coin price stays until the next build.
  for (int i = 0; i < 2; ++i) TapElement("LuckGemButton");
  EXPECT_EQ(Upgrades().LuckUpgrade.CurrentLevel, 2);
  EXPECT_EQ(Menu().LuckUpgradeCurrentLevelEffect->Value, "+1.0%");
  EXPECT_EQ(Menu().LuckUpgradeCost->Value, "5000");
  EXPECT_EQ(ThePlayer().GetGems(), BigInteger(40));
  // The fourth Income level is too dear.
  const BigInteger coinsBefore = ThePlayer().GetCoins();
  ASSERT_LT(coinsBefore, Upgrades().GetIncomeUpgradeCost());
  TapElement("IncomeCoinButton");
  EXPECT_EQ(LastWarning(), "Not enough coins.");
  EXPECT_EQ(Upgrades().IncomeUpgrade.CurrentLevel, 3);
  TapElement("UpgradeMenuClose");
  Run(0.5);
  EXPECT_FALSE(PersistentUIManager::Instance()->IsUpgradeMenuOpen());

  // The coins' increments, to tell a reward from the turns' earnings.
  std::vector<BigInteger> gains;
  BigInteger last = ThePlayer().GetCoins();
  Subscription coins = Player::OnCoinsChanged.Subscribe([&](BigInteger balance) {
    gains.push_back(balance - last);
    last = balance;
  });

  // Play until the level-up button shows, then claim fourfold.
  ASSERT_TRUE(RunUntil([] { return Shown("LevelUpButton"); }, 600));
  const BigInteger firstReward = ThePlayer().GetLevelUpReward();
  const int64_t firstLevel = ThePlayer().GetLevel();
  TapElement("LevelUpButton");
  Run(0.6);
  TapElement("LevelUpGemClaimButton");
  EXPECT_EQ(ThePlayer().GetLevel(), firstLevel + 1);
  EXPECT_EQ(ThePlayer().GetGems(), BigInteger(20));
  EXPECT_EQ(std::count(gains.begin(), gains.end(), firstReward * BigInteger(4)), 1);

  // The next one is left by the back key: the plain reward, once.
  ASSERT_TRUE(RunUntil([] { return Shown("LevelUpButton"); }, 600));
  const BigInteger secondReward = ThePlayer().GetLevelUpReward();
  TapElement("LevelUpButton");
  Run(0.6);
  ASSERT_TRUE(PersistentUIManager::Instance()->IsPlayerLevelUpMenuOpen());
  gains.clear();
  Input::PushBackKey();
  Run(1);
  EXPECT_FALSE(PersistentUIManager::Instance()->IsPlayerLevelUpMenuOpen());
  EXPECT_FALSE(PersistentUIManager::Instance()->IsConfirmationMenuOpen());
  EXPECT_EQ(ThePlayer().GetLevel(), firstLevel + 2);
  EXPECT_EQ(std::count(gains.begin(), gains.end(), secondReward), 1);
  EXPECT_EQ(ThePlayer().GetGems(), BigInteger(20));

  // Quit and launch again: levels, prices, wallet and player level as left; the coin price of
  // Luck now follows its level.
  coins.Reset();
  Run(1);
  const BigInteger coinsAtQuit = ThePlayer().GetCoins();
  const int64_t levelAtQuit = ThePlayer().GetLevel();
  Quit();
  clock->Advance(60);
  Launch();
  EXPECT_EQ(Upgrades().IncomeUpgrade.CurrentLevel, 3);
  EXPECT_EQ(Upgrades().GetIncomeUpgradeCost(), BigInteger(1'911'250));
  EXPECT_EQ(Upgrades().LuckUpgrade.CurrentLevel, 2);
  EXPECT_EQ(Upgrades().GetLuckUpgradeCost(), BigInteger(4'505'000));
  EXPECT_EQ(Upgrades().GearSpeedUpgrade.CurrentLevel, 0);
  EXPECT_EQ(ThePlayer().GetCoins(), coinsAtQuit);
  EXPECT_EQ(ThePlayer().GetGems(), BigInteger(20));
  EXPECT_EQ(ThePlayer().GetLevel(), levelAtQuit);
}

}  // namespace
}  // namespace torvane::testing
