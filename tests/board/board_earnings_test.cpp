#include <gtest/gtest.h>

#include "board_test_support.h"
#include "economy/upgrade_links.h"

namespace torvane::testing {
namespace {

const char* EarningsBoard = R"({
  "name": "Earnings",
  "mainGears": [{"name": "main", "position": [0, 0], "radius": 0.9, "toothCount": 12, "direction": 1, "speed": 10}],
  "tiles": [
    {"name": "tile_a", "position": [1.5, 0], "order": 0, "neighbours": ["tile_b"], "mainGear": "main"},
    {"name": "tile_b", "position": [3, 0], "order": 1, "neighbours": ["tile_a"]}
  ],
  "stalls": [{"name": "stall_1", "position": [0, -3]}],
  "trashCan": {"name": "trash_can", "position": [0, -6]}
})";

// Which upgrade record is which, as the upgrade manager answers.
struct UpgradeKinds : IUpgradeEffects {
  UpgradeKinds() { UpgradeEffects::Set(this); }
  ~UpgradeKinds() override { UpgradeEffects::Clear(this); }
  bool IsIncomeUpgrade(const Upgrade& u) const override { return &u == &Income; }
  bool IsGearSpeedUpgrade(const Upgrade&) const override { return false; }
  bool IsAFKEarnUpgrade(const Upgrade&) const override { return false; }
  float GetAFKEarnUpgradeEffect() const override { return 0; }
  Upgrade Income;
};

class BoardEarningsTest : public BoardTest {};

// The player is there before the board, so it hears an upgrade or a tier change before the
// network has recomputed: only the network's own announcement brings it the new rate.
TEST_F(BoardEarningsTest, ThePlayerTakesTheNetworksRateAfterAnUpgradeAndATierChange) {
  FakeGearUpgrades gearUpgrades;
  FakeTier tier;
  UpgradeKinds kinds;
  Player* player = LaunchPlayer();
  SaveGearAt("tile_a", 3);
  SaveGearAt("tile_b", 2);
  Build(Layout(EarningsBoard));
  Run(1);
  const BigInteger startRate = GearSyncer::Instance()->GetMoneyEarnedPerSecond();
  ASSERT_GT(startRate, BigInteger(0));
  EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsBase(), startRate);

  struct Step {
    const char* name;
    std::function<void()> change;
  } steps[] = {
      {"income upgrade",
       [&] {
         gearUpgrades.Income = 1;
         UpgradeEvents::OnUpgradePurchased.Raise(kinds.Income);
       }},
      {"board tier", [&] {
         tier.Percent = 50;
         BoardLinkEvents::OnBoardTierChanged.Raise(50);
         Run(0.2);
       }},
  };
  BigInteger previous = startRate;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    const BigInteger rate = GearSyncer::Instance()->GetMoneyEarnedPerSecond();
    EXPECT_GT(rate, previous);
    EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsBase(), rate);
    EXPECT_EQ(player->afkRewardAmountPerMinute, rate * 60 / 5);
    EXPECT_EQ(SaveSystem::LoadEarningsPerSecond(0), rate);
    previous = rate;
  }
}

// Each turn pays the whole chain at once: the balance, the lifetime total and the experience
// move by the gears' sum in one announcement.
TEST_F(BoardEarningsTest, AChainsTurnPaysItsGearsInOnePayment) {
  Player* player = LaunchPlayer();
  SaveGearAt("tile_a", 3);
  SaveGearAt("tile_b", 2);
  Build(Layout(EarningsBoard));
  BigInteger chain;
  for (const char* tile : {"tile_a", "tile_b"}) {
    GameObject* object = Engine::Find(tile);
    ASSERT_NE(object, nullptr);
    chain += object->GetComponent<IPlayableLocation>()->GetGear()->GetGearEarnPerRotation(true);
  }
  std::vector<BigInteger> seen;
  Subscription counted = Player::OnCoinsChanged.Subscribe([&](const BigInteger& coins) { seen.push_back(coins); });
  const BigInteger coins = player->GetCoins(), lifetime = player->GetLifetimeCoins();
  for (int frame = 0; frame < 600 && seen.empty(); ++frame) Engine::Step(1.0 / 60);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], coins + chain);
  EXPECT_EQ(player->GetLifetimeCoins(), lifetime + chain);
}

}  // namespace
}  // namespace torvane::testing
