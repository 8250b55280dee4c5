#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/map_manager_links.h"
#include "economy/wheel_reminder_link.h"
#include "market_test_support.h"
#include "platform/network_reachability.h"
#include "ui/store_builder.h"

namespace torvane::testing {

// The reminders the wheel asked for, in order.
struct RecordedReminders : IWheelReminders {
  struct Reminder {
    std::string Id;
    int HoursLater;
  };
  RecordedReminders() { WheelReminders::Set(this); }
  ~RecordedReminders() override { WheelReminders::Clear(this); }
  void ScheduleNotification(const std::string& id, const std::string&, const std::string&, int hoursLater) override {
    Scheduled.push_back({id, hoursLater});
  }
  std::vector<Reminder> Scheduled;
};

// Warnings of the layers below the interface go to the hub, as the game's links do.
struct HubWarnings : IWarningToasts {
  HubWarnings() { WarningToasts::Set(this); }
  ~HubWarnings() override { WarningToasts::Clear(this); }
  void ShowMessageWarningToUser(const std::string& message, float extension) override {
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) hub->ShowMessageWarningToUser(message, extension);
  }
};

// The market's world with the store menus, the wheel and the board menus built into the hub,
// online.
class StoreTest : public MarketTest {
 protected:
  void SetUp() override {
    MarketTest::SetUp();
    NetworkReachability::SetSource([this] { return online; });
  }
  void TearDown() override {
    MarketTest::TearDown();
    NetworkReachability::SetSource({});
  }

  // As MarketTest::Launch, with the store menus built right after the hub, as the game does;
  // prepare runs on the fresh save before anything starts.
  void LaunchStore(int64_t coins = 100, bool withAds = false, const std::function<void()>& prepare = {}) {
    GameObject* persistent = GameObject::Create("Persistent");
    GameObject::DontDestroyOnLoad(persistent);
    persistent->AddComponent<SaveSystem>();
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    SaveSystem::SavePlayerCoins(coins);
    if (prepare) prepare();
    persistent->AddComponent<GameConfiguration>();
    persistent->AddComponent<AudioManager>();
    persistent->AddComponent<LevelManager>();
    if (withAds) {
      persistent->AddComponent<AdManager>();
      TrackingPrivacySecurity::TrackingAuth();
    }
    player = GameObject::Create("Player")->AddComponent<Player>();
    hub = CreateInterfaceHub();
    CreateStoreMenus(*hub);
    market = CreateMarket();
    const BoardLayout board = layout;
    SceneManager::SetBuildList({{"Board", [board] {
                                   BuildBoardScene(board);
                                   CreateStallHandler(board);
                                 }}});
    SceneManager::LoadSceneImmediately(0);
    if (withAds) MakeConfigurationReady();
    Engine::Step(Step);
  }
  // Ends the run as a kill would and starts again, the wall clock moved on.
  void RelaunchStore(double awaySeconds, const std::function<void()>& prepare = {}) {
    Engine::Shutdown();
    clock->Advance(awaySeconds);
    LaunchStore(100, false, prepare);
  }

  StoreMenuPanel& Store() { return *hub->StoreMenuPanelUI; }
  FreeIAPEntry& Free(const char* name) { return *Engine::Find(name)->GetComponent<FreeIAPEntry>(); }
  template <typename T>
  T& Entry(const char* name) {
    return *Engine::Find(name)->template GetComponent<T>();
  }

  bool online = true;
  HubWarnings warnings;
};

}  // namespace torvane::testing
