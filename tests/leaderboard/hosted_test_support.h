#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/save_system.h"
#include "engine/engine.h"
#include "engine/file_util.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/wall_clock.h"
#include "leaderboard/leaderboard_manager.h"
#include "platform/data_folder.h"
#include "platform/hosted_database.h"
#include "platform/hosted_services_local.h"
#include "ui/ui_test_support.h"

namespace torvane::testing {

// The hosted leaderboard over the real stand-in in this test's data folder, on a wall clock
// that moves only when told.
class HostedLeaderboardTest : public UiTest {
 protected:
  static constexpr int64_t Start = 1'800'000'000;

  void SetUp() override {
    UiTest::SetUp();
    DataFolder::Ensure();
    LaunchSaves();
    SaveSystem::SavePlayerLevel(12);
  }
  void TearDown() override {
    Engine::Shutdown();
    services.reset();
    UiTest::TearDown();
  }

  // Other players already on the board: one account and score each.
  void AddOtherPlayers(int count, double topScore) {
    HostedDatabase database;
    ASSERT_TRUE(database.Open(DataFolder::File(LocalHostedServices::DatabaseFileName)));
    database.Begin();
    for (int i = 0; i < count; ++i) {
      auto account = database.CreateAccount(Start);
      ASSERT_TRUE(account);
      ASSERT_TRUE(database.AddScore(LeaderboardManager::LevelLeaderboardId, account->Id, topScore - i, {}, Start).Ok());
    }
    database.Commit();
  }

  LeaderboardManager* Launch(int failingSignIns = 0,
                             int busyTimeoutMilliseconds = HostedDatabase::DefaultBusyTimeoutMilliseconds) {
    services = std::make_shared<LocalHostedServices>(DataFolder::Path(), busyTimeoutMilliseconds);
    services->FailNextSignIns(failingSignIns);
    GameObject* object = GameObject::Create("HostedLeaderboard");
    object->SetActive(false);
    LeaderboardManager* manager = object->AddComponent<LeaderboardManager>();
    manager->Services = services;
    rankText = GameObject::Create("Rank")->AddComponent<Text>();
    manager->_mainScreenPlayerRankText = rankText;
    object->SetActive(true);
    return manager;
  }

  // Frames until done holds; the worker answers in real time, so a generous real-time bound.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Engine::Step(Step);
      std::this_thread::yield();
    }
    return true;
  }
  // Frames until every call has been answered and handled, and nothing new has started.
  void Settle() {
    int quiet = 0;
    ASSERT_TRUE(PumpUntil([&] {
      quiet = services->PendingCalls() == 0 && MainThread::PendingCount() == 0 ? quiet + 1 : 0;
      return quiet >= 8;
    }));
  }

  static std::string DatabasePath() { return DataFolder::File(LocalHostedServices::DatabaseFileName); }

  ManualWallClock clock{Start};
  std::shared_ptr<LocalHostedServices> services;
  Text* rankText = nullptr;
  LogCapture log;
};

}  // namespace torvane::testing
