#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"

namespace torvane {

// One player's standing on a hosted leaderboard.
struct HostedLeaderboardEntry {
  std::string PlayerId;
  std::string PlayerName;  // as stored, with the back end's "#" suffix
  int Rank = 0;            // 0 for the first place
  double Score = 0;
  std::string Tier;
  int64_t UpdatedTime = 0;  // seconds since 1970
  std::map<std::string, std::string> Metadata;
};

// A page of a hosted leaderboard, entries in rank order.
struct HostedScoresPage {
  int Offset = 0;
  int Limit = 0;
  int Total = 0;
  std::vector<HostedLeaderboardEntry> Results;
};

// The answer of a hosted call: a value, or a failure with its message.
template <typename T>
struct HostedResult {
  std::optional<T> Value;
  std::string Error;
  bool Ok() const { return Error.empty(); }
  static HostedResult Success(T value) { return HostedResult{std::move(value), {}}; }
  static HostedResult Failure(std::string message) {
    return HostedResult{std::nullopt, message.empty() ? "unknown error" : std::move(message)};
  }
};

// Metadata of an upload: key and text, in the order given.
using HostedMetadata = std::vector<std::pair<std::string, std::string>>;

// The hosted game services: anonymous sign-in, player names and leaderboards. Every call
// answers later, on the main thread, exactly once; a callback may be empty.
class HostedServices {
 public:
  using SignedIn = Event<>;
  using SignInFailed = Event<std::string>;

  virtual ~HostedServices() = default;

  // Raised on the main thread after each successful sign-in, and with the message after a
  // failed one (the same failure the call's callback gets).
  SignedIn OnSignedIn;
  SignInFailed OnSignInFailed;

  virtual void Initialize(const std::string& environmentName, std::function<void(bool ok)> done) = 0;
  // done gets the empty text on success, else the failure's message.
  virtual void SignInAnonymously(std::function<void(std::string error)> done) = 0;
  virtual bool IsSignedIn() const = 0;
  // The signed-in player's id; empty while signed out.
  virtual std::string PlayerId() const = 0;

  virtual void AddPlayerScore(const std::string& leaderboardId, double score, const HostedMetadata& metadata,
                              std::function<void(HostedResult<HostedLeaderboardEntry>)> done) = 0;
  virtual void GetPlayerScore(const std::string& leaderboardId,
                              std::function<void(HostedResult<HostedLeaderboardEntry>)> done) = 0;
  virtual void GetScores(const std::string& leaderboardId, int offset, int limit,
                         std::function<void(HostedResult<HostedScoresPage>)> done) = 0;
  // Answers with the stored name (suffix included), or with no value when nothing was stored.
  virtual void UpdatePlayerName(const std::string& name,
                                std::function<void(HostedResult<std::optional<std::string>>)> done) = 0;
  // The account's name, generated when it has none.
  virtual void GetPlayerName(std::function<void(HostedResult<std::optional<std::string>>)> done) = 0;
};

}  // namespace torvane
