/*
 * Drives the leaderboard manager frame by frame against a hosted back end whose database is a real
 * file in the test's data folder. Sign-in, polls, uploads and renames start in the manager, a
 * worker answers, and the tests pump frames until a log line or a quiet spell shows the answer was
 * handled. Game time paces the sign-in retries and the start-up wait, while the manual wall clock
 * supplies the saved poll and rename times. Tests that launch more than once shut the engine down
 * and release the services in between.
 */
#include "leaderboard/leaderboard_manager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/localization_keys.h"
#include "core/save_system.h"
#include "leaderboard/hosted_test_support.h"
#include "platform/device_id.h"
#include "platform/sqlite_connection.h"

namespace torvane {
namespace {

using testing::HostedLeaderboardTest;
using LeaderboardManagerTest = HostedLeaderboardTest;

// Counts the captured lines that begin with the prefix; rfind from position 0 can match nowhere
// else, so a line that merely contains it is not counted. It suits messages with a variable tail,
// such as an error text or a player id.
size_t CountLines(const LogCapture& log, const std::string& prefix) {
  return static_cast<size_t>(std::count_if(log.Entries().begin(), log.Entries().end(),
                                           [&](const LogEntry& e) { return e.Text.rfind(prefix, 0) == 0; }));
}

// Four sign-ins happen here: the first try and three retries, with the scripted failures using up
// the first three. The "3 attempts" of the give-up message therefore counts the retries, and that
// line must stay out of the log.
TEST_F(LeaderboardManagerTest, SignInThatFailsThreeTimesThenSucceedsInitialises) {
  LeaderboardManager* manager = Launch(3);
  EXPECT_EQ(rankText->Value, "...");
  ASSERT_TRUE(PumpUntil([&] { return CountLines(log, "Sign in error: ") == 1; }));
  // The retries wait on the game clock.
  RunFor(4.5);
  // Still one error after 4.5 seconds of game time, so the first retry waits longer than that. The
  // pump below steps through the remaining waits.
  EXPECT_EQ(CountLines(log, "Sign in error: "), 1u);
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
  EXPECT_EQ(CountLines(log, "Sign in error: "), 3u);
  EXPECT_EQ(CountLines(log, "Signed in as: "), 1u);
  EXPECT_FALSE(log.ContainsSubstring("Sign in failed after 3 attempts"));
  EXPECT_TRUE(manager->signInComplete);
  // The score is the level 12 saved in SetUp. Nobody else is on the board, so the zero-based rank
  // 0 shows as "#1".
  ASSERT_TRUE(manager->playerScore);
  EXPECT_EQ(manager->playerScore->Score, 12);
  EXPECT_EQ(rankText->Value, "#1");
}

TEST_F(LeaderboardManagerTest, FourthFailedSignInGivesUpForTheRun) {
  LeaderboardManager* manager = Launch(4);
  ASSERT_TRUE(PumpUntil([&] { return log.ContainsSubstring("Sign in failed after 3 attempts"); }));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sign in failed after 3 attempts. Please check your internet connection."));
  // Thirty more seconds would give a fifth try time to show itself; the error count must stay at
  // four.
  RunFor(30);
  Settle();
  EXPECT_EQ(CountLines(log, "Sign in error: "), 4u);
  EXPECT_FALSE(manager->signInComplete);
  EXPECT_FALSE(manager->CanPollLeaderboard());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Leaderboard not initialized"));
  // Asking for the score after sign-in was given up fetches nothing: there are no top scores and
  // the rank text keeps its placeholder.
  manager->PlayerInterestedInScore();
  Settle();
  EXPECT_FALSE(manager->topScores);
  EXPECT_EQ(rankText->Value, "...");
}

TEST_F(LeaderboardManagerTest, PollRuleAcrossTwoOpenings) {
  AddOtherPlayers(3, 100);
  LeaderboardManager* manager = Launch();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
  // The start-up calls finish before the handlers subscribe, so the list holds only events that
  // PlayerInterestedInScore causes.
  Settle();
  std::vector<std::string> events;
  Subscription top = LeaderboardManager::OnLeaderboardTopScoresReady.Subscribe(
      [&](const HostedScoresPage&) { events.push_back("top"); });
  Subscription own = LeaderboardManager::OnLeaderboardPlayerScoresReady.Subscribe(
      [&](const HostedScoresPage&) { events.push_back("player"); });

  manager->PlayerInterestedInScore();
  Settle();
  // The wall clock has not moved since launch, so the stored poll time is exactly Start. The page
  // then holds four rows: the three added players and this one.
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastRefreshTS(), Start);
  ASSERT_TRUE(manager->playerScorePage);
  EXPECT_EQ(manager->playerScorePage->Results.size(), 4u);
  EXPECT_FALSE(events.empty());

  // Ten seconds later: nothing is uploaded, no time is stored, the pages are there.
  events.clear();
  log.Clear();
  // Ten seconds is inside the thirty-second gap, so the request is turned away before the upload
  // check, whose log line must be missing. The stored time stays as it was, so repeated requests
  // do not push the next poll further away.
  clock.Advance(10);
  manager->PlayerInterestedInScore();
  Settle();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Too many requests. Please wait."));
  EXPECT_FALSE(log.ContainsSubstring("No score upload is needed"));
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastRefreshTS(), Start);
  EXPECT_TRUE(events.empty());

  // Once thirty seconds have passed since the poll, it polls again.
  clock.Advance(20);
  // 10 + 20 makes exactly 30 seconds since the stored poll, so reaching the limit is enough and it
  // need not be exceeded.
  manager->PlayerInterestedInScore();
  Settle();
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastRefreshTS(), Start + 30);
  EXPECT_FALSE(events.empty());
}

// The start-up wait is 60 seconds less the time since the saved poll: a poll at Start - 10 leaves
// 60 - 10 = 50. Start + 900 would leave 960, but it is taken as Start and gives 60, so a wall
// clock that was set back cannot stretch the wait.
TEST_F(LeaderboardManagerTest, QuickRestartWaitsUntilAMinuteAfterTheLastPoll) {
  struct Case {
    int64_t LastPoll;
    double WaitSeconds;
  };
  // A saved time in the future counts as now.
  for (const Case& c : {Case{Start - 10, 50}, Case{Start + 900, 60}}) {
    SaveSystem::SaveLeaderboardLastRefreshTS(c.LastPoll);
    log.Clear();
    LeaderboardManager* manager = Launch();
    ASSERT_TRUE(PumpUntil([&] { return CountLines(log, "Signed in as: ") == 1; }));
    // Half a second before the end, sign-in is done but the start-up has not gone on. The wall
    // clock stands still here, so the wait itself runs on game time.
    RunFor(c.WaitSeconds - 0.5);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Leaderboard initialized.")) << c.LastPoll;
    EXPECT_FALSE(manager->playerScore) << "nothing is asked before the wait ends";
    RunFor(0.5);
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
    Engine::Shutdown();
    services.reset();
  }
}

// An upload needs a level strictly above the stored score: 12 against 12 skips, 13 against 12
// uploads, 5 against 13 skips. The wall clock moves 60 seconds before each request, since one
// inside the thirty-second gap would be turned away before this comparison.
TEST_F(LeaderboardManagerTest, StoredScoreAtTheLevelUploadsNothingAndAHigherLevelUploads) {
  LeaderboardManager* manager = Launch();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
  Settle();
  log.Clear();
  clock.Advance(60);
  manager->PlayerInterestedInScore();
  Settle();
  EXPECT_TRUE(
      log.Contains(LogLevel::Info,
                   "No score upload is needed for level 12 as playerScore.Score 12 is greater than or equal to it."));

  SaveSystem::SavePlayerLevel(13);
  clock.Advance(60);
  manager->PlayerInterestedInScore();
  Settle();
  ASSERT_TRUE(manager->playerScore);
  EXPECT_EQ(manager->playerScore->Score, 13);

  // A level below the stored score is never uploaded: the score stays.
  SaveSystem::SavePlayerLevel(5);
  clock.Advance(60);
  manager->PlayerInterestedInScore();
  Settle();
  EXPECT_EQ(manager->playerScore->Score, 13);
}

// The keys are compared as a list, so a moved or renamed key fails just as a missing one does. The
// second half follows the statistics through an upload and back as the stored score's metadata.
TEST_F(LeaderboardManagerTest, EveryUploadCarriesTheSeventeenStatisticsInOrder) {
  const std::vector<std::string> expected = {"TopGear",  "Boards",  "Coins",    "Gems",     "Earnings",   "BuyGLow",
                                             "BuyGHigh", "Gears",   "GearCost", "LifeGems", "SpentGems",  "FirstDate",
                                             "LoginAch", "GearAch", "MapAch",   "WOFSpin",  "WOFGemSpent"};
  // This gives one statistic a known value to follow from the save to the stored score. It is
  // saved before Launch because the start-up upload already carries the statistics.
  SaveSystem::SaveWheelOfFortuneTotalSpinCount(7);
  std::vector<std::string> keys;
  std::string spins;
  for (const auto& [key, value] : LeaderboardManager::BuildStatistics()) {
    keys.push_back(key);
    if (key == "WOFSpin") spins = value;
  }
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(spins, "7");

  LeaderboardManager* manager = Launch();
  ASSERT_TRUE(PumpUntil([&] { return manager->playerScore.has_value(); }));
  Settle();
  EXPECT_EQ(manager->playerScore->Metadata.size(), 17u);
  EXPECT_EQ(manager->playerScore->Metadata["WOFSpin"], "7");
}

// The page starts at the player's rank minus 50, but not below 0: rank 30 gives 0 and rank 200
// gives 150. A page at offset 0 is also the top page, so it is announced as both, top first; a
// page further down is announced as the player's alone.
TEST_F(LeaderboardManagerTest, PageAroundThePlayerStartsHalfAPageAbove) {
  struct Case {
    int PlayersAbove;
    int Offset;
    bool ReplacesTop;
  };
  for (const Case& c : {Case{30, 0, true}, Case{200, 150, false}}) {
    // Scores run down from 1000 in steps of one, so even the 200th other player has 801 and stays
    // above this player's 12.
    AddOtherPlayers(c.PlayersAbove, 1000);
    LeaderboardManager* manager = Launch();
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
    Settle();
    ASSERT_TRUE(manager->playerScore);
    // Ranks count from 0, so the number of players above is the rank itself and the text adds one:
    // 30 above shows "#31".
    EXPECT_EQ(manager->playerScore->Rank, c.PlayersAbove);
    EXPECT_EQ(rankText->Value, std::string("#").append(std::to_string(c.PlayersAbove + 1)));

    std::vector<std::string> events;
    Subscription top = LeaderboardManager::OnLeaderboardTopScoresReady.Subscribe(
        [&](const HostedScoresPage&) { events.push_back("top"); });
    Subscription own = LeaderboardManager::OnLeaderboardPlayerScoresReady.Subscribe(
        [&](const HostedScoresPage&) { events.push_back("player"); });
    manager->PlayerInterestedInScore();
    Settle();
    ASSERT_TRUE(manager->playerScorePage && manager->topScores);
    EXPECT_EQ(manager->playerScorePage->Offset, c.Offset);
    EXPECT_EQ(manager->playerScorePage->Results.front().Rank, c.Offset);
    EXPECT_EQ(manager->topScores->Offset, 0);
    // Only the end of the list is compared, since the same poll may announce other pages earlier.
    const std::vector<std::string> tail(events.end() - (c.ReplacesTop ? 2 : 1), events.end());
    const std::vector<std::string> expected =
        c.ReplacesTop ? std::vector<std::string>{"top", "player"} : std::vector<std::string>{"player"};
    EXPECT_EQ(tail, expected);
    Engine::Shutdown();
    services.reset();
    // The whole folder goes, so the next case counts only its own players above. The steps of
    // SetUp are then repeated, the saved level included.
    std::filesystem::remove_all(DataFolder::Path());
    DataFolder::Ensure();
    LaunchSaves();
    SaveSystem::SavePlayerLevel(12);
    log.Clear();
  }
}

TEST_F(LeaderboardManagerTest, RenamesStartTheCooldownOnlyWhenTheBackEndTakesTheName) {
  LeaderboardManager* manager = Launch();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
  Settle();
  const std::optional<std::string> before = manager->GetPlayerName();
  ASSERT_TRUE(before);

  // The back end refuses a name the rules let through.
  testing::SqliteConnection backEnd(DatabasePath());
  // The trigger makes SQLite abort the name update, so the failure comes from the back end after
  // the manager has let the name through. It is dropped again before the rename that is meant to
  // succeed.
  ASSERT_TRUE(backEnd.Exec("CREATE TRIGGER refuse BEFORE UPDATE OF name ON accounts"
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  manager->SetPlayerName("Abcd");
  Settle();
  ASSERT_TRUE(backEnd.Exec("DROP TRIGGER refuse"));
  EXPECT_TRUE(log.ContainsSubstring("Failed to update player name: "));
  EXPECT_EQ(manager->GetPlayerName(), before);
  // 0 means no rename time is stored, so the next name can be tried at once, as it is below.
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastNameChangeTS(), 0);

  // A name it takes: stored with a suffix, shown without, cooldown from now.
  manager->SetPlayerName("Gearhead");
  manager->SetPlayerName("Other");  // while the first runs: ignored
  Settle();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Player name updated"));
  EXPECT_EQ(manager->GetPlayerName(), "Gearhead");
  ASSERT_TRUE(manager->playerScore);
  // "Gearhead#" has nine characters and the stored name thirteen, so the suffix after the sign is
  // four long.
  EXPECT_EQ(manager->playerScore->PlayerName.substr(0, 9), "Gearhead#");
  EXPECT_EQ(manager->playerScore->PlayerName.size(), 13u);
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastNameChangeTS(), Start);
  EXPECT_EQ(manager->VetPlayerName("Another"), LocalizationKeys::WarningLeaderboardNameChangeCooldown);
  // An hour after the stored rename the cooldown is over. VetPlayerName returns an empty string
  // for a name it accepts and a message key otherwise.
  clock.Advance(3600);
  EXPECT_EQ(manager->VetPlayerName("Another"), "");
  EXPECT_EQ(manager->VetPlayerName("Gearhead"), LocalizationKeys::WarningLeaderboardNameSameAsCurrent);
}

// A time stored here would make the player wait out a cooldown for a name that never changed.
TEST_F(LeaderboardManagerTest, RenameWhileSignedOutStartsNoCooldown) {
  LeaderboardManager* manager = Launch(4);
  ASSERT_TRUE(PumpUntil([&] { return log.ContainsSubstring("Sign in failed after 3 attempts"); }));
  manager->SetPlayerName("Gearhead");
  Settle();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Sign in not complete"));
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastNameChangeTS(), 0);
}

TEST_F(LeaderboardManagerTest, AnUnreadableDatabaseIsSetAsideAndANewAccountPlaysOn) {
  DeviceId::Reset();
  const std::string deviceId = DeviceId::Get();
  Launch();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
  Settle();
  const std::string firstPlayer = services->PlayerId();
  // The engine goes down and the services are released before the database file is overwritten, so
  // no running game works on it meanwhile.
  Engine::Shutdown();
  services.reset();

  const std::string path = DatabasePath();
  const std::string aside = path + ".unreadable";
  const std::string sound = ReadWholeFile(path).value_or("");
  // An SQLite file starts with a 100-byte header. The second case keeps just that much of the
  // sound file, so there must be pages behind it to break.
  ASSERT_GT(sound.size(), 100u);
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(26);
  const auto noise = [&](size_t size) {
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
  };
  const std::string wal = noise(5000);
  const struct {
    const char* Name;
    std::function<void()> Damage;
    const char* SqliteError;
    std::string Wal;  // beside the file, when any
  } cases[] = {
      {"random bytes",
       [&] { ASSERT_TRUE(AtomicWriteFile(path, noise(40'000)) && AtomicWriteFile(path + "-wal", wal)); },
       "file is not a database", wal},
      {"pages broken behind a sound header",
       [&] { ASSERT_TRUE(AtomicWriteFile(path, sound.substr(0, 100) + noise(sound.size() - 100))); },
       "database disk image is malformed", ""},
      {"another program's tables",
       [&] {
         // The result is a valid SQLite file; only a query for the missing column shows that its
         // tables are foreign. It is set aside like a damaged one.
         std::filesystem::remove(path);
         ASSERT_TRUE(testing::SqliteConnection(path).Exec("CREATE TABLE accounts (id TEXT)"));
       },
       "no such column: token_hash", ""},
  };
  // The order of the cases matters: the first leaves a "-wal" file beside the set-aside database,
  // and the second expects none, so the old side file must go when the next database takes that
  // name. A missing file reads as an empty string here, matching an empty Wal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Damage();
    log.Clear();
    LeaderboardManager* manager = Launch();
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
    Settle();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The hosted services database " + path + " cannot be read (" +
                                                    c.SqliteError + "); it is set aside as " + aside +
                                                    " and a new one is made"));
    EXPECT_FALSE(log.ContainsSubstring("not reachable"));
    EXPECT_FALSE(log.ContainsSubstring("Please check your internet connection"));
    EXPECT_TRUE(manager->signInComplete);
    EXPECT_NE(services->PlayerId(), firstPlayer) << "a new hosted account";
    EXPECT_EQ(rankText->Value, "#1");
    EXPECT_TRUE(std::filesystem::exists(aside));
    // The side file goes with its own file, never with a later one.
    EXPECT_TRUE(ReadWholeFile(aside + "-wal").value_or("") == c.Wal);
    Engine::Shutdown();
    services.reset();
  }
  DeviceId::Reset();
  EXPECT_EQ(DeviceId::Get(), deviceId) << "the device keeps its id";
  DeviceId::Reset();
}

TEST_F(LeaderboardManagerTest, ADatabaseLockedAtTheStartIsFoundByTheSignInRetries) {
  // The temporary leaves a sound database behind and is destroyed at the end of the statement,
  // before the other connection takes its lock.
  ASSERT_TRUE(HostedDatabase().Open(DatabasePath()));
  // Another program holds the file, readers shut out, for the game's first seconds.
  auto other = std::make_unique<testing::SqliteConnection>(DatabasePath());
  // In WAL mode BEGIN EXCLUSIVE alone still lets readers in; the exclusive locking mode shuts them
  // out as well.
  ASSERT_TRUE(other->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE")) << other->Error();
  // No sign-in is scripted to fail, so the error comes from the lock. A busy timeout of 0 returns
  // it at once instead of waiting for the lock to clear.
  LeaderboardManager* manager = Launch(0, 0);
  ASSERT_TRUE(PumpUntil([&] { return CountLines(log, "Sign in error: ") == 1; }));
  EXPECT_TRUE(log.ContainsSubstring("database is locked"));
  // Three seconds is shorter than the first retry delay, so the lock is gone before the second try
  // and the error count stays at one.
  RunFor(3);
  other.reset();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
  Settle();
  EXPECT_EQ(CountLines(log, "Sign in error: "), 1u);
  EXPECT_TRUE(manager->signInComplete);
  EXPECT_EQ(rankText->Value, "#1");
  EXPECT_FALSE(std::filesystem::exists(DatabasePath() + ".unreadable")) << "a locked file is not damaged";
}

// A plain read of these could hang or grow without end: opening a pipe waits for a writer, and the
// device never reaches an end. The last file is one byte over the cap. Sign-in must get past each
// of them and still complete.
TEST_F(LeaderboardManagerTest, ASessionFileThatHoldsNoTokenSignsInAnew) {
  const std::string session = DataFolder::File(LocalHostedServices::SessionFileName);
  const struct {
    const char* Name;
    std::function<bool()> Place;
  } cases[] = {
      {"a pipe no one writes", [&] { return ::mkfifo(session.c_str(), 0600) == 0; }},
      {"a link to an endless device", [&] { return ::symlink("/dev/zero", session.c_str()) == 0; }},
      {"over the size cap",
       [&] { return AtomicWriteFile(session, std::string(LocalHostedServices::MaxSessionFileBytes + 1, 'a')); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clears what the previous case left, since mkfifo and symlink fail when the name exists. For
    // a link, remove takes away the link and not its target.
    std::filesystem::remove(session);
    ASSERT_TRUE(c.Place());
    log.Clear();
    LeaderboardManager* manager = Launch();
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
    Settle();
    EXPECT_TRUE(manager->signInComplete);
    // is_regular_file follows links, so a session still linked to the device fails here, and so
    // does a pipe left in place.
    EXPECT_TRUE(std::filesystem::is_regular_file(session)) << "the new account's token replaces it";
    Engine::Shutdown();
    services.reset();
  }
}

}  // namespace
}  // namespace torvane
