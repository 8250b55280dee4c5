/*
 * Checks how experience fills a level, what a claim pays, and which announcements and disk writes
 * follow. Most of it works by writing a save with a chosen level or progress, launching the player
 * on it and comparing the journal of events in order. Gear earnings and income payments add
 * experience; a claim needs the full requirement, pays the reward times its multiplier and empties
 * the experience. The remaining tests cover a damaged level, throwing subscribers, a kill after a
 * claim and a late remote setting.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/save_reads.h"
#include "economy/player_test_support.h"
#include "engine/log.h"
#include "support/configuration_ready.h"

namespace torvane {
namespace {

using PlayerLevelTest = testing::PlayerTest;

// The order in which a level-up's effects reach the rest of the game.
struct LevelJournal {
  // The subscriptions capture this, so a journal has to stay where it was built. What it records
  // depends on when it is created: before the first frame it also sees the announcements of the
  // start.
  LevelJournal()
      : ads(&Entries),
        analytics(&Entries),
        coins(Player::OnCoinsChanged.Subscribe([this](BigInteger c) { Entries.push_back("coins " + c.ToString()); })),
        level(Player::OnLevelChanged.Subscribe(
            [this](int64_t l) { Entries.push_back("level " + std::to_string(l)); })),
        progress(Player::OnLevelProgressChanged.Subscribe(
            [this](double p) { Entries.push_back("progress " + std::to_string(p)); })) {}
  // Declared first, so it is built before the recorders that take its address and destroyed after
  // the subscriptions that write to it.
  std::vector<std::string> Entries;
  testing::RecordingAds ads;
  testing::RecordingAnalytics analytics;
  Subscription coins, level, progress;
};

TEST_F(PlayerLevelTest, TheRequirementAndTheRewardGrowWithTheLevel) {
  struct LevelCase {
    int Level;
    int64_t Requirement, Reward;
  };
  // The rewards are three quarters of the requirement, rounded to the nearest coin with halves
  // going up: 122 gives 91.5 and so 92, and 222 gives 166.5 and so 167.
  const LevelCase cases[] = {{1, 100, 75},  {2, 122, 92},   {3, 149, 112},
                             {5, 222, 167}, {10, 595, 446}, {20, 4183, 3137}};
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.Level));
    WriteEarlierRun({{SaveKeys::PlayerLevel, SaveValue::Int32(c.Level)}});
    Player* player = LaunchAndStart();
    EXPECT_EQ(player->GetLevel(), c.Level);
    EXPECT_EQ(player->GetNextLevelExp(), c.Requirement);
    EXPECT_EQ(player->GetLevelUpReward(), c.Reward);
    // Ends this run before the next case rewrites the save and launches again.
    Engine::Shutdown();
  }
}

// The requirement is built by a loop over the levels below: a level no game reaches (a
// damaged file) is read at the bound.
TEST_F(PlayerLevelTest, ALevelSavedBeyondAnyRealGameStartsAtTheBound) {
  WriteEarlierRun({{SaveKeys::PlayerLevel, SaveValue::Int32(2'000'000'000)}});
  LogCapture log;
  Player* player = LaunchAndStart();
  EXPECT_EQ(player->GetLevel(), SavedValueBounds::PlayerLevel);
  // Comparing against a shift of a BigInteger matters, as a requirement this large does not fit
  // into 64 bits.
  EXPECT_GT(player->GetNextLevelExp(), BigInteger(1) << 190) << "the requirement has grown to its limit";
  EXPECT_TRUE(log.ContainsSubstring("Saved value 2000000000 of \"playerLevel\" is beyond any real game"));
}

TEST_F(PlayerLevelTest, GearEarningsFillTheLevelAndTheStartAnnouncesProgressBeforeTheLevel) {
  WriteEarlierRun({{SaveKeys::PlayerLevelProgress, Amount(60)}});
  // Launch only creates the objects; the player starts in the Step below. The journal subscribes
  // in between, or it would miss the announcements being tested.
  Player* player = Launch();
  LevelJournal journal;
  Engine::Step(Step);
  // 60 of the 100 needed is 0.6, which std::to_string prints with six decimals. The coins are the
  // 100 of a fresh game.
  EXPECT_EQ(journal.Entries, (std::vector<std::string>{"coins 100", "progress 0.600000", "level 1"}));
  EXPECT_FALSE(player->CanLevelUp());

  journal.Entries.clear();
  player->AddGearEarns(40);
  EXPECT_EQ(journal.Entries, (std::vector<std::string>{"progress 1.000000", "coins 140"}));
  // 60 + 40 reaches the requirement exactly, and that is enough for a claim.
  EXPECT_TRUE(player->CanLevelUp());
  // Neither spending nor an unflagged reward moves the experience.
  player->RemoveCoins(100);
  player->AddCoins(500, true, true, false);
  EXPECT_EQ(player->GetCurrentLevelExp(), 100);
}

TEST_F(PlayerLevelTest, ALevelUpPaysAndAnnouncesInOrderAndOnlyThePlainClaimOffersAnInterstitial) {
  struct ClaimCase {
    int Multiplier;
    int64_t Reward;
    bool OffersInterstitial;
  };
  const ClaimCase cases[] = {{1, 75, true}, {2, 150, false}, {4, 300, false}};
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE(std::string("x").append(std::to_string(c.Multiplier)));
    // 130 is more than the 100 needed, so the case also shows what becomes of the surplus.
    WriteEarlierRun({{SaveKeys::PlayerLevelProgress, Amount(130)}});
    testing::RecordingPopups popups;
    Player* player = LaunchAndStart();
    // Created after the start, so it holds only what the claim causes.
    LevelJournal journal;

    player->LevelUp(c.Multiplier);

    // The base reward of level 1 is 75, so a multiplier of 4 takes the coins from 100 to 400. Both
    // recorders share the journal with the subscriptions, which is what makes the order across
    // them comparable.
    std::vector<std::string> expected = {std::string("coins ").append(std::to_string(100 + c.Reward)), "level 2",
                                         "progress 0.000000"};
    if (c.OffersInterstitial) expected.push_back("interstitial");
    expected.push_back("analytics 2");
    EXPECT_EQ(journal.Entries, expected);
    EXPECT_EQ(popups.Coins, (std::vector<testing::Popup>{{std::string("+").append(std::to_string(c.Reward)), true}}));
    EXPECT_EQ(player->GetLifetimeCoins(), 100 + c.Reward);
    EXPECT_EQ(player->GetLevel(), 2);
    EXPECT_EQ(player->GetCurrentLevelExp(), 0);  // the 30 beyond the requirement are dropped
    EXPECT_EQ(player->GetNextLevelExp(), 122);
    EXPECT_EQ(player->GetLevelUpReward(), 92);
    Engine::Shutdown();
  }
}

TEST_F(PlayerLevelTest, WithoutTheExperienceNoClaimPaysAnything) {
  // One short of the requirement of level 1.
  WriteEarlierRun({{SaveKeys::PlayerLevelProgress, Amount(99)}});
  Player* player = LaunchAndStart();
  LevelJournal journal;
  for (int multiplier : {1, 2, 4}) player->LevelUp(multiplier);
  EXPECT_TRUE(journal.Entries.empty());
  EXPECT_EQ(player->GetLevel(), 1);
  EXPECT_EQ(player->GetCoins(), 100);
}

// The claim's critical write of the level must carry the emptied experience with it, or a
// kill before the next store tick brings the new level back with the old experience.
TEST_F(PlayerLevelTest, AKillRightAfterAClaimCannotOfferTheSameClaimAgain) {
  WriteEarlierRun({});
  Player* player = LaunchAndStart();
  // Keeping clear of the regular store matters: no frame runs between here and the disk checks, so
  // what they find was written by the calls themselves.
  RunFor(3.5);  // the first store tick has passed; the next is 3 s away
  player->AddGearEarns(130);
  player->LevelUp(1);

  EXPECT_EQ(DiskInt(SaveKeys::PlayerLevel), 2);
  EXPECT_EQ(DiskAmount(SaveKeys::PlayerLevelProgress), 0);
  // The coins must reach the disk together with the level, or a kill would keep the level and lose
  // its reward.
  EXPECT_EQ(DiskAmount(SaveKeys::Coins), 100 + 130 + 75);

  // Shuts down without a quit or pause event, so nothing gets a last chance to save through those.
  player = Relaunch();
  EXPECT_EQ(player->GetLevel(), 2);
  EXPECT_EQ(player->GetCurrentLevelExp(), 0);
  EXPECT_FALSE(player->CanLevelUp());
  EXPECT_EQ(player->GetCoins(), 305);
}

TEST_F(PlayerLevelTest, AThrowingLevelSubscriberIsLoggedAndTheClaimGoesOn) {
  WriteEarlierRun({{SaveKeys::PlayerLevelProgress, Amount(100)}});
  Player* player = LaunchAndStart();
  LogCapture log;
  // Subscribed ahead of the journal, so "level 2" in the journal proves that later subscribers are
  // still called after the exception.
  Subscription thrower = Player::OnLevelChanged.Subscribe([](int64_t) { throw std::runtime_error("bar broke"); });
  LevelJournal journal;  // subscribed after the thrower

  player->LevelUp(1);

  EXPECT_EQ(journal.Entries,
            (std::vector<std::string>{"coins 175", "level 2", "progress 0.000000", "interstitial", "analytics 2"}));
  EXPECT_TRUE(log.ContainsSubstring("bar broke"));
}

// A broken bar must not end the income tick, which adds experience on every payment.
TEST_F(PlayerLevelTest, AThrowingProgressSubscriberDoesNotStopTheIncome) {
  WriteEarlierRun({{SaveKeys::UnlockedLevels, SaveValue::IntList({0, 1})}},
                  {{"level1_earningsPerSecond", Amount(10)}});
  Player* player = LaunchAndStart();
  Subscription thrower = Player::OnLevelProgressChanged.Subscribe([](double) { throw std::runtime_error("bar broke"); });
  LogCapture log;
  RunFor(5);
  // Payments at 2, 3, 4 and 5 seconds bring 10 each on top of the starting 100. No network is
  // registered, so the board on screen adds nothing.
  EXPECT_EQ(player->GetCoins(), 140);
  // One for each payment, since each raises the progress event once.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST_F(PlayerLevelTest, ARemoteMultiplierArrivingLateChangesTheRequirementAtOnce) {
  WriteEarlierRun({{SaveKeys::PlayerLevel, SaveValue::Int32(3)}, {SaveKeys::PlayerLevelProgress, Amount(100)}});
  Player* player = LaunchAndStart();
  ASSERT_EQ(player->GetNextLevelExp(), 149);
  std::vector<double> progress;
  Subscription sub = Player::OnLevelProgressChanged.Subscribe([&](double p) { progress.push_back(p); });

  const std::string path = TempDir() + "/remote.json";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the configuration reads it.
  std::ofstream(path) << R"({"torvane_level_up_exp_multiplier": 0.5})";
  Settings::SetString("remote_config_url", "file://" + path);
  GameConfiguration::SetupDefaults();
  ASSERT_TRUE(testing::WaitForConfigurationReady(Step));

  // 100, then +50, then +round(150 x 0.5 x 0.9984)
  EXPECT_EQ(player->GetNextLevelExp(), 225);
  EXPECT_EQ(player->GetLevelUpReward(), 169);
  EXPECT_TRUE(progress.empty());  // the bar moves with the next gain
  player->AddGearEarns(80);
  // The 100 saved plus 80 gives 180, measured against the new requirement; against the old 149 the
  // level would already be full.
  EXPECT_EQ(progress, std::vector<double>{180.0 / 225.0});
}

}  // namespace
}  // namespace torvane
