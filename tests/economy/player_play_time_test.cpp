/*
 * Checks the player's clocks: minutes and days played, the start of the time away and the
 * reminder. Game time moves with RunFor and the wall clock only when a test moves it, so a test
 * that needs both in step advances both.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/player_test_support.h"
#include "engine/time.h"

namespace torvane {
namespace {

using PlayerPlayTimeTest = testing::PlayerTest;

TEST_F(PlayerPlayTimeTest, TheFirstMinuteIsCountedSixtyThreeSecondsAfterStartAndOneEveryMinuteAfter) {
  LaunchAndStart();
  const double started = Time::GameTime();
  std::vector<double> minutes;
  Subscription sub = Player::OnMinutePlayed.Subscribe([&] { minutes.push_back(Time::GameTime() - started); });
  RunFor(62.9);
  EXPECT_TRUE(minutes.empty());
  RunFor(61);
  // The clock first ticks at 3 seconds and a full minute must follow before one is counted, hence
  // 63 and then 123.
  EXPECT_EQ(minutes, (std::vector<double>{63, 123}));
  EXPECT_EQ(SaveSystem::LoadTotalPlayedMinutes(), 2);
}

TEST_F(PlayerPlayTimeTest, ADayIsCountedOnTheFirstStartOfEachDay) {
  struct Start {
    const char* Name;
    int64_t UnixSeconds;
    bool CountsADay;
  };
  // Now is 22:13:20 UTC, so an hour later is still the same day and ten hours later is 08:13:20 on
  // the next.
  const Start starts[] = {
      {"first ever start", Now, true},
      {"again the same evening", Now + 3600, false},
      {"the next morning", Now + 10 * 3600, true},
      {"later that morning", Now + 11 * 3600, false},
  };
  int64_t days = 0;
  for (const Start& s : starts) {
    SCOPED_TRACE(s.Name);
    // Ends the previous start but leaves its save, which is how the next one knows the day last
    // counted.
    Engine::Shutdown();
    clock->Set(s.UnixSeconds);
    LaunchAndStart();
    const double started = Time::GameTime();
    std::vector<double> counted;
    Subscription sub = Player::OnDayPlayed.Subscribe([&] { counted.push_back(Time::GameTime() - started); });
    RunFor(5);
    if (s.CountsADay) ++days;
    EXPECT_EQ(counted, s.CountsADay ? std::vector<double>{3} : std::vector<double>{});
    EXPECT_EQ(SaveSystem::LoadTotalPlayedDays(), days);
    EXPECT_EQ(SaveSystem::LoadLastPlayedDay(), Player::GetDaysSinceEpoch());
  }
}

TEST_F(PlayerPlayTimeTest, TheClockKeepsTheAwayStartCurrentAndTheReminderFresh) {
  WriteEarlierRun({});
  testing::FakeNetwork network;
  network.PerSecond = 100;
  testing::FakeUpgrades upgrades;
  upgrades.AFKEarnEffect = 0.1f;
  testing::RecordingReminders away;
  LaunchAndStart();
  const double started = Time::GameTime();

  RunFor(3.1);
  // 100 a second for a minute, a fifth of it, and 10 % more for the upgrade.
  EXPECT_EQ(SaveSystem::LoadPlayerAFKStarted().EarnPerMinute, 1320);
  EXPECT_EQ(DiskAmount(SaveKeys::AfkEarnPerMinute), 1320);  // a critical write

  for (int second = 4; second <= 1000; ++second) {
    // Wall clock and game time advance together here, so a minute tick finds a wall clock one
    // minute further on.
    clock->Advance(1);
    RunFor(1);
    ASSERT_LE(WallClock::UnixSeconds() - SaveSystem::LoadPlayerAFKStarted().PlayerLeftAt, 60);
  }
  ASSERT_EQ(away.Reminders.size(), 2u);
  EXPECT_EQ(away.Reminders[0], std::make_pair(started + 3, 13));
  // The reminder is renewed 16 minutes after the first, at 963 seconds; another 16 would fall
  // beyond the 1000 run here.
  EXPECT_EQ(away.Reminders[1], std::make_pair(started + 3 + 16 * 60, 13));
}

TEST_F(PlayerPlayTimeTest, LeavingSchedulesTheReminderAndComingBackDoesNot) {
  testing::RecordingReminders away;
  Player* player = Launch();
  // Set before the first frame, so the player starts with it.
  player->afkRewardMaxMinutes = 100;  // a scene of its own
  Engine::Step(Step);

  Engine::SendApplicationFocus(false);
  Engine::SendApplicationPause(true);
  // The hours are the whole hours of the cap plus one: 100 minutes give 1 + 1 = 2. No frame passes
  // between the two events, so both carry the same time.
  EXPECT_EQ(away.Reminders, (std::vector<std::pair<double, int>>{{Time::GameTime(), 2}, {Time::GameTime(), 2}}));
  Engine::SendApplicationPause(false);
  Engine::SendApplicationFocus(true);
  EXPECT_EQ(away.Reminders.size(), 2u);
}

TEST_F(PlayerPlayTimeTest, TheDayNumberChangesAtMidnightUtc) {
  // The last second of day 0. These calls are static and need only the clock, so no player is
  // launched.
  clock->Set(86399);
  EXPECT_EQ(Player::GetUnixTimeSeconds(), 86399);
  EXPECT_EQ(Player::GetDaysSinceEpoch(), 0);
  clock->Set(86400);
  EXPECT_EQ(Player::GetDaysSinceEpoch(), 1);
}

}  // namespace
}  // namespace torvane
