/*
 * Launches the market game with boosts so that a test can raise offers, play rewarded ads and look
 * at the boost menu. LaunchBoosts fills controller and menu and loads the first board; the offer
 * and ad helpers work on that running game, so it comes first. The controller and its link sit on
 * an object that survives scene loads, while the boosts' board parts are built anew with the
 * board.
 */
#pragma once

#include <string>

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "economy/boost_controller.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/ui_builder.h"
#include "market_test_support.h"
#include "ui/boost_board_parts.h"
#include "ui/boost_hustler_menu_panel.h"
#include "ui/boost_neighbours.h"
#include "ui/boost_popups.h"

namespace torvane::testing {

// The fake texts, with the durations of the boost menu filled in.
struct BoostTexts : ILocalizedTextSource {
  std::string GetLocalizedText(const std::string& key) override {
    if (key == LocalizationKeys::BoostForSeconds) return "[PLACEHOLDER1] s";
    return "<" + key + ">";
  }
};

// The market's game with the boosts: the controller, its links and the boost menu for the run,
// and the boosts' parts on each board.
class BoostUiTest : public MarketTest {
 protected:
  void SetUp() override {
    MarketTest::SetUp();
    // Set after the base SetUp, so this source is in force whatever the base installed.
    LocalizedText::SetSource(&boostTexts);
  }
  void TearDown() override {
    // The engine goes down while boostTexts is still the source; the source is cleared before the
    // member it points to is destroyed.
    Engine::Shutdown();
    LocalizedText::ClearSource(&boostTexts);
    MarketTest::TearDown();
  }

  void LaunchBoosts(bool withAds = false) {
    GameObject* persistent = GameObject::Create("Persistent");
    GameObject::DontDestroyOnLoad(persistent);
    persistent->AddComponent<SaveSystem>();
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    SaveSystem::SavePlayerCoins(100);
    persistent->AddComponent<GameConfiguration>();
    persistent->AddComponent<AudioManager>();
    persistent->AddComponent<LevelManager>();
    if (withAds) {
      persistent->AddComponent<AdManager>();
      TrackingPrivacySecurity::TrackingAuth();
    }
    player = GameObject::Create("Player")->AddComponent<Player>();
    hub = CreateInterfaceHub();
    market = CreateMarket();
    persistent->AddComponent<BoostNeighboursLink>();
    controller = persistent->AddComponent<BoostController>();
    menu = CreateBoostHustlerMenu(*hub);
    // The builder captures a copy of the layout and no this pointer, so a later change to layout
    // does not reach the scenes.
    const BoardLayout board = layout;
    auto build = [board] {
      BuildBoardScene(board);
      CreateStallHandler(board);
      BuildBoostBoardParts(ui::CreateCanvas("BoardInterface", 20)->GetGameObject(), 1, 0);
    };
    // Two entries share one builder, so a test can move to another scene and get a new board of
    // the same layout.
    SceneManager::SetBuildList({{"Board", build}, {"Again", build}});
    SceneManager::LoadSceneImmediately(0);
    if (withAds) MakeConfigurationReady();
    Engine::Step(Step);
  }

  static SceneBoostPopupsManager& Popups() { return *SceneBoostPopupsManager::Instance(); }
  // Shows the boost's offer as an offer round does.
  void Offer(const std::shared_ptr<Boost>& boost) { Popups().DisplayBoostPopup(boost, false); }
  void RunUntilAdReady() {
    // Gives up after 640 frames. The assertion leaves only this helper, so a caller still runs on
    // after a timeout.
    for (int i = 0; i < 10 * 64 && !AdManager::Instance()->IsRewardedAdReady(); ++i) Engine::Step(Step);
    ASSERT_TRUE(AdManager::Instance()->IsRewardedAdReady());
  }
  void WatchToTheEnd() {
    // One frame beyond 5 s, so rounding of the frame times cannot end the run early; the step
    // after CloseAd lets the game react.
    RunFor(5 + Step);
    network.CloseAd();
    Engine::Step(Step);
  }

  BoostTexts boostTexts;
  BoostController* controller = nullptr;
  BoostHustlerMenuPanel* menu = nullptr;
};

}  // namespace torvane::testing
