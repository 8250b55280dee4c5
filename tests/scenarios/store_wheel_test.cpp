// A game past the tutorial, online, on a set wall clock, played by its buttons: free gems for a
// rewarded ad, a gear bought for gems, a free spin of the wheel, the automatic merge held until
// it stops, a gear deleted on the trash can; then a relaunch a day later that finds the wallet,
// the refilled claims, the wheel's waits and the merge option kept, and shows the store reminder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "board/giga_merge_master.h"
#include "board/playable_location.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/random.h"
#include "services/ad_manager.h"
#include "support/game_scenario.h"
#include "ui/iap_entry.h"
#include "ui/persistent_ui_manager.h"

namespace torvane::testing {
namespace {

using ::testing::AnyOf;

const std::vector<std::string> Stalls = {"stall_1", "stall_2", "stall_3"};

class StoreWheelScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    AlwaysOnline();
    Random::Seed(17);
  }

  // A save past the tutorial, as a returning player has it, written before the game starts.
  static void PrepareSave() {
    GameScenarioTest::PrepareSave([] {
      SaveSystem::SaveTutorialState(TutorialState::Finished);
      // Asked about the game already, so the review question does not cover the menus.
      SaveSystem::SaveRateReviewPopupShown(true);
      SaveSystem::SavePlayerCoins(2000);
      // Enough for the strong gear of the store.
      SaveSystem::SavePlayerGems(300);
    });
  }
  static int GearsOnBoard() {
    int count = 0;
    for (IPlayableLocation* location : Engine::FindObjectsOfType<IPlayableLocation>())
      count += location->GetGear() ? 1 : 0;
    return count;
  }
};

TEST_F(StoreWheelScenario, ClaimBuySpinHoldToMergeDeleteThenADayLaterEverythingIsKept) {
  PrepareSave();
  Launch();
  // The run's own random draws, set.
  Hub()._wheelOfFortuneMenuPanel->Seed(5);
  for (market::GigaMergeMaster* merge : Engine::FindObjectsOfType<market::GigaMergeMaster>()) merge->Seed(5);
  ASSERT_NO_FATAL_FAILURE(UntilAdReady());
  EXPECT_TRUE(Hub()._shopAttentionExclamationMark->ActiveSelf()) << "free items wait";

  // Free gems for a rewarded ad.
  TapElement("StoreButton");
  ASSERT_TRUE(Hub().IsStoreMenuOpen());
  Run(0.5);
  const BigInteger gems = ThePlayer().GetGems();
  TapElement("FreeGemEntryBuy");
  ASSERT_TRUE(CloseAdCard());
  EXPECT_EQ(ThePlayer().GetGems() - gems, BigInteger(25));
  EXPECT_EQ(SaveSystem::LoadFreeIAPAllowanceRemaining("free_gem", 5), 4);

  // A level 8 gear for its gems, through the question, into a stall.
  const int64_t price = Engine::Find("GemGear8Entry")->GetComponent<GearsIAPEntry>()->gemCost;
  TapElement("StoreTabGems");
  Run(0.5);
  TapElement("GemGear8EntryBuy");
  ASSERT_TRUE(Hub().IsConfirmationMenuOpen());
  TapElement("Accept");
  EXPECT_EQ(ThePlayer().GetGems(), gems + BigInteger(25 - price));
  TapElement("StoreClose");
  Run(0.5);
  EXPECT_FALSE(Hub().IsStoreMenuOpen());
  ASSERT_TRUE(RunUntil([] { return PowerOn("stall_1") == 8; }, 5)) << "the bought gear stands in a stall";

  // A free spin of the wheel pays the slot under the pointer.
  TapElement("WheelButton");
  ASSERT_TRUE(Hub().IsWheelOfFortuneMenuOpen());
  const BigInteger coinsBeforeSpin = ThePlayer().GetCoins(), gemsBeforeSpin = ThePlayer().GetGems();
  const int gearsBeforeSpin = GearsOnBoard();
  TapElement("WheelSpinDailyFree");
  EXPECT_TRUE(Hub()._wheelOfFortuneMenuPanel->IsSpinning());
  Run(7);
  ASSERT_FALSE(Hub()._wheelOfFortuneMenuPanel->IsSpinning());
  EXPECT_EQ(SaveSystem::LoadWheelOfFortuneTotalSpinCount(), 1);
  const WOFSlot* prize = Hub()._wheelOfFortuneMenuPanel->FindWinningSlot();
  ASSERT_NE(prize, nullptr);
  TapElement("WheelClose");
  Run(1.5);
  switch (prize->SlotType()) {
    case WOFSlotType::Gem:
      EXPECT_EQ(ThePlayer().GetGems() - gemsBeforeSpin, BigInteger(prize->rewardAmount));
      break;
    case WOFSlotType::Coin:
      EXPECT_GE(ThePlayer().GetCoins(), coinsBeforeSpin);
      break;
    case WOFSlotType::Gear:
      EXPECT_EQ(GearsOnBoard(), gearsBeforeSpin + 1);
      break;
  }

  // The merge option, then the hold until the automatic merge says why it stops.
  TapElement("GigaMergeOptionsButton");
  ASSERT_TRUE(Hub().IsGigaMergeMasterMenuOpen());
  TapElement("GigaMergeOption1");
  EXPECT_EQ(SaveSystem::LoadGigaMergeMasterConfigurationSelected(), 1);
  TapElement("GigaMergeMenuClose");
  Run(0.5);
  const Vector2 hold = CentreOf("GigaMergeButton");
  Input::PushPointerDown(0, hold);
  const std::string before = LastWarning();
  ASSERT_TRUE(RunUntil([&] { return LastWarning() != before && !LastWarning().empty(); }, 120));
  Input::PushPointerUp(0, hold);
  Run(1);
  EXPECT_THAT(LastWarning(), AnyOf("Not enough coins.", "No gear could be moved.")) << LastWarning();
  EXPECT_GT(SaveSystem::LoadPurchasedGearCount(), 0) << "it bought gears";
  int onTiles = 0;
  for (int t = 1; t <= 6; ++t) onTiles += PowerOn("tile_0" + std::to_string(t)) != 0 ? 1 : 0;
  EXPECT_GT(onTiles, 0) << "and moved stall gears onto the board";

  // A stall gear onto the trash can, deleted once confirmed.
  std::string full;
  for (const std::string& s : Stalls) {
    if (PowerOn(s) != 0) full = s;
  }
  ASSERT_FALSE(full.empty());
  const int gears = GearsOnBoard();
  Drag(full, "trash_can", 0.3);
  ASSERT_TRUE(Hub().IsDeleteGearMenuOpen());
  TapElement("DeleteGearConfirm");
  Run(1);
  EXPECT_EQ(GearsOnBoard(), gears - 1);
  EXPECT_FALSE(Hub().IsDeleteGearMenuOpen());

  const BigInteger coins = ThePlayer().GetCoins();
  const BigInteger gemsAtQuit = ThePlayer().GetGems();
  const int64_t dailyWait = Hub()._wheelOfFortuneMenuPanel->TimeRemainingForDailyFreeSpin();
  EXPECT_EQ(SaveSystem::GameLaunchCount(), 1) << "the first launch counts itself";
  Quit();

  clock->Advance(86400);
  FixStoreReminderDraw(0.25);
  Launch();
  EXPECT_GE(ThePlayer().GetCoins(), coins);
  EXPECT_EQ(ThePlayer().GetGems(), gemsAtQuit);
  EXPECT_EQ(SaveSystem::LoadFreeIAPAllowanceRemaining("free_gem", 5), 5) << "a new day's claims";
  EXPECT_EQ(Hub()._wheelOfFortuneMenuPanel->TimeRemainingForDailyFreeSpin(), dailyWait - 86400);
  EXPECT_LE(Hub()._wheelOfFortuneMenuPanel->TimeRemainingForBonusFreeSpin(), 0);
  EXPECT_EQ(market::GigaMergeMaster::SelectedOption(), 1);
  ASSERT_TRUE(RunUntil([] { return Hub().IsReminderForStoreMenuOpen(); }, 3));
  EXPECT_EQ(SaveSystem::LoadShopReminderShownCount(), 1);
  TapElement("ReminderOpenStore");
  EXPECT_TRUE(Hub().IsStoreMenuOpen());
}

}  // namespace
}  // namespace torvane::testing
