#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/ui_text.h"
#include "platform/hosted_services.h"

namespace torvane {

// The hosted leaderboard "TorvaneLevel": anonymous sign-in at start, the player level as
// score with a map of game statistics, the player's entry, the top page and the page
// around the player, the rank on the main screen, and renames under a one-hour cooldown.
// Every back-end call answers on the main thread; the steps that wait run as routines of
// this component, so they end with it.
class LeaderboardManager : public Singleton<LeaderboardManager> {
 public:
  using LeaderboardPlayerScoreReady = Event<HostedLeaderboardEntry>;
  using LeaderboardScoresReady = Event<HostedScoresPage>;

  static inline LeaderboardPlayerScoreReady OnLeaderboardPlayerScoreReady;
  static inline LeaderboardScoresReady OnLeaderboardTopScoresReady;
  static inline LeaderboardScoresReady OnLeaderboardPlayerScoresReady;
  static constexpr int MaxNameLength = 20;
  static constexpr const char* LevelLeaderboardId = "TorvaneLevel";
  static constexpr int64_t PollIntervalSeconds = 30;
  static constexpr double SignInRetrySeconds = 5;

  // Scene. Services: the back end, set before the component wakes; without one it makes
  // the local stand-in in the data folder.
  std::shared_ptr<HostedServices> Services;
  Ref<Text> _mainScreenPlayerRankText;
  std::vector<int> _leaderboardResetsInMonths = {9, 11, 1, 3, 5, 7};

  std::optional<HostedScoresPage> topScores;
  std::optional<HostedLeaderboardEntry> playerScore;
  std::optional<HostedScoresPage> playerScorePage;
  bool signInComplete = false;
  bool leaderboardInitialized = false;

  // The menu opened: upload and pull, at most once per poll interval.
  void PlayerInterestedInScore();
  const std::optional<HostedScoresPage>& GetTopScores() const { return topScores; }
  const std::optional<HostedScoresPage>& GetPlayerScorePage() const { return playerScorePage; }
  bool CanPollLeaderboard();
  void LeaderboardPolled();

  // The player's shown name, none without an entry.
  std::optional<std::string> GetPlayerName() const;
  static std::optional<std::string> TrimPlayerName(const std::optional<std::string>& name);
  std::string VetPlayerName(const std::string& name);
  // Renames in the background (the caller has shown the video). A rename already running
  // makes this one do nothing.
  void SetPlayerName(const std::string& name, bool force = false);
  bool IsRenaming() const { return renaming; }

  // The statistics sent with every score, in their order.
  static HostedMetadata BuildStatistics();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  template <typename T>
  struct Pending {
    bool Done = false;
    HostedResult<T> Result;
  };
  using EntryResult = std::shared_ptr<Pending<HostedLeaderboardEntry>>;
  using PageResult = std::shared_ptr<Pending<HostedScoresPage>>;
  struct Outcome {
    bool Failed = false;
    bool Accepted = false;
  };

  Routine Create();
  Routine SignInAnonymously(int tryCount);
  Routine LeaderboardInit();
  Routine InitLevelLeaderboard();
  Routine UploadLevelLeaderboardScore(std::shared_ptr<Outcome> outcome);
  Routine LAddScore(std::string leaderboardId, int64_t score, EntryResult out);
  Routine LGetPlayerScore(std::string leaderboardId, EntryResult out);
  Routine LGetScores(std::string leaderboardId, int offset, int limit, PageResult out);
  Routine PullTopScores(int limit);
  Routine PullPlayerScores(int limit, bool force, std::shared_ptr<Outcome> outcome);
  Routine PlayerInterestedInScoreRoutine();
  Routine Rename(std::string name, bool force);
  Routine LUpdatePlayerName(std::string name, std::shared_ptr<Outcome> outcome);

  static int64_t PlayerLevel();
  void ShowRank(const HostedLeaderboardEntry& entry);

  bool signedInSubscribed = false;
  bool renaming = false;
  Subscription rankText;
  Subscription signedIn;
};

}  // namespace torvane
