// Both leaderboards in a headless game: a loopback leaderboard server with TLS and the hosted
// stand-in already holding a few players. The player levels up, opens the leaderboard menu on
// both tabs, renames for a rewarded video, and launches again.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/localization_keys.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "engine/ui_input_field.h"
#include "engine/wall_clock.h"
#include "leaderboard/grpc_leaderboard_manager.h"
#include "leaderboard/leaderboard_manager.h"
#include "leaderboard/leaderboard_menu_panel.h"
#include "leaderboard/loopback_leaderboard_server.h"
#include "platform/data_folder.h"
#include "platform/device_id.h"
#include "platform/hosted_database.h"
#include "platform/hosted_services_local.h"
#include "support/game_scenario.h"

namespace torvane::testing {
namespace {

class LeaderboardsScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    server = std::make_unique<LoopbackLeaderboardServer>(TempDir());
    server->OnSet = [](const leaderboard::SetPlayerDetailsRequest& request, leaderboard::PlayerResponse* reply) {
      reply->set_player_id(request.player_id());
      reply->set_score(request.score());
      reply->set_player_name(request.player_name());
      return grpc::Status::OK;
    };
    std::ofstream(DataFolder::File("settings.json"))
        << R"({"leaderboard_server_address": ")" << server->Address() << R"(", "leaderboard_server_ca_file": ")"
        << server->CertificatePath() << R"("})";
    DeviceId::Reset();
    // Three players who signed in before.
    HostedDatabase others;
    ASSERT_TRUE(others.Open(DataFolder::File(LocalHostedServices::DatabaseFileName)));
    for (double score : {30.0, 20.0, 10.0}) {
      auto account = others.CreateAccount(Now);
      ASSERT_TRUE(others.AddScore(LeaderboardManager::LevelLeaderboardId, account->Id, score, {}, Now).Ok());
    }
    PreparePastTutorialSave();
  }
  void TearDown() override {
    EndRun();
    server.reset();
    DeviceId::Reset();
    GameScenarioTest::TearDown();
  }

  // The back ends answer on other threads: frames until done, within a game-time limit. A loaded
  // machine runs frames faster than the server threads answer, so the limit also waits a while
  // of wall time.
  bool RunUntil(const std::function<bool()>& done, double limit = 120) {
    const double end = Time::GameTime() + limit;
    const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (Time::GameTime() > end && std::chrono::steady_clock::now() > wallEnd) return false;
      Run(Step);
      std::this_thread::yield();
    }
    return true;
  }
  static LeaderboardManager& Hosted() { return *LeaderboardManager::Instance(); }
  static LeaderboardMenuPanel& Menu() { return *Engine::Find("LeaderboardMenu")->GetComponent<LeaderboardMenuPanel>(); }
  bool ServerGot(const std::function<bool(const leaderboard::SetPlayerDetailsRequest&)>& match) const {
    for (const auto& received : server->Requests()) {
      leaderboard::SetPlayerDetailsRequest request;
      if (received.Method == "SetPlayerDetails" && request.ParseFromString(received.Bytes) && match(request)) {
        return true;
      }
    }
    return false;
  }

  std::unique_ptr<LoopbackLeaderboardServer> server;
};

TEST_F(LeaderboardsScenario, LevelReachesBothBoardsTheMenuShowsThemAndARenameOutlastsARelaunch) {
  Launch();
  ASSERT_TRUE(RunUntil([] { return Hosted().leaderboardInitialized && Hosted().playerScore.has_value(); }));
  const std::string hostedId = Hosted().Services->PlayerId();
  const std::string deviceId = DeviceId::Get();

  // A level up reaches the server at once and the hosted board when the menu opens.
  Player& player = *Player::Instance();
  player.AddExperience(player.GetNextLevelExp());
  ASSERT_TRUE(player.CanLevelUp());
  player.LevelUp(1);
  const int64_t level = player.GetLevel();
  ASSERT_GE(level, 2);
  ASSERT_TRUE(RunUntil([&] { return ServerGot([&](const auto& r) { return r.score() == level; }); }));
  Run(40);  // past the poll interval of the start-up
  TapElement("OpenLeaderboard");
  ASSERT_TRUE(Menu().IsMenuOpen());
  ASSERT_TRUE(RunUntil([] { return Hosted().playerScore && Hosted().playerScorePage; }));
  ASSERT_TRUE(RunUntil([] { return Menu()._leaderboardEntries[0]->nameText->Value != "Loading..."; }));
  EXPECT_EQ(Hosted().playerScore->Score, level);
  EXPECT_EQ(Hosted().playerScore->Metadata.size(), 17u);

  // The player's tab: four rows, the player's marked and scrolled to.
  EXPECT_TRUE(Menu().IsPlayerTabActive());
  LeaderboardEntryUI& own = *Menu()._leaderboardEntries[3];
  EXPECT_TRUE(own.isPlayer);
  EXPECT_EQ(own.rankText->Value, "4");
  EXPECT_FALSE(Menu()._leaderboardEntries[4]->GetGameObject().ActiveSelf());
  EXPECT_EQ(Menu().FocusedRow(), 3);
  TapElement("GlobalRankings");
  ASSERT_TRUE(RunUntil([] { return Menu()._leaderboardEntries[0]->nameText->Value != "Loading..."; }));
  EXPECT_FALSE(Menu().IsPlayerTabActive());
  EXPECT_EQ(Menu()._leaderboardEntries[0]->rankText->Value, "1");
  EXPECT_EQ(Menu().FocusedRow(), 0);

  // The rename: tap the own row, type, submit, watch the video.
  Run(0.5);  // the list scrolls to the top
  TapElement(&own.GetGameObject());
  GameObject* renamePanel = Engine::Find("LeaderboardNameChangeMenu");
  ASSERT_TRUE(renamePanel->GetComponent<LeaderboardNameChangeMenuPanel>()->IsMenuOpen());
  TapElement("NewName");
  InputField::TypeIntoFocused("Gearhead");
  Run(5);  // a rewarded video loads
  const int64_t submitted = WallClock::UnixSeconds();
  TapElement("Submit");
  ASSERT_TRUE(CloseAdCard());
  ASSERT_TRUE(RunUntil([] { return Hosted().GetPlayerName() == std::optional<std::string>("Gearhead"); }));
  ASSERT_TRUE(RunUntil([&] { return ServerGot([](const auto& r) { return r.player_name() == "Gearhead"; }); }));
  // The cooldown starts once the hosted board has taken the name and the rename has read the page back.
  ASSERT_TRUE(RunUntil([] { return !Hosted().IsRenaming(); }));
  EXPECT_GT(SaveSystem::LoadLeaderboardLastNameChangeTS(), submitted);
  EXPECT_LE(SaveSystem::LoadLeaderboardLastNameChangeTS(), WallClock::UnixSeconds());
  EXPECT_FALSE(renamePanel->GetComponent<LeaderboardNameChangeMenuPanel>()->IsMenuOpen());

  // A relaunch keeps the device id, the hosted account and the cooldown.
  Quit();
  DeviceId::Reset();
  const size_t before = server->RequestCount();
  Run(60);
  Launch();
  ASSERT_TRUE(RunUntil([] { return Hosted().playerScore.has_value(); }));
  EXPECT_EQ(Hosted().Services->PlayerId(), hostedId);
  EXPECT_EQ(Hosted().GetPlayerName(), std::optional<std::string>("Gearhead"));
  ASSERT_TRUE(RunUntil([&] { return server->RequestCount() >= before + 2; }));
  for (size_t i = before; i < server->RequestCount(); ++i) EXPECT_EQ(server->Requests()[i].PlayerId, deviceId);
  EXPECT_EQ(Hosted().VetPlayerName("Another"), LocalizationKeys::WarningLeaderboardNameChangeCooldown);
}

}  // namespace
}  // namespace torvane::testing
