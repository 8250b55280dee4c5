#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/hosted_services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace torvane {

// The hosted back end's storage, an SQLite database: accounts (a random id, the hash of
// the session token and the name with its "#NNNN" suffix) and per-board scores with
// metadata and update time. Each player keeps a best score. Ranks come from counts of
// players per score and per block of 64 scores beside the scores, so a rank or a page walks
// the blocks above, one block's scores and the players sharing one score, never the board.
//
// Not thread-safe: one thread uses one database.
class HostedDatabase {
 public:
  struct Account {
    std::string Id;
    std::string Token;  // only when just made; the database keeps its hash
  };

  HostedDatabase() = default;
  ~HostedDatabase();
  HostedDatabase(const HostedDatabase&) = delete;
  HostedDatabase& operator=(const HostedDatabase&) = delete;

  // How long a call waits for another program's lock before it fails.
  static constexpr int DefaultBusyTimeoutMilliseconds = 2000;

  // Opens or creates the file; false (with Error()) on failure, after which Open may be called
  // again. A file that is not this database (damaged, or other tables) is logged, set aside as
  // path + ".unreadable" with its side files, and a new one is made in its place.
  bool Open(const std::string& path, int busyTimeoutMilliseconds = DefaultBusyTimeoutMilliseconds);
  bool IsOpen() const { return db != nullptr; }
  const std::string& Error() const { return error; }

  // A new account with a generated name; the token is returned once.
  std::optional<Account> CreateAccount(int64_t now);
  // The account whose token this is.
  std::optional<std::string> FindAccountByToken(const std::string& token);

  // Keeps the best score of the player; refuses a score that is not a finite number.
  HostedResult<HostedLeaderboardEntry> AddScore(const std::string& board, const std::string& playerId, double score,
                                                const HostedMetadata& metadata, int64_t now);
  HostedResult<HostedLeaderboardEntry> GetEntry(const std::string& board, const std::string& playerId);
  HostedResult<HostedScoresPage> GetPage(const std::string& board, int offset, int limit);
  // Stores name + "#NNNN"; refuses what CheckName finds fault with.
  HostedResult<std::optional<std::string>> SetName(const std::string& playerId, const std::string& name);
  HostedResult<std::optional<std::string>> GetName(const std::string& playerId);

  // One transaction around many writes (the benchmark's fill).
  void Begin();
  void Commit();
  // Whether each commit waits for the disk (on by default; the benchmark measures without).
  void SetSyncToDisk(bool sync);
  // The page cache's size (the benchmark's fill of a large board wants a large one).
  void SetCacheMegabytes(int megabytes);

  static constexpr int MaxStoredNameLength = 50;
  enum class NameFault { None, Empty, TooLong, ControlCharacter };
  // Why a name cannot be stored: empty, over MaxStoredNameLength characters, or holding a
  // control character. The hosted vetting asks the same, so a name it passes is stored.
  static NameFault CheckName(std::string_view name);

 private:
  enum class OpenOutcome { Open, Failed, Damaged };
  OpenOutcome OpenFile(const std::string& path, int busyTimeoutMilliseconds);
  void Close();
  // Rolls the open transaction back; false, for a failed step's chain.
  bool RollBack();
  bool Exec(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);
  std::optional<HostedLeaderboardEntry> ReadEntry(const std::string& board, const std::string& playerId);
  int64_t RankOf(const std::string& board, double score, int64_t updated, const std::string& playerId);
  // Adds delta players at score to both counts.
  bool CountScore(const std::string& board, double score, int delta);
  static int64_t BlockOf(double score);
  static constexpr double ScoresPerBlock = 64;
  std::string NewSuffixedName(const std::string& name);

  sqlite3* db = nullptr;
  std::string error;
  int errorCode = 0;  // of the last Exec or Prepare
};

}  // namespace torvane
