/*
 * Checks the effect and price curves of an upgrade, then the buying of a level and its saving. The
 * curve tests work on plain Upgrade values and need no engine. The purchase test launches the save
 * system first, because BuyUpgrade writes the record to the game save, and then reads it back both
 * from the file and after a relaunch.
 */
#include <gtest/gtest.h>

#include "core/save_records.h"
#include "core/save_system.h"
#include "save_test_fixture.h"

namespace torvane {
namespace {

// The curves as the game builds them with the default prices.
Upgrade Income(int level) {
  // The first list holds level thresholds and the second the effect per level: 0.01 up to level
  // 150, 0.005 up to 350 and 0.001 beyond. The last three numbers are the first price, the first
  // increment and the share by which each increment grows.
  return Upgrade("Income", level, {0, 150, 350}, {0, 0.01f, 0.005f, 0.001f}, 5000, 500000, 0.25f);
}
Upgrade GearSpeed(int level) {
  return Upgrade("Gear Speed", level, {0, 150, 300}, {0, 0.005f, 0.001f, 0.0005f}, 5000, 500000, 0.25f);
}
Upgrade AFKEarn(int level) {
  return Upgrade("AFK Earn", level, {0, 200, 400}, {0, 0.01f, 0.005f, 0.001f}, 5000, 1500000, 0.25f);
}
Upgrade Luck(int level) {
  return Upgrade("Luck", level, {0, 150, 400}, {0, 0.005f, 0.001f, 0.0005f}, 5000, 2000000, 0.25f);
}

TEST(UpgradeRecordTest, TheEffectFallsInStepsAsTheLevelPassesItsThresholds) {
  struct Case {
    Upgrade (*Make)(int);
    int Level;
    float Effect;
  };
  // Each stretch of levels adds at its own rate. Income 200 is 150 * 0.01 + 50 * 0.005 = 1.75, and
  // Income 500 is 1.5 + 1.0 + 150 * 0.001 = 2.65. A threshold level still belongs to the stretch
  // below it.
  const Case cases[] = {
      {Income, 0, 0.0f},       {Income, 10, 0.10f},     {Income, 150, 1.50f},     {Income, 151, 1.505f},
      {Income, 200, 1.75f},    {Income, 350, 2.50f},    {Income, 351, 2.501f},    {Income, 500, 2.65f},
      {GearSpeed, 150, 0.75f}, {GearSpeed, 300, 0.90f}, {GearSpeed, 302, 0.901f}, {AFKEarn, 200, 2.0f},
      {AFKEarn, 400, 3.0f},    {Luck, 150, 0.75f},      {Luck, 400, 1.0f},        {Luck, 0, 0.0f},
  };
  for (const Case& c : cases) {
    const Upgrade upgrade = c.Make(c.Level);
    SCOPED_TRACE(upgrade.Name + " level " + std::to_string(c.Level));
    EXPECT_NEAR(upgrade.GetLevelEffect(c.Level), c.Effect, 1e-5f);
    EXPECT_FLOAT_EQ(upgrade.GetCurrentEffect(), upgrade.GetLevelEffect(c.Level));
    EXPECT_FLOAT_EQ(upgrade.GetNextLevelEffect(), upgrade.GetLevelEffect(c.Level + 1));
  }
}

TEST(UpgradeRecordTest, ThePriceGrowsByAnIncrementThatInflatesEachLevel) {
  const Upgrade income = Income(0);
  // Increments 500000, 625000, 781250, then 976562.5 rounded up.
  const int64_t prices[] = {5000, 505000, 1130000, 1911250, 2887813};
  for (int level = 0; level < 5; ++level) EXPECT_EQ(income.GetLevelUpgradeCost(level), BigInteger(prices[level]));
  // The next cost at level n is the curve's price for n, so level 3 gives the fourth price above.
  // For Luck at level 1 it is 5000 + 2000000.
  EXPECT_EQ(GearSpeed(3).GetNextLevelCost(), BigInteger(1911250));
  EXPECT_EQ(AFKEarn(1).GetNextLevelCost(), BigInteger(1505000));
  EXPECT_EQ(Luck(1).GetNextLevelCost(), BigInteger(2005000));
}

using UpgradePurchaseRecordTest = testing::SaveTest;

TEST_F(UpgradePurchaseRecordTest, ALevelBoughtIsOnDiskAtOnceAndRaisesThePriceOnlyWhenAsked) {
  Launch();
  Upgrade coins = Income(0);
  EXPECT_TRUE(coins.CanUpgrade(5000));
  EXPECT_FALSE(coins.CanUpgrade(4999));
  coins.BuyUpgrade(true);
  EXPECT_EQ(coins.CurrentLevel, 1);
  EXPECT_FLOAT_EQ(coins.GetCurrentEffect(), 0.01f);
  EXPECT_FLOAT_EQ(coins.GetNextLevelEffect(), 0.02f);
  EXPECT_EQ(coins.GetNextLevelCost(), BigInteger(505000));

  Upgrade gems = Luck(0);
  // With false the level still rises, but the stored price stays at 5000 instead of moving on to
  // 2005000.
  gems.BuyUpgrade(false);
  EXPECT_EQ(gems.CurrentLevel, 1);
  EXPECT_EQ(gems.GetNextLevelCost(), BigInteger(5000)) << "the price of the level before";

  // Both records are in the file on disk, without a tick of the store.
  const std::optional<SaveValue> saved = DiskValue(GamePath(), "Income");
  ASSERT_TRUE(saved);
  const std::optional<Upgrade> income = SaveConversions::ToUpgrade(*saved);
  ASSERT_TRUE(income);
  EXPECT_EQ(income->CurrentLevel, 1);
  EXPECT_EQ(income->NextLevelCost, BigInteger(505000));
  // The relaunch drops what was held in memory, so Luck's level can only come from the file.
  Relaunch();
  EXPECT_EQ(SaveSystem::LoadUpgrade("Luck")->CurrentLevel, 1);
}

}  // namespace
}  // namespace torvane
