/*
 * Runs the leaderboard client against a real gRPC server on the loopback interface. StartServer
 * puts the address and certificate path into Settings, and Launch then creates the component,
 * which sends two calls in its first frame. Replies take effect as frames run, so tests step the
 * engine through PumpUntil until a condition holds. They then compare what the server recorded
 * with the client's cached details, its log and its count of calls in flight. Server handlers are
 * set before the call they answer.
 */
#include "leaderboard/grpc_leaderboard_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <thread>

#include "economy/player.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "leaderboard/leaderboard_values.h"
#include "leaderboard/loopback_leaderboard_server.h"
#include "platform/device_id.h"
#include "platform/settings.h"
#include "ui/ui_test_support.h"

namespace torvane {
namespace {

using leaderboard::GetScoresRequest;
using leaderboard::PlayerResponse;
using testing::LoopbackLeaderboardServer;

// Builds one protobuf text field by hand: tag byte, length byte, then the text. A single length
// byte is valid only below 128 characters. Field(0x0A, "TorvaneLevel") gives 0x0A, 12 and the
// twelve letters, 14 bytes in all.
std::string Field(int tag, const std::string& text) {
  return std::string(1, static_cast<char>(tag)) + static_cast<char>(text.size()) + text;
}

class GRPCLeaderboardManagerTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LaunchSaves();
    // Reset here and again in TearDown, so that no test works with an id cached by another.
    DeviceId::Reset();
  }
  void TearDown() override {
    // The engine goes first, so that the client and its calls are finished before the server they
    // talk to is destroyed.
    Engine::Shutdown();
    server.reset();
    Settings::Clear();
    DeviceId::Reset();
    UiTest::TearDown();
  }

  // Has to run before Launch, since the client looks up its server when it starts. With trusted
  // false no certificate file is set, and the client cannot verify the server.
  void StartServer(bool trusted = true) {
    server = std::make_unique<LoopbackLeaderboardServer>(TempDir());
    Settings::SetString(GRPCLeaderboardManager::ServerAddressKey, server->Address());
    if (trusted) Settings::SetString(GRPCLeaderboardManager::ServerCaFileKey, server->CertificatePath());
  }
  // The pointer belongs to the engine's object and is no longer valid after Engine::Shutdown.
  GRPCLeaderboardManager* Launch() {
    GRPCLeaderboardManager* client = GameObject::Create("Leaderboards")->AddComponent<GRPCLeaderboardManager>();
    Engine::Step(Step);  // its first frame starts it
    return client;
  }
  // Frames until done holds; a bound on real time keeps a broken network from hanging the test.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the first step, so one that already holds costs no frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Engine::Step(Step);
      // Gives the network's threads a chance to run between frames.
      std::this_thread::yield();
    }
    return true;
  }

  std::unique_ptr<LoopbackLeaderboardServer> server;
  LogCapture log;
};

TEST_F(GRPCLeaderboardManagerTest, StartUpSendsTheDetailsReadAndAnIdsOnlyRequestWithTheHeader) {
  StartServer();
  // With the replies held back, both start-up calls are still in flight when they are counted.
  server->Hold();
  server->OnDetails = [](const auto&, PlayerResponse* reply) {
    reply->set_player_name("Gearhead");
    reply->set_rank(130);
    return grpc::Status::OK;
  };
  GRPCLeaderboardManager* client = Launch();
  EXPECT_EQ(client->CallsInFlight(), 2u);
  ASSERT_TRUE(PumpUntil([&] { return server->RequestCount() == 2; }));
  server->Release();
  ASSERT_TRUE(PumpUntil([&] { return client->CallsInFlight() == 0; }));

  const std::string id = DeviceId::Get();
  const std::string ids = Field(0x0A, "TorvaneLevel") + Field(0x12, id);
  auto requests = server->Requests();
  // The two calls may arrive in either order; sorting by method name puts Get before Set.
  std::sort(requests.begin(), requests.end(), [](const auto& a, const auto& b) { return a.Method < b.Method; });
  EXPECT_EQ(requests[0].Method, "GetPlayerDetails");
  EXPECT_EQ(requests[1].Method, "SetPlayerDetails");
  for (const auto& request : requests) {
    // Comparing raw bytes also shows that nothing else was sent, as a further field would add to
    // them.
    EXPECT_EQ(request.Bytes, ids) << request.Method;
    EXPECT_EQ(request.PlayerId, id) << request.Method;
  }
  ASSERT_TRUE(client->PlayerDetails().has_value());
  EXPECT_EQ(client->GetPlayerName(), "Gearhead");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "GRPC Leaderboard initialized."));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Player ID: ready"));
  // The id is the player's credential on the server.
  EXPECT_FALSE(log.ContainsSubstring(id));

  // The page around the player starts half a page above the cached rank.
  client->GetRivalsScores(100, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return server->RequestCount() == 3; }));
  GetScoresRequest page;
  ASSERT_TRUE(page.ParseFromString(server->Requests()[2].Bytes));
  // Half of the limit of 100 is taken from the cached rank: 130 - 50 = 80.
  EXPECT_EQ(page.offset(), 80);
  EXPECT_EQ(page.limit(), 100);
}

TEST_F(GRPCLeaderboardManagerTest, PageOffsetsAroundTheCachedRank) {
  struct Case {
    int64_t Rank, Limit, Offset;
  };
  constexpr int64_t Max = std::numeric_limits<int64_t>::max();
  constexpr int64_t Min = std::numeric_limits<int64_t>::min();
  // An offset is the rank less half the limit, and never below zero: 120 gives 70, 30 gives 0. The
  // smallest rank must not wrap around in the subtraction, and a negative limit moves nothing, so
  // 40 stays 40.
  const Case cases[] = {{30, 100, 0}, {120, 100, 70}, {130, 100, 80},       {200, 100, 150},
                        {-5, 100, 0}, {Min, 100, 0},  {Max, 100, Max - 50}, {40, -100, 40}};
  for (const Case& c : cases) EXPECT_EQ(LeaderboardValues::CentredOffset(c.Rank, c.Limit), c.Offset) << c.Rank;
}

TEST_F(GRPCLeaderboardManagerTest, ErrorReplyIsLoggedAndChangesNothing) {
  StartServer();
  server->OnDetails = [](const auto&, PlayerResponse*) { return grpc::Status(grpc::StatusCode::NOT_FOUND, "nope"); };
  int updates = 0;
  // Subscribed before the launch, so that an update from the start-up calls would be counted too.
  Subscription counted = GRPCLeaderboardManager::OnPlayerDetailsUpdated.Subscribe([&](const auto&) { ++updates; });
  GRPCLeaderboardManager* client = Launch();
  ASSERT_TRUE(PumpUntil([&] { return client->CallsInFlight() == 0; }));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GRPC Status: NOT_FOUND - nope"));
  EXPECT_FALSE(client->PlayerDetails().has_value());
  EXPECT_EQ(client->GetPlayerName(), "Player");
  EXPECT_EQ(updates, 0);
  client->GetRivalsScores(100, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Player details not available."));
  // With no cached rank there is nothing to centre a page on, so the count stays at the two
  // start-up calls.
  EXPECT_EQ(server->RequestCount(), 2u);
}

TEST_F(GRPCLeaderboardManagerTest, ServerWithAnUntrustedCertificateFailsTheCall) {
  StartServer(false);
  GRPCLeaderboardManager* client = Launch();
  ASSERT_TRUE(PumpUntil([&] { return client->CallsInFlight() == 0; }));
  EXPECT_TRUE(log.ContainsSubstring("GRPC Status: UNAVAILABLE - "));
  // The connection fails in the TLS handshake, before any request can reach the server.
  EXPECT_EQ(server->RequestCount(), 0u);
  EXPECT_FALSE(client->PlayerDetails().has_value());
}

TEST_F(GRPCLeaderboardManagerTest, WithoutAnAddressEveryCallEndsAsUnavailable) {
  struct Case {
    std::string Address;
  };
  for (const Case& c : {Case{""}, Case{"http://example.org"}, Case{"https://"}}) {
    Settings::SetString(GRPCLeaderboardManager::ServerAddressKey, c.Address);
    // Cleared for each address, so the count of four below covers this launch alone.
    log.Clear();
    GRPCLeaderboardManager* client = Launch();
    EXPECT_FALSE(client->IsConnected()) << c.Address;
    client->SetPlayerScore(4, nullptr);
    client->GetTopScores(100, nullptr);
    // No frames are run before this check: without a usable address the calls end at once.
    EXPECT_EQ(client->CallsInFlight(), 0u);
    // The two start-up calls and these two.
    const auto unavailable = std::count_if(log.Entries().begin(), log.Entries().end(), [](const LogEntry& e) {
      return e.Level == LogLevel::Warning && e.Text.rfind("GRPC Status: UNAVAILABLE - ", 0) == 0;
    });
    EXPECT_EQ(unavailable, 4) << c.Address;
    // Ends this client, so that the next address is read by a new one.
    Engine::Shutdown();
  }
}

TEST_F(GRPCLeaderboardManagerTest, ServerAddressesParseToHostAndPort) {
  struct Case {
    std::string Address;
    std::optional<std::string> Target;
  };
  // Only https is accepted. The port defaults to 443, a lone trailing slash is dropped, and an
  // IPv6 host keeps its brackets. Another scheme, a port above 65535, a path, a user part or an
  // empty text gives no target.
  const Case cases[] = {
      {"https://scores.example.org", "scores.example.org:443"},
      {"https://scores.example.org:8443", "scores.example.org:8443"},
      {"https://scores.example.org/", "scores.example.org:443"},
      {"https://[::1]:9000", "[::1]:9000"},
      {"http://scores.example.org", std::nullopt},
      {"https://scores.example.org:99999", std::nullopt},
      {"https://scores.example.org/path", std::nullopt},
      {"https://user@scores.example.org", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(GRPCLeaderboardManager::ParseServerAddress(c.Address), c.Target) << c.Address;
}

TEST_F(GRPCLeaderboardManagerTest, LevelChangesPostTheScoreAndPagesReachTheCallerInOrder) {
  StartServer();
  // Echoes the score, so seeing 12 in the cached details proves the whole round trip.
  server->OnSet = [](const leaderboard::SetPlayerDetailsRequest& request, PlayerResponse* reply) {
    reply->set_score(request.score());
    reply->set_rank(7);
    return grpc::Status::OK;
  };
  server->OnScores = [](const GetScoresRequest&, leaderboard::GetScoresResponse* reply) {
    for (const char* name : {"first", "second", "third"}) reply->add_scores()->set_player_name(name);
    return grpc::Status::OK;
  };
  GRPCLeaderboardManager* client = Launch();
  ASSERT_TRUE(PumpUntil([&] { return client->CallsInFlight() == 0; }));

  // Zero is turned down in the client itself, so no call is started.
  client->SetPlayerScore(0, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Score must be greater than 0."));
  EXPECT_EQ(client->CallsInFlight(), 0u);

  // Nothing is called on the client here; it listens to the player's level event and posts the new
  // level as the score.
  Player::OnLevelChanged.Raise(12);
  ASSERT_TRUE(PumpUntil([&] { return client->PlayerDetails() && client->PlayerDetails()->score() == 12; }));
  leaderboard::SetPlayerDetailsRequest sent;
  ASSERT_TRUE(sent.ParseFromString(server->Requests().back().Bytes));
  EXPECT_EQ(sent.score(), 12);
  // A score update leaves the name unset, which protobuf reads back as empty text.
  EXPECT_EQ(sent.player_name(), "");

  std::vector<std::string> names;
  client->GetTopScores(100, [&](std::vector<PlayerResponse> page) {
    for (const auto& entry : page) names.push_back(entry.player_name());
  });
  // The callback receives the page as a whole, so one name present means all of them are.
  ASSERT_TRUE(PumpUntil([&] { return !names.empty(); }));
  EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(GRPCLeaderboardManagerTest, RenameIsSentUntrimmedOnlyWhenTheServersRulesPass) {
  StartServer();
  GRPCLeaderboardManager* client = Launch();
  ASSERT_TRUE(PumpUntil([&] { return client->CallsInFlight() == 0; }));
  client->SetPlayerName("gear=head", nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Player name does not pass vetting."));
  EXPECT_EQ(client->CallsInFlight(), 0u);

  client->SetPlayerName("  Gear.Head  ", nullptr);
  // Two start-up calls and this rename make three; the rejected name sent nothing.
  ASSERT_TRUE(PumpUntil([&] { return server->RequestCount() == 3; }));
  leaderboard::SetPlayerDetailsRequest sent;
  ASSERT_TRUE(sent.ParseFromString(server->Requests().back().Bytes));
  EXPECT_EQ(sent.player_name(), "  Gear.Head  ");
  // The rename carries no score, which reads back as 0.
  EXPECT_EQ(sent.score(), 0);
}

TEST_F(GRPCLeaderboardManagerTest, CallsInFlightAtQuitAreCancelledAndDrained) {
  StartServer();
  server->Hold();
  GRPCLeaderboardManager* client = Launch();
  int replies = 0;
  client->GetTopScores(100, [&](std::vector<PlayerResponse>) { ++replies; });
  EXPECT_EQ(client->CallsInFlight(), 3u);
  // Waits until the server has all three requests, so that the shutdown meets calls truly under
  // way.
  ASSERT_TRUE(PumpUntil([&] { return server->RequestCount() == 3; }));
  Engine::Shutdown();  // quits the game with the replies still held
  // Released only after the shutdown, which therefore cannot have relied on a reply to finish. The
  // callback refers to a local counter and must not run any more.
  server->Release();
  EXPECT_EQ(replies, 0);
  EXPECT_EQ(GRPCLeaderboardManager::Instance(), nullptr);
}

}  // namespace
}  // namespace torvane
