/*
 * Checks what the player is offered after time away: the amount and time the dialog shows, when it
 * opens and what the ways of leaving it pay. LeftEarlier writes an earlier run's save straight to
 * disk, so it has to come before LaunchGame; RunUntilDialog then steps until the dialog is open.
 * Claims go through AfkRewardHandler, and the coins start at 0, so the final balance is the payout
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board_menus_test_support.h"
#include "core/localization_keys.h"
#include "engine/log.h"
#include "services/localization_text_component.h"

namespace torvane::testing {
namespace {

class AfkRewardDialogTest : public BoardMenusTest {
 protected:
  // An earlier run that left awaySeconds ago earning 100 a minute away.
  void LeftEarlier(int64_t awaySeconds) {
    // SaveStore is used directly because no game is running yet; the launch that follows reads
    // these values. 660 seconds away give 11 minutes, worth 1100 coins.
    ASSERT_TRUE(DataFolder::Ensure());
    SaveStore game(DataFolder::File(SaveSystem::GameSaveName));
    game.Set(SaveKeys::TutorialState, SaveConversions::FromTutorialState(TutorialState::Finished));
    game.Set(SaveKeys::AfkRewardPlayerLeftAt, SaveValue::Int64(Now - awaySeconds));
    game.Set(SaveKeys::AfkEarnPerMinute, SaveConversions::FromBigInteger(100));
    ASSERT_TRUE(game.Store(false));
  }
  // Until the dialog is open, at most the check's longest wait.
  void RunUntilDialog() {
    // Gives up after 960 frames without failing, so callers assert that the dialog is open.
    for (int i = 0; i < 15 * 64 && !hub->IsAfkRewardMenuOpen(); ++i) Engine::Step(Step);
  }
};

TEST_F(AfkRewardDialogTest, TwoDaysAwayOfferTheCapAndThePlainClaimPaysIt) {
  // Two days are 2880 minutes, but the cap is 12 hours: 720 x 100 = 72000, and four times that,
  // 288000, for the larger claim.
  LeftEarlier(2 * 86400);
  LaunchGame(0);
  RunUntilDialog();
  ASSERT_TRUE(hub->IsAfkRewardMenuOpen());
  EXPECT_EQ(AfkDialog().afkTimeText->Value, "12.0h / 12.0h");
  EXPECT_EQ(AfkDialog().earnedAmountText->Value, BigIntegerUtils::bigIntegerToString(72000));
  EXPECT_EQ(AfkDialog().regularClaimAmountText->Value, std::string("+").append(BigIntegerUtils::bigIntegerToString(72000)));
  EXPECT_EQ(AfkDialog().hustleClaimAmountText->Value, std::string("+").append(BigIntegerUtils::bigIntegerToString(288000)));
  AfkRewardHandler::Instance()->GiveRegularReward();
  EXPECT_FALSE(hub->IsAfkRewardMenuOpen());
  EXPECT_EQ(player->GetCoins(), 72000);
}

TEST_F(AfkRewardDialogTest, ElevenMinutesAwayReadAsMinutesUnderTheDialogsTitle) {
  LeftEarlier(660);
  LaunchGame(0);
  RunUntilDialog();
  ASSERT_TRUE(hub->IsAfkRewardMenuOpen());
  EXPECT_EQ(AfkDialog().afkTimeText->Value, "11m / 12.0h");
  // The title, in the player's language.
  std::vector<LocalizedTextComponent*> texts;
  AfkDialog().GetGameObject().GetComponentsInChildren(texts);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const LocalizedTextComponent* t) {
    return t->Key() == LocalizationKeys::AfkRewardTitle && t->GetGameObject().GetComponent<Text>();
  }));
}

TEST_F(AfkRewardDialogTest, TheTimeTextRoundsToTenthsOfAnHourAndShowsMinutesUnderAnHour) {
  struct Case {
    int Minutes, Max;
    const char* Text;
  };
  // Each side picks its unit by itself, hours from 60 minutes up: 63 / 60 = 1.05 reads 1.1h. The
  // time away is not cut to the maximum, as 59m / 30m shows.
  for (const Case& c : {Case{150, 720, "2.5h / 12.0h"}, Case{63, 720, "1.1h / 12.0h"}, Case{60, 60, "1.0h / 1.0h"},
                        Case{2, 720, "2m / 12.0h"}, Case{59, 30, "59m / 30m"}, Case{0, 0, "0m / 0m"}}) {
    EXPECT_EQ(AfkRewardHandler::AfkTimeText(c.Minutes, c.Max, "h", "m"), c.Text);
  }
}

TEST_F(AfkRewardDialogTest, TheDialogWaitsForAnOpenMenuToClose) {
  LeftEarlier(660);
  LaunchGame(0);
  Tiers().OnBoardTierMenuClicked();
  RunFor(20);
  EXPECT_FALSE(hub->IsAfkRewardMenuOpen());
  // The offer has been waiting behind the menu, so it follows within 0.2 seconds of closing it,
  // still with the 1100 coins of eleven minutes.
  hub->CloseMapWideMultiplierMenu();
  RunFor(0.2);
  EXPECT_TRUE(hub->IsAfkRewardMenuOpen());
  EXPECT_EQ(AfkDialog().regularClaimAmountText->Value, std::string("+").append(BigIntegerUtils::bigIntegerToString(1100)));

  // Closed any other way, it pays nothing; the next check starts afresh.
  hub->CloseAllMenus(false);
  EXPECT_EQ(player->GetCoins(), 0);
  EXPECT_FALSE(AfkRewardHandler::Instance()->IsAfkRewardPending());
  LogCapture log;
  // The overload without texts has nothing to show: it logs an error and leaves the dialog closed.
  AfkDialog().MenuOpen();
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Use MenuOpen(string _earnedAmountText, string _hustleAmountText, string _afkTimeText) instead."));
  EXPECT_FALSE(AfkDialog().IsMenuOpen());
}

TEST_F(AfkRewardDialogTest, TheVideoClaimPaysFourTimesOnlyForAWatchedVideo) {
  LeftEarlier(660);
  LaunchGame(0);
  RunUntilDialog();
  ASSERT_TRUE(hub->IsAfkRewardMenuOpen());
  TakeWarnings();
  AfkRewardHandler::Instance()->GiveAdReward();
  EXPECT_EQ(TakeWarnings(), std::vector<std::string>{"<WARNING_NO_AD_AVAILABLE [PLACEHOLDER1]>"});
  EXPECT_TRUE(hub->IsAfkRewardMenuOpen());

  Engine::Shutdown();
  // Puts the clock back to Now, the moment LeftEarlier counts from, so the second launch is again
  // 660 seconds away.
  clock->Set(Now);
  LeftEarlier(660);
  LaunchGame(0, 0, true);
  RunUntilDialog();
  ASSERT_TRUE(hub->IsAfkRewardMenuOpen());
  RunUntilAdReady();
  AfkRewardHandler::Instance()->GiveAdReward();
  // An unfinished video pays nothing and keeps the dialog open for another try, which then pays 4
  // x 1100 = 4400.
  Watch(false);
  EXPECT_EQ(player->GetCoins(), 0);
  EXPECT_TRUE(hub->IsAfkRewardMenuOpen());
  RunUntilAdReady();
  AfkRewardHandler::Instance()->GiveAdReward();
  Watch(true);
  EXPECT_EQ(player->GetCoins(), 4400);
  EXPECT_FALSE(hub->IsAfkRewardMenuOpen());
  // A check right after finds the start at now.
  Engine::SendApplicationFocus(false);
  Engine::SendApplicationFocus(true);
  RunFor(14);
  EXPECT_FALSE(hub->IsAfkRewardMenuOpen());
  EXPECT_EQ(player->GetCoins(), 4400);
}

}  // namespace
}  // namespace torvane::testing
