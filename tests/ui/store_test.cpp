/*
 * Plays the store through its entries: free rewards with a cooldown and a daily allowance, gears
 * and time warps for gems, and the hub's mark and texts that follow them. Most tests launch a
 * fresh save, move the wall clock by hand and read the result from the player, the save and the
 * entry. Free rewards are claimed directly in the first tests and through a rewarded video in the
 * ad tests, where taps, playing time and closing the video decide the payment. Purchases for gems
 * pass through the hub's confirmation menu, so a test must accept it before gems or goods move.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "core/time_utils.h"
#include "services/localization_language_manager.h"
#include "engine/routine.h"
#include "platform/data_folder.h"
#include "platform/save_store.h"
#include "store_test_support.h"

namespace torvane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared helpers for the store tests. The fixture does not launch by itself, because tests here
// choose their own coins, save contents and clock first; the derived fixtures launch in SetUp.
class StoreEntriesTest : public StoreTest {
 protected:
  // Claims the entry's reward as its video's reward would.
  static void Claim(FreeIAPEntry& entry) {
    // A failed assertion leaves only this helper, not the test, so the expectations that follow in
    // the test would then fail as well.
    ASSERT_TRUE(entry.IsFreeRewardAvailable());
    entry.OnAdWatched();
  }
  static int Remaining(const char* productId, int allowed) {
    return SaveSystem::LoadFreeIAPAllowanceRemaining(productId, allowed);
  }
  // May be called again while the store is already open; the tests on the countdown and on the
  // count rely on that.
  void OpenStore() {
    hub->OpenStoreMenu();
    Engine::Step(Step);
  }
};

// Seven coins a second over 300 seconds make 2100. With no earnings the claim pays 0 and still
// lowers the allowance, which goes 3, 2, 1 over the two cases.
TEST_F(StoreEntriesTest, FreeCoinsPayFiveMinutesOfEarningsAndUseAClaimEvenWhenThatIsNothing) {
  LaunchStore(0);
  struct Case {
    int64_t perSecond;
    int64_t coins;
  };
  int allowed = 3;
  for (const Case c : {Case{7, 2100}, Case{0, 0}}) {
    // Gets past the cooldown that the first case's claim started; without it the second claim
    // would not be available.
    clock->Advance(301);
    Free("FreeCoinEntry").RefreshEntry();
    const BigInteger before = player->GetCoins();
    player->MoneyEarnedPerSecondAllLevels = c.perSecond;
    Claim(Free("FreeCoinEntry"));
    EXPECT_EQ(player->GetCoins() - before, BigInteger(c.coins)) << c.perSecond << "/s";
    // The expected value is lowered in the comparison itself, which the macro evaluates once per
    // round.
    EXPECT_EQ(Remaining("free_coin", 3), --allowed) << c.perSecond << "/s";
    EXPECT_EQ(SaveSystem::LoadFreeIAPLastClaimedTime("free_coin"), TimeUtils::GetSecondsSinceEpoch());
  }
  const BigInteger gems = player->GetGems();
  Claim(Free("FreeGemEntry"));
  EXPECT_EQ(player->GetGems() - gems, BigInteger(25));
  EXPECT_EQ(Remaining("free_gem", 5), 4);
}

TEST_F(StoreEntriesTest, AClaimIsReadyAgainOnlyOnceMoreThanItsCooldownHasPassed) {
  LaunchStore();
  FreeIAPEntry& gems = Free("FreeGemEntry");
  Claim(gems);
  // The limit is strict: at exactly 300 seconds the claim still waits, and 301 is the first whole
  // second at which it is ready. Both times are counted from the same start, not added up.
  for (const auto& [after, ready] : {std::pair{300, false}, std::pair{301, true}}) {
    clock->Set(MarketTest::Now + after);
    OpenStore();
    EXPECT_EQ(gems.IsFreeRewardAvailable(), ready) << after << " s after the claim";
    hub->CloseStoreMenu(false);
  }
}

TEST_F(StoreEntriesTest, TheCountdownRefreshesTheEntryOnceTheWaitIsOverAndRunsOncePerEntry) {
  LaunchStore();
  FreeIAPEntry& gems = Free("FreeGemEntry");
  Claim(gems);
  EXPECT_TRUE(gems.IsCountingDown());
  OpenStore();
  // Counted after the first opening, so a countdown already running is part of the number and the
  // three further openings must add none.
  const size_t routines = RoutineScheduler::RunningCount();
  for (int i = 0; i < 3; ++i) OpenStore();
  EXPECT_EQ(RoutineScheduler::RunningCount(), routines) << "one countdown, however often the store opens";

  // Exactly at the end the claim is not ready yet, and the countdown must not spin on it.
  clock->Advance(300);
  // Running the engine does not carry the wall clock past the cooldown: the claim has to be still
  // waiting after these ten seconds, and only the extra second set by hand frees it. The run is
  // long enough for the countdown to look again.
  RunFor(10.1);
  EXPECT_FALSE(gems.IsFreeRewardAvailable());
  clock->Advance(1);
  RunFor(10.1);
  EXPECT_TRUE(gems.IsFreeRewardAvailable());
  // The entry became available without a call to RefreshEntry or another opening, so the countdown
  // did the refresh and then ended.
  EXPECT_FALSE(gems.IsCountingDown());
}

TEST_F(StoreEntriesTest, WhileAClaimCoolsDownItsButtonShowsTheTimeLeft) {
  LaunchStore();
  for (const char* name : {"FreeCoinEntry", "FreeGemEntry"}) {
    SCOPED_TRACE(name);
    FreeIAPEntry& entry = Free(name);
    Claim(entry);
    OpenStore();
    std::vector<Text*> shown;
    Engine::Find(std::string(name) + "Buy")->GetComponentsInChildren(shown);
    std::vector<std::string> texts;
    for (const Text* text : shown) {
      // Empty texts are passed over, and the match below wants exactly one that is left. A price
      // or label still standing beside the time would fail the test.
      if (!text->Value.empty()) texts.push_back(text->Value);
    }
    EXPECT_THAT(texts, ElementsAre(LocalizationLanguageManager::GetLocalizedTime(entry.SecondsToNextClaim(), true,
                                                                                 true, true)));
    hub->CloseStoreMenu(false);
  }
}

TEST_F(StoreEntriesTest, TheLastClaimOfTheDayDisablesTheEntryAndTheNextUtcDayRefillsAndRestoresIt) {
  // Twenty minutes before midnight UTC: the refill comes with the new day, not 24 hours later.
  const int64_t midnight = (MarketTest::Now / TimeUtils::SecondsPerDay + 1) * TimeUtils::SecondsPerDay;
  // The two waits of 301 seconds between the three claims take 602 of these 1200 seconds, so all
  // three fall on the same day.
  clock->Set(midnight - 1200);
  LaunchStore();
  FreeIAPEntry& coins = Free("FreeCoinEntry");
  // Count and tint are taken before the first claim, because the end of the test compares the
  // restored entry with them.
  const int availableBefore = FreeIAPEntry::AvailableFreeIAPCount();
  Image* background = Engine::Find("FreeCoinEntry")->GetComponent<Image>();
  const Color tint = background->Tint;
  for (int i = 0; i < 3; ++i) {
    Claim(coins);
    // The clock does not move after the third claim; the entry is disabled by its spent allowance,
    // not by the passing of time.
    clock->Advance(i < 2 ? 301 : 0);
    coins.RefreshEntry();
  }
  EXPECT_EQ(Remaining("free_coin", 3), 0);
  EXPECT_TRUE(coins.IsDisabled());
  EXPECT_FALSE(coins.CanPurchase());
  EXPECT_TRUE(coins.allClaimedIcon->ActiveSelf());
  EXPECT_EQ(FreeIAPEntry::AvailableFreeIAPCount(), availableBefore - 1);
  EXPECT_NE(background->Tint, tint);

  // The last claim was made 598 seconds before midnight, so by now its cooldown is long over and
  // only the empty allowance can keep the entry disabled.
  clock->Set(midnight - 1);
  coins.RefreshEntry();
  EXPECT_TRUE(coins.IsDisabled()) << "the same day brings no refill";
  clock->Set(midnight + 5);
  // Opening the store has to bring the refill by itself; no entry is refreshed by hand here.
  OpenStore();
  EXPECT_EQ(Remaining("free_coin", 3), 3);
  EXPECT_FALSE(coins.IsDisabled());
  EXPECT_TRUE(coins.CanPurchase());
  EXPECT_TRUE(coins.IsFreeRewardAvailable());
  EXPECT_FALSE(coins.allClaimedIcon->ActiveSelf());
  EXPECT_EQ(background->Tint, tint);
  EXPECT_EQ(FreeIAPEntry::AvailableFreeIAPCount(), availableBefore);
}

TEST_F(StoreEntriesTest, SavedTimesInTheFutureCountAsNowSoNoWaitExceedsItsCooldown) {
  const int64_t today = MarketTest::Now / TimeUtils::SecondsPerDay;
  LaunchStore(100, false, [] {
    // Taken as saved, this time would make the wait 100300 seconds instead of 300.
    SaveSystem::SaveFreeIAPLastClaimedTime("free_gem", MarketTest::Now + 100000);
    SaveSystem::SaveFreeIAPAllowanceRemaining("free_coin", 0);
    SaveSystem::SaveFreeIAPAllowanceLastResetDay("free_coin", MarketTest::Now / TimeUtils::SecondsPerDay + 30);
  });
  EXPECT_EQ(Free("FreeGemEntry").SecondsToNextClaim(), 300);
  // The corrected time has to hold from the launch on. If each look put the claim at the current
  // moment again, the wait would stay at 300 and this advance would free nothing.
  clock->Advance(301);
  Free("FreeGemEntry").RefreshEntry();
  EXPECT_TRUE(Free("FreeGemEntry").IsFreeRewardAvailable());

  EXPECT_TRUE(Free("FreeCoinEntry").IsDisabled()) << "a refill day ahead counts as today";
  // The saved refill day lies 30 days ahead. Taken as saved, it would keep the entry empty for a
  // month, while here the very next day must fill it.
  clock->Set((today + 1) * TimeUtils::SecondsPerDay);
  Free("FreeCoinEntry").RefreshEntry();
  EXPECT_EQ(Remaining("free_coin", 3), 3) << "and the next day refills";
}

TEST_F(StoreEntriesTest, SavedTimesFarInThePastReadAsLongAgo) {
  // A damaged file: a claim and a refill at the lowest 64-bit value, which the waits subtract.
  constexpr int64_t Lowest = std::numeric_limits<int64_t>::min();
  LaunchStore(100, false, [] {
    // The current time minus this value does not fit into 64 bits, so a plain subtraction would
    // overflow, which is undefined for signed numbers.
    SaveSystem::SaveFreeIAPLastClaimedTime("free_gem", Lowest);
    SaveSystem::SaveFreeIAPAllowanceRemaining("free_coin", 0);
    SaveSystem::SaveFreeIAPAllowanceLastResetDay("free_coin", Lowest);
  });
  EXPECT_TRUE(Free("FreeGemEntry").IsFreeRewardAvailable()) << "the last claim was long ago";
  // A wait that is over reads as a negative number, so callers cannot take the result for a length
  // of time without checking it.
  EXPECT_LT(Free("FreeGemEntry").SecondsToNextClaim(), 0);
  EXPECT_EQ(Remaining("free_coin", 3), 3) << "and so was the last refill";
  EXPECT_FALSE(Free("FreeCoinEntry").IsDisabled());
}

TEST_F(StoreEntriesTest, EveryEntryIsCountedOnceAndTheStoreButtonIsMarkedWhileAClaimWaits) {
  LaunchStore();
  // The count is asked of the class, not of one entry, so an entry that entered itself again at
  // each opening would push it above 2.
  EXPECT_EQ(FreeIAPEntry::AvailableFreeIAPCount(), 2);
  EXPECT_EQ(hub->StoreNeedsAttentionCount(), 2);
  EXPECT_TRUE(hub->_shopAttentionExclamationMark->ActiveSelf());
  for (int i = 0; i < 3; ++i) OpenStore();
  EXPECT_EQ(FreeIAPEntry::AvailableFreeIAPCount(), 2);
  EXPECT_EQ(hub->StoreNeedsAttentionCount(), 2);

  Claim(Free("FreeGemEntry"));
  Claim(Free("FreeCoinEntry"));
  EXPECT_EQ(FreeIAPEntry::AvailableFreeIAPCount(), 0);
  EXPECT_EQ(hub->StoreNeedsAttentionCount(), 0);
  // The mark goes out with the claims themselves; neither a new opening nor an engine step comes
  // between.
  EXPECT_FALSE(hub->_shopAttentionExclamationMark->ActiveSelf());
}

TEST_F(StoreEntriesTest, TheStoreShowsGemsInDigitsAndCoinsAsAmountText) {
  LaunchStore(12345);
  player->SetGems(12345);
  OpenStore();
  // The same 12345 is used for both so that only the format differs: the coins are shortened to
  // one decimal and a suffix, the gems are not.
  EXPECT_EQ(Store().gemsText->Value, "12345");
  EXPECT_EQ(Store().moneyText->Value, "12.3k");
  player->AddGems(int64_t{5});
  EXPECT_EQ(Store().gemsText->Value, "12350") << "followed while open";
  hub->CloseStoreMenu(true);
  player->AddGems(int64_t{5});
  // The player now has 12355 gems, and the closed store keeps the last text it showed. A fresh
  // value is expected only from an open store.
  EXPECT_EQ(Store().gemsText->Value, "12350") << "not while closed";
}

// Launches with ads and starts its tests with a rewarded video ready, so that a tap can show one
// at once. The wait is bounded to 640 steps, and the assertion then stops a test that would have
// no video to play.
class StoreAdTest : public StoreEntriesTest {
 protected:
  void SetUp() override {
    StoreEntriesTest::SetUp();
    LaunchStore(100, true);
    for (int i = 0; i < 10 * 64 && !AdManager::Instance()->IsRewardedAdReady(); ++i) Engine::Step(Step);
    ASSERT_TRUE(AdManager::Instance()->IsRewardedAdReady());
  }
  static void TapBuy(const char* entry) { Engine::Find(entry)->GetComponent<FreeIAPEntry>()->Purchase(); }
};

TEST_F(StoreAdTest, AClaimPaysOnlyForItsOwnWatchedVideoAndOnceForTwoTaps) {
  const BigInteger gems = player->GetGems();
  TapBuy("FreeGemEntry");
  // The second tap comes while the first video is showing. It must neither start a second claim
  // nor double the payment.
  TapBuy("FreeGemEntry");
  EXPECT_EQ(network.ShowingAd(), AdUnit::RewardedVideo);
  // The network takes the video as watched after this time; closing it after one second, as
  // further down, earns nothing.
  RunFor(5 + Step);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_EQ(player->GetGems() - gems, BigInteger(25));
  EXPECT_EQ(Remaining("free_gem", 5), 4);
  // A second grant for the same claim pays nothing more.
  Free("FreeGemEntry").OnAdWatched();
  EXPECT_EQ(player->GetGems() - gems, BigInteger(25));
  EXPECT_EQ(Remaining("free_gem", 5), 4);

  // Another video closed before its end pays nothing and counts nothing.
  for (int i = 0; i < 10 * 64 && !AdManager::Instance()->IsRewardedAdReady(); ++i) Engine::Step(Step);
  // The first video is used up, so the loop above waits for the next one before the coins are read
  // and the other entry is tapped.
  const BigInteger coins = player->GetCoins();
  TapBuy("FreeCoinEntry");
  ASSERT_EQ(network.ShowingAd(), AdUnit::RewardedVideo);
  RunFor(1);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_EQ(player->GetCoins(), coins);
  EXPECT_EQ(Remaining("free_coin", 3), 3);
  EXPECT_TRUE(Free("FreeCoinEntry").IsFreeRewardAvailable());
}

TEST_F(StoreAdTest, AClaimsGemsAndItsCountReachTheDiskTogether) {
  const BigInteger gems = player->GetGems();
  TapBuy("FreeGemEntry");
  RunFor(5 + Step);
  network.CloseAd();
  Engine::Step(Step);
  ASSERT_EQ(player->GetGems() - gems, BigInteger(25));
  // As a kill now would leave the file: the gems are paid, so the claim is counted.
  const SaveEntries game = SaveStore::ReadFile(DataFolder::File(SaveSystem::GameSaveName)).Entries.value();
  // The test asks for no save of its own, so what stands in the file was written by the claim.
  // Gems without the count would allow the same claim again after a restart, and the count without
  // the gems would lose the reward.
  EXPECT_EQ(SaveConversions::ToBigInteger(game.at(SaveKeys::Gems)), gems + BigInteger(25));
  // Checked first because at() throws on a missing key, which would hide what went wrong.
  ASSERT_TRUE(game.count(std::string(SaveKeys::FreeIAPAllowanceRemaining) + "free_gem"));
  EXPECT_EQ(game.at(std::string(SaveKeys::FreeIAPAllowanceRemaining) + "free_gem"), SaveValue::Int32(4));
}

TEST_F(StoreAdTest, OfflineTheButtonsDoNothing) {
  // The reachability source set up by the fixture reads this member at each call, so the change
  // works without a new launch.
  online = false;
  TapBuy("FreeGemEntry");
  Entry<GearsIAPEntry>("GemGear8Entry").Purchase();
  EXPECT_FALSE(network.ShowingAd().has_value());
  EXPECT_FALSE(hub->IsConfirmationMenuOpen());
  // Online, the gear would answer a new save's 100 gems with a warning that they are too few.
  // Offline even that does not appear.
  EXPECT_THAT(TakeWarnings(), IsEmpty());
}

// Launches without ads and notes each purchase event as id and cost, for example
// "gem_time_warp_1h:80", so a test can compare what was bought and for how much in one text.
class GemItemsTest : public StoreEntriesTest {
 protected:
  void SetUp() override {
    StoreEntriesTest::SetUp();
    LaunchStore();
    purchased = GameEvents::OnGemIAPPurchased.Subscribe(
        [this](const std::string& id, int64_t cost) { purchases.push_back(id + ":" + std::to_string(cost)); });
  }
  std::vector<std::string> purchases;
  // Declared after the list it writes to, so it is destroyed first and no event can reach a list
  // that is gone.
  Subscription purchased;
};

TEST_F(GemItemsTest, AGearForGemsIsAskedForThenPaidAndPlacedInAStall) {
  GearsIAPEntry& gear = Entry<GearsIAPEntry>("GemGear8Entry");
  const int64_t price = gear.gemCost;
  // One gem short: the refusal comes at the tap, before any question is asked.
  player->SetGems(price - 1);
  gear.Purchase();
  EXPECT_FALSE(hub->IsConfirmationMenuOpen());
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_GEM>"));

  player->SetGems(price + 40);
  OpenStore();
  gear.Purchase();
  ASSERT_TRUE(hub->IsConfirmationMenuOpen());
  EXPECT_FALSE(Store().menuCanvasGroup->Interactable) << "the store is parked under the question";
  // Payment, event and message all follow from this call; the tap on the entry only opened the
  // question.
  hub->OnClickAcceptConfirmation();
  EXPECT_TRUE(Store().menuCanvasGroup->Interactable);
  EXPECT_EQ(player->GetGems(), BigInteger(40));
  EXPECT_THAT(purchases, ElementsAre("gem_gear_8:" + std::to_string(price)));
  EXPECT_THAT(TakeWarnings(), Contains("<WARNING_PURCHASE_SUCCESSFUL>"));
  // The gear reaches its stall some time after the payment, so the stall is read only after a
  // short run.
  RunFor(2);
  EXPECT_EQ(StallPowers(), 800);
}

TEST_F(GemItemsTest, TheGemsAreCheckedAgainWhenThePurchaseIsConfirmed) {
  GearsIAPEntry& gear = Entry<GearsIAPEntry>("GemGear8Entry");
  player->SetGems(gear.gemCost + 40);
  gear.Purchase();
  ASSERT_TRUE(hub->IsConfirmationMenuOpen());
  // The question was opened with 40 gems to spare. Taking 50 leaves the player 10 short, and the
  // accepted purchase must then take nothing and report nothing.
  player->AddGems(int64_t{-50});
  hub->OnClickAcceptConfirmation();
  EXPECT_EQ(player->GetGems(), BigInteger(gear.gemCost - 10));
  EXPECT_THAT(purchases, IsEmpty());
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_GEM>"));
  RunFor(2);
  EXPECT_EQ(StallPowers(), 0);
}

// The button's look and its touch are separate: one gem short it is dim, yet the tap goes through
// to the entry, which gives the reason.
TEST_F(GemItemsTest, BuyButtonsDimWhileTheGemsDoNotReachAndATapStillSaysWhy) {
  const std::vector<GemIAPEntry*> items = Engine::FindObjectsOfType<GemIAPEntry>();
  ASSERT_EQ(items.size(), 4u);
  for (GemIAPEntry* item : items) {
    SCOPED_TRACE(item->productId);
    MenuButton& buy = *Engine::Find(item->GetGameObject().Name + "Buy")->GetComponent<MenuButton>();
    player->SetGems(item->gemCost - 1);
    OpenStore();
    EXPECT_FALSE(buy.IsButtonActive());
    PointerEventData tap;
    buy.OnPointerClick(tap);
    EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_GEM>"));
    // The store stays open and no step is run, so the button has to follow the change of gems
    // directly.
    player->AddGems(int64_t{1});
    EXPECT_TRUE(buy.IsButtonActive()) << "bright as soon as the gems reach";
    hub->CloseStoreMenu(false);
  }
}

TEST_F(GemItemsTest, TheStartingGemsBuyNoGearFarAboveWhatANewPlayerHasMergedAtFiveMinutes) {
  // A new player's first minutes: the tutorial's goal of power 4 is what has been merged by then.
  constexpr int MergedByMinuteFive = 4;
  const BigInteger startingGems = player->GetGems();
  ASSERT_EQ(startingGems, BigInteger(100)) << "a new save's gems";
  std::vector<GearsIAPEntry*> gears = Engine::FindObjectsOfType<GearsIAPEntry>();
  ASSERT_FALSE(gears.empty());
  // The comparison with the neighbour below needs rising gear levels, whatever order the search
  // returns.
  std::sort(gears.begin(), gears.end(), [](auto* a, auto* b) { return a->rewardGearLevel < b->rewardGearLevel; });
  for (size_t i = 0; i < gears.size(); ++i) {
    const GearsIAPEntry& gear = *gears[i];
    SCOPED_TRACE(gear.productId);
    // The limit is 4 + 2 = 6: a gear of level 7 or more must cost over 100 gems, while one up to
    // level 6 may be within reach.
    if (gear.rewardGearLevel > MergedByMinuteFive + 2) {
      EXPECT_GT(BigInteger(gear.gemCost), startingGems);
    }
    if (i > 0) {
      EXPECT_GT(gear.gemCost, gears[i - 1]->gemCost) << "a stronger gear costs more";
    }
  }
  // Tapped with the starting gems, the strong gear is refused.
  OpenStore();
  Entry<GearsIAPEntry>("GemGear8Entry").Purchase();
  EXPECT_FALSE(hub->IsConfirmationMenuOpen());
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_GEM>"));
  EXPECT_EQ(player->GetGems(), startingGems);
}

// At 1500 coins a second, an hour of 3600 seconds gives 5400000. The price of 80 leaves 20 of the
// 100 gems.
TEST_F(GemItemsTest, ATimeWarpPaysItsSecondsOfEarningsOfAllBoards) {
  TimeWarpIAPEntry& warp = Entry<TimeWarpIAPEntry>("TimeWarp1hEntry");
  player->MoneyEarnedPerSecondAllLevels = 1500;
  EXPECT_EQ(warp.GetAmountToReward(), BigInteger(5400000));
  player->SetGems(100);
  const BigInteger coins = player->GetCoins();
  warp.Purchase();
  hub->OnClickAcceptConfirmation();
  EXPECT_EQ(player->GetCoins() - coins, BigInteger(5400000));
  EXPECT_EQ(player->GetGems(), BigInteger(20));
  EXPECT_THAT(purchases, ElementsAre("gem_time_warp_1h:80"));
}

}  // namespace
}  // namespace torvane::testing
