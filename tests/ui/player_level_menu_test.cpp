#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "upgrade_ui_test_support.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Level 4 (requirement 182, reward 137) with its level-up claimable, no coins.
class PlayerLevelMenuTest : public UpgradeUiTest {
 protected:
  void LaunchAtLevelFour(int64_t gems = 25, bool withAds = false) {
    Launch({{SaveKeys::PlayerLevel, SaveValue::Int32(4)},
            {SaveKeys::PlayerLevelProgress, Amount(200)},
            {SaveKeys::Coins, Amount(0)},
            {SaveKeys::Gems, Amount(gems)}},
           withAds);
  }
  // Gathers the experience of the current level, then opens the dialog and waits out its guard.
  BigInteger OpenClaimable() {
    if (!player->CanLevelUp()) player->AddExperience(player->GetNextLevelExp());
    hub->OpenPlayerLevelUpMenu();
    RunFor(0.6);
    return player->GetLevelUpReward();
  }
  static void TapAt(Vector2 screen) {
    Input::PushPointerDown(0, screen);
    Input::PushPointerUp(0, screen);
    Engine::Step(Step);
  }
  // Beside the dialog's box, on its dim background.
  static void TapBackground() { TapAt({40, 960}); }
  static bool Shown(const char* name) {
    GameObject* object = Engine::Find(name);
    return object && object->ActiveInHierarchy();
  }
  bool Open() const { return hub->IsPlayerLevelUpMenuOpen(); }
  void WaitForAd() {
    for (int i = 0; i < 10 * 64 && !AdManager::Instance()->IsRewardedAdReady(); ++i) Engine::Step(Step);
    ASSERT_TRUE(AdManager::Instance()->IsRewardedAdReady());
  }
};

TEST_F(PlayerLevelMenuTest, TheMainScreenShowsTheLevelThenTheButtonWhoseDialogOffersTheThreeRewards) {
  LaunchAtLevelFour();
  // The saved claimable level-up shows the text and bar first; the button comes with the next gain.
  EXPECT_EQ(levelMenu->mainScreenPlayerLevelText->Value, "Level 4");
  EXPECT_TRUE(Shown("PlayerLevelText"));
  EXPECT_TRUE(Shown("PlayerLevelProgress"));
  EXPECT_FALSE(Shown("LevelUpButton"));
  player->AddGearEarns(1);
  Engine::Step(Step);
  EXPECT_TRUE(Shown("LevelUpButton"));
  EXPECT_FALSE(Shown("PlayerLevelText"));
  EXPECT_FALSE(Shown("PlayerLevelProgress"));

  Tap("LevelUpButton");
  ASSERT_TRUE(Open());
  EXPECT_TRUE(hub->IsMenuOpen(MainMenu::PlayerLevelUp));
  EXPECT_EQ(levelMenu->playerLevelText->Value, "Level 5");
  EXPECT_EQ(levelMenu->playerLevelUpRewardText->Value, "137");
  EXPECT_EQ(levelMenu->playerLevelUpRewardGetText->Value, "+137");
  EXPECT_EQ(levelMenu->playerAdLevelUpRewardText->Value, "+274");
  EXPECT_EQ(levelMenu->playerGemLevelUpRewardText->Value, "+548");
  EXPECT_TRUE(audio->LevelUpAudioSource->IsPlaying());
  // Every amount is coins, and says so.
  for (const Ref<Text>* amount : {&levelMenu->playerLevelUpRewardText, &levelMenu->playerLevelUpRewardGetText,
                                  &levelMenu->playerAdLevelUpRewardText, &levelMenu->playerGemLevelUpRewardText}) {
    EXPECT_TRUE(CoinBeside(**amount)) << (*amount)->Value;
  }

  // Claimed: the level text and the bar are back, and the bar follows the experience.
  RunFor(0.6);
  Tap("LevelUpClaimButton");
  EXPECT_EQ(player->GetLevel(), 5);
  EXPECT_EQ(levelMenu->mainScreenPlayerLevelText->Value, "Level 5");
  EXPECT_TRUE(Shown("PlayerLevelText"));
  EXPECT_TRUE(Shown("PlayerLevelProgress"));
  EXPECT_FALSE(Shown("LevelUpButton"));
  RunFor(0.3);
  const float empty = levelMenu->mainScreenProgressBarEmptyPosition.X;
  const float full = levelMenu->mainScreenProgressBarFullPosition.X;
  Transform& fill = levelMenu->mainScreenProgressBar->GetTransform();
  EXPECT_FLOAT_EQ(fill.LocalPosition.X, empty);
  player->AddExperience(player->GetNextLevelExp() / BigInteger(2));
  RunFor(0.15);
  EXPECT_NEAR(fill.LocalPosition.X, empty + (full - empty) * 0.5f, 1.0f);
}

TEST_F(PlayerLevelMenuTest, TheGemClaimPaysFourfoldForTwentyGemsAndWarnsWithFewer) {
  LaunchAtLevelFour(15);
  OpenClaimable();
  const MenuButton& gemClaim = *Engine::Find("LevelUpGemClaimButton")->GetComponent<MenuButton>();
  EXPECT_FALSE(gemClaim.IsButtonActive()) << "dimmed: the gems do not reach";
  Tap("LevelUpGemClaimButton");
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_GEM>"));
  EXPECT_TRUE(Open());
  EXPECT_EQ(player->GetCoins(), BigInteger(0));
  EXPECT_EQ(player->GetGems(), BigInteger(15));

  player->AddGems(10);
  Tap("LevelUpGemClaimButton");
  EXPECT_FALSE(Open());
  EXPECT_EQ(player->GetGems(), BigInteger(5));
  EXPECT_EQ(player->GetCoins(), BigInteger(548));
  EXPECT_EQ(player->GetLevel(), 5);

  // A dialog whose level-up can no longer be claimed takes no gems and pays nothing.
  player->AddGems(20);
  levelMenu->MenuOpen(player->GetLevelUpReward());
  RunFor(0.6);
  EXPECT_TRUE(gemClaim.IsButtonActive());
  Tap("LevelUpGemClaimButton");
  EXPECT_FALSE(Open());
  EXPECT_EQ(player->GetGems(), BigInteger(25));
  EXPECT_EQ(player->GetCoins(), BigInteger(548));
  EXPECT_EQ(player->GetLevel(), 5);
}

TEST_F(PlayerLevelMenuTest, EveryWayOfLeavingPaysThePlainRewardOnce) {
  LaunchAtLevelFour();
  // Closes of a dialog never opened pay nothing.
  hub->ClosePlayerLevelUpMenu();
  hub->CloseAllMenus(false);
  EXPECT_EQ(player->GetCoins(), BigInteger(0));
  EXPECT_EQ(player->GetLevel(), 4);

  struct Case {
    const char* Name;
    std::function<void()> Leave;
  };
  const Case cases[] = {
      {"the plain claim", [] { Tap("LevelUpClaimButton"); }},
      {"the background", [] { TapBackground(); }},
      {"the back key",
       [] {
         Input::PushBackKey();
         Engine::Step(Step);
       }},
      {"another menu's open", [this] { hub->OpenUpgradeMenu(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const int64_t level = player->GetLevel();
    const BigInteger before = player->GetCoins();
    const BigInteger reward = OpenClaimable();
    c.Leave();
    EXPECT_FALSE(Open());
    EXPECT_EQ(player->GetCoins(), before + reward);
    EXPECT_EQ(player->GetLevel(), level + 1);
    hub->ClosePlayerLevelUpMenu();
    hub->CloseAllMenus(false);
    RunFor(0.5);
    EXPECT_EQ(player->GetCoins(), before + reward) << "once";
  }
}

TEST_F(PlayerLevelMenuTest, TheBackgroundIgnoresTapsInTheFirstHalfSecond) {
  LaunchAtLevelFour();
  hub->OpenPlayerLevelUpMenu();
  RunFor(0.2);
  TapBackground();
  EXPECT_TRUE(Open());
  EXPECT_EQ(player->GetCoins(), BigInteger(0));
  RunFor(0.35);
  TapBackground();
  EXPECT_FALSE(Open());
  EXPECT_EQ(player->GetCoins(), BigInteger(137));
}

TEST_F(PlayerLevelMenuTest, TheAdClaimPaysDoubleOnlyForAWatchedVideoOnline) {
  LaunchAtLevelFour(25, true);
  ASSERT_FALSE(AdManager::Instance()->IsRewardedAdReady());
  hub->OpenPlayerLevelUpMenu();
  RunFor(0.6);
  Tap("LevelUpAdClaimButton");
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NO_AD_AVAILABLE>"));
  EXPECT_TRUE(Open());

  // Watched to the end: twice the reward.
  WaitForAd();
  Tap("LevelUpAdClaimButton");
  ASSERT_EQ(network.ShowingAd(), AdUnit::RewardedVideo);
  RunFor(5.1);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_FALSE(Open());
  EXPECT_EQ(player->GetCoins(), BigInteger(274));
  EXPECT_EQ(player->GetLevel(), 5);

  // Closed early: nothing, then or with a later video of another feature; the dialog stays.
  WaitForAd();
  const BigInteger reward = OpenClaimable();
  Tap("LevelUpAdClaimButton");
  RunFor(2);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_TRUE(Open());
  WaitForAd();
  AdManager::Instance()->ShowRewardedAd(AdPlacement::Boost, [] {});
  RunFor(5.1);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_EQ(player->GetCoins(), BigInteger(274));
  EXPECT_TRUE(Open());
  hub->ClosePlayerLevelUpMenu();
  EXPECT_EQ(player->GetCoins(), BigInteger(274) + reward) << "leaving pays the plain reward";

  // Left while the video plays (the back key does nothing over an ad, the hub's close does):
  // the plain reward, and the video adds nothing, not even to a level-up that became claimable
  // meanwhile.
  WaitForAd();
  const BigInteger left = OpenClaimable();
  const int64_t level = player->GetLevel();
  Tap("LevelUpAdClaimButton");
  Input::PushBackKey();
  Engine::Step(Step);
  EXPECT_TRUE(Open());
  hub->ClosePlayerLevelUpMenu();
  Engine::Step(Step);
  EXPECT_FALSE(Open());
  player->AddExperience(player->GetNextLevelExp());
  RunFor(5.1);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_EQ(player->GetLevel(), level + 1);
  EXPECT_EQ(player->GetCoins(), BigInteger(274) + reward + left);

  // Offline the ad claim closes the dialog with the plain reward.
  online = false;
  const BigInteger plain = OpenClaimable();
  Tap("LevelUpAdClaimButton");
  EXPECT_FALSE(Open());
  EXPECT_EQ(player->GetCoins(), BigInteger(274) + reward + left + plain);
  EXPECT_THAT(TakeWarnings(), IsEmpty());
}

}  // namespace
}  // namespace torvane::testing
