/*
 * Launches a player on a save whose other boards have stored rates, and checks what it sums, pays,
 * shows and saves as those rates change. The fake network supplies the rate of the board on
 * screen, the save supplies the others, and together they form the base rate. The one-second tick
 * pays only the share of the other boards. Boosts scale that payment and the label, while the away
 * rate comes from the base. A new value in a fake shows up once an event makes the player read it
 * again, which the trigger tests rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/big_integer_utils.h"
#include "economy/board_events.h"
#include "economy/player_test_support.h"
#include "engine/scene_manager.h"
#include "engine/time.h"

namespace torvane {
namespace {

// Board 0 is on screen; boards 1 and 2 saved 30 and 20 coins a second when they were last
// shown, and board 3 is unlocked but was never shown.
class PlayerEarningsTest : public testing::PlayerTest {
 protected:
  // The base SetUp must come first: it points the data folder at a temporary place, where the save
  // below is then written. Launching is left to the tests, so they can replace the save or set up
  // fakes before the player starts.
  void SetUp() override {
    PlayerTest::SetUp();
    // Board 3 has no saved rate and counts as zero, so the expected base rate is 100 + 30 + 20 =
    // 150.
    WriteEarlierRun({{SaveKeys::UnlockedLevels, SaveValue::IntList({0, 1, 2, 3})}},
                    {{"level1_earningsPerSecond", Amount(30)}, {"level2_earningsPerSecond", Amount(20)}});
    network.PerSecond = 100;
  }

  // Registered from the fixture's construction until its destruction, which comes after TearDown
  // has shut the engine down, so a running player can reach it throughout.
  testing::FakeNetwork network;
};

TEST_F(PlayerEarningsTest, TheOtherBoardsArePaidEverySecondFromTwoSecondsAfterStart) {
  Player* player = LaunchAndStart();
  const double started = Time::GameTime();
  std::vector<double> paidAt;
  // Subscribed after the first frame, so the coins announced at the start are not mistaken for a
  // payment.
  Subscription sub = Player::OnCoinsChanged.Subscribe([&](BigInteger) { paidAt.push_back(Time::GameTime() - started); });

  RunFor(0.15);
  EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsBase(), 150);
  EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsFull(), 150);
  EXPECT_EQ(player->earningPerSecondText->Value, "150/s");
  EXPECT_EQ(player->afkRewardAmountPerMinute, 1800);  // a fifth of a minute at the all-boards rate
  // The rate of the board on screen is saved under its own number, ready for when another board is
  // shown.
  EXPECT_EQ(SaveSystem::LoadEarningsPerSecond(0), 100);

  RunFor(2.9);
  // The two runs add up to 3.05 seconds, which covers the payments at 2 and 3. Exact comparison of
  // the times works because a frame is 1/64 second.
  EXPECT_EQ(paidAt, (std::vector<double>{2.0, 3.0}));
  EXPECT_EQ(player->GetCoins(), 200);
  EXPECT_EQ(player->GetLifetimeCoins(), 200);
  // Payments count as experience too: two of 50 make 100.
  EXPECT_EQ(player->GetCurrentLevelExp(), 100);
}

TEST_F(PlayerEarningsTest, BoostsScaleWhatIsPaidAndShownButNotTheBaseRate) {
  struct BoostCase {
    float Income, RotationSpeed;
    int64_t PaidPerSecond, Shown;
  };
  // The two factors multiply. Paid is 50 times their product and shown is 150 times it, so 1 x 3.5
  // gives 175 and 525.
  const BoostCase cases[] = {{1, 1, 50, 150}, {2, 1, 100, 300}, {1, 3.5f, 175, 525}, {2, 2, 200, 600}};
  testing::FakeBoosts boosts;
  Player* player = LaunchAndStart();
  // Payments fall on whole seconds after the start, so beginning at 2.5 puts exactly one of them
  // into each one-second window of the loop.
  RunFor(2.5);  // past the first payment
  for (const BoostCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Income) + " x " + std::to_string(c.RotationSpeed));
    boosts.Income = c.Income;
    boosts.RotationSpeed = c.RotationSpeed;
    // Changing the fake announces nothing; this event makes the player read both factors again,
    // the rotation speed included.
    BoostEvents::OnBoostActivated.Raise(BoostType::XIncome);
    const BigInteger before = player->GetCoins();
    RunFor(1);
    EXPECT_EQ(player->GetCoins() - before, c.PaidPerSecond);
    EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsBase(), 150);
    EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsFull(), c.Shown);
    // Still 150 x 60 / 5: a boost running now does not raise what time away will earn.
    EXPECT_EQ(player->afkRewardAmountPerMinute, 1800);
  }
}

TEST_F(PlayerEarningsTest, TheBoostFactorStaysAFloat) {
  const BigInteger others = BigInteger::Parse("100000000000000000000");
  WriteEarlierRun({{SaveKeys::UnlockedLevels, SaveValue::IntList({0, 1})}},
                  {{"level1_earningsPerSecond", SaveConversions::FromBigInteger(others)}});
  testing::FakeBoosts boosts;
  boosts.Income = 1.1f;
  Player* player = LaunchAndStart();
  RunFor(0.15);
  // The two factors differ only in the eighth decimal place. This makes sure the amount is large
  // enough to tell them apart; otherwise the next check would also pass with a double.
  ASSERT_NE(BigIntegerUtils::multiply(others, 1.1f), BigIntegerUtils::multiply(others, 1.1));
  EXPECT_EQ(player->MoneyEarnedInLastSecondInOtherLevelsActual, BigIntegerUtils::multiply(others, 1.1f));
}

TEST_F(PlayerEarningsTest, WithASingleBoardTheTickPaysNothingAndTheLabelShowsTheBoardWithBoosts) {
  // Replaces the save from SetUp, so no other board is unlocked.
  WriteEarlierRun({});
  testing::FakeBoosts boosts;
  boosts.Income = 2;
  Player* player = LaunchAndStart();
  int changes = 0;
  Subscription sub = Player::OnCoinsChanged.Subscribe([&](BigInteger) { ++changes; });
  RunFor(5);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(player->GetCoins(), 100);
  // The 100 a second of the board on screen, doubled by the boost, although the tick itself pays
  // nothing.
  EXPECT_EQ(player->earningPerSecondText->Value, "200/s");
}

TEST_F(PlayerEarningsTest, ABoardChangeWaitsForTheNewBoardAndThenSumsTheOthersAgain) {
  SceneManager::SetBuildList({{"Board 1", [] {}}, {"Board 2", [] {}}});
  Player* player = LaunchAndStart();
  GearEvents::OnGearCreated.Raise(4, 10, true);
  RunFor(0.2);
  ASSERT_EQ(player->GetMoneyEarnedPerSecondAllLevelsBase(), 150);

  // The event arrives before the scene is active: nothing is summed until it is.
  BoardEvents::OnLevelChanged.Raise(1);
  network.PerSecond = 70;
  RunFor(1.5);
  // The network already answers 70, so an early sum would show here as a changed base rate.
  EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsBase(), 150);
  EXPECT_EQ(player->HighestGearPowerInMap(), 4) << "board 0 is still on screen";

  GameEvents::OnLevelChanging.Raise(1);
  SceneManager::LoadSceneImmediately(1);
  EXPECT_EQ(player->HighestGearPowerInMap(), 0) << "the new board counts its own gears";
  // The wait counts from the moment the scene is active: nothing has changed after 0.75 seconds,
  // and the new sum is there by 1.25.
  RunFor(0.75);
  EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsBase(), 150);
  RunFor(0.5);
  // Board 0 left 100 a second behind; boards 2 and 3 are unchanged.
  EXPECT_EQ(player->MoneyEarnedInLastSecondInOtherLevels, 120);
  // 120 from the others plus 70 on screen. The 30 saved earlier for board 1 is left out of the
  // others, or that board would count twice.
  EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsBase(), 190);
  EXPECT_EQ(SaveSystem::LoadEarningsPerSecond(1), 70);
}

TEST_F(PlayerEarningsTest, EarningsFollowTheNetworkAndOnlyTheBoostsThatChangeThem) {
  struct Trigger {
    const char* Name;
    std::function<void()> Raise;
    bool Recomputes;
  };
  const Trigger triggers[] = {
      {"network update", [] { GearEvents::OnGearNetworkUpdated.Raise(); }, true},
      {"income boost", [] { BoostEvents::OnBoostActivated.Raise(BoostType::XIncome); }, true},
      {"click helper", [] { BoostEvents::OnBoostActivated.Raise(BoostType::ClickHelper); }, true},
      {"touch boost", [] { BoostEvents::OnBoostActivated.Raise(BoostType::TouchEventBoost); }, true},
      {"price discount", [] { BoostEvents::OnBoostActivated.Raise(BoostType::PriceDiscount); }, false},
      {"away earnings boost", [] { BoostEvents::OnBoostActivated.Raise(BoostType::X2AFKEarn); }, false},
      {"high-level gear", [] { BoostEvents::OnBoostActivated.Raise(BoostType::HighLevelGear); }, false},
  };
  Player* player = LaunchAndStart();
  RunFor(0.2);
  for (const Trigger& t : triggers) {
    SCOPED_TRACE(t.Name);
    const BigInteger before = player->GetMoneyEarnedPerSecondAllLevelsBase();
    // Makes a recompute visible. The first trigger moves the base from 150 to 101 + 50 = 151,
    // while a trigger that does not recompute leaves the old base standing.
    network.PerSecond += 1;
    t.Raise();
    EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsBase(), t.Recomputes ? network.PerSecond + 50 : before);
  }
}

TEST_F(PlayerEarningsTest, UpgradesRecomputeEarningsAndTheAwayRateAsTheyAffectThem) {
  struct UpgradeCase {
    const char* Name;
    Upgrade testing::FakeUpgrades::*Record;
    bool Recomputes, ResetsAwayRate;
  };
  const UpgradeCase cases[] = {
      {"Luck", &testing::FakeUpgrades::Luck, false, false},
      {"AFK Earn", &testing::FakeUpgrades::AFKEarn, false, true},
      {"Income", &testing::FakeUpgrades::Income, true, true},
      {"Gear Speed", &testing::FakeUpgrades::GearSpeed, true, true},
  };
  testing::FakeUpgrades upgrades;
  Player* player = LaunchAndStart();
  RunFor(0.2);
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const BigInteger base = player->GetMoneyEarnedPerSecondAllLevelsBase();
    network.PerSecond += 100;
    // A marker no real computation gives here: if it is still 1 after the purchase, the away rate
    // was not touched.
    player->afkRewardAmountPerMinute = 1;
    // The fake recognises an upgrade by its address, so the record raised must be the fake's own
    // member and not a copy.
    UpgradeEvents::OnUpgradePurchased.Raise(upgrades.*c.Record);
    const BigInteger expectedBase = c.Recomputes ? network.PerSecond + 50 : base;
    EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsBase(), expectedBase);
    // For "AFK Earn" the base stays 150 and the marker becomes 1800. For "Income" the network has
    // reached 400, so the base is 450 and the away rate 5400.
    EXPECT_EQ(player->afkRewardAmountPerMinute, c.ResetsAwayRate ? expectedBase * 60 / 5 : BigInteger(1));
  }
}

TEST_F(PlayerEarningsTest, TheHighestGearPowersRiseOnlyAndAnnounceTheGlobalOneFirst) {
  WriteEarlierRun({{SaveKeys::HighestLevelGear, SaveValue::Int32(5)}});
  SceneManager::SetBuildList({{"Board 1", [] {}}});
  std::vector<std::string> journal;
  Subscription global = Player::OnHighestGearPowerChanged.Subscribe(
      [&](int power) { journal.push_back("highest " + std::to_string(power)); });
  Subscription local = Player::OnLocalHighestGearPowerChanged.Subscribe(
      [&](int power) { journal.push_back("board " + std::to_string(power)); });
  Player* player = LaunchAndStart();
  EXPECT_EQ(Player::GetHighestGearPower(), 5);

  GearEvents::OnGearCreated.Raise(3, 1000, true);
  GearEvents::OnGearCreated.Raise(6, 1000, false);
  GearEvents::OnGearDestroyed.Raise(6, 1000, false);
  GearEvents::OnGearCreated.Raise(4, 1000, false);
  // 3 beats only the board's record. 6 beats the saved 5 as well, so both are announced.
  // Destroying the 6 lowers nothing, which is why the later 4 stays silent.
  EXPECT_EQ(journal, (std::vector<std::string>{"board 3", "highest 6", "board 6"}));
  EXPECT_EQ(SaveSystem::GetHighestLevelGear(), 6);

  // A board load counts again from its own gears, which load before it is announced.
  journal.clear();
  SceneManager::LoadSceneImmediately(0);
  EXPECT_EQ(player->HighestGearPowerInMap(), 0);
  GearEvents::OnGearCreated.Raise(2, 1000, true);
  EXPECT_EQ(journal, std::vector<std::string>{"board 2"});
  BoardEvents::OnLevelChanged.Raise(0);
  // Announcing the board must not reset the count again, or the gears loaded before the event
  // would be lost.
  EXPECT_EQ(player->HighestGearPowerInMap(), 2);
}

}  // namespace
}  // namespace torvane
