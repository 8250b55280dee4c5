// A game past the tutorial with a gear of power 8 earning on board 1 loses focus and leaves a
// reminder; two days later the away reward is claimed for a video; the map buys board 2 and
// travels there, whose tier is raised for a video and then for gems; a relaunch keeps both.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "board/gear_properties.h"
#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/wall_clock.h"
#include "platform/data_folder.h"
#include "platform/local_notifications.h"
#include "platform/save_store.h"
#include "services/notifications_manager.h"
#include "support/game_scenario.h"
#include "ui/afk_reward_menu.h"
#include "ui/board_tier_manager.h"
#include "ui/map_wide_multiplier_menu_panel.h"
#include "ui/persistent_ui_manager.h"

namespace torvane::testing {
namespace {

class AwayRewardTiersMapScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    std::ofstream(DataFolder::File("settings.json")) << R"({"board_unlock_base_cost": 1000})";
    // The store's reminder of free items stays away, so it covers none of the buttons.
    FixStoreReminderDraw(0.99);
  }

  // A save past the tutorial: coins, gems, a gear of power 8 on board 1's main-gear tile.
  static void PrepareSave() {
    SaveStore game(DataFolder::File(SaveSystem::GameSaveName));
    game.Set(SaveKeys::TutorialState, SaveConversions::FromTutorialState(TutorialState::Finished));
    game.Set(SaveKeys::Coins, SaveConversions::FromBigInteger(1'000'000));
    game.Set(SaveKeys::Gems, SaveConversions::FromBigInteger(100));
    game.Set(SaveKeys::HighestLevelGear, SaveValue::Int32(8));
    ASSERT_TRUE(game.Store(false));
    SaveStore board(DataFolder::File(SaveSystem::SaveName));
    board.Set("level0_tile_02", SaveConversions::FromGear(GearProperties::Asset().GetGearProperty(8)));
    ASSERT_TRUE(board.Store(false));
  }
};

TEST_F(AwayRewardTiersMapScenario, AReminderThenTheAwayRewardForAVideoThenBoardTwoFromTheMapWithItsTiers) {
  PrepareSave();
  Launch();
  Run(5);
  ASSERT_TRUE(NotificationsManager::IsInitialized()) << "power 8 asks for the permission at once";
  const BigInteger perMinute = SaveSystem::LoadPlayerAFKStarted().EarnPerMinute;
  ASSERT_GT(perMinute, 0) << "the gear earns";

  // Leaving: one reminder, 13 hours ahead (it replaced the play-time clock's own).
  Engine::SendApplicationFocus(false);
  const int64_t leftAt = WallClock::UnixSeconds();
  {
    PersistedNotificationService schedule(DataFolder::File(PersistedNotificationService::FileName), nullptr);
    ASSERT_EQ(schedule.Notifications().size(), 1u);
    EXPECT_EQ(schedule.Notifications()[0].ChannelId, "AFKReward");
    EXPECT_EQ(schedule.Notifications()[0].Status, LocalNotificationStatus::Scheduled);
    EXPECT_EQ(schedule.Notifications()[0].Notification.FireTimeUnixSeconds, leftAt + 13 * 3600);
  }
  Quit();

  // Two days later.
  clock->Advance(2 * 86400);
  LogCapture log;
  Launch();
  ASSERT_TRUE(RunUntil([] { return Hub().IsAfkRewardMenuOpen(); }, 15));
  const AfkRewardMenuPanel& dialog = *Hub().AfkRewardPanelUI.Get();
  EXPECT_EQ(dialog.afkTimeText->Value, "12.0h / 12.0h");
  const BigInteger reward = perMinute * BigInteger(720);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "minutes passed: " + std::to_string(2 * 24 * 60) +
                                               " rewarded minutes: 720 coins to reward: " + reward.ToString()));
  UntilAdReady();
  const BigInteger before = ThePlayer().GetCoins();
  TapElement("AdClaim");
  WatchAdCard();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Granting afk reward " + reward.ToString()));
  EXPECT_GE(ThePlayer().GetCoins() - before, reward * BigInteger(4));
  EXPECT_LT(ThePlayer().GetCoins() - before, reward * BigInteger(4) + perMinute * BigInteger(10));
  EXPECT_FALSE(Hub().IsAfkRewardMenuOpen());

  // The map: board 2's entry buys it and travels there.
  TapElement("MapButton");
  ASSERT_TRUE(Hub().IsMapMenuOpen());
  Run(0.5);
  const BigInteger coins = ThePlayer().GetCoins();
  TapElement("MapEntryBoard2");
  EXPECT_FALSE(Hub().IsMapMenuOpen());
  ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneIndex() == 1; }, 5));
  EXPECT_LE(ThePlayer().GetCoins(), coins - BigInteger(10000) + reward) << "paid";
  Run(1);

  // The tier button: tier 1 for a video, tier 2 for 50 gems.
  TapElement("BoardTierButton");
  ASSERT_TRUE(Hub().IsMapWideMultiplierMenuOpen());
  UntilAdReady();
  TapElement("Raise");
  WatchAdCard();
  EXPECT_EQ(BoardTierManager::Instance()->CurrentBoardTier(), 1);
  TapElement("Raise");
  EXPECT_EQ(BoardTierManager::Instance()->CurrentBoardTier(), 2);
  EXPECT_EQ(ThePlayer().GetGems(), 50);
  EXPECT_EQ(BoardTierManager::Instance()->currentBoardTierBonusText->Value, "+40%") << "20 % a tier on board 2";

  // Killed and launched again: board 2 is open and keeps its tier, board 1 has none.
  EndRun();
  Launch();
  Run(1);
  EXPECT_EQ(BoardTierManager::Instance()->CurrentBoardTier(), 0);
  EXPECT_EQ(ThePlayer().GetGems(), 50);
  // Board 1's tier menu promises what a tier does: a raise of this board alone.
  TapElement("BoardTierButton");
  ASSERT_TRUE(Hub().IsMapWideMultiplierMenuOpen());
  EXPECT_EQ(Hub()._mapWideMultiplierMenuPanel->nextTierBenefitText->Value, "+10% income on this board");
  Hub().CloseMapWideMultiplierMenu();
  Run(0.5);
  TapElement("MapButton");
  Run(0.5);
  TapElement("MapEntryBoard2");
  ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneIndex() == 1; }, 5));
  Run(1);
  EXPECT_EQ(BoardTierManager::Instance()->CurrentBoardTier(), 2);
  EXPECT_EQ(BoardTierManager::Instance()->GetCurrentBoardTierBonus(), 40);
}

}  // namespace
}  // namespace torvane::testing
