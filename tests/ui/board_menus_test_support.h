#pragma once

#include <string>
#include <vector>

#include "core/big_integer_utils.h"
#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "platform/save_store.h"
#include "economy/map_manager.h"
#include "market_test_support.h"
#include "services/player_service_links.h"
#include "ui/afk_reward_menu.h"
#include "ui/board_menus_builder.h"
#include "ui/board_tier_manager.h"
#include "ui/map_menu_panel.h"
#include "ui/map_wide_multiplier_menu_panel.h"

namespace torvane::testing {

// Texts that show their key and their value: "<PLUS_PERCENTAGE_TEXT 30>".
class KeyAndValueTexts : public ILocalizedTextSource {
 public:
  std::string GetLocalizedText(const std::string& key) override {
    if (key == "HOUR_ABBREVIATION") return "h";
    if (key == "MINUTE_ABBREVIATION") return "m";
    return "<" + key + " [PLACEHOLDER1]>";
  }
};

// The game's start-up as far as the map, the tiers and the away reward go: the market's game
// with the board map, the player's links, the menus of this build and four boards.
class BoardMenusTest : public MarketTest {
 protected:
  void SetUp() override {
    MarketTest::SetUp();
    LocalizedText::SetSource(&valueTexts);
  }
  void TearDown() override {
    MarketTest::TearDown();
    LocalizedText::ClearSource(&valueTexts);
  }

  void LaunchGame(int64_t coins, int64_t gems = 0, bool withAds = false) {
    GameObject* persistent = GameObject::Create("Persistent");
    GameObject::DontDestroyOnLoad(persistent);
    persistent->AddComponent<SaveSystem>();
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    SaveSystem::SavePlayerCoins(coins);
    SaveSystem::SavePlayerGems(gems);
    persistent->AddComponent<GameConfiguration>();
    persistent->AddComponent<AudioManager>();
    persistent->AddComponent<LevelManager>();
    persistent->AddComponent<MapManager>()->BaseNextlevelCost = 1000;
    persistent->AddComponent<PlayerServiceLinks>();
    if (withAds) {
      persistent->AddComponent<AdManager>();
      TrackingPrivacySecurity::TrackingAuth();
    }
    player = GameObject::Create("Player")->AddComponent<Player>();
    hub = CreateInterfaceHub();
    market = CreateMarket();
    std::vector<SceneDefinition> scenes;
    for (int i = 0; i < BoardCount; ++i) {
      const BoardLayout board = layout;
      scenes.push_back({"Board" + std::to_string(i + 1), [board] {
                          BuildBoardScene(board);
                          CreateStallHandler(board);
                        }});
    }
    SceneManager::SetBuildList(scenes);
    CreateAwayRewardTiersAndMap(*hub, BoardCount);
    SceneManager::LoadSceneImmediately(0);
    if (withAds) MakeConfigurationReady();
    Engine::Step(Step);
    Engine::Step(Step);
  }
  // Until the board with that index is on screen and its tier loaded.
  static void RunUntilBoard(int index) {
    for (int i = 0; i < 5 * 64 && Player::GetGameCurrentBoardIndex() != index; ++i) Engine::Step(Step);
    ASSERT_EQ(Player::GetGameCurrentBoardIndex(), index);
    RunFor(0.2);
  }
  void RunUntilAdReady() {
    for (int i = 0; i < 10 * 64 && !AdManager::Instance()->IsRewardedAdReady(); ++i) Engine::Step(Step);
    ASSERT_TRUE(AdManager::Instance()->IsRewardedAdReady());
  }
  // A video watched to its reward (rewarded: true) or closed early.
  void Watch(bool rewarded) {
    RunFor(rewarded ? 5 + Step : 1);
    network.CloseAd();
    Engine::Step(Step);
  }
  static BoardTierManager& Tiers() { return *BoardTierManager::Instance(); }
  MapMenuPanel& Map() { return *hub->_mapMenuPanel.Get(); }
  MapWideMultiplierMenuPanel& TierMenu() { return *hub->_mapWideMultiplierMenuPanel.Get(); }
  AfkRewardMenuPanel& AfkDialog() { return *hub->AfkRewardPanelUI.Get(); }

  static constexpr int BoardCount = 4;
  KeyAndValueTexts valueTexts;
};

}  // namespace torvane::testing
