/*
 * Runs the player's side of the leaderboard: it reads the settings, opens the gRPC module and
 * turns game requests into asynchronous calls. Each call object owns its reply buffer and sits in
 * the in-flight map until PumpReplies, run from Update, matches the finished tag and runs the
 * callback. Awake must come first, since it sets up the connection and the player id that requests
 * carry. CancelAndDrain ends the traffic, and calls made afterwards only log why they are refused.
 */
#include "leaderboard/grpc_leaderboard_manager.h"

#include <array>
#include <limits>
#include <unordered_map>

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "economy/player.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/module.h"
#include "engine/utf8.h"
#include "leaderboard/grpc/grpc_module.h"
#include "leaderboard/leaderboard_values.h"
#include "leaderboard/player_name_rules.h"
#include "platform/device_id.h"
#include "platform/settings.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {

namespace {

// The detail may be text sent by the server, so it is escaped before it reaches the log.
void LogStatus(const char* code, const std::string& detail, LogLevel level = LogLevel::Error) {
  Log::Write(level, std::string("GRPC Status: ") + code + " - " + utf8::EscapeForLog(detail));
}

// A client without a server: the call ends at once, and the game plays on.
void LogOff(const std::string& reason) { LogStatus("UNAVAILABLE", reason, LogLevel::Warning); }

// A common base lets one map hold calls with different reply types and finish them without knowing
// which they are.
struct CallBase {
  virtual ~CallBase() = default;
  // The reply arrived (or the call failed).
  virtual void Finish(const GrpcCompletion& done) = 0;
};

}  // namespace

// The module writes straight into Reply, so the call must stay alive until its completion arrives.
// OnReply runs only for a completed call with status 0; after a failure the caller's callback is
// not run.
template <typename Response>
struct GRPCLeaderboardManager::Call : CallBase {
  Response Reply;
  std::function<void(const Response&)> OnReply;
  void Finish(const GrpcCompletion& done) override {
    if (!done.Ok) return;
    if (done.Code != 0) {
      LogStatus(StatusCodeName(done.Code), done.Message);
      return;
    }
    if (OnReply) OnReply(Reply);
  }
};

// Exists even when the server is off, so that a refused call can report OffReason. Link is set
// only while the module holds an open connection, and ShutDown never goes back to false.
struct GRPCLeaderboardManager::Connection {
  const GrpcModule* Module = nullptr;
  GrpcConnection* Link = nullptr;  // the module's; given back by its Close
  std::unordered_map<CallBase*, std::unique_ptr<CallBase>> InFlight;
  bool ShutDown = false;
  std::string OffReason;  // why no call can be made; empty while connected
};

GRPCLeaderboardManager::GRPCLeaderboardManager() = default;
GRPCLeaderboardManager::~GRPCLeaderboardManager() { CancelAndDrain(); }

// Strips the scheme and one trailing slash, then splits host and port. After the scheme, "host"
// becomes "host:443" and "host:8443/" becomes "host:8443".
std::optional<std::string> GRPCLeaderboardManager::ParseServerAddress(const std::string& address) {
  static constexpr std::string_view Scheme = "https://";
  if (address.size() <= Scheme.size() || address.compare(0, Scheme.size(), Scheme) != 0) return std::nullopt;
  std::string rest = address.substr(Scheme.size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  // Paths, queries, fragments, user names and whitespace are refused, since a gRPC target here is
  // only a host and a port.
  if (rest.empty() || rest.find_first_of("/?#@ \t\r\n") != std::string::npos) return std::nullopt;
  std::string host = rest;
  std::string port = "443";
  if (rest.front() == '[') {  // an IPv6 literal
    const size_t close = rest.find(']');
    if (close == std::string::npos) return std::nullopt;
    // The brackets stay part of the host, so the colons inside them are not taken for the port
    // separator.
    host = rest.substr(0, close + 1);
    const std::string after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
    }
  } else if (const size_t colon = rest.rfind(':'); colon != std::string::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
  }
  // A colon left in an unbracketed host means there was more than one: "a:b:443" splits at the
  // last into "a:b" and is refused.
  if (host.empty() || (host.find(':') != std::string::npos && host.front() != '[')) return std::nullopt;
  // At most five digits keeps stoi within int, as the largest input is 99999. Signs and spaces are
  // refused here too, which stoi alone would accept.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int number = std::stoi(port);
  if (number < 1 || number > 65535) return std::nullopt;
  return host + ":" + port;
}

const char* GRPCLeaderboardManager::StatusCodeName(int code) {
  static constexpr std::array<const char*, 17> Names = {
      "OK",        "CANCELLED",      "UNKNOWN",           "INVALID_ARGUMENT",   "DEADLINE_EXCEEDED",
      "NOT_FOUND", "ALREADY_EXISTS", "PERMISSION_DENIED", "RESOURCE_EXHAUSTED", "FAILED_PRECONDITION",
      "ABORTED",   "OUT_OF_RANGE",   "UNIMPLEMENTED",     "INTERNAL",           "UNAVAILABLE",
      "DATA_LOSS", "UNAUTHENTICATED"};
  // The code is the index, so the order of the table matters: 5 gives "NOT_FOUND", while -1 and 17
  // both give "UNKNOWN".
  return code >= 0 && code < static_cast<int>(Names.size()) ? Names[static_cast<size_t>(code)] : "UNKNOWN";
}

void GRPCLeaderboardManager::Awake() {
  // An object that does not get the instance sets up nothing; Start and OnDestroy check the same
  // ownership.
  if (!ClaimInstance()) return;
  connection = std::make_unique<Connection>();
  const std::string address = Settings::GetString(ServerAddressKey, "");
  const std::optional<std::string> target = ParseServerAddress(address);
  if (address.empty()) {
    connection->OffReason = "no leaderboard server address is set";
  } else if (!target) {
    Log::Error(std::string("Setting ") + ServerAddressKey +
               " must be https://host[:port]; the leaderboard server is off");
    connection->OffReason = "the leaderboard server address is not valid";
  } else {
    std::string pemRoots;
    const std::string caFile = Settings::GetString(ServerCaFileKey, "");
    std::optional<std::string> roots;
    if (!caFile.empty()) {
      roots = ReadWholeFile(caFile, 1u << 20);  // a bundle of every public authority is about 200 KB
      // An empty file must count as a failure: passed on as empty roots, it would make the module
      // trust the system's authorities instead of the chosen one.
      if (!roots || roots->empty()) {
        Log::Error(std::string("The certificate authority of setting ") + ServerCaFileKey +
                   " cannot be read; the leaderboard server is off");
        connection->OffReason = "the certificate authority cannot be read";
      } else {
        pemRoots = *roots;
      }
    }
    // The module is loaded only after the address and any certificate file have been accepted.
    if (connection->OffReason.empty()) {
      connection->Module =
          LoadModule<GrpcModule>(TorvaneGrpcModule, TORVANE_GRPC_MODULE_FILE, TORVANE_GRPC_MODULE_SYMBOL);
      if (connection->Module) {
        connection->Link = connection->Module->Open(*target, pemRoots);
      } else {
        connection->OffReason = "the leaderboard's gRPC client cannot be loaded";
      }
    }
  }
  // Requests copy this id, so it is fetched before the subscription below can send a score.
  playerId = GetPlayerId();
  // The handler captures this; OnDestroy drops the subscription before the connection is closed.
  levelChanged = Player::OnLevelChanged.Subscribe(
      [this](int64_t level) { SetPlayerScore(level, [this](const PlayerResponse& reply) { playerDetails = reply; }); });
}

void GRPCLeaderboardManager::Start() {
  if (!IsInstance()) return;
  LeaderboardInit();
}

void GRPCLeaderboardManager::Update() { PumpReplies(); }

void GRPCLeaderboardManager::OnDestroy() {
  if (!IsInstance()) return;
  // Dropped first, so that a level change cannot start a call during teardown.
  levelChanged.Reset();
  CancelAndDrain();
  ReleaseInstance();
}

void GRPCLeaderboardManager::OnApplicationQuit() { CancelAndDrain(); }

// True means a call can be started, not that the server has answered; the channel may still be
// connecting or failing.
bool GRPCLeaderboardManager::IsConnected() const { return connection && connection->Link && !connection->ShutDown; }

size_t GRPCLeaderboardManager::CallsInFlight() const { return connection ? connection->InFlight.size() : 0; }

void GRPCLeaderboardManager::PumpReplies() {
  if (!connection || !connection->Link || connection->ShutDown) return;
  GrpcCompletion done;
  while (connection->Module->Next(connection->Link, &done)) {
    auto found = connection->InFlight.find(static_cast<CallBase*>(done.Tag));
    // A tag without an entry is skipped and the loop goes on to the next completion.
    if (found == connection->InFlight.end()) continue;
    // Taken out of the map before it runs, because its callback may start calls that insert into
    // the same map. The local pointer keeps the reply alive until Finish returns.
    std::unique_ptr<CallBase> call = std::move(found->second);
    connection->InFlight.erase(found);
    call->Finish(done);  // may start further calls
    // The callback may also have shut the client down, after which Link is null and must not be
    // polled.
    if (!connection || connection->ShutDown) return;
  }
}

void GRPCLeaderboardManager::CancelAndDrain() {
  // Quit, destruction and the destructor can all come here; the flag makes later runs do nothing.
  if (!connection || connection->ShutDown) return;
  // Set before the module closes, so IsConnected is already false while the calls drain.
  connection->ShutDown = true;
  connection->OffReason = "the game is closing";
  if (!connection->Link) return;
  // The module writes replies until it has drained; only then may the calls go.
  connection->Module->Close(connection->Link);
  connection->Link = nullptr;
  connection->InFlight.clear();
}

std::string GRPCLeaderboardManager::GetPlayerId() {
  const std::string& id = DeviceId::Get();
  // The id is the player's credential on the server: say that it is there, never what it is.
  Log::Info("Player ID: ready");
  return id;
}

// Only starts the call; the answer comes through a later PumpReplies. When the client is off, the
// reason is logged and the callback is dropped.
void GRPCLeaderboardManager::GetPlayerDetailsAsync(PlayerDetailsCallback callback) {
  if (!IsConnected()) {
    LogOff(connection ? connection->OffReason : "the client is not running");
    return;
  }
  leaderboard::GetPlayerDetailsRequest request;
  request.set_leaderboard_id(LevelLeaderboardId);
  request.set_player_id(playerId);
  auto call = std::make_unique<Call<PlayerResponse>>();
  call->OnReply = [callback = std::move(callback)](const PlayerResponse& reply) {
    // The callback goes first, so listeners of the event find the standing already stored when the
    // callback stores it.
    if (callback) callback(reply);
    OnPlayerDetailsUpdated.Raise(reply);
  };
  // The module keeps the address of Reply. It lies inside the heap object, so moving the
  // unique_ptr into the map below leaves it valid.
  connection->Module->GetPlayerDetails(connection->Link, playerId, request, &call->Reply, call.get());
  CallBase* tag = call.get();
  connection->InFlight.emplace(tag, std::move(call));
}

// Shared by score, name and start-up calls; the fields set in the request decide what is sent.
// With raiseEvent false the reply reaches only the callback, if there is one.
void GRPCLeaderboardManager::SendPlayerDetails(const leaderboard::SetPlayerDetailsRequest& request,
                                               PlayerDetailsCallback callback, bool raiseEvent) {
  if (!IsConnected()) {
    LogOff(connection ? connection->OffReason : "the client is not running");
    return;
  }
  auto call = std::make_unique<Call<PlayerResponse>>();
  call->OnReply = [callback = std::move(callback), raiseEvent](const PlayerResponse& reply) {
    if (callback) callback(reply);
    if (raiseEvent) OnPlayerDetailsUpdated.Raise(reply);
  };
  connection->Module->SetPlayerDetails(connection->Link, playerId, request, &call->Reply, call.get());
  CallBase* tag = call.get();
  connection->InFlight.emplace(tag, std::move(call));
}

void GRPCLeaderboardManager::SetPlayerScore(int64_t score, PlayerDetailsCallback callback) {
  // Zero and negative scores stop here without a request.
  if (score <= 0) {
    Log::Error("Score must be greater than 0.");
    return;
  }
  leaderboard::SetPlayerDetailsRequest request;
  request.set_leaderboard_id(LevelLeaderboardId);
  request.set_player_id(playerId);
  // The name is left unset, just as SetPlayerName leaves out the score.
  request.set_score(score);
  SendPlayerDetails(request, std::move(callback), true);
}

void GRPCLeaderboardManager::SetPlayerName(const std::string& playerName, PlayerDetailsCallback callback) {
  // The result is a localization key for the refusal message; an empty string means the name
  // passed.
  const std::string refusal = VetPlayerName(playerName);
  if (!refusal.empty()) {
    Log::Error("Player name does not pass vetting.");
    // Without a UI hub the refusal appears only in the log.
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
      hub->ShowMessageWarningToUser(LocalizedText::Get(refusal), 0);
    }
    return;
  }
  leaderboard::SetPlayerDetailsRequest request;
  request.set_leaderboard_id(LevelLeaderboardId);
  request.set_player_id(playerId);
  request.set_player_name(playerName);
  SendPlayerDetails(request, std::move(callback), true);
}

std::string GRPCLeaderboardManager::VetPlayerName(const std::string& name) {
  return PlayerNameRules::VetForServer(name, GetPlayerName());
}

std::string GRPCLeaderboardManager::GetPlayerName() const {
  // Until a reply has been stored in playerDetails, the name reads as "Player".
  return playerDetails ? playerDetails->player_name() : std::string("Player");
}

void GRPCLeaderboardManager::GetTopScores(int64_t limit, ManyPlayerDetailsCallback callback) {
  GetScores(0, limit, std::move(callback));
}

void GRPCLeaderboardManager::GetRivalsScores(int64_t limit, ManyPlayerDetailsCallback callback) {
  // The page is placed around the player's rank, which is unknown until a reply with the standing
  // has been stored.
  if (!playerDetails) {
    Log::Error("Player details not available.");
    return;
  }
  GetScores(LeaderboardValues::CentredOffset(playerDetails->rank(), limit), limit, std::move(callback));
}

void GRPCLeaderboardManager::GetScores(int64_t offset, int64_t limit, ManyPlayerDetailsCallback callback) {
  if (!IsConnected()) {
    LogOff(connection ? connection->OffReason : "the client is not running");
    return;
  }
  leaderboard::GetScoresRequest request;
  request.set_leaderboard_id(LevelLeaderboardId);
  request.set_offset(offset);
  request.set_limit(limit);
  auto call = std::make_unique<Call<leaderboard::GetScoresResponse>>();
  call->OnReply = [callback = std::move(callback)](const leaderboard::GetScoresResponse& reply) {
    if (!callback) return;
    // The rows are copied out, because the reply is destroyed with its call once the callback
    // returns.
    callback(std::vector<PlayerResponse>(reply.scores().begin(), reply.scores().end()));
  };
  connection->Module->GetScores(connection->Link, playerId, request, &call->Reply, call.get());
  CallBase* tag = call.get();
  connection->InFlight.emplace(tag, std::move(call));
}

void GRPCLeaderboardManager::LeaderboardInit() {
  // The flag is set even when the client is off, so a second call never sends these requests
  // again.
  if (leaderboardInitialized) return;
  leaderboardInitialized = true;
  GetPlayerDetailsAsync([this](const PlayerResponse& reply) { playerDetails = reply; });
  leaderboard::SetPlayerDetailsRequest idsOnly;
  idsOnly.set_leaderboard_id(LevelLeaderboardId);
  idsOnly.set_player_id(playerId);
  // Carries only the two ids, with no score or name. Its reply is not stored and raises no event;
  // a failure is still logged.
  SendPlayerDetails(idsOnly, nullptr, false);
  Log::Info("GRPC Leaderboard initialized.");
}

}  // namespace torvane
