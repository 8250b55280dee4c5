#include "leaderboard/leaderboard_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/localization_keys.h"
#include "core/save_system.h"
#include "leaderboard/hosted_test_support.h"

namespace torvane {
namespace {

using testing::HostedLeaderboardTest;
using LeaderboardManagerTest = HostedLeaderboardTest;

size_t CountLines(const LogCapture& log, const std::string& prefix) {
  return static_cast<size_t>(std::count_if(log.Entries().begin(), log.Entries().end(),
                                           [&](const LogEntry& e) { return e.Text.rfind(prefix, 0) == 0; }));
}

TEST_F(LeaderboardManagerTest, SignInThatFailsThreeTimesThenSucceedsInitialises) {
  LeaderboardManager* manager = Launch(3);
  EXPECT_EQ(rankText->Value, "...");
  ASSERT_TRUE(PumpUntil([&] { return CountLines(log, "Sign in error: ") == 1; }));
  // The retries wait on the game clock.
  RunFor(4.5);
  EXPECT_EQ(CountLines(log, "Sign in error: "), 1u);
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
  EXPECT_EQ(CountLines(log, "Sign in error: "), 3u);
  EXPECT_EQ(CountLines(log, "Signed in as: "), 1u);
  EXPECT_FALSE(log.ContainsSubstring("Sign in failed after 3 attempts"));
  EXPECT_TRUE(manager->signInComplete);
  ASSERT_TRUE(manager->playerScore);
  EXPECT_EQ(manager->playerScore->Score, 12);
  EXPECT_EQ(rankText->Value, "#1");
}

TEST_F(LeaderboardManagerTest, FourthFailedSignInGivesUpForTheRun) {
  LeaderboardManager* manager = Launch(4);
  ASSERT_TRUE(PumpUntil([&] { return log.ContainsSubstring("Sign in failed after 3 attempts"); }));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sign in failed after 3 attempts. Please check your internet connection."));
  RunFor(30);
  Settle();
  EXPECT_EQ(CountLines(log, "Sign in error: "), 4u);
  EXPECT_FALSE(manager->signInComplete);
  EXPECT_FALSE(manager->CanPollLeaderboard());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Leaderboard not initialized"));
  manager->PlayerInterestedInScore();
  Settle();
  EXPECT_FALSE(manager->topScores);
  EXPECT_EQ(rankText->Value, "...");
}

TEST_F(LeaderboardManagerTest, PollRuleAcrossTwoOpenings) {
  AddOtherPlayers(3, 100);
  LeaderboardManager* manager = Launch();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
  Settle();
  std::vector<std::string> events;
  Subscription top = LeaderboardManager::OnLeaderboardTopScoresReady.Subscribe(
      [&](const HostedScoresPage&) { events.push_back("top"); });
  Subscription own = LeaderboardManager::OnLeaderboardPlayerScoresReady.Subscribe(
      [&](const HostedScoresPage&) { events.push_back("player"); });

  manager->PlayerInterestedInScore();
  Settle();
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastRefreshTS(), Start);
  ASSERT_TRUE(manager->playerScorePage);
  EXPECT_EQ(manager->playerScorePage->Results.size(), 4u);
  EXPECT_FALSE(events.empty());

  // Ten seconds later: nothing is uploaded, no time is stored, the pages are there.
  events.clear();
  log.Clear();
  clock.Advance(10);
  manager->PlayerInterestedInScore();
  Settle();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Too many requests. Please wait."));
  EXPECT_FALSE(log.ContainsSubstring("No score upload is needed"));
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastRefreshTS(), Start);
  EXPECT_TRUE(events.empty());

  // Once thirty seconds have passed since the poll, it polls again.
  clock.Advance(20);
  manager->PlayerInterestedInScore();
  Settle();
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastRefreshTS(), Start + 30);
  EXPECT_FALSE(events.empty());
}

TEST_F(LeaderboardManagerTest, QuickRestartWaitsUntilAMinuteAfterTheLastPoll) {
  struct Case {
    int64_t LastPoll;
    double WaitSeconds;
  };
  // A saved time in the future counts as now.
  for (const Case& c : {Case{Start - 10, 50}, Case{Start + 900, 60}}) {
    SaveSystem::SaveLeaderboardLastRefreshTS(c.LastPoll);
    log.Clear();
    LeaderboardManager* manager = Launch();
    ASSERT_TRUE(PumpUntil([&] { return CountLines(log, "Signed in as: ") == 1; }));
    RunFor(c.WaitSeconds - 0.5);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Leaderboard initialized.")) << c.LastPoll;
    EXPECT_FALSE(manager->playerScore) << "nothing is asked before the wait ends";
    RunFor(0.5);
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
    Engine::Shutdown();
    services.reset();
  }
}

TEST_F(LeaderboardManagerTest, StoredScoreAtTheLevelUploadsNothingAndAHigherLevelUploads) {
  LeaderboardManager* manager = Launch();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
  Settle();
  log.Clear();
  clock.Advance(60);
  manager->PlayerInterestedInScore();
  Settle();
  EXPECT_TRUE(
      log.Contains(LogLevel::Info,
                   "No score upload is needed for level 12 as playerScore.Score 12 is greater than or equal to it."));

  SaveSystem::SavePlayerLevel(13);
  clock.Advance(60);
  manager->PlayerInterestedInScore();
  Settle();
  ASSERT_TRUE(manager->playerScore);
  EXPECT_EQ(manager->playerScore->Score, 13);

  // A level below the stored score is never uploaded: the score stays.
  SaveSystem::SavePlayerLevel(5);
  clock.Advance(60);
  manager->PlayerInterestedInScore();
  Settle();
  EXPECT_EQ(manager->playerScore->Score, 13);
}

TEST_F(LeaderboardManagerTest, EveryUploadCarriesTheSeventeenStatisticsInOrder) {
  const std::vector<std::string> expected = {"TopGear",  "Boards",  "Coins",    "Gems",     "Earnings",   "BuyGLow",
                                             "BuyGHigh", "Gears",   "GearCost", "LifeGems", "SpentGems",  "FirstDate",
                                             "LoginAch", "GearAch", "MapAch",   "WOFSpin",  "WOFGemSpent"};
  SaveSystem::SaveWheelOfFortuneTotalSpinCount(7);
  std::vector<std::string> keys;
  std::string spins;
  for (const auto& [key, value] : LeaderboardManager::BuildStatistics()) {
    keys.push_back(key);
    if (key == "WOFSpin") spins = value;
  }
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(spins, "7");

  LeaderboardManager* manager = Launch();
  ASSERT_TRUE(PumpUntil([&] { return manager->playerScore.has_value(); }));
  Settle();
  EXPECT_EQ(manager->playerScore->Metadata.size(), 17u);
  EXPECT_EQ(manager->playerScore->Metadata["WOFSpin"], "7");
}

TEST_F(LeaderboardManagerTest, PageAroundThePlayerStartsHalfAPageAbove) {
  struct Case {
    int PlayersAbove;
    int Offset;
    bool ReplacesTop;
  };
  for (const Case& c : {Case{30, 0, true}, Case{200, 150, false}}) {
    AddOtherPlayers(c.PlayersAbove, 1000);
    LeaderboardManager* manager = Launch();
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
    Settle();
    ASSERT_TRUE(manager->playerScore);
    EXPECT_EQ(manager->playerScore->Rank, c.PlayersAbove);
    EXPECT_EQ(rankText->Value, std::string("#").append(std::to_string(c.PlayersAbove + 1)));

    std::vector<std::string> events;
    Subscription top = LeaderboardManager::OnLeaderboardTopScoresReady.Subscribe(
        [&](const HostedScoresPage&) { events.push_back("top"); });
    Subscription own = LeaderboardManager::OnLeaderboardPlayerScoresReady.Subscribe(
        [&](const HostedScoresPage&) { events.push_back("player"); });
    manager->PlayerInterestedInScore();
    Settle();
    ASSERT_TRUE(manager->playerScorePage && manager->topScores);
    EXPECT_EQ(manager->playerScorePage->Offset, c.Offset);
    EXPECT_EQ(manager->playerScorePage->Results.front().Rank, c.Offset);
    EXPECT_EQ(manager->topScores->Offset, 0);
    const std::vector<std::string> tail(events.end() - (c.ReplacesTop ? 2 : 1), events.end());
    const std::vector<std::string> expected =
        c.ReplacesTop ? std::vector<std::string>{"top", "player"} : std::vector<std::string>{"player"};
    EXPECT_EQ(tail, expected);
    Engine::Shutdown();
    services.reset();
    std::filesystem::remove_all(DataFolder::Path());
    DataFolder::Ensure();
    LaunchSaves();
    SaveSystem::SavePlayerLevel(12);
    log.Clear();
  }
}

TEST_F(LeaderboardManagerTest, RenamesStartTheCooldownOnlyWhenTheBackEndTakesTheName) {
  LeaderboardManager* manager = Launch();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
  Settle();
  const std::optional<std::string> before = manager->GetPlayerName();
  ASSERT_TRUE(before);

  // The back end refuses a control character that the rules let through.
  manager->SetPlayerName(
      "ab\x01"
      "cd");
  Settle();
  EXPECT_TRUE(log.ContainsSubstring("Failed to update player name: "));
  EXPECT_EQ(manager->GetPlayerName(), before);
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastNameChangeTS(), 0);

  // A name it takes: stored with a suffix, shown without, cooldown from now.
  manager->SetPlayerName("Gearhead");
  manager->SetPlayerName("Other");  // while the first runs: ignored
  Settle();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Player name updated"));
  EXPECT_EQ(manager->GetPlayerName(), "Gearhead");
  ASSERT_TRUE(manager->playerScore);
  EXPECT_EQ(manager->playerScore->PlayerName.substr(0, 9), "Gearhead#");
  EXPECT_EQ(manager->playerScore->PlayerName.size(), 13u);
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastNameChangeTS(), Start);
  EXPECT_EQ(manager->VetPlayerName("Another"), LocalizationKeys::WarningLeaderboardNameChangeCooldown);
  clock.Advance(3600);
  EXPECT_EQ(manager->VetPlayerName("Another"), "");
  EXPECT_EQ(manager->VetPlayerName("Gearhead"), LocalizationKeys::WarningLeaderboardNameSameAsCurrent);
}

TEST_F(LeaderboardManagerTest, RenameWhileSignedOutStartsNoCooldown) {
  LeaderboardManager* manager = Launch(4);
  ASSERT_TRUE(PumpUntil([&] { return log.ContainsSubstring("Sign in failed after 3 attempts"); }));
  manager->SetPlayerName("Gearhead");
  Settle();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Sign in not complete"));
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastNameChangeTS(), 0);
}

}  // namespace
}  // namespace torvane
