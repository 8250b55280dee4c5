/*
 * Builds the part of the game the upgrade and level-up menus need, on top of the plain UI fixture.
 * SetUp installs the texts, the ad agent and the reachability source; a test then calls Launch
 * once with the save it wants, taps objects by name and reads the toasts. The component pointers
 * are null until Launch has filled them, and TearDown takes the installed sources away again.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game_configuration.h"
#include "core/localization_keys.h"
#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "economy/upgrade_manager.h"
#include "engine/input.h"
#include "engine/ui_rect_transform.h"
#include "platform/ad_network_simulated.h"
#include "platform/network_reachability.h"
#include "platform/save_store.h"
#include "platform/settings.h"
#include "services/ad_manager.h"
#include "services/analytics_tracking_consent.h"
#include "support/configuration_ready.h"
#include "ui/interface_hub.h"
#include "ui/persistent_ui_manager.h"
#include "ui/player_level_menu_panel.h"
#include "ui/upgrade_menu_panel.h"
#include "ui_test_support.h"

namespace torvane::testing {

// The texts the menus compose, with their placeholders; every other key as "<KEY>".
class MenuTexts : public ILocalizedTextSource {
 public:
  std::string GetLocalizedText(const std::string& key) override {
    // The placeholder stays in the text for the menu to fill: with 1.0 it reads "+1.0%".
    if (key == LocalizationKeys::PlusPercentageText) return "+[PLACEHOLDER1]%";
    if (key == LocalizationKeys::LevelText) return "Level [PLACEHOLDER1]";
    if (key == LocalizationKeys::HourAbbreviation) return "h";
    return "<" + key + ">";
  }
};

// The upgrades, the player, the hub with the upgrade menu and the level-up dialog as the game
// builds them, the simulated ad network and a network reachability the test switches.
class UpgradeUiTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Has to follow the base SetUp, which installs its own key texts as the source.
    LocalizedText::SetSource(&menuTexts);
    Settings::Clear();
    GameConfiguration::Reset();
    AdNetwork::SetAgent(&network);
    // Reads the member at each query, so a test can go offline in mid-run. It captures this, so
    // TearDown must clear it before the fixture is gone.
    NetworkReachability::SetSource([this] { return online; });
  }
  void TearDown() override {
    // Comes first, while the agent, the reachability source and the texts are still in place for
    // whatever the components do as they end.
    Engine::Shutdown();
    GameConfiguration::Reset();
    AdNetwork::SetAgent(nullptr);
    NetworkReachability::SetSource({});
    Settings::Clear();
    LocalizedText::ClearSource(&menuTexts);
    UiTest::TearDown();
  }

  // saved: entries of the game file of an earlier run (its tutorial finished).
  void Launch(const std::vector<std::pair<std::string, SaveValue>>& saved, bool withAds = false) {
    ASSERT_TRUE(DataFolder::Ensure());
    // The file must be stored before the SaveSystem component is created below, so that the game
    // starts from it as from an earlier run.
    SaveStore gameFile(DataFolder::File(SaveSystem::GameSaveName));
    gameFile.Set(SaveKeys::TutorialState, SaveConversions::FromTutorialState(TutorialState::Finished));
    for (const auto& [key, value] : saved) gameFile.Set(key, value);
    ASSERT_TRUE(gameFile.Store(false));

    GameObject* persistent = GameObject::Create("Persistent");
    GameObject::DontDestroyOnLoad(persistent);
    persistent->AddComponent<SaveSystem>();
    persistent->AddComponent<GameConfiguration>();
    audio = persistent->AddComponent<AudioManager>();
    upgrades = persistent->AddComponent<UpgradeManager>();
    if (withAds) {
      persistent->AddComponent<AdManager>();
      TrackingPrivacySecurity::TrackingAuth();
    }
    player = GameObject::Create("Player")->AddComponent<Player>();
    hub = CreateInterfaceHub();
    upgradeMenu = CreateUpgradeMenu(*hub);
    levelMenu = CreatePlayerLevelMenu(*hub);
    if (withAds) {
      ASSERT_TRUE(WaitForConfigurationReady(Step));
    }
    Engine::Step(Step);
  }
  static SaveValue Amount(int64_t value) { return SaveConversions::FromBigInteger(value); }

  static void Tap(const std::string& name) {
    GameObject* object = Engine::Find(name);
    // Leaves Tap before the null is used, but not the calling test, which goes on after the
    // recorded failure.
    ASSERT_NE(object, nullptr) << name;
    const Vector2 at = object->GetComponent<RectTransform>()->ScreenBounds().Center();
    // Press and release land on the same point before one frame, which handles both.
    Input::PushPointerDown(0, at);
    Input::PushPointerUp(0, at);
    Engine::Step(Step);
  }
  // The toasts shown since the last call (each is wiped as it is read).
  std::vector<std::string> TakeWarnings() {
    // Filled in pool order, not in the order of showing: three warnings on a fresh hub take toasts
    // 1, 2 and 0, so the third is listed first.
    std::vector<std::string> shown;
    for (const Ref<SlideUpAndFade>& toast : hub->_errors) {
      // A reference, so that clear() empties the toast itself; the copy into the list has to come
      // before it.
      std::string& text = toast->messageText->Value;
      if (!text.empty()) shown.push_back(text);
      text.clear();
    }
    return shown;
  }

  MenuTexts menuTexts;
  SimulatedAdNetwork network;
  bool online = true;
  AudioManager* audio = nullptr;
  UpgradeManager* upgrades = nullptr;
  Player* player = nullptr;
  PersistentUIManager* hub = nullptr;
  UpgradeMenuPanel* upgradeMenu = nullptr;
  PlayerLevelMenuPanel* levelMenu = nullptr;
};

}  // namespace torvane::testing
