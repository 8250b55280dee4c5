/*
 * Checks what a gear costs, how the price grows and what a purchase or a refusal changes. Buying
 * takes the current price from the player, puts a gear in a free stall, announces its power and
 * then moves the saved price up by a step that is either random or drawn from earnings. Several
 * tests write the saved price or best gear directly and then recalculate, so the order of save,
 * recalculate and compare matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "core/big_integer_utils.h"
#include "market_test_support.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MarketPriceTest : public MarketTest {
 protected:
  void SetUp() override {
    MarketTest::SetUp();
    bought = Playground::OnGearBought.Subscribe([this](int power) { boughtPowers.push_back(power); });
  }
  std::string Label() const { return market->nextBuyPriceText->Value; }

  CountingInterstitials interstitials;
  std::vector<int> boughtPowers;
  // Declared after boughtPowers, so it is destroyed first and the callback's subscription does not
  // outlast the vector it writes to.
  Subscription bought;
};

TEST_F(MarketPriceTest, TheFirstGearCostsTwoAndEachPurchaseRaisesThePriceByASmallRandomStep) {
  Launch(100);
  EXPECT_EQ(Label(), "2");
  const int upcoming = market->upcomingGearPower;
  EXPECT_EQ(upcoming, 1);
  ASSERT_TRUE(market->BuyItemWithCoinsIfSuccess());
  EXPECT_EQ(player->GetCoins(), BigInteger(98));
  EXPECT_EQ(GearIn("stall_1")->GetGearPower(), upcoming);
  EXPECT_THAT(boughtPowers, ElementsAre(upcoming));
  EXPECT_EQ(interstitials.Opportunities, 1);
  EXPECT_EQ(SaveSystem::LoadPurchasedGearCount(), 1);
  EXPECT_EQ(SaveSystem::LoadTotalGearCount(), 1);
  const BigInteger next = market->NextBuyPrice;
  EXPECT_GE(next, BigInteger(7));
  EXPECT_LE(next, BigInteger(56));
  EXPECT_EQ(SaveSystem::GetCurrentMarketGearPrice(), next);
  EXPECT_EQ(Label(), next.ToString());

  // The next purchase charges the new price; a relaunch keeps it.
  ASSERT_TRUE(market->BuyItemWithCoinsIfSuccess());
  EXPECT_EQ(player->GetCoins(), BigInteger(98) - next);
  const BigInteger third = market->NextBuyPrice;
  // The relaunch restores the price from what was saved, so the new price must be stored before
  // the engine shuts down. Coins are not compared afterwards, because Relaunch sets them to 100
  // again.
  Engine::RunFor(4, Step);  // the store tick
  Relaunch(0);
  EXPECT_EQ(market->NextBuyPrice, third);
  EXPECT_EQ(Label(), third.ToString());
}

TEST_F(MarketPriceTest, SmallStepsAreDrawnFromFiveToFiftyFourAndLargeOnesFollowTheEconomy) {
  Launch(100);
  std::set<int64_t> smallSteps;
  for (int i = 0; i < 600; ++i) {
    // Calculating also advances the price, so it is put back to 2 each time to keep the difference
    // a single step. If the 50 values are equally likely, 600 draws miss one of them in roughly
    // 0.03 % of runs.
    SaveSystem::SaveCurrentMarketGearPrice(2);
    smallSteps.insert((market->CalculateNextGearBuyPrice() - 2).ToInt64());
  }
  EXPECT_EQ(*smallSteps.begin(), 5);
  EXPECT_EQ(*smallSteps.rbegin(), 54);
  EXPECT_EQ(smallSteps.size(), 50u);

  // The step is the inflation share of the larger of the all-board earnings per second and a
  // turn of the best gear ever made.
  const struct {
    int HighestPower;
    int64_t PerSecond;
    int64_t Step;
  } table[] = {{7, 0, 78}, {8, 0, 391}, {8, 78124, 391}, {8, 1'000'000, 5000}, {2, 20'000, 100}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.HighestPower);
    SaveSystem::SaveHighestLevelGear(row.HighestPower);
    player->MoneyEarnedPerSecondAllLevels = row.PerSecond;
    SaveSystem::SaveCurrentMarketGearPrice(1000);
    EXPECT_EQ(market->CalculateNextGearBuyPrice(), BigInteger(1000 + row.Step));
    EXPECT_EQ(market->NextBuyPrice, BigInteger(1000 + row.Step));
  }

  // A saved best power outside the catalogue (an old or damaged save) reads as the nearest one.
  player->MoneyEarnedPerSecondAllLevels = 0;
  const GearProperties& catalogue = market->Catalogue();
  SaveSystem::SaveHighestLevelGear(catalogue.GetMaxGearPower() + 5);
  SaveSystem::SaveCurrentMarketGearPrice(1000);
  EXPECT_EQ(market->CalculateNextGearBuyPrice(),
            BigInteger(1000) + BigIntegerUtils::multiply(catalogue.GetGearEarnPerRotation(catalogue.GetMaxGearPower()),
                                                         GameConfiguration::MarketInflation()));
  // Zero lies below the catalogue and reads as its weakest gear, which brings back the random
  // small step, so a range is checked here instead of an exact price.
  SaveSystem::SaveHighestLevelGear(0);
  SaveSystem::SaveCurrentMarketGearPrice(1000);
  const BigInteger step = market->CalculateNextGearBuyPrice() - 1000;
  EXPECT_GE(step, BigInteger(5));
  EXPECT_LE(step, BigInteger(54));
}

TEST_F(MarketPriceTest, ThePriceDiscountHalvesWhatIsShownAndCharged) {
  FakeDiscount discount;
  Launch(100);
  SaveSystem::SaveCurrentMarketGearPrice(45);
  // The relaunch makes the market take up the saved 45 and resets the coins to 100. Half of 45 is
  // 22.5, shown and charged as 23, which leaves 77. The label is refreshed by hand because setting
  // Factor tells the market nothing.
  Relaunch(0);
  discount.Factor = 0.5f;
  market->UpdateNextBuyPriceUI();
  EXPECT_EQ(Label(), "23");
  EXPECT_EQ(market->GetGearBuyPrice(), BigInteger(23));
  ASSERT_TRUE(market->BuyItemWithCoinsIfSuccess());
  EXPECT_EQ(player->GetCoins(), BigInteger(77));
  discount.Factor = 1;
  market->UpdateNextBuyPriceUI();
  EXPECT_EQ(Label(), market->NextBuyPrice.ToString());
}

TEST_F(MarketPriceTest, RefusalsWarnAndChangeNothing) {
  Launch(1);
  EXPECT_FALSE(market->BuyItemWithCoinsIfSuccess());
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_MONEY>"));
  EXPECT_EQ(player->GetCoins(), BigInteger(1));

  player->AddCoins(1000, false, false, false);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(market->BuyItemWithCoinsIfSuccess());
  EXPECT_THAT(TakeWarnings(), IsEmpty());
  const BigInteger coins = player->GetCoins();
  const BigInteger price = market->NextBuyPrice;
  // With all three stalls full, the refusal must come before any charge, price step, count,
  // announcement or interstitial opportunity, so all of these stay as the three successful
  // purchases left them.
  EXPECT_FALSE(market->BuyItemWithCoinsIfSuccess());
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_GEAR_PURCHASE_FAILED_SPACE>"));
  EXPECT_EQ(player->GetCoins(), coins);
  EXPECT_EQ(market->NextBuyPrice, price);
  EXPECT_EQ(SaveSystem::GetCurrentMarketGearPrice(), price);
  EXPECT_EQ(SaveSystem::LoadPurchasedGearCount(), 3);
  EXPECT_EQ(SaveSystem::LoadTotalGearCount(), 3);
  EXPECT_EQ(boughtPowers.size(), 3u);
  EXPECT_EQ(interstitials.Opportunities, 3);
}

TEST_F(MarketPriceTest, TheBuyButtonFadesToItsDisabledTintWhileThePriceIsOutOfReach) {
  // Two coins against a price of 2: having exactly the price is enough for the enabled tint. The
  // top-up further down tests the same boundary, adding just the price to an empty purse.
  Launch(2);
  Image* button = market->buyButton.Get();
  const Color enabled = market->buyButtonEnabledColor;
  const Color disabled = market->buyButtonDisabledColor;
  EXPECT_EQ(button->Tint, enabled);
  ASSERT_TRUE(market->BuyItemWithCoinsIfSuccess());  // 0 coins left, the next price is dearer
  RunFor(0.25);
  EXPECT_NE(button->Tint, enabled);
  EXPECT_NE(button->Tint, disabled);
  RunFor(0.3);
  EXPECT_EQ(button->Tint, disabled);
  EXPECT_EQ(market->buyButtonMenuButton->RestColor(), disabled) << "a press comes back to the disabled tint";

  player->AddCoins(market->GetGearBuyPrice(), false, false, false);
  RunFor(0.6);
  EXPECT_EQ(button->Tint, enabled);
  EXPECT_EQ(market->buyButtonMenuButton->RestColor(), enabled);
}

TEST_F(MarketPriceTest, AGearBoughtJustBeforeABoardChangeIsInItsStallOnTheWayBack) {
  Launch(100);
  ASSERT_TRUE(market->BuyItemWithCoinsIfSuccess());
  const int power = GearIn("stall_1")->GetGearPower();
  // Away before the new gear has landed in its stall, and back again.
  LevelManager::LoadLevel(1);
  Engine::Step(Step);
  // Level 1 is built from the same layout, so it has its own stall_1, and that one must be empty:
  // gears belong to the board they were bought on.
  EXPECT_EQ(GearIn("stall_1"), nullptr);
  LevelManager::LoadLevel(0);
  RunFor(1);
  ASSERT_NE(GearIn("stall_1"), nullptr);
  EXPECT_EQ(GearIn("stall_1")->GetGearPower(), power);
  EXPECT_EQ(player->GetCoins(), BigInteger(98));
}

}  // namespace
}  // namespace torvane::testing
