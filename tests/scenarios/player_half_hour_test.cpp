// The player alone for half an hour of play on the test clock, then a relaunch from what it saved.
#include <gtest/gtest.h>

#include <string>

#include "core/big_integer_utils.h"
#include "economy/player_test_support.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace torvane {
namespace {

constexpr int64_t Day = 19675;                       // 2023-11-14
constexpr int64_t StartClock = Day * 86400 + 85800;  // 23:50 UTC: the run goes past midnight
constexpr int64_t OtherBoardRate = 7;                // board 1, as it saved when last shown
constexpr int64_t GearsPerSecond = 40;               // what board 0's gears turn out

// Board 0's gears, turning once a second and paying each turn, as the real ones would.
class TurningGears : public Component {
 protected:
  void Start() override { StartRoutine(Turn()); }

 private:
  Routine Turn() {
    for (;;) {
      co_await WaitForSeconds(1);
      Player::Instance()->AddGearEarns(GearsPerSecond);
    }
  }
};

// A player who claims every level-up as soon as it shows, the plain way.
class ClaimsEveryLevel : public Component {
 protected:
  void Update() override {
    if (Player::Instance()->CanLevelUp()) Player::Instance()->LevelUp(1);
  }
};

// What the formulas say a run leaves behind, second by second.
struct Expected {
  BigInteger Coins, Lifetime, Experience;
  int Level = 1;
  int Claims = 0;

  static BigInteger Requirement(int level) {
    BigInteger e = 100;
    double m = 0.22;
    for (int i = 1; i < level; ++i) {
      e = e + BigIntegerUtils::multiply(e, m);
      m *= 0.9984;
    }
    return e;
  }

  // One run of whole seconds: the gears pay every second, the other board from the second
  // second on, and a claim follows each payment that fills the level.
  void Run(int seconds) {
    for (int k = 1; k <= seconds; ++k) {
      const int64_t paid = GearsPerSecond + (k >= 2 ? OtherBoardRate : 0);
      Coins += paid;
      Lifetime += paid;
      Experience += paid;
      if (Experience >= Requirement(Level)) {
        const BigInteger reward = BigIntegerUtils::multiply(Requirement(Level), 0.75f);
        Coins += reward;
        Lifetime += reward;
        Experience = 0;
        ++Level;
        ++Claims;
      }
    }
  }
};

class PlayerHalfHourScenario : public testing::PlayerTest {
 protected:
  static constexpr double Step = 0.125;

  // The persistent objects of one launch of the game, with the player's stand-in neighbours.
  Player* Boot() {
    Player* player = Launch();
    GameObject* board = GameObject::Create("Board 0");
    board->AddComponent<TurningGears>();
    board->AddComponent<ClaimsEveryLevel>();
    Engine::Step(Step);
    return player;
  }

  // Game time and the wall clock move together, a second at a time; the half second at the
  // end lets a claim follow the last payment.
  void Play(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      clock->Advance(1);
      Engine::RunFor(1, Step);
    }
    Engine::RunFor(0.5, Step);
  }

  void ExpectState(Player& player, const Expected& e) {
    EXPECT_EQ(player.GetCoins(), e.Coins);
    EXPECT_EQ(player.GetLifetimeCoins(), e.Lifetime);
    EXPECT_EQ(player.GetLevel(), e.Level);
    EXPECT_EQ(player.GetCurrentLevelExp(), e.Experience);
    EXPECT_EQ(player.GetNextLevelExp(), Expected::Requirement(e.Level));
  }

  testing::FakeNetwork network;
  testing::RecordingAds ads;
};

TEST_F(PlayerHalfHourScenario, HalfAnHourOfPlayIsEarnedCountedAndSavedAndTheNextLaunchGoesOnFromIt) {
  clock->Set(StartClock);
  network.PerSecond = GearsPerSecond;
  WriteEarlierRun({{SaveKeys::Coins, Amount(1000)},
                   {SaveKeys::LifetimeCoins, Amount(5000)},
                   {SaveKeys::UnlockedLevels, SaveValue::IntList({0, 1})},
                   {SaveKeys::TotalPlayedMinutes, SaveValue::Int64(500)},
                   {SaveKeys::TotalPlayedDays, SaveValue::Int64(1)},
                   {SaveKeys::LastPlayedDay, SaveValue::Int64(Day - 1)}},
                  {{"level1_earningsPerSecond", Amount(OtherBoardRate)}});

  // First launch: thirty minutes, then the player quits.
  Player* player = Boot();
  Expected expected{1000, 5000, 0};
  Play(30 * 60);
  expected.Run(30 * 60);

  ExpectState(*player, expected);
  EXPECT_GT(expected.Level, 5);  // the half hour is long enough to claim several levels
  EXPECT_EQ(ads.Opportunities, expected.Claims);
  EXPECT_EQ(player->GetMoneyEarnedPerSecondAllLevelsBase(), GearsPerSecond + OtherBoardRate);
  // Minutes at 63 s, then every 60 s: 29 in the half hour. The day is the one it started on,
  // although the run went past midnight.
  EXPECT_EQ(SaveSystem::LoadTotalPlayedMinutes(), 500 + 29);
  EXPECT_EQ(SaveSystem::LoadTotalPlayedDays(), 2);
  EXPECT_EQ(SaveSystem::LoadLastPlayedDay(), Day);

  Engine::SendApplicationQuit();
  const int64_t quitAt = WallClock::UnixSeconds();
  EXPECT_EQ(DiskAmount(SaveKeys::Coins), expected.Coins);
  EXPECT_EQ(DiskAmount(SaveKeys::LifetimeCoins), expected.Lifetime);
  EXPECT_EQ(DiskInt(SaveKeys::PlayerLevel), expected.Level);
  EXPECT_EQ(DiskAmount(SaveKeys::PlayerLevelProgress), expected.Experience);
  EXPECT_EQ(DiskAmount(SaveKeys::AfkEarnPerMinute), (GearsPerSecond + OtherBoardRate) * 60 / 5);
  std::optional<SaveValue> leftAt = OnDisk(SaveKeys::AfkRewardPlayerLeftAt);
  ASSERT_TRUE(leftAt && leftAt->AsInt64());
  EXPECT_LE(quitAt - *leftAt->AsInt64(), 60);
  Engine::Shutdown();

  // Half an hour later, on the new day: the same state, and play goes on from it.
  clock->Advance(30 * 60);
  player = Boot();
  ExpectState(*player, expected);
  EXPECT_EQ(player->GetGems(), 100);
  EXPECT_EQ(player->GetLifetimeGems(), 200);

  Play(5 * 60);
  expected.Run(5 * 60);
  ExpectState(*player, expected);
  EXPECT_EQ(ads.Opportunities, expected.Claims);
  EXPECT_EQ(SaveSystem::LoadTotalPlayedMinutes(), 500 + 29 + 4);
  EXPECT_EQ(SaveSystem::LoadTotalPlayedDays(), 3);
  EXPECT_EQ(SaveSystem::LoadLastPlayedDay(), Day + 1);
}

}  // namespace
}  // namespace torvane
