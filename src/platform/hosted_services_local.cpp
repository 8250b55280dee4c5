/*
 * Runs each hosted call as a job on one worker thread and brings its result back to the main
 * thread. Public methods copy what they need on the main thread and queue it; the worker takes
 * jobs in order, opens the database if needed, runs the work and posts the result. The database
 * lives on the worker's stack, so no other thread touches it. The player id and the failing
 * sign-in count stay on the main thread without a lock, while the queue, its running count and the
 * stop flag are guarded by the mutex.
 */
#include "platform/hosted_services_local.h"

#include "engine/file_util.h"
#include "engine/main_thread.h"
#include "engine/wall_clock.h"

namespace torvane {
namespace {
constexpr const char* SignedOut = "Not signed in";
}  // namespace

LocalHostedServices::LocalHostedServices(std::string folder, int busyTimeoutMilliseconds)
    : folder(std::move(folder)), busyTimeoutMilliseconds(busyTimeoutMilliseconds) {
  // Started in the body, once the mutex, queue and flags that the loop uses are constructed.
  worker = std::thread([this] { WorkerLoop(); });
}

LocalHostedServices::~LocalHostedServices() {
  // Results already posted can still run after this object is gone; they hold their own reference
  // to this flag and then skip the callback.
  shared->Alive = false;
  {
    std::lock_guard lock(mutex);
    // Set under the mutex, or a worker between testing its condition and going to sleep would miss
    // the wake and the join would hang. Queued jobs are dropped unanswered; a running one finishes
    // first.
    stopping = true;
    jobs.clear();
  }
  wake.notify_all();
  worker.join();
}

size_t LocalHostedServices::PendingCalls() const {
  std::lock_guard lock(mutex);
  // With three calls queued and one taken this is 2 + 1 = 3. Zero means the results were posted,
  // not that their callbacks have run.
  return jobs.size() + running;
}

void LocalHostedServices::Enqueue(std::function<void(HostedDatabase&)> job) {
  {
    std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
  }
  wake.notify_one();
}

void LocalHostedServices::WorkerLoop() {
  HostedDatabase database;
  for (;;) {
    std::function<void(HostedDatabase&)> job;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
      // Counted under the same lock as the pop, so a call is never absent from both numbers.
      ++running;
    }
    // A failed open is tried again by the next call: a lock held by another program passes,
    // and the sign-in's retries then find the database.
    if (!database.IsOpen()) {
      // SQLite creates a missing file but not a missing folder.
      EnsureDirectory(folder);
      database.Open(folder + "/" + DatabaseFileName, busyTimeoutMilliseconds);
    }
    job(database);
    std::lock_guard lock(mutex);
    --running;
  }
}

template <typename R>
void LocalHostedServices::Call(std::function<R(HostedDatabase&)> work, std::function<void(R)> done) {
  Enqueue([work = std::move(work), done = std::move(done), shared = shared](HostedDatabase& database) mutable {
    // While the database is closed the work is skipped, so this failure also takes precedence over
    // the signed-out one.
    R result =
        database.IsOpen() ? work(database) : R::Failure("The hosted services are not reachable: " + database.Error());
    MainThread::Post([result = std::move(result), done = std::move(done), shared]() mutable {
      if (shared->Alive && done) done(std::move(result));
    });
  });
}

void LocalHostedServices::Initialize(const std::string&, std::function<void(bool ok)> done) {
  Enqueue([done = std::move(done), shared = shared](HostedDatabase& database) {
    // The worker loop has already tried to open the database before this job, so reading the state
    // is enough. The environment name is ignored.
    const bool ok = database.IsOpen();
    MainThread::Post([done, shared, ok] {
      if (shared->Alive && done) done(ok);
    });
  });
}

void LocalHostedServices::SignInAnonymously(std::function<void(std::string error)> done) {
  // Counted when called, not when the job runs: with a count of 1 and two sign-ins queued, the
  // first fails and the second goes through.
  const bool fail = failingSignIns > 0;
  if (fail) --failingSignIns;
  const int64_t now = WallClock::UnixSeconds();
  const std::string sessionPath = folder + "/" + SessionFileName;
  using Result = HostedResult<std::string>;
  Call<Result>(
      [fail, now, sessionPath](HostedDatabase& database) -> Result {
        if (fail) return Result::Failure("Network unreachable");
        if (auto token = ReadWholeFile(sessionPath, MaxSessionFileBytes); token && !token->empty()) {
          // An empty or missing file, or a token without an account, falls through to a new
          // account.
          if (auto id = database.FindAccountByToken(*token)) return Result::Success(*id);
        }
        auto account = database.CreateAccount(now);
        if (!account) return Result::Failure(database.Error());
        // The plain token exists only here, so without the file the next sign-in could not find
        // this account.
        if (!AtomicWriteFile(sessionPath, account->Token)) return Result::Failure("The session could not be kept");
        return Result::Success(account->Id);
      },
      [this, done = std::move(done)](Result result) {
        if (result.Ok()) {
          // Set before the callback and the event, so both already see the player signed in. A
          // failed sign-in leaves an earlier id in place.
          playerId = *result.Value;
          if (done) done({});
          OnSignedIn.Raise();
        } else {
          if (done) done(result.Error);
          OnSignInFailed.Raise(result.Error);
        }
      });
}

void LocalHostedServices::AddPlayerScore(const std::string& leaderboardId, double score, const HostedMetadata& metadata,
                                         std::function<void(HostedResult<HostedLeaderboardEntry>)> done) {
  using Result = HostedResult<HostedLeaderboardEntry>;
  if (!IsSignedIn()) {
    // Queued rather than answered at once, so the callback still comes later and in call order.
    Call<Result>([](HostedDatabase&) { return Result::Failure(SignedOut); }, std::move(done));
    return;
  }
  const int64_t now = WallClock::UnixSeconds();
  Call<Result>([board = leaderboardId, id = playerId, score, metadata,
                now](HostedDatabase& database) { return database.AddScore(board, id, score, metadata, now); },
               std::move(done));
}

void LocalHostedServices::GetPlayerScore(const std::string& leaderboardId,
                                         std::function<void(HostedResult<HostedLeaderboardEntry>)> done) {
  using Result = HostedResult<HostedLeaderboardEntry>;
  Call<Result>(
      [board = leaderboardId, id = playerId](HostedDatabase& database) {
        return id.empty() ? Result::Failure(SignedOut) : database.GetEntry(board, id);
      },
      std::move(done));
}

void LocalHostedServices::GetScores(const std::string& leaderboardId, int offset, int limit,
                                    std::function<void(HostedResult<HostedScoresPage>)> done) {
  using Result = HostedResult<HostedScoresPage>;
  Call<Result>(
      [board = leaderboardId, id = playerId, offset, limit](HostedDatabase& database) {
        return id.empty() ? Result::Failure(SignedOut) : database.GetPage(board, offset, limit);
      },
      std::move(done));
}

void LocalHostedServices::UpdatePlayerName(const std::string& name,
                                           std::function<void(HostedResult<std::optional<std::string>>)> done) {
  using Result = HostedResult<std::optional<std::string>>;
  Call<Result>(
      [name, id = playerId](HostedDatabase& database) {
        return id.empty() ? Result::Failure(SignedOut) : database.SetName(id, name);
      },
      std::move(done));
}

void LocalHostedServices::GetPlayerName(std::function<void(HostedResult<std::optional<std::string>>)> done) {
  using Result = HostedResult<std::optional<std::string>>;
  Call<Result>([id = playerId](
                   HostedDatabase& database) { return id.empty() ? Result::Failure(SignedOut) : database.GetName(id); },
               std::move(done));
}

}  // namespace torvane
