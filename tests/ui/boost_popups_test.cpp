/*
 * Follows the boost pop-ups on the board from offer to expiry, with their time bars, attention
 * animations, countdowns and places on screen. Offers come from the controller; a test then lets
 * time pass, pauses the game or claims the reward, and compares the pop-up with the controller's
 * time left and effect. Income and discount offers share the first slot, while the click helper's
 * time is kept in the second. Many waits are chosen to land just before or after a limit such as
 * the 30 s offer window, so changing one shifts the checks that follow it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "boost_test_support.h"
#include "board/stall.h"
#include "board/tile.h"
#include "engine/ui_rect_transform.h"
#include "services/hustle_platform_handler.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;

class BoostPopupsTest : public BoostUiTest {
 protected:
  XIncomeBoostHandler& IncomePopup() { return *Popups().XIncomeBoostPopup; }
  PriceDiscountBoostHandler& DiscountPopup() { return *Popups().PriceDiscountBoostPopup; }
  HighLevelGearBoostHandler& GearPopup() { return *Popups().HighLevelGearBoostPopup; }
  BoostCountdown& Countdown1() { return *Popups().Boost1CountdownPopup; }
  // Allows a small distance, so a slide that ends a rounding error away from its target still
  // counts as arrived.
  static bool AtShownPlace(const BoostHandler& popup) {
    return (popup.GetTransform().LocalPosition - popup._boostPositionWhenEnabled).Magnitude() < 0.01f;
  }
  static bool AtHiddenPlace(const BoostHandler& popup) {
    return (popup.GetTransform().LocalPosition - popup.HiddenPosition()).Magnitude() < 0.01f;
  }
  // Three purchases must leave no stall free; the assertion catches a market laid out with more
  // stalls, where the refusals for lack of space could not be tested.
  void FillStalls() {
    for (int i = 0; i < 3; ++i) market->BuyItem(1, true, "ad", 0);
    ASSERT_FALSE(market->HaveEmptyStallSpace());
  }
};

TEST_F(BoostPopupsTest, AnUntakenOfferDrainsItsBarAndLeavesAfter30SecondsPlusThePause) {
  LaunchBoosts();
  Offer(controller->XIncomeBoost);
  RunFor(0.6);
  EXPECT_TRUE(IncomePopup().IsPopupActive());
  EXPECT_TRUE(AtShownPlace(IncomePopup()));
  EXPECT_TRUE(Popups().IsBoost1PopupActive());

  // One step a second, each a 0.95 s tween: at 10.96 s the bar shows 20/30.
  RunFor(10.96 - 0.6);
  // One step of the bar is 1/30, about 0.033, so a tolerance of 0.005 tells neighbouring steps
  // apart.
  EXPECT_NEAR(IncomePopup().remainingTimeToChangeSlider->FillAmount, 20.0 / 30, 0.005);
  RunFor(1);
  EXPECT_NEAR(IncomePopup().remainingTimeToChangeSlider->FillAmount, 19.0 / 30, 0.005);

  GameConfiguration::GamePaused = true;
  RunFor(20);
  GameConfiguration::GamePaused = false;
  // The clock stood at 11.96 s before the pause and 31.96 s after it. Running on to 48.5 s makes
  // 28.5 s without the pause, still inside the window; the next 2.5 s make 31 s and pass it.
  RunFor(48.5 - 31.96);
  EXPECT_TRUE(IncomePopup().IsPopupActive()) << "the pause is added to the window";
  RunFor(2.5);
  EXPECT_FALSE(IncomePopup().IsPopupActive());
  // The pop-up counts as inactive as soon as it starts to leave, so its place is checked only
  // after the slide.
  RunFor(0.6);
  EXPECT_TRUE(AtHiddenPlace(IncomePopup()));
}

TEST_F(BoostPopupsTest, AnOfferWigglesATakenBoostPulsesAndTheVideoOfferWearsItsBadge) {
  LaunchBoosts();
  GameObject& income = IncomePopup().GetGameObject();
  auto* wiggle = income.GetComponent<BoostPopupAttentionDrawer>();
  auto* pulse = income.GetComponent<BoostActiveAttentionDrawer>();
  struct Row {
    const char* Name;
    std::function<void()> Act;
    bool Wiggles, Pulses;
  };
  // The rows build on one another: the boost taken in the third is the one offered in the second,
  // and the last clears it. At no stage do both animations play.
  const std::vector<Row> rows = {
      {"hidden", [] {}, false, false},
      {"offered", [&] { Offer(controller->XIncomeBoost); }, true, false},
      {"taken", [&] { IncomePopup().ClaimGemReward(); }, false, true},
      {"cleared", [&] { controller->ClearBoost1(); }, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    row.Act();
    RunFor(0.2);
    EXPECT_EQ(wiggle->IsPlaying(), row.Wiggles);
    EXPECT_EQ(pulse->IsPlaying(), row.Pulses);
  }
  auto* badge = GearPopup().GetGameObject().GetComponentInChildren<HustlePlatformHandler>();
  ASSERT_NE(badge, nullptr);
  Offer(controller->HighLevelGearBoost);
  RunFor(0.6);
  EXPECT_GT(badge->GetTransform().LocalScale.X, 0.9f);
  // Claims directly without a video being shown, as only the badge matters here.
  GearPopup().ClaimAdReward();
  RunFor(0.6);
  EXPECT_LT(badge->GetTransform().LocalScale.X, 0.1f) << "a taken offer drops its badge";
}

TEST_F(BoostPopupsTest, TheOtherKindOfASlotReplacesAWaitingOfferAndRestartsTheWindow) {
  LaunchBoosts();
  Offer(controller->XIncomeBoost);
  // Uses up 20 s of the first window, so 25 s after the swap the old one would have ended at 30 s
  // while the new one still has 5 s to go.
  RunFor(20);
  Offer(controller->PriceDiscountBoost);
  // Checked without a step in between: the old offer gives way at once and the two are not active
  // together.
  EXPECT_FALSE(IncomePopup().IsPopupActive());
  EXPECT_TRUE(DiscountPopup().IsPopupActive());
  RunFor(25);
  EXPECT_TRUE(DiscountPopup().IsPopupActive()) << "a new window of 30 s";
  RunFor(6);
  EXPECT_FALSE(DiscountPopup().IsPopupActive());
}

TEST_F(BoostPopupsTest, ATakenBoostCountsDownThenLeavesWithItsCountdown) {
  LaunchBoosts();
  Offer(controller->XIncomeBoost);
  RunFor(1);
  IncomePopup().ClaimRegularReward();
  EXPECT_TRUE(IncomePopup().boostActive);
  EXPECT_TRUE(Countdown1().IsCounting());
  EXPECT_EQ(Countdown1().countdownText->Value, "30");
  RunFor(1);
  EXPECT_EQ(Countdown1().countdownText->Value, "29");
  // Tapping a running boost's pop-up opens nothing.
  IncomePopup().BoostWanted();
  EXPECT_FALSE(hub->IsBoostHustlerMenuOpen());
  // Beyond the offer window, the running boost stays shown.
  RunFor(27);
  EXPECT_TRUE(IncomePopup().IsPopupActive());
  // An income effect of 3 means the boost is running and 1 means there is none, so the value read
  // after expiry shows that the income itself is back to normal.
  EXPECT_FLOAT_EQ(controller->GetIncomeBoostEffect(), 3);
  RunFor(2);
  EXPECT_FALSE(IncomePopup().IsPopupActive());
  EXPECT_FALSE(Countdown1().IsCounting());
  EXPECT_FLOAT_EQ(controller->GetIncomeBoostEffect(), 1);
  RunFor(0.6);
  EXPECT_EQ((Countdown1().GetTransform().LocalPosition - Countdown1()._countdownPositionWhenDisabled).Magnitude(), 0);
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 1);
}

TEST_F(BoostPopupsTest, EachCountdownHandsItsPauseToBothRunningBoostsNeverPastTheFullLength) {
  LaunchBoosts();
  controller->ActivateGemBoost(controller->ClickHelperBoost);  // 150 s
  // Brings the helper down to about 110 of its 150 s. Without that room the cap at the full length
  // would hide how much of the pause it is given.
  RunFor(40);
  controller->ActivateRegularBoost(controller->XIncomeBoost);  // 30 s
  RunFor(2.2);
  const float helperBefore = controller->GetBoost2TimeLeft();
  GameConfiguration::GamePaused = true;
  RunFor(10);
  GameConfiguration::GamePaused = false;
  RunFor(0.1);
  // Both countdowns measured the pause from their next look (up to a second late): the helper
  // gained it twice, the income as far as its full length.
  EXPECT_NEAR(controller->GetBoost1TimeLeft(), 30 - 0.1, 0.05);
  // Subtracts the 10 s pause and the 0.1 s after it, so what remains is the time handed back. Two
  // countdowns give 10 s each, 20 in all, and each may miss up to a second, which sets the lower
  // limit of 18.
  const float helperGain = controller->GetBoost2TimeLeft() - (helperBefore - 10.1f);
  EXPECT_GT(helperGain, 18);
  EXPECT_LE(helperGain, 20.05);
}

TEST_F(BoostPopupsTest, ABoostThatRunsOutDuringAPauseIsGivenThePauseBack) {
  LaunchBoosts();
  controller->ActivateRegularBoost(controller->XIncomeBoost);
  // Leaves 10 s on the boost, so its end falls in the middle of the 20 s pause.
  RunFor(20);
  GameConfiguration::GamePaused = true;
  RunFor(20);
  GameConfiguration::GamePaused = false;
  RunFor(0.1);
  EXPECT_FLOAT_EQ(controller->GetIncomeBoostEffect(), 3);
  // Of the 10 s left before the pause, up to one second can be lost until the countdown notices
  // it, and another 0.1 s has run since.
  EXPECT_GT(controller->GetBoost1TimeLeft(), 8.8);
  EXPECT_LE(controller->GetBoost1TimeLeft(), 10);
  RunFor(11);
  EXPECT_FLOAT_EQ(controller->GetIncomeBoostEffect(), 1);
  EXPECT_FALSE(Countdown1().IsCounting());
}

TEST_F(BoostPopupsTest, TheHighLevelGearOfferRefusesWithoutAStallOrAVideoAndPaysOnlyAWatchedVideo) {
  LaunchBoosts(true);
  Offer(controller->HighLevelGearBoost);
  // The power on the icon is a promise: it is kept here and compared with the gear that lands at
  // the end, after two refusals and an abandoned video.
  const int shown = GearPopup()._boostRewardGearIcon->GetGearPower();
  EXPECT_GE(shown, 1);
  EXPECT_EQ(controller->GetHighLevelGearBoostEffect(), shown);

  GearPopup().BoostWanted();
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NO_AD_AVAILABLE>"));
  RunUntilAdReady();
  // Now a video is ready and only the space is missing. The refusal has to come before the video
  // starts, or the player would watch one for a gear that has no stall.
  FillStalls();
  GearPopup().BoostWanted();
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_GEAR_PURCHASE_FAILED_SPACE>"));
  EXPECT_FALSE(network.ShowingAd().has_value());
  EXPECT_TRUE(GearPopup().IsPopupActive()) << "the offer is left as it was";

  // A free stall, and a video closed early: nothing.
  auto* tile = Engine::Find("tile_b")->GetComponent<Tile>();
  // Moving the gear out to a board tile frees its stall, which also makes stall_1 the place where
  // the reward is expected later.
  GearIn("stall_1")->MoveGear(*tile, RestingRotation(tile));
  RunFor(1);
  ASSERT_TRUE(market->HaveEmptyStallSpace());
  GearPopup().BoostWanted();
  ASSERT_EQ(network.ShowingAd(), AdUnit::RewardedVideo);
  RunFor(2);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 0);
  // The stall freed above is still empty, so the abandoned video delivered nothing.
  EXPECT_EQ(GearIn("stall_1"), nullptr);

  // Watched: the power on show lands, and the offer is spent.
  RunUntilAdReady();
  GearPopup().BoostWanted();
  WatchToTheEnd();
  ASSERT_NE(GearIn("stall_1"), nullptr);
  EXPECT_EQ(GearIn("stall_1")->GetGearPower(), shown);
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 1);
  RunFor(0.1);
  EXPECT_FALSE(GearPopup().IsPopupActive());
}

TEST_F(BoostPopupsTest, AHighLevelGearWhoseStallsFillDuringTheVideoWaitsInTheQueue) {
  LaunchBoosts(true);
  // Waits before the offer is made, so the wait takes nothing from the offer's window.
  RunUntilAdReady();
  Offer(controller->HighLevelGearBoost);
  const int shown = controller->GetHighLevelGearBoostEffect();
  GearPopup().BoostWanted();
  // The stalls fill after the video has started, so the check for space at the tap has already
  // passed.
  FillStalls();
  WatchToTheEnd();
  // The reward is kept in the save for the first board instead of being lost, and it counts as a
  // used boost although it has no stall yet.
  EXPECT_EQ(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(0).GearPower, shown);
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 1);
}

}  // namespace
}  // namespace torvane::testing
