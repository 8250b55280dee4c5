/*
 * Exercises the market's free-gear offer: when it appears, how long it lasts, what ends it and
 * where the earned gear goes. Two clocks matter: stepping the engine moves game time, which uses
 * up an offer, while the pause between offers follows the wall clock, moved by Advance or
 * Relaunch. A typical test launches the game, waits for an offer and a loaded video, asks for the
 * video and closes it. Launch must come first, since it sets the market and player pointers that
 * the checks read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/tile.h"
#include "market_test_support.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MarketFreeGearTest : public MarketTest {
 protected:
  bool Offered() const { return market->IsHustleOfferActive(); }
  // Until a rewarded video is loaded and the offer is up.
  void RunUntilAdAndOffer() {
    // Bounded at 640 steps so that a missing ad or offer ends in a failed assertion rather than a
    // hang. Those assertions return from this helper alone, not from the calling test.
    for (int i = 0; i < 10 * 64 && !(AdManager::Instance()->IsRewardedAdReady() && Offered()); ++i) Engine::Step(Step);
    ASSERT_TRUE(AdManager::Instance()->IsRewardedAdReady());
    ASSERT_TRUE(Offered());
  }
  void WatchToTheEnd() {
    // Five seconds and a step is long enough for the video to pay, whereas closing it after 2 s
    // earns nothing.
    RunFor(5 + Step);
    network.CloseAd();
    Engine::Step(Step);
  }
  static void MoveToTile(GearHandler& gear, const std::string& tile) {
    auto* location = Engine::Find(tile)->GetComponent<Tile>();
    gear.MoveGear(*location, RestingRotation(location));
  }
};

TEST_F(MarketFreeGearTest, AnOfferShowsTwoSecondsAfterStartForItsTimeThenPausesOnTheWallClock) {
  Launch();
  RunUntil(1.9);
  EXPECT_FALSE(Offered());
  RunUntil(2.1);
  ASSERT_TRUE(Offered());
  EXPECT_GE(market->hustleableGearPower, 1);
  EXPECT_EQ(market->gearShowcaseForBuyWithAds->GetGearPower(), market->hustleableGearPower);
  RunFor(30);
  // The offer came up at about 2 s and it is now about 32 s, so some 90 of its 120 seconds are
  // left and the bar stands near 0.75.
  EXPECT_NEAR(market->adBuyButtonRemainingTimeToChangeSlider->FillAmount, 90.0 / 120, 0.02);

  RunUntil(121.5);
  EXPECT_TRUE(Offered());
  RunUntil(123.5);
  EXPECT_FALSE(Offered());
  // The pause between offers (both bounds 120 s by default) is kept in wall-clock seconds.
  EXPECT_EQ(SaveSystem::LoadNextHustleGearReadyTimestamp(), Now + 120);
  RunFor(60);
  EXPECT_FALSE(Offered()) << "game time alone does not end the pause";
  clock->Advance(122);
  Engine::Step(Step);
  EXPECT_TRUE(Offered());
}

TEST_F(MarketFreeGearTest, TheOffersTimeStandsStillWhilePlayIsPaused) {
  Launch();
  RunUntil(10);
  ASSERT_TRUE(Offered());
  const double remaining = market->RemainingHustleSeconds();
  // Sixty paused seconds must cost the offer nothing and the ten after resuming about ten. Without
  // the second half, a countdown that had stopped for good would pass.
  GameConfiguration::GamePaused = true;
  RunFor(60);
  EXPECT_NEAR(market->RemainingHustleSeconds(), remaining, 1.1);
  GameConfiguration::GamePaused = false;
  RunFor(10);
  EXPECT_NEAR(market->RemainingHustleSeconds(), remaining - 10, 1.1);
}

TEST_F(MarketFreeGearTest, ThePauseBetweenOffersRunsOnWhileTheGameIsClosed) {
  Launch();
  RunUntil(124);
  ASSERT_FALSE(Offered());
  // Back 30 s later: 90 s of the pause are left.
  Relaunch(30);
  RunFor(5);
  EXPECT_FALSE(Offered());
  // The relaunch left the wall clock at Now + 30, so this makes it Now + 122, just past the saved
  // end of the pause at Now + 120.
  clock->Advance(92);
  Engine::Step(Step);
  EXPECT_TRUE(Offered());

  // Back long after the pause ended: the offer shows about two seconds after start.
  RunFor(125);
  ASSERT_FALSE(Offered());
  // The second pause ends at Now + 242 and this puts the clock at Now + 1122, so just the delay
  // after start still holds the offer back.
  Relaunch(1000);
  RunUntil(1.9);
  EXPECT_FALSE(Offered());
  RunUntil(2.1);
  EXPECT_TRUE(Offered());
}

TEST_F(MarketFreeGearTest, AWatchedAdGivesThePromisedGearForNothingAndEndsTheOffer) {
  Launch(100, true);
  RunUntilAdAndOffer();
  const int promised = market->hustleableGearPower;
  const BigInteger price = market->NextBuyPrice;
  market->BuyItemWithHustle();
  EXPECT_EQ(network.ShowingAd(), AdUnit::RewardedVideo);
  // The offer changes while the video plays; the promise holds.
  market->RefreshHustleGearShowcase(promised + 3);
  WatchToTheEnd();
  ASSERT_NE(GearIn("stall_1"), nullptr);
  EXPECT_EQ(GearIn("stall_1")->GetGearPower(), promised);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(player->GetCoins(), BigInteger(100));
  EXPECT_EQ(market->NextBuyPrice, price);
  // A free gear counts towards the total but not as purchased, while a purchase with coins raises
  // both counts.
  EXPECT_EQ(SaveSystem::LoadTotalGearCount(), 1);
  EXPECT_EQ(SaveSystem::LoadPurchasedGearCount(), 0);
  EXPECT_THAT(TakeWarnings(), IsEmpty());
  RunFor(2);
  EXPECT_EQ(SaveSystem::LoadNextHustleGearReadyTimestamp(), Now + 120) << "the next offer waits its pause";
}

TEST_F(MarketFreeGearTest, TheButtonHasOneLookWithoutAnOfferAndOneWithIt) {
  struct Look {
    bool GearShown;
    bool BarShown;
    bool operator==(const Look&) const = default;
  };
  auto look = [this] {
    auto* showcase = market->gearShowcaseForBuyWithAds.Get();
    // The picture has to be found even while hidden, because being hidden is one of the two looks
    // under test.
    auto* picture = showcase->GetGameObject().GetComponentInChildren<Image>(true);
    return Look{picture->GetGameObject().ActiveInHierarchy(), market->adBuyButtonRemainingTimeToChangeSlider->FillAmount > 0};
  };
  const Look notReady{false, false}, ready{true, true};
  Launch(100, true);
  Engine::Step(Step);
  EXPECT_EQ(look(), notReady) << "before the first offer";
  RunUntilAdAndOffer();
  RunFor(1);
  EXPECT_EQ(look(), ready);
  market->BuyItemWithHustle();
  WatchToTheEnd();
  ASSERT_FALSE(Offered());
  EXPECT_EQ(look(), notReady) << "after an offer taken";
  clock->Advance(125);
  RunFor(3);
  ASSERT_TRUE(Offered());
  EXPECT_EQ(look(), ready);
  RunFor(125);
  ASSERT_FALSE(Offered());
  EXPECT_EQ(look(), notReady) << "after an offer that ran out";
}

TEST_F(MarketFreeGearTest, AnAdClosedEarlyGivesNothingThenOrWithALaterVideo) {
  Launch(100, true);
  RunUntilAdAndOffer();
  market->BuyItemWithHustle();
  RunFor(2);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_EQ(StallPowers(), 0);
  EXPECT_TRUE(Offered());

  RunFor(3);
  ASSERT_TRUE(AdManager::Instance()->IsRewardedAdReady());
  int boosts = 0;
  // If the market's claim to a reward outlived the abandoned video, this full viewing for another
  // placement would also fill a stall.
  AdManager::Instance()->ShowRewardedAd(AdPlacement::Boost, [&] { ++boosts; });
  WatchToTheEnd();
  EXPECT_EQ(boosts, 1);
  EXPECT_EQ(StallPowers(), 0) << "another feature's video pays the market nothing";
}

TEST_F(MarketFreeGearTest, RefusalsWarnAndGiveNothing) {
  // Launched without the ad manager, so no video is ready. The refusals come in turn: no offer
  // yet, an offer without an ad, then full stalls. The last shows that lack of space is reported
  // ahead of the ad, which is still missing.
  Launch(1000);
  market->BuyItemWithHustle();
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_HUSTLE_GEAR_NOT_READY>"));
  RunUntil(3);
  ASSERT_TRUE(Offered());
  market->BuyItemWithHustle();
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NO_AD_AVAILABLE>"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(market->BuyItemWithCoinsIfSuccess());
  const int stalls = StallPowers();
  market->BuyItemWithHustle();
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_GEAR_PURCHASE_FAILED_SPACE>"));
  EXPECT_EQ(StallPowers(), stalls);
  EXPECT_TRUE(Offered());
  EXPECT_EQ(SaveSystem::LoadTotalGearCount(), 3);
}

TEST_F(MarketFreeGearTest, AFreeGearEarnedWhileEveryStallIsTakenWaitsForTheFirstStallToFreeUp) {
  Launch(1000, true);
  RunUntilAdAndOffer();
  const int promised = market->hustleableGearPower;
  market->BuyItemWithHustle();
  // The stalls fill up while the video plays.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(market->BuyItemWithCoinsIfSuccess());
  const int full = StallPowers();
  WatchToTheEnd();
  EXPECT_EQ(StallPowers(), full);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(0).GearPower, promised);

  RunFor(3);
  EXPECT_EQ(StallPowers(), full) << "it waits while no stall is free";
  // This makes stall_2 the one place where the waiting gear can go, so the promised power found
  // there must have come from the saved queue.
  MoveToTile(*GearIn("stall_2"), "tile_b");
  RunFor(1.7);
  ASSERT_NE(GearIn("stall_2"), nullptr);
  EXPECT_EQ(GearIn("stall_2")->GetGearPower(), promised);
  EXPECT_TRUE(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(0).IsEmpty());
}

TEST_F(MarketFreeGearTest, QueuedGearsAppearOneSecondApartEachInTheFirstFreeStall) {
  Launch();
  GearProperty three, four;
  three.GearPower = 3;
  four.GearPower = 4;
  SaveSystem::AddPurchasedGearWaitingPlacement(three);
  SaveSystem::AddPurchasedGearWaitingPlacement(four);
  Playground::GearBoughtWithRealMoney();
  EXPECT_EQ(StallPowers(), 0) << "placed a frame on, once what queued it is on disk";
  Engine::Step(Step);
  // The digits run from stall_1: 300 is power 3 in the first stall and two empty ones, and 340
  // adds power 4 in the second. The checks at 0.85 s and 1.05 s after it bracket the one-second
  // gap.
  EXPECT_EQ(StallPowers(), 300);
  RunFor(0.85);
  EXPECT_EQ(StallPowers(), 300);
  RunFor(0.2);
  EXPECT_EQ(StallPowers(), 340);
  EXPECT_TRUE(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(0).IsEmpty());
}

TEST_F(MarketFreeGearTest, AnyFreeGearEndsTheOfferOnShow) {
  Launch();
  RunUntil(3);
  ASSERT_TRUE(Offered());
  GearHandler* gear = market->BuyItem(5, true, "boost", 0);
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(gear->GetGearPower(), 5);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(player->GetCoins(), BigInteger(100));
  RunFor(1.1);
  EXPECT_EQ(SaveSystem::LoadNextHustleGearReadyTimestamp(), Now + 120);
}

}  // namespace
}  // namespace torvane::testing
