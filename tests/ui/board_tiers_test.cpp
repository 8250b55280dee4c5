/*
 * Drives the board tier manager in a launched game and checks what a raise costs, what it adds to
 * the income, what the tier menu shows and what reaches the disk. Several tests write a tier into
 * the save and call OnLevelChanged, which makes the manager read it again; the effect is then
 * looked for in the gears, the menu texts or the save files. The save outlives Engine::Shutdown,
 * so a relaunch within a test finds the tiers of the run before. Gem prices come from a setting
 * that is written before a test launches anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_menus_test_support.h"
#include "engine/log.h"
#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "platform/save_store.h"

namespace torvane::testing {
namespace {

class BoardTiersTest : public BoardMenusTest {
 protected:
  void SetUp() override {
    BoardMenusTest::SetUp();
    // The price of reaching tier n stands at index n: 50 gems from tier 1 to 2, 100 from 2 to 3.
    // The 0 at index 1 means that the first raise is paid with a video. The list ends at 3, the
    // highest tier the tests below expect.
    Settings::SetString(BoardTierManager::GemCostsSettingKey, "0,0,50,100");
  }
  // The tier saved for the board on screen as it is on disk now.
  static std::optional<int32_t> TierOnDisk(int boardIndex) {
    // Reads the file and not the manager, so a tier held only in memory is not found. An
    // unreadable file, a missing key or a value of another type gives nullopt, which equals no
    // tier and so fails the comparison.
    SaveReadResult read = SaveStore::ReadFile(DataFolder::File(SaveSystem::SaveName));
    if (!read.Entries) return std::nullopt;
    auto it = read.Entries->find(SaveSystem::CreateCurrentLevelKey(boardIndex) + "board" + std::to_string(boardIndex));
    if (it == read.Entries->end() || !it->second.AsInt32()) return std::nullopt;
    return *it->second.AsInt32();
  }
};

TEST_F(BoardTiersTest, TheBonusGrowsWithTheBoardAndReachesEveryGear) {
  LaunchGame(1'000'000);
  GearHandler* gear = market->BuyItem(3, false, "coins", 0);
  ASSERT_NE(gear, nullptr);
  RunFor(0.2);
  // Has to be read before the raise, as the amount the bonus is measured against.
  const BigInteger base = gear->GetGearEarnPerRotationWithoutBoost();
  std::vector<int> announced;
  Subscription sub = BoardTierManager::OnBoardTierChanged.Subscribe([&](int bonus) { announced.push_back(bonus); });

  SaveSystem::SaveBoardTier(0, 3);
  Tiers().OnLevelChanged(0);
  Engine::Step(Step);
  // Tier 3 at 10 % a tier makes 30, announced once for the one reload since the subscription.
  EXPECT_EQ(announced, std::vector<int>{30});
  EXPECT_EQ(Tiers().currentBoardTierBonusText->Value, "<PLUS_PERCENTAGE_TEXT 30>");
  EXPECT_EQ(Tiers().currentBoardTierIcon->Sprite, Tiers().boardTierSprites[3]);
  EXPECT_EQ(gear->GetGearEarnPerRotationWithoutBoost(), BigIntegerUtils::multiply(base, 1.3f));
  // The check above uses the same multiply on both sides, so this one pins a plain number where
  // the base allows it: 100 raised by 30 % is 130.
  if (base == 100) {
    EXPECT_EQ(gear->GetGearEarnPerRotationWithoutBoost(), 130);
  }

  // The third board: 30 % a tier; a board never raised loads tier 0.
  SaveSystem::UnlockLevel(2);
  LevelManager::LoadLevel(2);
  RunUntilBoard(2);
  EXPECT_EQ(Tiers().GetCurrentBoardBonusPerTier(), 30);
  EXPECT_EQ(Tiers().CurrentBoardTier(), 0);
  EXPECT_EQ(announced.back(), 0);
}

TEST_F(BoardTiersTest, RaisesCostAVideoThenGemsAndStopAtTheHighestTier) {
  struct Case {
    const char* Name;
    int FromTier;
    int64_t Gems;
    int ToTier;
    int64_t GemsLeft;
    const char* Warning;  // empty: none
  };
  // 60 gems less 50 leave 10, and exactly 100 are enough for a price of 100, while 99 are refused
  // and stay untouched. The 500 gems at tier 0 are not taken in place of the missing video.
  const Case cases[] = {
      {"tier 1 for 50 gems", 1, 60, 2, 10, ""},
      {"tier 2 for 100 gems", 2, 100, 3, 0, ""},
      {"too few gems", 2, 99, 2, 99, "<WARNING_NOT_ENOUGH_GEM [PLACEHOLDER1]>"},
      {"the highest tier charges nothing", 3, 500, 3, 500, "<WARNING_BOARD_TIER_MAX [PLACEHOLDER1]>"},
      {"tier 0 needs a video, and none is ready", 0, 500, 0, 500, "<WARNING_NO_AD_AVAILABLE [PLACEHOLDER1]>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine::Shutdown();
    LaunchGame(0, c.Gems);
    // The previous row's tier is still in the save, so each row writes its own starting tier, as
    // LaunchGame does with the gems.
    SaveSystem::SaveBoardTier(0, c.FromTier);
    Tiers().OnLevelChanged(0);
    Engine::Step(Step);
    // Drops whatever the launch warned about, so the list read after the click holds the click's
    // warnings alone.
    TakeWarnings();
    Tiers().OnBoardTierIncreaseClicked();
    EXPECT_EQ(Tiers().CurrentBoardTier(), c.ToTier);
    EXPECT_EQ(player->GetGems(), c.GemsLeft);
    const std::vector<std::string> warnings = TakeWarnings();
    EXPECT_EQ(warnings, std::string(c.Warning).empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.Warning});
    if (c.ToTier != c.FromTier) {
      // Both files are on disk at once, so a kill loses neither the gems nor the tier.
      EXPECT_EQ(TierOnDisk(0), c.ToTier);
      SaveReadResult game = SaveStore::ReadFile(DataFolder::File(SaveSystem::GameSaveName));
      ASSERT_TRUE(game.Entries && game.Entries->count(SaveKeys::Gems));
      EXPECT_EQ(SaveConversions::ToBigInteger(game.Entries->at(SaveKeys::Gems)), c.GemsLeft);
      EXPECT_TRUE(hub->IsMapWideMultiplierMenuOpen()) << "the menu refreshes with the new tier";
    }
  }
}

TEST_F(BoardTiersTest, TheVideoRaiseIsPaidOnlyForAWatchedVideoAndTiersStayPerBoardAcrossARelaunch) {
  LaunchGame(1'000'000, 0, true);
  RunUntilAdReady();
  Tiers().OnBoardTierIncreaseClicked();
  Watch(false);
  EXPECT_EQ(Tiers().CurrentBoardTier(), 0);
  // The video closed early is used up, so the second try has to wait for another one.
  RunUntilAdReady();
  Tiers().OnBoardTierIncreaseClicked();
  Watch(true);
  EXPECT_EQ(Tiers().CurrentBoardTier(), 1);
  EXPECT_EQ(TierOnDisk(0), 1);

  Engine::Shutdown();
  // Writes coins and gems anew but no tier, so the tier 1 found below can only come from the save.
  LaunchGame(1'000'000);
  RunFor(0.1);
  EXPECT_EQ(Tiers().CurrentBoardTier(), 1);
  EXPECT_EQ(Tiers().GetCurrentBoardTierBonus(), 10);
  SaveSystem::UnlockLevel(1);
  LevelManager::LoadLevel(1);
  RunUntilBoard(1);
  EXPECT_EQ(Tiers().CurrentBoardTier(), 0);
}

TEST_F(BoardTiersTest, ASavedTierOutsideTheRangeReadsAsTheNearestAndMalformedCostsFallBack) {
  LaunchGame(0);
  // 7 is read as 3 and -2 as 0, and each time the log names the range. The capture is new in each
  // round, so a message from the first cannot satisfy the second.
  for (auto [saved, read] : {std::pair{7, 3}, std::pair{-2, 0}}) {
    LogCapture log;
    SaveSystem::SaveBoardTier(0, saved);
    Tiers().OnLevelChanged(0);
    Engine::Step(Step);
    EXPECT_EQ(Tiers().CurrentBoardTier(), read);
    EXPECT_TRUE(log.ContainsSubstring("outside 0..3"));
  }
  // One bad entry discards the whole list: "0,x,50" does not keep its 0 and 50 but gives the five
  // built-in prices, with a single warning.
  for (const char* bad : {"0,x,50", "5", "0,-1", ""}) {
    SCOPED_TRACE(bad);
    Settings::SetString(BoardTierManager::GemCostsSettingKey, bad);
    LogCapture log;
    EXPECT_EQ(BoardTierManager::GemCostsFromSettings(), (std::vector<int>{0, 0, 50, 100, 200}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  }
}

TEST_F(BoardTiersTest, TheTierMenuShowsWhatItIsGiven) {
  LaunchGame(0);
  MapWideMultiplierMenuPanel& menu = TierMenu();
  const SpritePtr current = Tiers().boardTierSprites[2], next = Tiers().boardTierSprites[3];
  // The text's parent is what gets shown or hidden, so the group is checked and not the text
  // itself.
  GameObject& nextGroup = menu.nextTierBenefitText->GetTransform().Parent()->Owner();
  GameObject& gemGroup = menu.gemCostText->GetTransform().Parent()->Owner();
  GameObject& adBadge = menu.adIcon->GetGameObject();
  struct Case {
    const char* Name;
    SpritePtr Next;
    int Cost;
    bool NextShown, GemsShown, AdShown;
  };
  // The rows run in this order on one menu that is not closed in between. The last row expects the
  // badge shown and the gem price hidden because the video row before it left them so.
  const Case cases[] = {
      {"next tier for gems", next, 50, true, true, false},
      {"next tier for a video", next, 0, true, false, true},
      // At the highest tier the badge and the cost keep what they had.
      {"highest tier", nullptr, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    hub->OpenMapWideMultiplierMenu(10, 5, current, 2, c.Next, c.Cost);
    EXPECT_TRUE(menu.IsMenuOpen());
    EXPECT_EQ(menu.currentMapWideMultiplierText->Value, "<PERCENTAGE_TEXT 10>");
    EXPECT_EQ(menu.currentMapWideMultiplierBoardTierText->Value, "<MULTIPLIER_MENU_CURRENT_TIER 2>");
    EXPECT_EQ(menu.currentMapWideMultiplierTier->Sprite, current);
    EXPECT_EQ(nextGroup.ActiveSelf(), c.NextShown);
    EXPECT_EQ(gemGroup.ActiveSelf(), c.GemsShown);
    EXPECT_EQ(adBadge.ActiveSelf(), c.AdShown);
    if (c.NextShown) {
      EXPECT_EQ(menu.nextTierBenefitText->Value, "<MULTIPLIER_MENU_BENEFIT 5>");
      EXPECT_EQ(menu.nextMapWideMultiplierTier->Sprite, next);
    }
    if (c.GemsShown) {
      EXPECT_EQ(menu.gemCostText->Value, "50");
    }
  }
  // The tier button opens it with the board's own values.
  Tiers().OnBoardTierMenuClicked();
  EXPECT_EQ(menu.currentMapWideMultiplierBoardTierText->Value, "<MULTIPLIER_MENU_CURRENT_TIER 0>");
  EXPECT_TRUE(adBadge.ActiveSelf()) << "tier 1 costs a video";
}

}  // namespace
}  // namespace torvane::testing
