#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/hosted_database.h"
#include "platform/hosted_services.h"

namespace torvane {

// The hosted game services on this machine: the back end is an SQLite database in the
// data folder, answered on a worker thread, completed on the main thread. The device keeps
// its session token in a user-only file beside it; the database keeps only its hash.
class LocalHostedServices : public HostedServices {
 public:
  static constexpr const char* DatabaseFileName = "hosted_services.sqlite";
  static constexpr const char* SessionFileName = "hosted_session";
  // A session token is 64 characters; a larger file is not one, and signs in anew.
  static constexpr size_t MaxSessionFileBytes = 4096;

  // The files in folder (the data folder in the game). busyTimeoutMilliseconds: how long a
  // call waits for another program's lock on the database.
  explicit LocalHostedServices(std::string folder,
                               int busyTimeoutMilliseconds = HostedDatabase::DefaultBusyTimeoutMilliseconds);
  ~LocalHostedServices() override;

  void Initialize(const std::string& environmentName, std::function<void(bool ok)> done) override;
  void SignInAnonymously(std::function<void(std::string error)> done) override;
  bool IsSignedIn() const override { return !playerId.empty(); }
  std::string PlayerId() const override { return playerId; }

  void AddPlayerScore(const std::string& leaderboardId, double score, const HostedMetadata& metadata,
                      std::function<void(HostedResult<HostedLeaderboardEntry>)> done) override;
  void GetPlayerScore(const std::string& leaderboardId,
                      std::function<void(HostedResult<HostedLeaderboardEntry>)> done) override;
  void GetScores(const std::string& leaderboardId, int offset, int limit,
                 std::function<void(HostedResult<HostedScoresPage>)> done) override;
  void UpdatePlayerName(const std::string& name,
                        std::function<void(HostedResult<std::optional<std::string>>)> done) override;
  void GetPlayerName(std::function<void(HostedResult<std::optional<std::string>>)> done) override;

  // A network outage as the game would meet it: the next count sign-ins fail.
  void FailNextSignIns(int count) { failingSignIns = count; }
  // Calls queued or running on the worker.
  size_t PendingCalls() const;

 private:
  struct Shared {
    bool Alive = true;
  };
  // Runs work on the worker with the open database; its result goes to the main thread.
  template <typename R>
  void Call(std::function<R(HostedDatabase&)> work, std::function<void(R)> done);
  void Enqueue(std::function<void(HostedDatabase&)> job);
  void WorkerLoop();

  std::string folder;
  int busyTimeoutMilliseconds;
  std::string playerId;  // main thread
  int failingSignIns = 0;
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();

  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void(HostedDatabase&)>> jobs;
  size_t running = 0;
  bool stopping = false;
  std::thread worker;
};

}  // namespace torvane
