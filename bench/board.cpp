// The board: the gear network's recompute of the background earnings on generated boards of
// 40, 400 and 4000 tiles, by one labelling of the connected groups against the reference walk
// (one walk per main-gear link), and the cost of one whole game frame of the full 60-tile board
// with a gear on every tile, all turning. After the usual output a table gives the times in
// microseconds (the fastest repetition) and the ratio labelling / walk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board_only_frame.h"
#include "board/board_layout.h"
#include "board/board_scene.h"
#include "board/gear_handler.h"
#include "board/gear_syncer.h"
#include "board/main_gear_rotation_handler.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/data_folder.h"

namespace torvane {
namespace {

constexpr int Sizes[] = {40, 400, 4000};
constexpr double FrameTargetMicroseconds = 167;  // 1 % of a 60 Hz frame

// A grid of gears of powers 1 to 10, every neighbour linked (one group), and a main gear per 20
// tiles linked to four tiles spread over the board: the walk's worst case of one big group.
GearSyncer* MakeNetwork(int tiles) {
  Engine::Shutdown();
  GearSyncer* network = GameObject::Create("network")->AddComponent<GearSyncer>();
  GameObject* parent = GameObject::Create("gears");
  const int width = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(tiles))));
  std::vector<GearHandler*> gears;
  for (int i = 0; i < tiles; ++i) {
    GearHandler* gear = CreateBoardGear(*parent, Vector3(static_cast<float>(i % width) * 1.5f,
                                                         static_cast<float>(i / width) * 1.5f, 0),
                                        GearProperties::Asset());
    gear->SetGearProperty(1 + i % 10, true, false);
    gears.push_back(gear);
  }
  const int mainCount = std::max(1, tiles / 20);
  std::vector<MainGearRotationHandler*> mains;
  for (int m = 0; m < mainCount; ++m) mains.push_back(GameObject::Create("main")->AddComponent<MainGearRotationHandler>());
  Engine::Step(0);  // every gear starts and registers
  for (int i = 0; i < tiles; ++i) {
    if (i % width + 1 < width && i + 1 < tiles) network->ConnectGears(gears[i], gears[i + 1]);
    if (i + width < tiles) network->ConnectGears(gears[i], gears[i + width]);
  }
  for (int m = 0; m < mainCount; ++m) {
    for (int k = 0; k < 4; ++k) network->ConnectGears(mains[m], gears[(m * tiles / mainCount + k * 3) % tiles]);
  }
  return network;
}

void BM_RecomputeLabelling(benchmark::State& state) {
  GearSyncer* network = MakeNetwork(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    network->CalculateMoneyEarnedPerSecond();
    benchmark::DoNotOptimize(network->GetMoneyEarnedPerSecond());
  }
  if (network->GetMoneyEarnedPerSecond() != network->MoneyEarnedPerSecondByWalk()) state.SkipWithError("disagrees");
  Engine::Shutdown();
}

void BM_RecomputeWalk(benchmark::State& state) {
  GearSyncer* network = MakeNetwork(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(network->MoneyEarnedPerSecondByWalk());
  Engine::Shutdown();
}

// The last shipped board (60 tiles, five main gears) with the save system and the player, a
// gear on every tile, headless; measured once every gear has landed and the turns are going.
void BM_FullBoardFrame(benchmark::State& state) {
  const size_t tiles = StartBoardOnlyFrame();
  const BigInteger coinsBefore = Player::Instance()->GetLifetimeCoins();
  for (auto _ : state) Engine::Step(1.0 / 60);
  state.counters["gears"] = static_cast<double>(tiles);
  state.counters["coins_per_frame"] =
      (Player::Instance()->GetLifetimeCoins() - coinsBefore).ToDouble() / static_cast<double>(state.iterations());
  FinishBoardOnlyFrame();
}

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double us = run.GetAdjustedRealTime() * 1e-3;  // the unit is nanoseconds
      const auto [entry, added] = microseconds.try_emplace(run.benchmark_name(), us);
      if (!added) entry->second = std::min(entry->second, us);
    }
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.repetitions <= 1 || run.aggregate_name == "median") shown.push_back(run);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }
  std::map<std::string, double> microseconds;
};

}  // namespace
}  // namespace torvane

int main(int argc, char** argv) {
  using namespace torvane;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (int size : Sizes) {
    benchmark::RegisterBenchmark("recompute/labelling", BM_RecomputeLabelling)->Arg(size)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("recompute/walk", BM_RecomputeWalk)->Arg(size)->Unit(benchmark::kNanosecond);
  }
  benchmark::RegisterBenchmark("frame/full_board", BM_FullBoardFrame)->Unit(benchmark::kNanosecond);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-8s %16s %16s %10s\n", "tiles", "labelling us", "walk us", "ratio");
  for (int size : Sizes) {
    const auto labelling = reporter.microseconds.find("recompute/labelling/" + std::to_string(size));
    const auto walk = reporter.microseconds.find("recompute/walk/" + std::to_string(size));
    if (labelling == reporter.microseconds.end() || walk == reporter.microseconds.end()) continue;
    std::printf("%-8d %16.2f %16.2f %10.4f\n", size, labelling->second, walk->second, labelling->second / walk->second);
  }
  const auto frame = reporter.microseconds.find("frame/full_board");
  if (frame != reporter.microseconds.end()) {
    std::printf("\nfull 60-tile board, one frame: %.1f us (target < %.0f us: %s)\n", frame->second,
                FrameTargetMicroseconds, frame->second < FrameTargetMicroseconds ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
