// A player past the tutorial merges two 7s, says yes to the rate dialog and closes the review
// card, then opens the settings by their button, changes the background and taps the store
// page link; after a relaunch the background is kept and a later threshold power asks nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/tile.h"
#include "core/save_system.h"
#include "engine/engine.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "platform/analytics_sink.h"
#include "platform/data_folder.h"
#include "platform/link_opener.h"
#include "services/game_settings_menu_handler.h"
#include "services/rate_review_manager.h"
#include "support/game_scenario.h"
#include "ui/persistent_ui_manager.h"

namespace torvane::testing {
namespace {

constexpr const char* StorePage = "https://example.org/torvane";

struct RecordingOpener : ILinkOpener {
  RecordingOpener() { LinkOpener::SetOpener(this); }
  ~RecordingOpener() override { LinkOpener::SetOpener(nullptr); }
  bool OpenLink(const std::string& address) override {
    Opened.push_back(address);
    return true;
  }
  std::vector<std::string> Opened;
};

class ReviewAndSettingsScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    std::ofstream(DataFolder::File("settings.json")) << R"({"store_page_url": ")" << StorePage << R"("})";
    // The store's reminder of free items stays away, so it covers nothing the player taps.
    FixStoreReminderDraw(0.99);
  }

  // Two gears of a power on two tiles, as an earlier session left them.
  static void PutPair(int power, const char* a, const char* b) {
    for (const char* tile : {a, b}) Engine::Find(tile)->GetComponent<Tile>()->CreateGear(power, false);
  }
  static std::vector<std::string> ActiveBackgrounds() {
    std::vector<std::string> names;
    for (const Ref<GameObject>& background : GameSettingsMenuHandler::Instance()->backgrounds) {
      if (background->ActiveSelf()) names.push_back(background->Name);
    }
    return names;
  }

  RecordingOpener opener;
};

TEST_F(ReviewAndSettingsScenario, RatesTheGameChangesTheBackgroundAndOpensTheStorePage) {
  // The prepared save: past the tutorial, two 7s on the board.
  Launch();
  SaveSystem::SaveTutorialState(TutorialState::Finished);
  PutPair(7, "tile_02", "tile_04");
  Run(1);
  Quit();

  Launch();
  ASSERT_EQ(PowerOn("tile_02"), 7);
  ASSERT_EQ(PowerOn("tile_04"), 7);
  EXPECT_EQ(ActiveBackgrounds(), std::vector<std::string>{"Background_Workshop"});
  Run(5);  // the configuration and the analytics come up
  Drag("tile_04", "tile_02");
  ASSERT_EQ(PowerOn("tile_02"), 8);
  Run(6.5);
  EXPECT_FALSE(Hub().IsRateOurGameMenuOpen());
  Run(1.5);
  ASSERT_TRUE(Hub().IsRateOurGameMenuOpen()) << "8 s after power 8";

  LogCapture log;
  TapElement("RateYes");
  EXPECT_FALSE(Hub().IsRateOurGameMenuOpen());
  Run(0.5);
  ASSERT_NE(Engine::Find("ReviewCard"), nullptr);
  TapElement("NotNow");
  Run(0.5);
  EXPECT_EQ(Engine::Find("ReviewCard"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("Review card: not now"));
  EXPECT_TRUE(log.ContainsSubstring("Review flow completed successfully"));
  const std::string analytics = ReadWholeFile(AnalyticsSink::FilePath()).value_or("");
  EXPECT_NE(analytics.find("rate_game_response"), std::string::npos) << analytics;
  EXPECT_NE(analytics.find("\"True\""), std::string::npos) << analytics;

  TapElement("SettingsButton");
  ASSERT_TRUE(Hub().IsSettingsMenuOpen());
  TapElement("SettingsBackground");
  EXPECT_EQ(ActiveBackgrounds(), std::vector<std::string>{"Background_Night"});
  TapElement("SettingsStorePage");
  EXPECT_EQ(opener.Opened, std::vector<std::string>{StorePage});
  TapElement("SettingsClose");
  Run(1);
  EXPECT_FALSE(Hub().IsSettingsMenuOpen());
  Quit();

  Launch();
  EXPECT_EQ(ActiveBackgrounds(), std::vector<std::string>{"Background_Night"});
  EXPECT_TRUE(RateReviewManager::Instance()->IsReviewRequested());
  EXPECT_EQ(SaveSystem::GameLaunchCount(), 3);
  PutPair(13, "tile_01", "tile_03");
  Run(1);
  Drag("tile_03", "tile_01");
  ASSERT_EQ(PowerOn("tile_01"), 14);
  Run(12);
  EXPECT_FALSE(Hub().IsRateOurGameMenuOpen());
}

}  // namespace
}  // namespace torvane::testing
