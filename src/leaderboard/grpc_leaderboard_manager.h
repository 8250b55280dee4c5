#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/singleton.h"
#include "leaderboard.pb.h"

namespace torvane {

// The game's client of its own leaderboard server (service "leaderboard.Leaderboard" over
// gRPC with TLS). It posts the player level on every level change, reads the player's
// standing at start, renames, and asks for pages. The server's address is the setting
// "leaderboard_server_address" ("https://host[:port]"); without one the client is off and
// each call ends at once as UNAVAILABLE with its log line, while the game plays on.
//
// Calls are asynchronous: each Update pumps the completion queue, so replies and errors
// are handled on the main thread. Calls still in flight at quit are cancelled and drained.
class GRPCLeaderboardManager : public Singleton<GRPCLeaderboardManager> {
 public:
  using PlayerResponse = leaderboard::PlayerResponse;
  using PlayerDetailsCallback = std::function<void(const PlayerResponse&)>;
  using ManyPlayerDetailsCallback = std::function<void(std::vector<PlayerResponse>)>;
  using PlayerDetailsUpdated = Event<PlayerResponse>;

  static inline PlayerDetailsUpdated OnPlayerDetailsUpdated;
  static constexpr int MaxNameLength = 20;
  static constexpr const char* LevelLeaderboardId = "TorvaneLevel";
  static constexpr const char* ServerAddressKey = "leaderboard_server_address";
  static constexpr const char* ServerCaFileKey = "leaderboard_server_ca_file";

  GRPCLeaderboardManager();
  ~GRPCLeaderboardManager() override;

  // "https://host[:port]" to "host:port" (443 by default); none for anything else.
  static std::optional<std::string> ParseServerAddress(const std::string& address);
  // The standard name of a gRPC status code ("NOT_FOUND"); "UNKNOWN" outside the table.
  static const char* StatusCodeName(int code);

  // The device id (logs that it is ready, never the id itself).
  std::string GetPlayerId();
  void GetPlayerDetailsAsync(PlayerDetailsCallback callback);
  void SetPlayerScore(int64_t score, PlayerDetailsCallback callback);
  void SetPlayerName(const std::string& playerName, PlayerDetailsCallback callback);
  std::string VetPlayerName(const std::string& name);
  std::string GetPlayerName() const;
  void GetTopScores(int64_t limit, ManyPlayerDetailsCallback callback);
  void GetRivalsScores(int64_t limit, ManyPlayerDetailsCallback callback);
  void GetScores(int64_t offset, int64_t limit, ManyPlayerDetailsCallback callback);
  void LeaderboardInit();

  const std::optional<PlayerResponse>& PlayerDetails() const { return playerDetails; }
  bool IsConnected() const;
  size_t CallsInFlight() const;
  // Handles every reply that has arrived; the engine's frame does this in Update.
  void PumpReplies();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  struct Connection;
  template <typename Response>
  struct Call;

  void CancelAndDrain();
  // Starts a SetPlayerDetails call; reply to callback, then the event.
  void SendPlayerDetails(const leaderboard::SetPlayerDetailsRequest& request, PlayerDetailsCallback callback,
                         bool raiseEvent);

  std::unique_ptr<Connection> connection;
  std::string playerId;
  std::optional<PlayerResponse> playerDetails;
  bool leaderboardInitialized = false;
  Subscription levelChanged;
};

}  // namespace torvane
