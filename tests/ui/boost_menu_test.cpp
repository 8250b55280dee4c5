/*
 * Takes boost offers through the menu that a tapped pop-up opens and checks the three ways to
 * claim them: free, by video and for gems. A test offers a boost, lets the pop-up arrive, taps it
 * and then calls one of the menu's claim handlers; the result is read from the controller's time
 * left, the player's gems, the warnings and the saved count of used boosts. The open menu pauses
 * the game through the static GameConfiguration::GamePaused, which other causes can set too, so
 * the tests also check who clears it and when.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boost_test_support.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BoostMenuTest : public BoostUiTest {
 protected:
  // An offer on show, tapped.
  void OpenFrom(BoostHandler& popup, const std::shared_ptr<Boost>& boost) {
    Offer(boost);
    // Gives the pop-up time to arrive on the board before it is tapped.
    RunFor(0.6);
    popup.BoostWanted();
    ASSERT_TRUE(hub->IsBoostHustlerMenuOpen());
  }
  XIncomeBoostHandler& IncomePopup() { return *Popups().XIncomeBoostPopup; }
};

TEST_F(BoostMenuTest, TheMenuShowsTheOffersIconThreeDurationsAndTheGemPriceAndPausesTheGame) {
  LaunchBoosts();
  // Popup and Offered are functions, so they are looked up when the row runs and not when the
  // table is built.
  struct Row {
    const char* Name;
    std::function<BoostHandler&()> Popup;
    std::function<std::shared_ptr<Boost>()> Offered;
    std::vector<std::string> Texts;  // title, free, ad, gem, gem price
    int Gems;
  };
  // The video gives three times the free length and gems give five times: 30, 90 and 150 s, or 15,
  // 45 and 75 s for the discount. The gem counts lie at, just below and far below the price of 30.
  const std::vector<Row> rows = {
      {"income", [&]() -> BoostHandler& { return *Popups().XIncomeBoostPopup; }, [&] { return controller->XIncomeBoost; },
       {"<BOOST_DESCRIPTION_EXTRA_INCOME_TITLE>", "30 s", "90 s", "150 s", "30"}, 30},
      {"discount", [&]() -> BoostHandler& { return *Popups().PriceDiscountBoostPopup; },
       [&] { return controller->PriceDiscountBoost; },
       {"<BOOST_DESCRIPTION_PRICE_DISCOUNT_TITLE>", "15 s", "45 s", "75 s", "30"}, 29},
      {"click helper", [&]() -> BoostHandler& { return *Popups().ClickHelperBoostPopup; },
       [&] { return controller->ClickHelperBoost; },
       {"<BOOST_DESCRIPTION_CLICK_HELPER>", "30 s", "90 s", "150 s", "30"}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    player->SetGems(row.Gems);
    BoostHandler& popup = row.Popup();
    OpenFrom(popup, row.Offered());
    EXPECT_TRUE(GameConfiguration::GamePaused);
    EXPECT_EQ(std::vector<std::string>({menu->boostNameHeaderText->Value, menu->regularRewardAmountText->Value,
                                        menu->adRewardAmountText->Value, menu->gemRewardAmountText->Value,
                                        menu->gemRewardGemCostText->Value}),
              row.Texts);
    // The pop-up's icon as it is on the board: its colour and the mark on it.
    Image& offered = *popup._boostIcon;
    EXPECT_EQ(menu->boostIconImage->Sprite, offered.Sprite);
    EXPECT_EQ(menu->boostIconImage->Tint, offered.Tint);
    const Text* mark = menu->boostIconImage->GetGameObject().GetComponentInChildren<Text>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Value, offered.GetGameObject().GetComponentInChildren<Text>()->Value);
    // Two empty marks would also pass the comparison above, so the mark must hold something.
    EXPECT_FALSE(mark->Value.empty());
    // What the ways cost: a video, gems (dimmed while they do not reach), nothing.
    EXPECT_TRUE(MarkBeside(*menu->adRewardAmountText, "\xE2\x96\xB6"));
    EXPECT_TRUE(MarkBeside(*menu->gemRewardAmountText, "\xE2\x99\xA6"));
    EXPECT_FALSE(MarkBeside(*menu->regularRewardAmountText, "\xE2\x96\xB6"));
    // The button sits above its text in the hierarchy, so it is found by going up from the amount.
    // It is active with 30 gems and inactive with 29 or 0.
    const auto* gemWay = menu->gemRewardAmountText->GetGameObject().GetComponentInParent<MenuButton>();
    EXPECT_EQ(gemWay->IsButtonActive(), row.Gems >= 30);
    // Leaves the menu closed and the game running, which the next row needs to let its own pop-up
    // arrive.
    hub->CloseBoostHustlerMenu();
    EXPECT_FALSE(hub->IsBoostHustlerMenuOpen());
    EXPECT_FALSE(GameConfiguration::GamePaused);
  }
}

TEST_F(BoostMenuTest, TheFreeAndGemWaysTakeTheBoostForTheirLengthAndTooFewGemsWarn) {
  struct Row {
    const char* Name;
    int Gems;
    bool WithGems;
    float Remaining;
    int GemsAfter;
    std::vector<std::string> Warnings;
  };
  // 30 gems pay the price exactly and leave 0. With 29 nothing is taken and no boost starts, yet
  // the menu closes as it does after a successful claim.
  const std::vector<Row> rows = {
      {"free", 0, false, 30, 0, {}},
      {"30 gems", 30, true, 150, 0, {}},
      {"29 gems", 29, true, 0, 29, {"<WARNING_NOT_ENOUGH_GEM>"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    LaunchBoosts();
    player->SetGems(row.Gems);
    OpenFrom(IncomePopup(), controller->XIncomeBoost);
    // Calls the handlers directly, so the refusal with 29 gems is tested in the claim itself and
    // does not depend on the button being dimmed.
    if (row.WithGems) {
      menu->OnClickGemRewardClaim();
    } else {
      menu->OnClickRegularRewardClaim();
    }
    EXPECT_FALSE(hub->IsBoostHustlerMenuOpen());
    EXPECT_FALSE(GameConfiguration::GamePaused);
    EXPECT_NEAR(controller->GetBoost1TimeLeft(), row.Remaining, 0.02);
    EXPECT_EQ(player->GetGems(), row.GemsAfter);
    EXPECT_EQ(TakeWarnings(), row.Warnings);
    // Holds for all three rows: a taken boost keeps its pop-up while it runs, and a refused offer
    // stays for another try.
    EXPECT_TRUE(IncomePopup().IsPopupActive()) << "taken, or still waiting";
    // The expected count does not add up over the rows, so each launch has to begin with 0 boosts
    // used.
    EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), row.Remaining > 0 ? 1 : 0);
    Engine::Shutdown();
  }
}

TEST_F(BoostMenuTest, TheAdWayKeepsTheGamePausedThroughTheVideoAndOnlyAWatchedVideoGrants) {
  LaunchBoosts(true);
  OpenFrom(IncomePopup(), controller->XIncomeBoost);
  menu->OnClickAdRewardClaim();
  // Taking the warnings also empties the list, so the check at the end of the test covers
  // everything after this point.
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NO_AD_AVAILABLE>"));
  EXPECT_TRUE(hub->IsBoostHustlerMenuOpen()) << "no video: the menu stays";
  hub->CloseBoostHustlerMenu();

  // Closed early: nothing, and the pause ends with the video.
  RunUntilAdReady();
  OpenFrom(IncomePopup(), controller->XIncomeBoost);
  menu->OnClickAdRewardClaim();
  EXPECT_FALSE(hub->IsBoostHustlerMenuOpen());
  ASSERT_EQ(network.ShowingAd(), AdUnit::RewardedVideo);
  // Stops well short of the reward, which the watched video below reaches after 5 s. The game must
  // still be paused here although the menu has already closed.
  RunFor(1);
  EXPECT_TRUE(GameConfiguration::GamePaused);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_FALSE(GameConfiguration::GamePaused);
  EXPECT_FALSE(controller->XIncomeBoost->IsActive());
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 0);

  // Watched: paused until the video closes, then 90 s of income.
  RunUntilAdReady();
  // No new offer is made: the unrewarded video has left the old one waiting, and tapping it again
  // is enough.
  IncomePopup().BoostWanted();
  menu->OnClickAdRewardClaim();
  RunFor(5 + Step);
  EXPECT_TRUE(GameConfiguration::GamePaused);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_FALSE(GameConfiguration::GamePaused);
  EXPECT_TRUE(IncomePopup().boostActive);
  EXPECT_NEAR(controller->GetBoost1TimeLeft(), 90, 1.1);
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 1);
  EXPECT_THAT(TakeWarnings(), IsEmpty());
}

TEST_F(BoostMenuTest, TheHubClosesTheOtherMenusForItAndAnswersPerMenu) {
  LaunchBoosts();
  auto* settings = AddAwake<MenuPanel>("Settings", [](GameObject&, MenuPanel&) {});
  // Ties the panel to its MainMenu value, by which the hub then answers and finds the panel to
  // close.
  MainMenuRegistration registration;
  registration.Menu = MainMenu::Settings;
  registration.Panel = settings;
  hub->RegisterMainMenu(registration);
  settings->MenuOpen();
  EXPECT_TRUE(hub->IsMenuOpen(MainMenu::Settings));
  EXPECT_FALSE(hub->IsMenuOpen(MainMenu::Upgrades)) << "a menu that never registered is closed";
  EXPECT_TRUE(BoostNeighbours::Get()->IsTouchBoostBlockingMenuOpen());

  // Opening the boost menu closes the settings panel without the test doing so, and with it goes
  // what blocked the touch boost.
  OpenFrom(IncomePopup(), controller->XIncomeBoost);
  EXPECT_FALSE(settings->IsMenuOpen());
  EXPECT_FALSE(BoostNeighbours::Get()->IsTouchBoostBlockingMenuOpen()) << "the boost menu leaves the touch boost on";

  // Closing all clears the pause; closing a closed menu leaves a pause of another cause alone.
  hub->CloseAllMenus(false);
  EXPECT_FALSE(GameConfiguration::GamePaused);
  // Set by hand while no menu is open, to stand for a pause that the boost menu did not cause and
  // so must not end.
  GameConfiguration::GamePaused = true;
  hub->CloseBoostHustlerMenu();
  EXPECT_TRUE(GameConfiguration::GamePaused);
}

TEST_F(BoostMenuTest, WhileTheMenuIsOpenTheOfferWindowAndTheCountdownHold) {
  LaunchBoosts();
  // The click helper runs in the second slot, so it can count down while an income offer waits in
  // the first.
  controller->ActivateGemBoost(controller->ClickHelperBoost);
  OpenFrom(IncomePopup(), controller->XIncomeBoost);
  const float helperLeft = controller->GetBoost2TimeLeft();
  // Longer than the whole offer window of 30 s, so an offer whose time ran on under the menu would
  // be gone.
  RunFor(40);
  hub->CloseBoostHustlerMenu();
  RunFor(0.1);
  EXPECT_TRUE(IncomePopup().IsPopupActive()) << "40 s open, and the 30 s window still runs";
  // The 40 s must not be missing from the helper's time; the tolerance leaves room for about a
  // second, as the countdown does not notice a pause at once.
  EXPECT_NEAR(controller->GetBoost2TimeLeft(), helperLeft, 1.2);
  // With the menu closed the window runs on from where it stopped and ends without a claim.
  RunFor(29);
  EXPECT_FALSE(IncomePopup().IsPopupActive());
}

}  // namespace
}  // namespace torvane::testing
