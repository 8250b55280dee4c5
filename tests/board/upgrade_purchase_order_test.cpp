/*
 * Runs the real upgrades and first board to check when a purchase reaches the earnings. The income
 * and gear speed purchases must update the network's rate, the player's rate, the label and the
 * away reward before the call returns, while the main gear on screen waits for a speed event.
 * Setup order matters: coins are saved before the player launches, and gears before the board is
 * built.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "economy/upgrade_manager.h"
#include "engine/ui_text.h"

namespace torvane::testing {
namespace {

// The real upgrades, player and first board, with a gear of power 20 on every tile.
class UpgradePurchaseOrderTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SaveSystem::SavePlayerCoins(BigInteger(100'000'000));
    GameObject* persistent = GameObject::Create("Upgrades");
    GameObject::DontDestroyOnLoad(persistent);
    upgrades = persistent->AddComponent<UpgradeManager>();
    player = LaunchPlayer();
    player->earningPerSecondText = GameObject::Create("EarningsText")->AddComponent<Text>();
    const BoardLayoutList list = LoadBoardLayouts();
    // A fatal check, so that Boards[0] is not read from an empty list.
    ASSERT_FALSE(list.Boards.empty());
    for (const TileLayout& tile : list.Boards[0].Tiles) SaveGearAt(tile.Name, 20);
    Build(list.Boards[0]);
    Run(1);
  }

  UpgradeManager* upgrades = nullptr;
  Player* player = nullptr;
};

TEST_F(UpgradePurchaseOrderTest, TheEarningsLabelAndTheAwayRateMoveWithThePurchaseItself) {
  struct Case {
    const char* Name;
    Upgrade* Record;
  };
  const Case cases[] = {{"income", &upgrades->IncomeUpgrade}, {"gear speed", &upgrades->GearSpeedUpgrade}};
  GearSyncer* network = GearSyncer::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const BigInteger before = player->AllEarningsPerSecond;
    const std::string labelBefore = player->earningPerSecondText->Value;
    ASSERT_GT(before, BigInteger(0));
    // No engine step follows, so everything checked below has to change inside this call.
    upgrades->UpgradeBuy(*c.Record);
    // The network's rate is that of the new level, and the player's is the network's.
    EXPECT_EQ(network->GetMoneyEarnedPerSecond(), network->MoneyEarnedPerSecondByWalk());
    EXPECT_GT(network->GetMoneyEarnedPerSecond(), before);
    EXPECT_EQ(player->AllEarningsPerSecond, network->GetMoneyEarnedPerSecond());
    EXPECT_NE(player->earningPerSecondText->Value, labelBefore);
    // A minute's earnings divided by five: a rate of 100 a second gives 100 * 60 / 5 = 1200.
    EXPECT_EQ(player->GetAfkRewardPerMin(false),
              player->MoneyEarnedPerSecondAllLevels * BigInteger(60) / BigInteger(5));
  }
}

TEST_F(UpgradePurchaseOrderTest, TheMainGearOnScreenKeepsItsSpeedUntilTheNextSpeedEvent) {
  auto* main = Engine::Find(LoadBoardLayouts().Boards[0].MainGears[0].Name)->GetComponent<MainGearRotationHandler>();
  const float shown = main->GetRotationSpeed(true);
  const float contacts = main->GetCollisionsPerSecond(false);
  // One level is worth 0.5 percent, hence the factor 1.005 in both checks.
  upgrades->GearSpeedUpgradeBuy(false);
  EXPECT_FLOAT_EQ(main->GetRotationSpeed(true), shown);
  EXPECT_FLOAT_EQ(main->GetCollisionsPerSecond(false), contacts * 1.005f) << "the background rate follows at once";
  BoardLinkEvents::OnSpeedBoostActivated.Raise(1);
  EXPECT_FLOAT_EQ(main->GetRotationSpeed(true), shown * 1.005f);
}

}  // namespace
}  // namespace torvane::testing
