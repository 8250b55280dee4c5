// The cost of keeping a large game: the hard save of both files (with and without the flush to
// disk), the encoding at each gzip level, and the start-up load with and without migration.
//
// A large game: every game key, the four upgrades, a waiting-placement queue, and 13 boards of
// 60 occupied locations each (gears of powers 1 to 30, so most earnings need more than 64 bits),
// with their earnings, tiers and blockers.
//
// Set TORVANE_BENCH_SAVE_DIR to keep the save files in that folder (for savedump).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/game_events.h"
#include "core/save_system.h"
#include "engine/engine.h"
#include "engine/file_util.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/data_folder.h"
#include "platform/save_codec.h"
#include "platform/save_store.h"

namespace torvane {
namespace {

constexpr int Boards = 13;
constexpr int LocationsPerBoard = 60;

std::string folder;
std::string gameBytesV12, boardBytes, gameBytesV11;

void Launch() {
  Engine::Shutdown();
  GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
}

GearProperty GearOfPower(int power) {
  GearProperty gear;
  gear.GearPower = power;
  gear.GearEarnPerRotation = BigInteger::Pow(5, power - 1);
  gear.GearDesign.GearColor = Color(0.2f * (power % 5), 0.5f, 1.0f / power, 1);
  gear.GearDesign.GearMaterialSprite = "gear_" + std::to_string(power % 7);
  gear.GearDesign.X_Offset = 0.125f * (power % 8);
  return gear;
}

Upgrade UpgradeNamed(const std::string& name, int level) {
  Upgrade u;
  u.Name = name;
  u.CurrentLevel = level;
  u.UpgradeLevelThresholdsForLevelEffectIncrease = {0, 150, 350};
  u.LevelEffectIncrease = {0, 0.01f, 0.005f, 0.001f};
  u.BaseNextLevelCost = 5000;
  u.BaseNextLevelCostIncrease = 500000;
  u.NextLevelCostIncreaseInflation = 0.25f;
  u.CurrentLevelEffect = 0.01f * level;
  u.NextLevelEffect = 0.01f * (level + 1);
  u.NextLevelCost = BigInteger::Pow(10, 30) + level;
  return u;
}

void FillLargeGame() {
  BigInteger rich = BigInteger::Pow(10, 45) + 123456789;
  SaveSystem::SaveTutorialState(TutorialState::Finished);
  SaveSystem::SavePlayerCoins(rich);
  SaveSystem::SavePlayerLifetimeCoins(rich * BigInteger(3));
  SaveSystem::SavePlayerGems(12345);
  SaveSystem::SavePlayerLifetimeGems(99999);
  SaveSystem::SavePlayerLifetimeSpentGems(87654);
  SaveSystem::SavePlayerAFKStarted(1'700'000'000, rich / BigInteger(1000));
  SaveSystem::SavePlayerLevel(87);
  SaveSystem::SavePlayerLevelProgress(rich / BigInteger(7));
  SaveSystem::SaveHighestLevelGear(30);
  SaveSystem::SaveUnlockedLevels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  SaveSystem::SaveCurrentMarketGearPrice(rich / BigInteger(13));
  SaveSystem::SetPurchaseGearCount(4321);
  SaveSystem::SetTotalGearCount(9876);
  SaveSystem::SaveNextHustleGearReadyTimestamp(1'700'000'600);
  for (const char* name : {"Income", "Gear Speed", "AFK Earn", "Luck"}) SaveSystem::SaveUpgrade(UpgradeNamed(name, 140));
  SaveSystem::SaveTotalBoostsUsed(321);
  SaveSystem::SaveAudioState(false);
  SaveSystem::SaveBackgroundIndex(3);
  SaveSystem::SaveShopReminderShownCount(4);
  for (const char* product : {"free_coin", "free_gem", "free_gear_pack"}) {
    SaveSystem::SaveFreeIAPAllowanceRemaining(product, 2);
    SaveSystem::SaveFreeIAPLastClaimedTime(product, 1'700'000'000);
    SaveSystem::SaveFreeIAPAllowanceLastResetDay(product, 19675);
  }
  SaveSystem::SaveTotalPlayedMinutes(54321);
  SaveSystem::SaveTotalPlayedDays(120);
  SaveSystem::SaveLastPlayedDay(19675);
  SaveSystem::SaveGigaMergeMasterConfigurationSelected(3);
  for (const char* achievement : {"DailyLogin", "GearLevel", "UnlockedMap"}) {
    SaveSystem::SaveAchievementCompletedCount(achievement, 12);
  }
  SaveSystem::SaveWheelOfFortuneBonusFreeLastSpinTS(1'700'000'100);
  SaveSystem::SaveWheelOfFortuneFreeDailyLastSpinTS(1'700'000'200);
  SaveSystem::SaveWheelOfFortuneTotalSpinCount(77);
  SaveSystem::SaveWheelOfFortuneTotalGemSpent(4500);
  SaveSystem::SaveGameLaunchCount(250);
  SaveSystem::SaveRateReviewPopupShown(true);
  SaveSystem::SaveLeaderboardLastNameChangeTS(1'699'000'000);
  SaveSystem::SaveLeaderboardLastRefreshTS(1'700'000'300);
  SaveSystem::SaveMarketplace(1000, 0.0015f);

  for (int board = 0; board < Boards; ++board) {
    GameEvents::OnLevelChanging.Raise(board);
    for (int i = 0; i < LocationsPerBoard; ++i) {
      std::string location = i < 50 ? "tile" + std::to_string(i) : "stall" + std::to_string(i - 50);
      SaveSystem::SaveGear(GearOfPower(1 + (board * 2 + i) % 30), location);
    }
    SaveSystem::SaveEarningsPerSecond(BigInteger::Pow(7, 20 + board));
    SaveSystem::SaveBoardTier(board, board % 4);
    for (int b = 0; b < 6; ++b) SaveSystem::SaveBlockerActiveStatus("blocker" + std::to_string(b), b % 2 == 0);
    for (int g = 0; g < 3; ++g) SaveSystem::AddPurchasedGearWaitingPlacement(GearOfPower(5 + g));
  }
  GameEvents::OnLevelChanging.Raise(0);
  SaveSystem::SaveRegularToDisk();
  SaveSystem::SaveGameToDisk();
}

void SetUpLargeGame() {
  Log::SetStderrEnabled(false);
  if (const char* keep = std::getenv("TORVANE_BENCH_SAVE_DIR")) {
    folder = keep;
  } else {
    char pattern[] = "/tmp/torvane-bench-save-XXXXXX";
    folder = ::mkdtemp(pattern);
  }
  DataFolder::Configure(folder);
  Launch();
  FillLargeGame();
  gameBytesV12 = *ReadWholeFile(DataFolder::File(SaveSystem::GameSaveName));
  boardBytes = *ReadWholeFile(DataFolder::File(SaveSystem::SaveName));
  // The same game as an older game left it, with 500 gears bought for the price replay.
  SaveStore old(DataFolder::File(SaveSystem::GameSaveName));
  old.Load();
  old.Set("saveFileVersion", SaveValue::Int32(11));
  old.Set("purchasedGearCount", SaveValue::Int64(500));
  gameBytesV11 = old.Serialize();
}

void PutFiles(const std::string& game) {
  AtomicWriteFile(DataFolder::File(SaveSystem::GameSaveName), game, false);
  AtomicWriteFile(DataFolder::File(SaveSystem::SaveName), boardBytes, false);
}

// The hard save as the store tick does it, flush included.
void BM_HardSaveBothFiles(benchmark::State& state) {
  PutFiles(gameBytesV12);
  Launch();
  for (auto _ : state) {
    SaveSystem::SaveRegularToDisk();
    SaveSystem::SaveGameToDisk();
  }
}
BENCHMARK(BM_HardSaveBothFiles)->Unit(benchmark::kMicrosecond);

// The same caches written through the same store without the flush: encode, gzip, write, rename.
void BM_HardSaveBothFilesWithoutFlush(benchmark::State& state) {
  SaveStore board(DataFolder::File(SaveSystem::SaveName));
  SaveStore game(DataFolder::File(SaveSystem::GameSaveName));
  board.Load();
  game.Load();
  state.counters["entries"] = static_cast<double>(board.Entries().size() + game.Entries().size());
  for (auto _ : state) {
    board.Store(false);
    game.Store(false);
  }
}
BENCHMARK(BM_HardSaveBothFilesWithoutFlush)->Unit(benchmark::kMicrosecond);

// Encoding and compression alone, at each gzip level, with the bytes each level writes.
void BM_SerializeBothFiles(benchmark::State& state) {
  SaveStore board(DataFolder::File(SaveSystem::SaveName));
  SaveStore game(DataFolder::File(SaveSystem::GameSaveName));
  board.Load();
  game.Load();
  board.SetCompressionLevel(static_cast<int>(state.range(0)));
  game.SetCompressionLevel(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string a = board.Serialize();
    std::string b = game.Serialize();
    bytes = a.size() + b.size();
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["gzip_bytes"] = static_cast<double>(bytes);
  state.counters["raw_bytes"] =
      static_cast<double>(SaveCodec::Encode(board.Entries()).size() + SaveCodec::Encode(game.Entries()).size());
}
BENCHMARK(BM_SerializeBothFiles)->Arg(0)->Arg(1)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMicrosecond);

// Reading and decoding both files, as the cache build does.
void BM_LoadBothFiles(benchmark::State& state) {
  PutFiles(gameBytesV12);
  SaveStore board(DataFolder::File(SaveSystem::SaveName));
  SaveStore game(DataFolder::File(SaveSystem::GameSaveName));
  for (auto _ : state) {
    board.Load();
    game.Load();
  }
}
BENCHMARK(BM_LoadBothFiles)->Unit(benchmark::kMicrosecond);

// The whole start-up of the save system: caches, migration (arg 1: from version 11, which
// replays 500 gear purchases; arg 0: already current), the critical version write (flushed),
// the board prefix and the tutorial check.
void BM_StartUp(benchmark::State& state) {
  const std::string& game = state.range(0) ? gameBytesV11 : gameBytesV12;
  for (auto _ : state) {
    state.PauseTiming();
    PutFiles(game);
    Engine::Shutdown();
    state.ResumeTiming();
    GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
  }
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane

int main(int argc, char** argv) {
  torvane::SetUpLargeGame();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  torvane::Engine::Shutdown();
  if (!std::getenv("TORVANE_BENCH_SAVE_DIR")) {
    std::error_code ignored;
    std::filesystem::remove_all(torvane::folder, ignored);
  }
  return 0;
}
