#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_events.h"
#include "economy/player_test_support.h"
#include "engine/log.h"

namespace torvane {
namespace {

using testing::FakeAdReadiness;
using testing::RecordingAfkDialog;

class PlayerAwayRewardTest : public testing::PlayerTest {
 protected:
  // An earlier run that left awaySeconds ago, saving perMinute (the upgrade already in it).
  void LeftEarlier(int64_t awaySeconds, int64_t perMinute) {
    WriteEarlierRun({{SaveKeys::AfkRewardPlayerLeftAt, SaveValue::Int64(Now - awaySeconds)},
                     {SaveKeys::AfkEarnPerMinute, Amount(perMinute)}});
  }
  // Past the check's wait with a video ready.
  Player* LaunchAndCheck() {
    Player* player = LaunchAndStart();
    RunFor(3.1);
    return player;
  }
  FakeAdReadiness ads;
  RecordingAfkDialog dialog;
};

TEST_F(PlayerAwayRewardTest, TimeAwayPaysItsMinutesAfterTheFirstTenUpToTheCap) {
  struct Case {
    const char* Name;
    int64_t AwaySeconds;
    int64_t Offered;  // 0: no dialog
    int Minutes;
  };
  const Case cases[] = {
      {"ten minutes earn nothing", 600, 0, 0},
      {"a second short of eleven minutes", 659, 0, 0},
      {"eleven minutes", 660, 1100, 11},
      {"two days reach the cap", 2 * 86400, 72000, 720},
      {"a century is still the cap", 100LL * 365 * 86400, 72000, 720},
      {"a clock set back pays nothing", -3600, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine::Shutdown();
    dialog.Offers.clear();
    LeftEarlier(c.AwaySeconds, 100);
    Player* player = LaunchAndCheck();
    if (c.Offered == 0) {
      EXPECT_TRUE(dialog.Offers.empty());
      EXPECT_EQ(player->PendingAfkReward(), 0);
      // The start stays for the next minute tick to replace.
      EXPECT_EQ(SaveSystem::LoadPlayerAFKStarted().PlayerLeftAt, Now);  // the tick at 3 s
    } else {
      ASSERT_EQ(dialog.Offers.size(), 1u);
      EXPECT_EQ(dialog.Offers[0].Amount, c.Offered);
      EXPECT_EQ(dialog.Offers[0].Hustle, 4 * c.Offered);
      EXPECT_EQ(dialog.Offers[0].Minutes, c.Minutes);
      EXPECT_EQ(dialog.Offers[0].MaxMinutes, 720);
    }
  }
}

TEST_F(PlayerAwayRewardTest, TheSavedAmountAlreadyCarriesTheUpgradeAndIsPaidAsItIs) {
  testing::FakeUpgrades upgrades;
  upgrades.AFKEarnEffect = 0.1f;
  testing::FakeNetwork network;
  network.PerSecond = 10;  // 120 a minute away, 132 with the upgrade
  LeftEarlier(660, 110);
  Player* player = LaunchAndCheck();
  ASSERT_EQ(dialog.Offers.size(), 1u);
  EXPECT_EQ(dialog.Offers[0].Amount, 11 * 110);
  player->GrantAfkReward(false);
  // What is saved for the next time away is the live rate with the upgrade once.
  EXPECT_EQ(SaveSystem::LoadPlayerAFKStarted().EarnPerMinute, 132);
  RunFor(120);
  EXPECT_EQ(SaveSystem::LoadPlayerAFKStarted().EarnPerMinute, 132);
}

TEST_F(PlayerAwayRewardTest, TheClaimsPayOnceAndRestartTheTimeAway) {
  for (bool boosted : {false, true}) {
    SCOPED_TRACE(boosted ? "ad claim" : "plain claim");
    Engine::Shutdown();
    clock->Set(Now);
    dialog.Offers.clear();
    testing::RecordingFlyIn flyIn;
    LeftEarlier(660, 100);
    Player* player = LaunchAndCheck();
    const BigInteger before = player->GetCoins();
    const BigInteger lifetimeBefore = player->GetLifetimeCoins();
    clock->Advance(30);
    player->GrantAfkReward(boosted);
    EXPECT_EQ(player->GetCoins() - before, boosted ? 4400 : 1100);
    EXPECT_EQ(player->GetLifetimeCoins() - lifetimeBefore, boosted ? 4400 : 1100);
    EXPECT_EQ(flyIn.MoneyFlights, 1);
    EXPECT_EQ(player->PendingAfkReward(), 0);
    EXPECT_EQ(DiskInt(SaveKeys::AfkRewardPlayerLeftAt), std::nullopt);  // stored as 64 bits
    EXPECT_EQ(SaveSystem::LoadPlayerAFKStarted().PlayerLeftAt, Now + 30);

    // A second claim (a double tap) pays nothing more; a check right after finds nothing.
    player->GrantAfkReward(boosted);
    EXPECT_EQ(player->GetCoins() - before, boosted ? 4400 : 1100);
    dialog.Pending = false;
    player->CheckAfkReward();
    RunFor(3.1);
    EXPECT_EQ(dialog.Offers.size(), 1u);
  }
}

TEST_F(PlayerAwayRewardTest, ASecondCheckWhileOneRunsLeavesItsCountAlone) {
  LeftEarlier(660, 100);
  Player* player = LaunchAndStart();
  RunFor(1);
  Engine::SendApplicationFocus(false);
  Engine::SendApplicationFocus(true);
  RunFor(5);
  ASSERT_EQ(dialog.Offers.size(), 1u);
  EXPECT_EQ(player->PendingAfkReward(), 1100);
}

TEST_F(PlayerAwayRewardTest, ACheckWhileTheRewardIsPendingKeepsItAndAddsNewTimeAway) {
  testing::FakeNetwork network;
  network.PerSecond = 10;  // 120 a minute away
  LeftEarlier(660, 100);
  Player* player = LaunchAndCheck();
  ASSERT_EQ(player->PendingAfkReward(), 1100);

  // A focus round-trip a minute later: the minute tick has moved the start, nothing new.
  clock->Advance(60);
  RunFor(60);
  Engine::SendApplicationFocus(false);
  Engine::SendApplicationFocus(true);
  RunFor(3.1);
  EXPECT_EQ(player->PendingAfkReward(), 1100);
  EXPECT_EQ(dialog.Offers.size(), 1u);

  // Twenty minutes in the background: they are added, and the dialog shows the total.
  Engine::SendApplicationFocus(false);
  clock->Advance(20 * 60);
  Engine::SendApplicationFocus(true);
  RunFor(3.1);
  ASSERT_EQ(dialog.Offers.size(), 2u);
  EXPECT_EQ(dialog.Offers[1].Amount, 1100 + 20 * 120);
  EXPECT_EQ(dialog.Offers[1].Hustle, 4 * (1100 + 20 * 120));
  EXPECT_EQ(dialog.Offers[1].Minutes, 11 + 20) << "the minutes of the whole amount";
  const BigInteger before = player->GetCoins();
  player->GrantAfkReward(false);
  EXPECT_EQ(player->GetCoins() - before, 1100 + 20 * 120);

  // Closed without a claim: the next check starts afresh.
  dialog.Pending = false;
  Engine::SendApplicationFocus(false);
  clock->Advance(15 * 60);
  Engine::SendApplicationFocus(true);
  RunFor(3.1);
  ASSERT_EQ(dialog.Offers.size(), 3u);
  EXPECT_EQ(dialog.Offers[2].Amount, 15 * 120);

  // Still on offer after two days more: the sum stops at the cap.
  dialog.Pending = true;
  Engine::SendApplicationFocus(false);
  clock->Advance(2 * 86400);
  Engine::SendApplicationFocus(true);
  RunFor(3.1);
  ASSERT_EQ(dialog.Offers.size(), 4u);
  EXPECT_EQ(dialog.Offers[3].Minutes, 720);
  EXPECT_EQ(dialog.Offers[3].Amount, 720 * 120);
}

TEST_F(PlayerAwayRewardTest, TheCheckWaitsUpToTenSecondsForAVideo) {
  ads.Ready = false;
  LeftEarlier(660, 100);
  LaunchAndStart();
  RunFor(7);
  EXPECT_TRUE(dialog.Offers.empty());
  ads.Ready = true;
  RunFor(1.1);
  EXPECT_EQ(dialog.Offers.size(), 1u);

  Engine::Shutdown();
  dialog.Offers.clear();
  ads.Ready = false;
  LeftEarlier(660, 100);
  LaunchAndStart();
  RunFor(12.9);
  EXPECT_TRUE(dialog.Offers.empty());
  RunFor(0.2);
  EXPECT_EQ(dialog.Offers.size(), 1u);
}

TEST_F(PlayerAwayRewardTest, TheReminderIsTheAwayRewardsOneHourAfterTheCapAndFollowsTheLanguage) {
  testing::RecordingReminders reminders;
  LaunchAndCheck();
  ASSERT_EQ(reminders.Ids, std::vector<std::string>{"AFKReward"});  // the clock's first tick
  EXPECT_EQ(reminders.Reminders[0].second, 13);
  EXPECT_EQ(reminders.Texts[0], "NOTIFICATION_AFK_REWARD_TITLE / NOTIFICATION_AFK_REWARD_TEXT");
  GameEvents::OnLocaleChanged.Raise();
  ASSERT_EQ(reminders.Reminders.size(), 2u);
  EXPECT_EQ(reminders.Reminders[1].second, 13);
}

}  // namespace
}  // namespace torvane
