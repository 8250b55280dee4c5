// A game past the tutorial with boost offers on every round (slot 1 always the discount): the
// game stays paused while the boost menu or a video holds it, whatever the window does
// meanwhile, and a discount that runs out just before a board change gives the price back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/big_integer_utils.h"
#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/boost_controller.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "platform/data_folder.h"
#include "services/ad_manager.h"
#include "support/game_scenario.h"
#include "ui/boost_popups.h"
#include "ui/market_manager.h"
#include "ui/persistent_ui_manager.h"

namespace torvane::testing {
namespace {

class BoostPauseScenario : public GameScenarioTest {
 protected:
  explicit BoostPauseScenario(double step = 1.0 / 16) : GameScenarioTest(step) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    const std::string remote = TempDir() + "/remote.json";
    std::ofstream(remote) << R"({"boost_refresh_probability": 1, "x_income_boost_likelihood": 0})";
    std::ofstream(DataFolder::File("settings.json")) << R"({"remote_config_url": "file://)" << remote << R"("})";
    FixStoreReminderDraw(0.99);
    PrepareSave([] {
      SaveSystem::SaveTutorialState(TutorialState::Finished);
      SaveSystem::SaveUnlockedLevels({0, 1});
    });
  }
  void OnFrame() override {
    if (holding && !GameConfiguration::GamePaused) ++unpausedFrames;
  }

  static BoostController& Boosts() { return *BoostController::Instance(); }
  static SceneBoostPopupsManager& Popups() { return *SceneBoostPopupsManager::Instance(); }
  static bool Offered(const BoostHandler* popup) { return popup && popup->IsPopupActive() && !popup->boostActive; }
  // Both offers of the first round on screen, and a video loaded.
  void LaunchUntilOffers() {
    Launch();
    ASSERT_TRUE(RunUntil(
        [] {
          return Offered(Popups().PriceDiscountBoostPopup.Get()) && Offered(Popups().ClickHelperBoostPopup.Get()) &&
                 AdManager::Instance()->IsRewardedAdReady();
        },
        25));
    Run(0.6);  // slid in
  }
  // A free claim may be followed by an interstitial: closed as soon as it lets the player.
  void TakeFree(const std::string& popup) {
    TapElement(popup);
    ASSERT_TRUE(Hub().IsBoostHustlerMenuOpen());
    TapElement("RegularClaim");
    CloseAdCard(3.5);
  }

  bool holding = false;
  int unpausedFrames = 0;
};

TEST_F(BoostPauseScenario, TheMenuAndTheVideoHoldThePauseThroughAFocusOrAWindowRoundTrip) {
  struct Row {
    const char* Name;
    bool Video;      // the discount's video claim holds the pause, else its menu left open
    bool Minimized;  // the window minimized and restored, else the focus lost and regained
  };
  const Row rows[] = {
      {"menu, focus", false, false},
      {"menu, window", false, true},
      {"video, focus", true, false},
      {"video, window", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    LaunchUntilOffers();
    TakeFree("ClickHelperBoostPopup");
    ASSERT_TRUE(Offered(Popups().PriceDiscountBoostPopup.Get()));
    TapElement("PriceDiscountBoostPopup");
    ASSERT_TRUE(Hub().IsBoostHustlerMenuOpen());
    if (row.Video) {
      TapElement("AdClaim");
      ASSERT_NE(Engine::Find("AdCard"), nullptr);
    }
    const float helperLeft = Boosts().GetBoost2TimeLeft();
    holding = true;
    unpausedFrames = 0;
    Run(1);
    if (row.Minimized) {
      Engine::SendApplicationPause(true);
      Engine::SendApplicationPause(false);
    } else {
      Engine::SendApplicationFocus(false);
      Engine::SendApplicationFocus(true);
    }
    // Longer than the helper had left, for the menu; the video closes when it lets the player.
    Run(row.Video ? 4.6 : 35);
    EXPECT_EQ(unpausedFrames, 0);
    if (row.Video) {
      EXPECT_TRUE(CloseAdCard(0.5));
    } else {
      EXPECT_TRUE(Hub().IsBoostHustlerMenuOpen());
      EXPECT_TRUE(Offered(Popups().PriceDiscountBoostPopup.Get())) << "its window held";
      TapElement("RegularClaim");
    }
    holding = false;
    EXPECT_FALSE(GameConfiguration::GamePaused);
    // The countdown gives the pause back once it looks again; it saw the pause up to a second late.
    Run(1.1);
    EXPECT_TRUE(Boosts().ClickHelperBoost->IsActive());
    EXPECT_NEAR(Boosts().GetBoost2TimeLeft(), helperLeft - 1.6f, 0.8f);
    EXPECT_TRUE(Boosts().PriceDiscountBoost->IsActive()) << "taken with its pop-up";
    EXPECT_TRUE(Popups().PriceDiscountBoostPopup->boostActive);
    Quit();
  }
}

// Frames of 30 ms: the countdown looks every 0.99 s, not on the whole seconds a boost ends on.
class BoostBoardChangeScenario : public BoostPauseScenario {
 protected:
  BoostBoardChangeScenario() : BoostPauseScenario(0.03) {}
};

TEST_F(BoostBoardChangeScenario, ADiscountEndingJustBeforeABoardChangeGivesThePriceBack) {
  LaunchUntilOffers();
  const BigInteger full = Market().GetGearBuyPrice();
  TakeFree("PriceDiscountBoostPopup");
  ASSERT_EQ(Market().nextBuyPriceText->Value, BigIntegerUtils::bigIntegerToString(Market().GetGearBuyPrice()));
  ASSERT_LT(Market().GetGearBuyPrice(), full);

  // Ended, and its countdown has not seen it yet.
  ASSERT_TRUE(RunUntil([] { return Boosts().GetBoost1TimeLeft() <= 0; }, 16));
  ASSERT_TRUE(Popups().PriceDiscountBoostPopup->IsPopupActive());
  TapElement("NextBoardButton");
  ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneIndex() == 1; }, 5));
  Run(1);
  EXPECT_EQ(Market().GetGearBuyPrice(), full);
  EXPECT_EQ(Market().nextBuyPriceText->Value, BigIntegerUtils::bigIntegerToString(full));
  EXPECT_FALSE(Boosts().PriceDiscountBoost->IsSwitchedOn());
}

}  // namespace
}  // namespace torvane::testing
