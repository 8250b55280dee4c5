// The hosted leaderboard's stand-in at the size of a live board: 1,000,000 players with a
// score each (player levels 1 to 20,000), the database the game's worker thread uses.
//
// Measured: the player's rank with a page of 100 around it (for a player at the top, in the
// middle and at the bottom), and an upload that raises a score, with and without the wait for
// the disk. Left out: the worker thread's hand-off and the main thread's completion (one queue
// push and one posted function each), which do not depend on the board's size.
//
// Set TORVANE_BENCH_LEADERBOARD_DIR to keep the database there between runs (the fill takes a
// while); otherwise it is made in a temporary folder and removed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "leaderboard/leaderboard_values.h"
#include "platform/hosted_database.h"

namespace torvane {
namespace {

constexpr int Players = 1'000'000;
constexpr int Limit = 100;
constexpr const char* Board = "TorvaneLevel";

std::string folder;
bool ownFolder = false;
HostedDatabase* database = nullptr;

void Fill() {
  std::mt19937 random(19);
  std::uniform_int_distribution<int> level(1, 20000);
  database->SetCacheMegabytes(512);
  database->SetSyncToDisk(false);
  constexpr int Batch = 50'000;
  for (int i = 0; i < Players; ++i) {
    if (i % Batch == 0) database->Begin();
    auto account = database->CreateAccount(1'800'000'000);
    database->AddScore(Board, account->Id, level(random), {{"TopGear", "12"}, {"Boards", "3"}}, 1'800'000'000 + i);
    if (i % Batch == Batch - 1) {
      database->Commit();
      std::fprintf(stderr, "  %d\n", i + 1);
    }
  }
  database->SetSyncToDisk(true);
  database->SetCacheMegabytes(2);
}

void Open() {
  if (database) return;
  const char* kept = getenv("TORVANE_BENCH_LEADERBOARD_DIR");
  if (kept && *kept) {
    folder = kept;
  } else {
    char pattern[] = "/tmp/torvane-bench-leaderboard-XXXXXX";
    folder = mkdtemp(pattern);
    ownFolder = true;
  }
  const std::string path = folder + "/hosted_services.sqlite";
  const bool exists = std::filesystem::exists(path);
  database = new HostedDatabase();
  if (!database->Open(path)) {
    std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), database->Error().c_str());
    std::exit(1);
  }
  if (!exists) {
    std::fprintf(stderr, "filling %d players...\n", Players);
    Fill();
  } else {
    auto page = database->GetPage(Board, 0, 1);
    std::fprintf(stderr, "using %s with %d scores\n", path.c_str(), page.Value ? page.Value->Total : 0);
  }
}

// A player at a place of the board: its entry (rank) and the page centred on it.
void RankAndPage(benchmark::State& state) {
  Open();
  const auto& ranked = database->GetPage(Board, static_cast<int>(state.range(0)), 1);
  const std::string player = ranked.Value->Results.at(0).PlayerId;
  for (auto _ : state) {
    auto entry = database->GetEntry(Board, player);
    const int64_t offset = LeaderboardValues::CentredOffset(entry.Value->Rank, Limit);
    auto page = database->GetPage(Board, static_cast<int>(offset), Limit);
    benchmark::DoNotOptimize(page.Value->Results.size());
  }
  state.counters["players"] = Players;
  state.counters["rank"] = static_cast<double>(state.range(0));
}
BENCHMARK(RankAndPage)->Arg(0)->Arg(Players / 2)->Arg(Players - 1)->Unit(benchmark::kMillisecond);

// An upload that raises the score by one level (the back end keeps the best), as a level-up
// sends it, for a player in the middle of the board.
void Upload(benchmark::State& state) {
  Open();
  database->SetSyncToDisk(state.range(0) != 0);
  const auto middle = database->GetPage(Board, Players / 2, 1);
  const std::string player = middle.Value->Results.at(0).PlayerId;
  double score = middle.Value->Results.at(0).Score;
  for (auto _ : state) {
    auto entry = database->AddScore(Board, player, score += 1, {{"TopGear", "13"}, {"Boards", "3"}}, 1'900'000'000);
    benchmark::DoNotOptimize(entry.Ok());
  }
  database->SetSyncToDisk(true);
  state.SetLabel(state.range(0) ? "with fsync" : "fsync excluded");
  state.counters["players"] = Players;
}
BENCHMARK(Upload)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete torvane::database;
  if (torvane::ownFolder) std::filesystem::remove_all(torvane::folder);
  return 0;
}
