/*
 * Drives the boost controller through its public calls, its events and simulated time, with fakes
 * in place of the board's pop-ups and of the neighbouring game parts. The fakes register
 * themselves when built and record what the controller asks for. Slot 1 holds the income or price
 * boost, slot 2 the click helper or the high-level gear, and the touch boost runs beside both. A
 * remote configuration must be loaded before LaunchBoosts. The fake pop-ups run no countdown, so
 * the tests call BoostFinished themselves when a boost's time is up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "economy/boost_controller.h"
#include "engine/log.h"
#include "engine/random.h"
#include "player_test_support.h"
#include "support/configuration_ready.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// What the controller asked of the board's pop-ups; a shown offer counts as shown until cleared.
struct FakePopups : IBoostPopups {
  FakePopups() { BoostPopups::Set(this); }
  ~FakePopups() override { BoostPopups::Clear(this); }
  void DisplayBoostPopup(const std::shared_ptr<Boost>& boost, bool transferred) override {
    Displayed.emplace_back(boost->Type, transferred);
    (IsSlot1(boost->Type) ? Shown1 : Shown2) = true;
  }
  // Leaves Shown1 and Shown2 as they are: an offer that was shown and then activated still counts
  // as shown until it is cleared.
  void ActivateBoost(const std::shared_ptr<Boost>& boost) override { Activated.push_back(boost->Type); }
  void ClearBoost1() override {
    ++Clears1;
    Shown1 = false;
  }
  void ClearBoost2() override {
    ++Clears2;
    Shown2 = false;
  }
  bool IsBoost1PopupActive() const override { return Shown1; }
  bool IsBoost2PopupActive() const override { return Shown2; }
  void SlideCountdownsOut() override { ++CountdownsOut; }
  // The types not named here, including the high-level gear, fall to slot 2.
  static bool IsSlot1(BoostType type) { return type == BoostType::XIncome || type == BoostType::PriceDiscount; }

  std::vector<std::pair<BoostType, bool>> Displayed;
  std::vector<BoostType> Activated;
  int Clears1 = 0, Clears2 = 0, CountdownsOut = 0;
  bool Shown1 = false, Shown2 = false;
};

struct FakeNeighbours : IBoostNeighbours {
  FakeNeighbours() { BoostNeighbours::Set(this); }
  ~FakeNeighbours() override { BoostNeighbours::Clear(this); }
  // Reads the factor back from the controller during the call, so a refresh made before the new
  // discount is in force would record the old value.
  void UpdateNextBuyPriceUI() override { PriceFactors.push_back(BoostController::Instance()->GetPriceDiscountBoostEffect()); }
  void GiveBoostGear(int power) override { Gears.push_back(power); }
  // Fixes the range at five powers, so a highest power of 8 gives 8 to 12.
  std::pair<int, int> BoostGearRange(int highestPower) const override { return {highestPower, highestPower + 4}; }
  bool IsTouchBoostBlockingMenuOpen() const override { return MenuOpen; }
  void PlayBoostUsedSound() override { ++Sounds; }

  std::vector<float> PriceFactors;  // the discount in force at each refresh of the price label
  std::vector<int> Gears;
  bool MenuOpen = false;
  int Sounds = 0;
};

class BoostControllerTest : public PlayerTest {
 protected:
  // The tutorial state and the highest gear are saved before the controller is created, so that it
  // finds them from its first frame. With 0 no gear record is written. The single step lets the
  // new component start before the test uses it.
  BoostController* LaunchBoosts(int highestGearPower = 0) {
    Launch();
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    if (highestGearPower > 0) SaveSystem::SaveHighestLevelGear(highestGearPower);
    controller = GameObject::Create("Boosts")->AddComponent<BoostController>();
    Engine::Step(Step);
    return controller;
  }
  void UseRemoteConfig(const std::string& json) {
    const std::string path = TempDir() + "/remote.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // configuration reads it.
    std::ofstream(path) << json;
    Settings::SetString("remote_config_url", "file://" + path);
    GameConfiguration::SetupDefaults();
    ASSERT_TRUE(WaitForConfigurationReady(Step));
  }

  // Being members, the fakes are registered before the test body launches the controller and stay
  // registered until TearDown has returned.
  FakePopups popups;
  FakeNeighbours neighbours;
  // Not owned: the component belongs to the game object made in LaunchBoosts.
  BoostController* controller = nullptr;
};

TEST_F(BoostControllerTest, EffectQueriesFollowTheBoostsInForce) {
  LaunchBoosts();
  BoostController& c = *controller;
  struct Row {
    const char* Name;
    std::function<void()> Act;
    float Income, Speed, Price;
  };
  // The rows build on each other, so their order matters. Speed gains add up rather than multiply:
  // the helper gives 2 and a touch alone 3.5, so both together give 1 + 1 + 2.5 = 4.5. Disabling
  // the touch boost takes away its 2.5 and leaves the helper's 2.
  const std::vector<Row> rows = {
      {"nothing", [] {}, 1, 1, 1},
      {"income", [&] { c.ActivateRegularBoost(c.XIncomeBoost); }, 3, 1, 1},
      {"click helper as well", [&] { c.ActivateRegularBoost(c.ClickHelperBoost); }, 3, 2, 1},
      {"and a touch", [&] { c.ActivateTouchBoost(true); }, 3, 4.5f, 1},
      {"touch while a menu disables it", [&] { c.DisableTouchEventBoost(); }, 3, 2, 1},
      {"discount in place of the income", [&] {
         c.EnableTouchEventBoost();
         c.ActivateTouchBoost(false);
         c.ActivateRegularBoost(c.PriceDiscountBoost);
       },
       1, 2, 0.5f},
      {"touch alone", [&] {
         c.BoostFinished(2);
         c.ActivateTouchBoost(true);
       },
       1, 3.5f, 0.5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    row.Act();
    EXPECT_FLOAT_EQ(c.GetIncomeBoostEffect(), row.Income);
    EXPECT_FLOAT_EQ(c.GetRotationSpeedBoostEffect(), row.Speed);
    EXPECT_FLOAT_EQ(c.GetPriceDiscountBoostEffect(), row.Price);
    // The AFK factor is 4 in each row, whichever boosts are running.
    EXPECT_EQ(c.GetAFKEarnBoostEffect(), 4);
  }
  EXPECT_EQ(BoostEffects::Get(), controller);
}

TEST_F(BoostControllerTest, EachWayRunsItsLengthInItsSlotAndCountsOnceTouchesNever) {
  LaunchBoosts();
  // The length depends on how the boost was obtained: 90 s for income by ad and 150 s for the
  // helper by gems, against 15 s for the regular discount below.
  controller->ActivateAdBoost(controller->XIncomeBoost);
  controller->ActivateGemBoost(controller->ClickHelperBoost);
  EXPECT_EQ(controller->ActiveBoost1(), controller->XIncomeBoost);
  EXPECT_EQ(controller->ActiveBoost2(), controller->ClickHelperBoost);
  EXPECT_NEAR(controller->GetBoost1TimeLeft(), 90, 0.02);
  EXPECT_NEAR(controller->GetBoost2TimeLeft(), 150, 0.02);
  // Ten touch calls that must leave the use count, the sound count and the pop-up list at the
  // three slot boosts.
  for (int i = 0; i < 5; ++i) {
    controller->ActivateTouchBoost(true);
    controller->ActivateTouchBoost(false);
  }
  controller->ActivateRegularBoost(controller->PriceDiscountBoost);
  EXPECT_EQ(controller->ActiveBoost1(), controller->PriceDiscountBoost);
  EXPECT_FALSE(controller->XIncomeBoost->IsActive()) << "the slot holds one boost";
  EXPECT_NEAR(controller->GetBoost1TimeLeft(), 15, 0.02);
  EXPECT_THAT(popups.Activated, ElementsAre(BoostType::XIncome, BoostType::ClickHelper, BoostType::PriceDiscount));
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 3);
  EXPECT_EQ(neighbours.Sounds, 3);

  // The discount's price label at both ends, and the slot cleared by its countdown.
  EXPECT_THAT(neighbours.PriceFactors, ElementsAre(0.5f));
  RunFor(15.1);
  controller->BoostFinished(1);
  EXPECT_THAT(neighbours.PriceFactors, ElementsAre(0.5f, 1.0f));
  // The single clear comes from the countdown's end; replacing the income boost with the discount
  // cleared nothing.
  EXPECT_EQ(popups.Clears1, 1);
  controller->BoostFinished(3);
  EXPECT_EQ(popups.Clears1 + popups.Clears2, 1) << "only slots 1 and 2 exist";
}

TEST_F(BoostControllerTest, AHighLevelGearIsThePowerOnShowGivenAtOnceAndCounted) {
  LaunchBoosts(8);
  controller->OverrideHighLevelGear(11);
  controller->ActivateAdBoost(controller->HighLevelGearBoost);
  // The gear is handed over during the activation itself, so slot 2 is cleared at once and its
  // boost is not active afterwards, yet the use is counted.
  EXPECT_THAT(neighbours.Gears, ElementsAre(11));
  EXPECT_EQ(popups.Clears2, 1);
  EXPECT_FALSE(controller->ActiveBoost2()->IsActive());
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 1);
  // The override is spent: the next read is a draw of the range for power 8.
  for (int i = 0; i < 50; ++i) {
    const int power = controller->GetHighLevelGearBoostEffect();
    EXPECT_GE(power, 8);
    EXPECT_LE(power, 12);
  }
}

TEST_F(BoostControllerTest, ANewHighestPowerRebuildsTheRangeWhileTheOfferOnShowKeepsItsPower) {
  // With weights 0 and 1 the draw for slot 2 can only give the high-level gear.
  UseRemoteConfig(R"({"click_helper_boost_likelihood": 0, "high_level_gear_boost_likelihood": 1})");
  LaunchBoosts(5);
  controller->RefreshBoost2();
  // Kept to compare with later: the new highest power replaces HighLevelGearBoost by another
  // object, while the slot goes on holding this one.
  const auto offered = controller->ActiveBoost2();
  ASSERT_EQ(offered, controller->HighLevelGearBoost);
  controller->OverrideHighLevelGear(6);
  Player::Instance()->SetHighestGearPower(20);
  ASSERT_NE(controller->HighLevelGearBoost, offered);
  auto* rebuilt = dynamic_cast<RandomizedPermanentBoost*>(controller->HighLevelGearBoost.get());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->MinBoostEffect, 20);
  EXPECT_EQ(rebuilt->MaxBoostEffect, 24);
  EXPECT_EQ(controller->GetHighLevelGearBoostEffect(), 6) << "the offer on show keeps its power";

  // Its window ends: the slot still holds the object built before, and the shown power is let go.
  controller->BoostFinished(2);
  // Power 6 lies outside 20 to 24, so a value kept from the old offer would fail both this draw's
  // lower bound and the test's point.
  const int next = controller->GetHighLevelGearBoostEffect();
  EXPECT_GE(next, 20);
  EXPECT_LE(next, 24);
}

TEST_F(BoostControllerTest, ABoardShowsTheRunningBoostsOnlyOnceTheControllerIsInitialized) {
  LaunchBoosts();
  controller->ActivateGemBoost(controller->ClickHelperBoost);
  controller->ActivateTouchBoost(true);
  // Forgets the gem activation. The list is not cleared again, so the single entry expected at the
  // end also proves that the first StartLevel activated nothing.
  popups.Activated.clear();
  controller->StartLevel(popups);
  EXPECT_TRUE(popups.Displayed.empty()) << "not in the first 10 s";
  EXPECT_EQ(popups.CountdownsOut, 1);
  EXPECT_FLOAT_EQ(controller->GetRotationSpeedBoostEffect(), 2) << "the touch boost is off after a board change";

  RunFor(10.1);
  // The first round of offers falls within these 10.1 s; its entries are removed so that just the
  // carried-over boost is checked.
  popups.Displayed.clear();
  popups.Shown2 = false;
  controller->StartLevel(popups);
  // The flag true marks a running boost moved to the new board, where a fresh offer passes false.
  // The move adds no use: the total stays at 1.
  EXPECT_THAT(popups.Displayed, ElementsAre(Pair(BoostType::ClickHelper, true)));
  EXPECT_THAT(popups.Activated, ElementsAre(BoostType::ClickHelper));
  EXPECT_EQ(controller->TotalBoostsUsed(), 1);
}

TEST_F(BoostControllerTest, OffersComeAt10SecondsThenEveryPeriodOnlyForFreeSlots) {
  // Probability 1 takes chance out of whether a round makes an offer; which kind slot 1 gets is
  // still drawn, hence the AnyOf below.
  UseRemoteConfig(R"({"boost_refresh_probability": 1, "boost_refresh_per_seconds": 60})");
  LaunchBoosts();
  RunFor(9.9);
  EXPECT_TRUE(popups.Displayed.empty());
  RunFor(0.2);
  EXPECT_THAT(popups.Displayed, ElementsAre(Pair(::testing::AnyOf(BoostType::XIncome, BoostType::PriceDiscount), false),
                                            Pair(BoostType::ClickHelper, false)));
  // Slot 1 taken, slot 2 still on show: the next round offers nothing.
  controller->ActivateGemBoost(controller->ActiveBoost1());
  popups.Displayed.clear();
  RunFor(60);
  EXPECT_TRUE(popups.Displayed.empty());
  // Stands for the offer in slot 2 going away unused. Slot 1 stays out of the next round, as its
  // shown flag is still set from the first one.
  popups.Shown2 = false;
  RunFor(60);
  EXPECT_THAT(popups.Displayed, ElementsAre(Pair(BoostType::ClickHelper, false)));
}

TEST_F(BoostControllerTest, BadWeightsAndPeriodsFallBackWithAWarning) {
  // The configuration refuses a negative weight and a period below a second and keeps their
  // defaults (income 30, every 120 s); zero weights are valid.
  LogCapture log;
  UseRemoteConfig(R"({"boost_refresh_probability": 1, "boost_refresh_per_seconds": 0,
                      "x_income_boost_likelihood": -5, "price_discount_boost_likelihood": 0,
                      "click_helper_boost_likelihood": 0, "high_level_gear_boost_likelihood": 0})");
  LaunchBoosts();
  RunFor(10.05);
  // Income keeps its default weight of 30 against 0 for the discount, so the draw has one possible
  // result.
  EXPECT_EQ(controller->ActiveBoost1(), controller->XIncomeBoost);
  EXPECT_EQ(controller->ActiveBoost2(), controller->HighLevelGearBoost) << "two zero weights: the second kind";
  EXPECT_TRUE(log.ContainsSubstring("\"x_income_boost_likelihood\" is not"));
  EXPECT_TRUE(log.ContainsSubstring("\"boost_refresh_per_seconds\" is not"));

  // Two zero weights take no number from the random source.
  popups.Shown1 = popups.Shown2 = false;
  // Seeding before the refresh and again before the second read makes both reads the first number
  // of the same sequence. They match only if RefreshBoost2 drew nothing in between.
  Random::Seed(3);
  controller->RefreshBoost2();
  const double next = Random::Value();
  Random::Seed(3);
  EXPECT_EQ(Random::Value(), next);

  // The default period: nothing a second later, the next round at 120 s.
  popups.Displayed.clear();
  popups.Shown1 = popups.Shown2 = false;
  RunFor(1.0);
  EXPECT_TRUE(popups.Displayed.empty());
  // 10.05 + 1 + 119.5 = 130.55 s, just past the round due 120 s after the first one at 10 s. With
  // both slots free it makes two offers.
  RunFor(119.5);
  EXPECT_EQ(popups.Displayed.size(), 2u);
}

TEST_F(BoostControllerTest, APauseIsGivenBackToARunningBoostAlsoWhenItRanOutDuringThePause) {
  LaunchBoosts();
  struct Row {
    double RunBeforePause, Pause;
    float Expected;
  };
  // Income runs 30 s.
  for (const Row& row : {Row{20, 5, 10}, Row{29, 5, 1}, Row{31, 2, 0}, Row{5, 40, 25}}) {
    SCOPED_TRACE(row.RunBeforePause);
    controller->ActivateRegularBoost(controller->XIncomeBoost);
    // The pause is played as running time, which is what the extension then has to give back.
    RunFor(row.RunBeforePause + row.Pause);
    controller->ExtendActiveBoostsDuration(static_cast<float>(row.Pause));
    EXPECT_NEAR(controller->GetBoost1TimeLeft(), row.Expected, 0.05);
  }
}

TEST_F(BoostControllerTest, ATouchEndingWhileAMenuDisablesTheBoostStillSwitchesItOff) {
  LaunchBoosts();
  std::vector<BoostType> changes;
  // Declared after the vector its handler writes to, so it is destroyed first.
  Subscription sub = BoostController::OnBoostActivated.Subscribe([&](BoostType t) { changes.push_back(t); });
  TouchBoostEvents::OnTouchBoosted.Raise(true);
  EXPECT_FLOAT_EQ(controller->GetRotationSpeedBoostEffect(), 3.5f);
  neighbours.MenuOpen = true;
  RunFor(2);
  EXPECT_FLOAT_EQ(controller->GetRotationSpeedBoostEffect(), 1) << "the enabler looks every 2 s";
  // The touch ends while the boost is disabled. If this were ignored, the speed would return to
  // 3.5 once the menu closes.
  TouchBoostEvents::OnTouchBoosted.Raise(false);
  neighbours.MenuOpen = false;
  RunFor(2);
  EXPECT_FLOAT_EQ(controller->GetRotationSpeedBoostEffect(), 1);
  // Touch on, disabled, touch off and enabled again make four steps but just two notices.
  EXPECT_THAT(changes, ElementsAre(BoostType::TouchEventBoost, BoostType::TouchEventBoost));
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 0);
  EXPECT_EQ(neighbours.Sounds, 0);
}

TEST_F(BoostControllerTest, ThePlayersEarningsDropBackWhenASlotsBoostEnds) {
  FakeNetwork network;
  network.PerSecond = 100;
  LaunchBoosts();
  RunFor(0.2);
  Player& player = *Player::Instance();
  controller->ActivateRegularBoost(controller->XIncomeBoost);
  controller->ActivateGemBoost(controller->ClickHelperBoost);
  // Income and speed multiply here: 100 * 3 * 2. When income ends, 100 * 2 is left.
  EXPECT_EQ(player.AllEarningsPerSecond, 600);
  RunFor(30.1);
  controller->BoostFinished(1);
  EXPECT_EQ(player.AllEarningsPerSecond, 200);
  // The helper came by gems and has about 120 s to go, so this clear, not its time, brings the
  // earnings back to 100.
  controller->ClearBoost2();
  EXPECT_EQ(player.AllEarningsPerSecond, 100);
}

}  // namespace
}  // namespace torvane::testing
