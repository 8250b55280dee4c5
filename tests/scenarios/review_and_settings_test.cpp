// A player past the tutorial merges two 7s, says yes to the rate dialog and closes the review
// card, then opens the settings by their button, changes the background and taps the store
// page link; after a relaunch the background is kept and a later threshold power asks nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_bootstrap.h"
#include "board/gear_handler.h"
#include "board/playable_location.h"
#include "board/tile.h"
#include "core/game_configuration.h"
#include "core/save_system.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/file_util.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/renderer.h"
#include "engine/time.h"
#include "engine/ui_rect_transform.h"
#include "engine/wall_clock.h"
#include "platform/analytics_sink.h"
#include "platform/data_folder.h"
#include "platform/link_opener.h"
#include "platform/settings.h"
#include "services/game_settings_menu_handler.h"
#include "services/localization_language_manager.h"
#include "services/rate_review_manager.h"
#include "support/engine_fixture.h"
#include "ui/persistent_ui_manager.h"

namespace torvane::testing {
namespace {

constexpr double Step = 1.0 / 32;
constexpr int64_t Now = 1'700'000'000;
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

class ReviewAndSettingsScenario : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::Configure(TempDir() + "/data");
    ASSERT_TRUE(DataFolder::Ensure());
    std::ofstream(DataFolder::File("settings.json")) << R"({"store_page_url": ")" << StorePage << R"("})";
    clock.emplace(Now);
    Screen::SetSize(540, 960);
  }
  void TearDown() override {
    EndRun();
    clock.reset();
    DataFolder::Configure();
    EngineTest::TearDown();
  }
  void Launch() {
    Settings::Load(DataFolder::File("settings.json"));
    Preferences::Open(DataFolder::File("preferences.json"));
    ASSERT_TRUE(StartGame());
    Engine::Step(Step);
  }
  void Quit() {
    Engine::SendApplicationQuit();
    EndRun();
  }
  static void EndRun() {
    Engine::Shutdown();
    LocalizationLanguageManager::Shutdown();
    GameConfiguration::Reset();
    Preferences::Close();
    Settings::Clear();
  }
  void Run(double seconds) {
    const double end = Time::GameTime() + seconds;
    while (Time::GameTime() < end - 1e-9) {
      Engine::Step(Step);
      clock->Advance(Step);
    }
  }
  static Vector2 OnScreen(Vector3 world) { return Camera::Main()->WorldToScreenPoint(world).XY(); }
  void Tap(Vector2 screen) {
    Input::PushPointerDown(0, screen);
    Input::PushPointerUp(0, screen);
    Run(Step);
  }
  void TapElement(const std::string& name) {
    GameObject* object = Engine::Find(name);
    ASSERT_NE(object, nullptr) << name;
    Tap(object->GetComponent<RectTransform>()->ScreenBounds().Center());
  }
  static IPlayableLocation* Location(const std::string& name) {
    GameObject* object = Engine::Find(name);
    return object ? object->GetComponent<IPlayableLocation>() : nullptr;
  }
  static int PowerOn(const std::string& name) {
    GearHandler* gear = Location(name)->GetGear();
    return gear ? gear->GetGearPower() : 0;
  }
  void Drag(const std::string& from, const std::string& to) {
    const Vector3 a = Location(from)->GetPosition(), b = Location(to)->GetPosition();
    Input::PushPointerDown(0, OnScreen(a));
    Run(Step);
    for (int i = 1; i <= 10; ++i) {
      Input::PushPointerMove(0, OnScreen(Vector3::Lerp(a, b, static_cast<float>(i) / 10)));
      Run(Step);
    }
    Input::PushPointerUp(0, OnScreen(b));
    Run(0.8);
  }
  // Two gears of a power on two tiles, as an earlier session left them.
  static void PutPair(int power, const char* a, const char* b) {
    for (const char* tile : {a, b}) Engine::Find(tile)->GetComponent<Tile>()->CreateGear(power, false);
  }
  static PersistentUIManager& Hub() { return *PersistentUIManager::Instance(); }
  static std::vector<std::string> ActiveBackgrounds() {
    std::vector<std::string> names;
    for (const Ref<GameObject>& background : GameSettingsMenuHandler::Instance()->backgrounds) {
      if (background->ActiveSelf()) names.push_back(background->Name);
    }
    return names;
  }

  std::optional<ManualWallClock> clock;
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
