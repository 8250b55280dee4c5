#include "platform/hosted_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log.h"
#include "engine/utf8.h"
#include "platform/device_id.h"
#include "platform/secure_random.h"
#include "platform/sha256.h"

namespace torvane {
namespace {

// Finalizes its statement when it goes out of scope.
class Statement {
 public:
  explicit Statement(sqlite3_stmt* stmt) : stmt(stmt) {}
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt != nullptr; }
  Statement& Bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, double value) {
    sqlite3_bind_double(stmt, index, value);
    return *this;
  }
  Statement& Bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt, index, value);
    return *this;
  }
  bool Row() { return sqlite3_step(stmt) == SQLITE_ROW; }
  bool Done() { return sqlite3_step(stmt) == SQLITE_DONE; }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
  }
  double Double(int column) const { return sqlite3_column_double(stmt, column); }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }

 private:
  sqlite3_stmt* stmt;
};

std::string TokenHash(const std::string& token) { return Sha256Hex(token); }

std::string RandomToken() {
  unsigned char bytes[32];
  if (!SecureRandomBytes(bytes, sizeof bytes)) return DeviceId::MakeUuid() + DeviceId::MakeUuid();
  return LowerHex(bytes, sizeof bytes);
}

int RandomSuffix() {
  unsigned char bytes[2];
  if (!SecureRandomBytes(bytes, sizeof bytes)) return 0;
  return (bytes[0] << 8 | bytes[1]) % 10000;
}

std::string MetadataText(const HostedMetadata& metadata) {
  nlohmann::json pairs = nlohmann::json::array();
  for (const auto& [key, value] : metadata) pairs.push_back({key, value});
  return pairs.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::map<std::string, std::string> ReadMetadata(const std::string& text) {
  std::map<std::string, std::string> out;
  nlohmann::json pairs = nlohmann::json::parse(text, nullptr, false);
  if (!pairs.is_array()) return out;
  for (const auto& pair : pairs) {
    if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
      out[pair[0].get<std::string>()] = pair[1].get<std::string>();
    }
  }
  return out;
}

// The counts of a damaged file can be anything: their sums stop at the ends of 64 bits
// instead of wrapping, and a rank or a total at the ends of an int.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT64_MAX : INT64_MIN;
}
// TOTAL answers a double where SUM fails on overflow.
int64_t CountFromTotal(double total) {
  constexpr double Bound = 9.2e18;  // inside 64 bits
  return std::isnan(total) ? 0 : static_cast<int64_t>(std::clamp(total, -Bound, Bound));
}
int ClampedInt(int64_t count) { return static_cast<int>(std::clamp<int64_t>(count, 0, INT32_MAX)); }

constexpr const char* EntryColumns =
    "SELECT s.player_id, COALESCE(a.name, ''), s.score, s.updated, s.metadata FROM scores s "
    "LEFT JOIN accounts a ON a.id = s.player_id ";

HostedLeaderboardEntry EntryFromRow(const Statement& row, int rank) {
  HostedLeaderboardEntry entry;
  entry.PlayerId = row.Text(0);
  entry.PlayerName = row.Text(1);
  entry.Score = row.Double(2);
  entry.UpdatedTime = row.Int(3);
  entry.Metadata = ReadMetadata(row.Text(4));
  entry.Rank = rank;
  return entry;
}

}  // namespace

HostedDatabase::~HostedDatabase() { Close(); }

bool HostedDatabase::Exec(const char* sql) {
  char* message = nullptr;
  errorCode = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (errorCode == SQLITE_OK) return true;
  error = message ? message : "database error";
  sqlite3_free(message);
  return false;
}

sqlite3_stmt* HostedDatabase::Prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  errorCode = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (errorCode != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return nullptr;
  }
  return stmt;
}

bool HostedDatabase::RollBack() {
  // Keeps the failure's code and message, not the rollback's.
  const int code = errorCode;
  const std::string message = error;
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  errorCode = code;
  error = message;
  return false;
}

void HostedDatabase::Close() {
  if (db) sqlite3_close(db);
  db = nullptr;
}

HostedDatabase::OpenOutcome HostedDatabase::OpenFile(const std::string& path, int busyTimeoutMilliseconds) {
  Close();
  // Made user-only before SQLite opens it; its journal files take the same permissions.
  if (const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "cannot open the database";
    Close();
    return OpenOutcome::Failed;
  }
  sqlite3_busy_timeout(db, busyTimeoutMilliseconds);
  // Read first, then the tables in one transaction with a look at their columns: a file that
  // is not this database is left as it was found.
  const bool ours =
      Exec("SELECT count(*) FROM sqlite_master") && Exec("BEGIN") &&
      (Exec("CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE,"
            " name TEXT, created INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player_id TEXT NOT NULL, score REAL NOT NULL,"
            " updated INTEGER NOT NULL, metadata TEXT NOT NULL, PRIMARY KEY (board, player_id));"
            "CREATE INDEX IF NOT EXISTS scores_rank ON scores (board, score DESC, updated, player_id);"
            "CREATE TABLE IF NOT EXISTS score_counts (board TEXT NOT NULL, score REAL NOT NULL,"
            " count INTEGER NOT NULL, PRIMARY KEY (board, score));"
            "CREATE TABLE IF NOT EXISTS score_blocks (board TEXT NOT NULL, block INTEGER NOT NULL,"
            " count INTEGER NOT NULL, PRIMARY KEY (board, block));"
            "SELECT id, token_hash, name, created FROM accounts LIMIT 0;"
            "SELECT board, player_id, score, updated, metadata FROM scores LIMIT 0;"
            "SELECT board, score, count FROM score_counts LIMIT 0;"
            "SELECT board, block, count FROM score_blocks LIMIT 0;"
            "COMMIT") ||
       RollBack()) &&
      Exec("PRAGMA journal_mode=WAL");
  if (ours) return OpenOutcome::Open;
  // A busy or locked file is another program's moment, never damage.
  const int code = errorCode & 0xff;
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR) return OpenOutcome::Damaged;
  Close();
  return OpenOutcome::Failed;
}

bool HostedDatabase::Open(const std::string& path, int busyTimeoutMilliseconds) {
  const OpenOutcome outcome = OpenFile(path, busyTimeoutMilliseconds);
  if (outcome != OpenOutcome::Damaged) return outcome == OpenOutcome::Open;
  // Kept for a maintainer with its side files, which SQLite would otherwise apply to the new
  // file; an older copy's side files go, so none is paired with the wrong file. Moved while
  // still open: closing deletes a write-ahead log that is still beside its file.
  const std::string aside = path + ".unreadable";
  std::error_code failed;
  std::filesystem::rename(path, aside, failed);
  for (const char* side : {"-wal", "-journal", "-shm"}) {
    if (failed) break;
    std::error_code ignored;
    std::filesystem::remove(aside + side, ignored);
    if (std::filesystem::exists(path + side, ignored)) std::filesystem::rename(path + side, aside + side, ignored);
  }
  Close();
  if (failed) {
    Log::Warning("The hosted services database " + path + " cannot be read (" + error + ") nor set aside (" +
                 failed.message() + ")");
    return false;
  }
  Log::Warning("The hosted services database " + path + " cannot be read (" + error + "); it is set aside as " +
               aside + " and a new one is made");
  return OpenFile(path, busyTimeoutMilliseconds) == OpenOutcome::Open;
}

void HostedDatabase::Begin() { Exec("BEGIN"); }
void HostedDatabase::Commit() { Exec("COMMIT"); }
void HostedDatabase::SetCacheMegabytes(int megabytes) {
  Exec(("PRAGMA cache_size=" + std::to_string(-1024LL * megabytes)).c_str());
}
void HostedDatabase::SetSyncToDisk(bool sync) { Exec(sync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF"); }

std::string HostedDatabase::NewSuffixedName(const std::string& name) {
  char suffix[8];
  std::snprintf(suffix, sizeof suffix, "#%04d", RandomSuffix());
  return name + suffix;
}

std::optional<HostedDatabase::Account> HostedDatabase::CreateAccount(int64_t now) {
  Account account{DeviceId::MakeUuid(), RandomToken()};
  Statement insert(Prepare("INSERT INTO accounts (id, token_hash, name, created) VALUES (?, ?, ?, ?)"));
  if (!insert) return std::nullopt;
  insert.Bind(1, account.Id).Bind(2, TokenHash(account.Token)).Bind(3, NewSuffixedName("Player")).Bind(4, now);
  if (!insert.Done()) {
    error = sqlite3_errmsg(db);
    return std::nullopt;
  }
  return account;
}

std::optional<std::string> HostedDatabase::FindAccountByToken(const std::string& token) {
  Statement find(Prepare("SELECT id FROM accounts WHERE token_hash = ?"));
  if (!find) return std::nullopt;
  find.Bind(1, TokenHash(token));
  if (!find.Row()) return std::nullopt;
  return find.Text(0);
}

int64_t HostedDatabase::BlockOf(double score) {
  const double block = std::floor(score / ScoresPerBlock);
  if (std::isnan(block)) return 0;
  constexpr double Bound = 4.6e18;  // well inside 64 bits
  return static_cast<int64_t>(std::clamp(block, -Bound, Bound));
}

bool HostedDatabase::CountScore(const std::string& board, double score, int delta) {
  Statement fine(
      Prepare("INSERT INTO score_counts (board, score, count) VALUES (?, ?, ?)"
              " ON CONFLICT (board, score) DO UPDATE SET count = count + excluded.count"));
  Statement coarse(
      Prepare("INSERT INTO score_blocks (board, block, count) VALUES (?, ?, ?)"
              " ON CONFLICT (board, block) DO UPDATE SET count = count + excluded.count"));
  if (!fine || !coarse) return false;
  const int64_t block = BlockOf(score);
  if (!fine.Bind(1, board).Bind(2, score).Bind(3, static_cast<int64_t>(delta)).Done()) return false;
  if (!coarse.Bind(1, board).Bind(2, block).Bind(3, static_cast<int64_t>(delta)).Done()) return false;
  if (delta >= 0) return true;
  Statement dropFine(Prepare("DELETE FROM score_counts WHERE board = ? AND score = ? AND count <= 0"));
  Statement dropCoarse(Prepare("DELETE FROM score_blocks WHERE board = ? AND block = ? AND count <= 0"));
  return dropFine && dropCoarse && dropFine.Bind(1, board).Bind(2, score).Done() &&
         dropCoarse.Bind(1, board).Bind(2, block).Done();
}

int64_t HostedDatabase::RankOf(const std::string& board, double score, int64_t updated, const std::string& playerId) {
  const int64_t block = BlockOf(score);
  Statement blocksAbove(Prepare("SELECT TOTAL(count) FROM score_blocks WHERE board = ? AND block > ?"));
  Statement inBlockAbove(
      Prepare("SELECT TOTAL(count) FROM score_counts WHERE board = ? AND score > ?"
              " AND score < ?"));
  Statement tied(
      Prepare("SELECT COUNT(*) FROM scores WHERE board = ? AND score = ? AND"
              " (updated < ? OR (updated = ? AND player_id < ?))"));
  if (!blocksAbove || !inBlockAbove || !tied) return 0;
  blocksAbove.Bind(1, board).Bind(2, block);
  inBlockAbove.Bind(1, board).Bind(2, score).Bind(3, static_cast<double>(block + 1) * ScoresPerBlock);
  tied.Bind(1, board).Bind(2, score).Bind(3, updated).Bind(4, updated).Bind(5, playerId);
  const int64_t higher = SaturatingAdd(blocksAbove.Row() ? CountFromTotal(blocksAbove.Double(0)) : 0,
                                      inBlockAbove.Row() ? CountFromTotal(inBlockAbove.Double(0)) : 0);
  const int64_t earlier = tied.Row() ? tied.Int(0) : 0;
  return SaturatingAdd(higher, earlier);
}

std::optional<HostedLeaderboardEntry> HostedDatabase::ReadEntry(const std::string& board, const std::string& playerId) {
  Statement read(Prepare((std::string(EntryColumns) + "WHERE s.board = ? AND s.player_id = ?").c_str()));
  if (!read) return std::nullopt;
  read.Bind(1, board).Bind(2, playerId);
  if (!read.Row()) return std::nullopt;
  HostedLeaderboardEntry entry = EntryFromRow(read, 0);
  entry.Rank = ClampedInt(RankOf(board, entry.Score, entry.UpdatedTime, entry.PlayerId));
  return entry;
}

HostedResult<HostedLeaderboardEntry> HostedDatabase::AddScore(const std::string& board, const std::string& playerId,
                                                              double score, const HostedMetadata& metadata,
                                                              int64_t now) {
  using Result = HostedResult<HostedLeaderboardEntry>;
  if (!std::isfinite(score)) return Result::Failure("The score must be a finite number");
  Statement old(Prepare("SELECT score FROM scores WHERE board = ? AND player_id = ?"));
  if (!old) return Result::Failure(error);
  old.Bind(1, board).Bind(2, playerId);
  const bool existed = old.Row();
  const double oldScore = existed ? old.Double(0) : 0;
  if (!existed || score > oldScore) {
    if (!Exec("SAVEPOINT add_score")) return Result::Failure(error);
    bool ok = true;
    if (existed) ok = CountScore(board, oldScore, -1);
    Statement write(
        Prepare("INSERT INTO scores (board, player_id, score, updated, metadata) VALUES (?, ?, ?, ?, ?)"
                " ON CONFLICT (board, player_id) DO UPDATE SET score = excluded.score,"
                " updated = excluded.updated, metadata = excluded.metadata"));
    ok = ok && write &&
         write.Bind(1, board).Bind(2, playerId).Bind(3, score).Bind(4, now).Bind(5, MetadataText(metadata)).Done() &&
         CountScore(board, score, 1);
    if (!ok) {
      const std::string message = sqlite3_errmsg(db);
      Exec("ROLLBACK TO add_score; RELEASE add_score");
      return Result::Failure(message);
    }
    if (!Exec("RELEASE add_score")) return Result::Failure(error);
  }
  std::optional<HostedLeaderboardEntry> entry = ReadEntry(board, playerId);
  if (!entry) return Result::Failure("The score could not be read back");
  return Result::Success(std::move(*entry));
}

HostedResult<HostedLeaderboardEntry> HostedDatabase::GetEntry(const std::string& board, const std::string& playerId) {
  std::optional<HostedLeaderboardEntry> entry = ReadEntry(board, playerId);
  if (!entry) return HostedResult<HostedLeaderboardEntry>::Failure("Entry not found");
  return HostedResult<HostedLeaderboardEntry>::Success(std::move(*entry));
}

HostedResult<HostedScoresPage> HostedDatabase::GetPage(const std::string& board, int offset, int limit) {
  using Result = HostedResult<HostedScoresPage>;
  HostedScoresPage page;
  page.Offset = offset < 0 ? 0 : offset;
  page.Limit = limit < 0 ? 0 : (limit > 1000 ? 1000 : limit);
  // The score at the page's first place: walk the blocks of scores from the top, then the
  // scores inside the block that holds it.
  Statement blocks(Prepare("SELECT block, count FROM score_blocks WHERE board = ? ORDER BY block DESC"));
  if (!blocks) return Result::Failure(error);
  blocks.Bind(1, board);
  int64_t before = 0;
  int64_t beforeBlock = 0;
  std::optional<int64_t> firstBlock;
  while (blocks.Row()) {
    const int64_t count = blocks.Int(1);
    if (!firstBlock && SaturatingAdd(before, count) > page.Offset) {
      firstBlock = blocks.Int(0);
      beforeBlock = before;
    }
    before = SaturatingAdd(before, count);
  }
  std::optional<double> firstScore;
  int64_t skipInFirst = 0;
  if (firstBlock) {
    Statement scores(
        Prepare("SELECT score, count FROM score_counts WHERE board = ? AND score >= ? AND score < ?"
                " ORDER BY score DESC"));
    if (!scores) return Result::Failure(error);
    scores.Bind(1, board)
        .Bind(2, static_cast<double>(*firstBlock) * ScoresPerBlock)
        .Bind(3, (static_cast<double>(*firstBlock) + 1) * ScoresPerBlock);
    while (!firstScore && scores.Row()) {
      const int64_t count = scores.Int(1);
      if (SaturatingAdd(beforeBlock, count) > page.Offset) {
        firstScore = scores.Double(0);
        skipInFirst = page.Offset - beforeBlock;
      }
      beforeBlock = SaturatingAdd(beforeBlock, count);
    }
  }
  page.Total = ClampedInt(before);
  if (!firstScore || page.Limit == 0) return Result::Success(std::move(page));

  int64_t rank = page.Offset;
  Statement same(Prepare(
      (std::string(EntryColumns) + "WHERE s.board = ? AND s.score = ? ORDER BY s.updated, s.player_id LIMIT ? OFFSET ?")
          .c_str()));
  if (!same) return Result::Failure(error);
  same.Bind(1, board).Bind(2, *firstScore).Bind(3, static_cast<int64_t>(page.Limit)).Bind(4, skipInFirst);
  while (same.Row()) page.Results.push_back(EntryFromRow(same, ClampedInt(rank++)));
  const int64_t remaining = page.Limit - static_cast<int64_t>(page.Results.size());
  if (remaining > 0) {
    Statement lower(Prepare((std::string(EntryColumns) +
                             "WHERE s.board = ? AND s.score < ? ORDER BY s.score DESC, s.updated, s.player_id LIMIT ?")
                                .c_str()));
    if (!lower) return Result::Failure(error);
    lower.Bind(1, board).Bind(2, *firstScore).Bind(3, remaining);
    while (lower.Row()) page.Results.push_back(EntryFromRow(lower, ClampedInt(rank++)));
  }
  return Result::Success(std::move(page));
}

HostedDatabase::NameFault HostedDatabase::CheckName(std::string_view name) {
  const std::vector<char32_t> cps = utf8::Decode(name);
  if (cps.empty()) return NameFault::Empty;
  if (cps.size() > static_cast<size_t>(MaxStoredNameLength)) return NameFault::TooLong;
  const auto control = [](char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); };
  if (std::any_of(cps.begin(), cps.end(), control)) return NameFault::ControlCharacter;
  return NameFault::None;
}

HostedResult<std::optional<std::string>> HostedDatabase::SetName(const std::string& playerId, const std::string& name) {
  using Result = HostedResult<std::optional<std::string>>;
  switch (CheckName(name)) {
    case NameFault::None: break;
    case NameFault::Empty: return Result::Failure("The name is empty");
    case NameFault::TooLong: return Result::Failure("The name is too long");
    case NameFault::ControlCharacter: return Result::Failure("The name holds a control character");
  }
  const std::string stored = NewSuffixedName(name);
  Statement update(Prepare("UPDATE accounts SET name = ? WHERE id = ?"));
  if (!update) return Result::Failure(error);
  update.Bind(1, stored).Bind(2, playerId);
  if (!update.Done()) return Result::Failure(sqlite3_errmsg(db));
  if (sqlite3_changes(db) == 0) return Result::Failure("No such player");
  return Result::Success(stored);
}

HostedResult<std::optional<std::string>> HostedDatabase::GetName(const std::string& playerId) {
  using Result = HostedResult<std::optional<std::string>>;
  Statement read(Prepare("SELECT name FROM accounts WHERE id = ?"));
  if (!read) return Result::Failure(error);
  read.Bind(1, playerId);
  if (!read.Row()) return Result::Success(std::nullopt);
  std::string name = read.Text(0);
  if (name.empty()) {
    auto generated = SetName(playerId, "Player");
    return generated;
  }
  return Result::Success(name);
}

}  // namespace torvane
