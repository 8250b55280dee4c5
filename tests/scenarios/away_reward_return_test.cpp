// A game past the tutorial with a gear earning on board 1 comes back to the foreground after
// time away, more than once, with no video to wait for: each minute away is offered once, the
// dialog's hours are those of the amount it offers, and a return while a check waits loses
// nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/save_system.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "platform/data_folder.h"
#include "support/game_scenario.h"
#include "ui/afk_reward_menu.h"
#include "ui/persistent_ui_manager.h"

namespace torvane::testing {
namespace {

constexpr double Hours2 = 2 * 3600;

class AwayRewardReturnScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    // No video ever loads, so every check waits its whole 13 s.
    std::ofstream(DataFolder::File("settings.json")) << R"({"ad_network_fill_rate": 0})";
    FixStoreReminderDraw(0.99);
    PrepareSave([] {
      SaveSystem::SaveTutorialState(TutorialState::Finished);
      SaveSystem::SaveHighestLevelGear(8);
      GearProperty gear;
      gear.GearPower = 8;
      SaveSystem::SaveGear(gear, "tile_02");
    });
  }

  // Launched and played until 2 s after the minute tick at 63 s, which saved the rate.
  BigInteger LaunchAndPlay() {
    Launch();
    Run(65 - Time::GameTime());
    const BigInteger perMinute = SaveSystem::LoadPlayerAFKStarted().EarnPerMinute;
    EXPECT_GT(perMinute, 0) << "the gear earns";
    return perMinute;
  }
  static void FocusRoundTrip() {
    Engine::SendApplicationFocus(false);
    Engine::SendApplicationFocus(true);
  }
  static const AfkRewardMenuPanel& Dialog() { return *Hub().AfkRewardPanelUI.Get(); }
};

TEST_F(AwayRewardReturnScenario, EachMinuteAwayIsOfferedOnceWithItsOwnHours) {
  const BigInteger perMinute = LaunchAndPlay();

  // Two hours asleep with no frames, then back: 120 minutes.
  clock->Advance(Hours2);
  FocusRoundTrip();
  ASSERT_TRUE(RunUntil([] { return Hub().IsAfkRewardMenuOpen(); }, 14));
  const BigInteger offered = perMinute * BigInteger(120);
  EXPECT_EQ(ThePlayer().PendingAfkReward(), offered);
  EXPECT_EQ(Dialog().afkTimeText->Value, "2.0h / 12.0h");

  // Away and back 5 s later, before the next minute tick: nothing more is owed.
  Run(5);
  FocusRoundTrip();
  Run(14);
  EXPECT_EQ(ThePlayer().PendingAfkReward(), offered);
  EXPECT_EQ(Dialog().afkTimeText->Value, "2.0h / 12.0h");

  // Twenty minutes more with the dialog still open: added, and the hours are those of the sum.
  Run(125 - Time::GameTime());  // 2 s after the tick at 123 s
  Engine::SendApplicationFocus(false);
  clock->Advance(20 * 60);
  Engine::SendApplicationFocus(true);
  Run(14);
  const BigInteger sum = offered + perMinute * BigInteger(20);
  EXPECT_EQ(ThePlayer().PendingAfkReward(), sum);
  EXPECT_EQ(Dialog().afkTimeText->Value, "2.3h / 12.0h");
  EXPECT_EQ(Dialog().regularClaimAmountText->Value, "+" + Dialog().earnedAmountText->Value);

  LogCapture log;
  TapElement("RegularClaim");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Granting afk reward " + sum.ToString()));
  EXPECT_FALSE(Hub().IsAfkRewardMenuOpen());
}

TEST_F(AwayRewardReturnScenario, AReturnWhileTheCheckWaitsLosesNothing) {
  const BigInteger perMinute = LaunchAndPlay();
  Quit();
  clock->Advance(Hours2);
  Launch();
  // The minute tick at 3 s has saved "now"; the check started at launch still waits for a video.
  Run(5);
  FocusRoundTrip();
  ASSERT_TRUE(RunUntil([] { return Hub().IsAfkRewardMenuOpen(); }, 14));
  EXPECT_EQ(ThePlayer().PendingAfkReward(), perMinute * BigInteger(120));
  EXPECT_EQ(Dialog().afkTimeText->Value, "2.0h / 12.0h");
}

}  // namespace
}  // namespace torvane::testing
