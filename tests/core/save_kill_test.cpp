#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "core/save_conversions.h"
#include "core/save_system.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "save_test_fixture.h"

namespace torvane {
namespace {

using SaveKillTest = testing::SaveTest;

// The child's loop: step i puts i into both files in ways that must agree (coins = 3 x gems in
// the game file, the gear's earnings = the earnings per second in the board file), saves the
// gems critically and reports i once that call has returned. Each engine step is one store
// tick, which writes the board file and every fourth time the backups.
[[noreturn]] void SaveForever(int reportFd) {
  Log::SetStderrEnabled(false);
  Engine::Shutdown();
  GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
  Engine::Step(0.001);  // starts the store routine
  int64_t i = SaveSystem::LoadPlayerGems().ToInt64();
  for (;;) {
    ++i;
    SaveSystem::SavePlayerCoins(BigInteger(i) * BigInteger(3));
    SaveSystem::SaveGear(GearProperty{static_cast<int32_t>(i % 50 + 1), i, {}}, "tile1");
    SaveSystem::SaveEarningsPerSecond(i);
    SaveSystem::SavePlayerGems(i);
    if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(3);
    Engine::Step(3.0);
  }
}

struct FileState {
  bool present = false;
  int64_t value = 0;
};

// Reads one file as the next start would; a file that is there must decode and agree with itself.
FileState Inspect(const std::string& path, bool gameFile) {
  FileState state;
  SaveReadResult read = SaveStore::ReadFile(path);
  if (read.State == SaveFileState::Missing) return state;
  EXPECT_EQ(read.State, SaveFileState::Loaded) << path << " is torn: " << read.Error;
  if (!read.Entries) return state;
  const SaveEntries& e = *read.Entries;
  state.present = true;
  if (gameFile) {
    BigInteger gems = SaveConversions::ToBigInteger(e.at("gems")).value();
    BigInteger coins = e.count("coins") ? SaveConversions::ToBigInteger(e.at("coins")).value() : BigInteger(0);
    if (gems != 100) {
      EXPECT_EQ(coins, gems * BigInteger(3)) << path;
    }
    state.value = gems.ToInt64();
  } else if (e.count("level0_earningsPerSecond")) {
    BigInteger eps = SaveConversions::ToBigInteger(e.at("level0_earningsPerSecond")).value();
    EXPECT_EQ(SaveConversions::ToGear(e.at("level0_tile1"))->GearEarnPerRotation, eps) << path;
    state.value = eps.ToInt64();
  }
  return state;
}

TEST_F(SaveKillTest, KilledAtAnyMomentTheNextStartLoadsAStateTheGameHadWritten) {
  // Gems start at 100 so the child counts on from there; a finished tutorial keeps the board.
  WriteSave(GamePath(), {{"gems", SaveConversions::FromBigInteger(100)},
                         {"tutorialState", SaveConversions::FromTutorialState(TutorialState::Finished)}});
  std::mt19937 random(2024);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int rounds = 0;
  int64_t confirmed = 100;       // the last value whose critical save had returned
  int64_t highestWritten = 100;  // no file may hold more than the child ever began to write
  while (rounds < 25 || (std::chrono::steady_clock::now() < deadline && rounds < 300)) {
    ++rounds;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    Engine::Shutdown();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(fds[1]);
    }
    ::close(fds[1]);
    // Wait for 0 to 6 confirmed saves, then kill at once: somewhere in the next write, tick or
    // backup (or in start-up, for 0).
    int reports = static_cast<int>(random() % 7);
    for (int r = 0; r < reports; ++r) {
      int64_t value = 0;
      ASSERT_EQ(::read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
      confirmed = value;
    }
    // A random spin of up to 0.4 ms moves the kill across the child's next write.
    auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 400);
    while (std::chrono::steady_clock::now() < until) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Saves the child confirmed after those count too.
    for (int64_t value = 0; ::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);) {
      confirmed = value;
    }
    ::close(fds[0]);
    highestWritten = std::max(highestWritten, confirmed + 1);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself in round " << rounds;

    // Neither file nor backup is ever torn, and none is ahead of what the child was writing.
    SaveStore game(GamePath());
    SaveStore board(BoardPath());
    FileState onDisk = Inspect(GamePath(), true);
    ASSERT_TRUE(onDisk.present) << "round " << rounds;
    EXPECT_GE(onDisk.value, confirmed) << "a confirmed critical save was lost in round " << rounds;
    EXPECT_LE(onDisk.value, confirmed + 1) << "round " << rounds;
    for (const std::string& path : {game.BackupPath(), BoardPath(), board.BackupPath()}) {
      FileState other = Inspect(path, path.find(SaveSystem::GameSaveName) != std::string::npos);
      EXPECT_LE(other.value, highestWritten) << path << " in round " << rounds;
    }

    // Every third round the game file is lost as well: the start goes through the backup.
    bool throughBackup = rounds % 3 == 0 && game.BackupExists();
    FileState backup = Inspect(game.BackupPath(), true);
    if (throughBackup) std::filesystem::remove(GamePath());
    Launch();
    int64_t loaded = SaveSystem::LoadPlayerGems().ToInt64();
    EXPECT_EQ(loaded, throughBackup ? backup.value : onDisk.value) << "round " << rounds;
    confirmed = loaded;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(rounds, 25);
}

}  // namespace
}  // namespace torvane
