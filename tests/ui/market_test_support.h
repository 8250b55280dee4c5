#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "board/board_scene.h"
#include "board/market_stall_handler.h"
#include "board/playground.h"
#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/ads_link.h"
#include "economy/boost_links.h"
#include "economy/level_manager.h"
#include "economy/player.h"
#include "engine/scene_manager.h"
#include "engine/wall_clock.h"
#include "platform/ad_network_simulated.h"
#include "platform/settings.h"
#include "services/ad_manager.h"
#include "services/analytics_tracking_consent.h"
#include "ui/interface_hub.h"
#include "ui/market_builder.h"
#include "ui/market_manager.h"
#include "ui/persistent_ui_manager.h"
#include "ui_test_support.h"
#include "support/configuration_ready.h"

namespace torvane::testing {

// Two tiles (the first on the main gear) and three stalls.
inline const char* MarketBoard = R"({
  "name": "Market board",
  "mainGears": [{"name": "main", "position": [0, 0], "radius": 0.9, "toothCount": 12, "direction": 1, "speed": 10}],
  "tiles": [
    {"name": "tile_a", "position": [1.5, 0], "order": 0, "neighbours": ["tile_b"], "mainGear": "main"},
    {"name": "tile_b", "position": [3, 0], "order": 1, "neighbours": ["tile_a"]}
  ],
  "stalls": [
    {"name": "stall_1", "position": [-1.5, -2]},
    {"name": "stall_2", "position": [0, -2]},
    {"name": "stall_3", "position": [1.5, -2]}
  ],
  "trashCan": {"name": "trash_can", "position": [3, -2]}
})";

struct FakeDiscount : IBoostEffects {
  FakeDiscount() { BoostEffects::Set(this); }
  ~FakeDiscount() override { BoostEffects::Clear(this); }
  float GetIncomeBoostEffect() const override { return 1; }
  float GetRotationSpeedBoostEffect() const override { return 1; }
  float GetPriceDiscountBoostEffect() const override { return Factor; }
  float Factor = 1;
};

struct CountingInterstitials : IInterstitialAds {
  CountingInterstitials() { InterstitialAds::Set(this); }
  ~CountingInterstitials() override { InterstitialAds::Clear(this); }
  void InterstitialAdOpportunity() override { ++Opportunities; }
  int Opportunities = 0;
};

// The market as the game has it: the save system, the configuration, the player, the hub and
// the market on objects that survive loads, and a board of three stalls (two board scenes, the
// same board twice), on a wall clock that moves only when told.
class MarketTest : public UiTest {
 public:
  static constexpr int64_t Now = 1'700'000'000;

 protected:
  void SetUp() override {
    UiTest::SetUp();
    Settings::Clear();
    GameConfiguration::Reset();
    clock.emplace(Now);
    AdNetwork::SetAgent(&network);
    std::string error;
    layout = BoardLayout::Parse(MarketBoard, "market board", error).value();
  }
  void TearDown() override {
    Engine::Shutdown();
    GameConfiguration::Reset();
    AdNetwork::SetAgent(nullptr);
    Settings::Clear();
    clock.reset();
    UiTest::TearDown();
  }

  // withAds: the ad manager too, on a configuration made ready (ads load from then on).
  MarketManager* Launch(int64_t coins = 100, bool withAds = false) {
    GameObject* persistent = GameObject::Create("Persistent");
    GameObject::DontDestroyOnLoad(persistent);
    persistent->AddComponent<SaveSystem>();
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    SaveSystem::SavePlayerCoins(coins);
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
    const BoardLayout board = layout;
    SceneManager::SetBuildList({{"Board",
                                 [board] {
                                   BuildBoardScene(board);
                                   CreateStallHandler(board);
                                 }},
                                {"Again", [board] {
                                   BuildBoardScene(board);
                                   CreateStallHandler(board);
                                 }}});
    SceneManager::LoadSceneImmediately(0);
    if (withAds) MakeConfigurationReady();
    Engine::Step(Step);
    return market;
  }
  static void MakeConfigurationReady() { ASSERT_TRUE(testing::WaitForConfigurationReady(Step)); }
  // Ends the run as a kill would, the wall clock moved on by awaySeconds.
  MarketManager* Relaunch(double awaySeconds, int64_t coins = 100) {
    Engine::Shutdown();
    clock->Advance(awaySeconds);
    return Launch(coins);
  }

  // The toasts shown since the last call (each is wiped as it is read).
  std::vector<std::string> TakeWarnings() {
    std::vector<std::string> shown;
    for (const Ref<SlideUpAndFade>& toast : hub->_errors) {
      std::string& text = toast->messageText->Value;
      if (!text.empty()) shown.push_back(text);
      text.clear();
    }
    return shown;
  }

  static GearHandler* GearIn(const std::string& stall) {
    GameObject* object = Engine::Find(stall);
    auto* location = object ? object->GetComponent<Stall>() : nullptr;
    return location ? location->GetGear() : nullptr;
  }
  static int StallPowers() {  // the powers in the three stalls as digits, 0 for empty
    int digits = 0;
    for (const char* name : {"stall_1", "stall_2", "stall_3"}) {
      GearHandler* gear = GearIn(name);
      digits = digits * 10 + (gear ? gear->GetGearPower() : 0);
    }
    return digits;
  }

  BoardLayout layout;
  std::optional<ManualWallClock> clock;
  SimulatedAdNetwork network;
  Player* player = nullptr;
  PersistentUIManager* hub = nullptr;
  MarketManager* market = nullptr;
};

}  // namespace torvane::testing
