// The board map open over a busy board: one whole game frame of the last board (board 12, 60
// tiles) with a gear on every tile, all turning, headless, first as bench/board measures it,
// then with the interface hub, the board tiers and the map menu of twelve entries open over it,
// which refills every entry at each coin change. After the usual output it prints both frames
// in microseconds (the fastest repetition), their difference and the map's refills per frame.
// Left out: drawing (the null renderer), sound, the market and its stalls, the ads and analytics.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "board/board_scene.h"
#include "core/save_system.h"
#include "economy/map_manager.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_manager.h"
#include "platform/data_folder.h"
#include "services/localization_language_manager.h"
#include "ui/board_menus_builder.h"
#include "ui/interface_hub.h"
#include "ui/map_menu_panel.h"
#include "temp_folder.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {
namespace {

constexpr double FrameTargetMicroseconds = 167;  // bench/board's target: 1 % of a 60 Hz frame

// Board 12 on screen with a gear of powers 1 to 12 on every tile; the map open over it when asked.
void FullBoardFrame(benchmark::State& state, bool mapOpen, bool refillOnly = false) {
  Engine::Shutdown();
  const std::string folder = FreshTempFolder("torvane-bench-board-map");
  if (folder.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  DataFolder::Configure(folder);
  Log::SetMinimumStderrLevel(LogLevel::Warning);
  Screen::SetSize(1080, 1920);
  // The entries' titles are looked up at every refill, as in the game.
  if (!LocalizationLanguageManager::IsInitialized()) LocalizationLanguageManager::Initialize();
  const BoardLayoutList list = LoadBoardLayouts();
  const BoardLayout& board = list.Boards.back();
  GameObject* persistent = GameObject::Create("Persistent");
  GameObject::DontDestroyOnLoad(persistent);
  persistent->AddComponent<SaveSystem>();
  GameObject::Create("Player")->AddComponent<Player>();
  int power = 0;
  for (const TileLayout& tile : board.Tiles) {
    GearProperty gear;
    gear.GearPower = 1 + power++ % 12;
    SaveSystem::SaveGear(gear, tile.Name);
  }
  std::vector<SceneDefinition> scenes;
  for (const BoardLayout& layout : list.Boards) {
    scenes.push_back({layout.Name, [layout] { BuildBoardScene(layout); }});
  }
  SceneManager::SetBuildList(scenes);
  if (mapOpen) {
    persistent->AddComponent<MapManager>();
    if (PersistentUIManager* hub = CreateInterfaceHub()) {
      CreateAwayRewardTiersAndMap(*hub, static_cast<int>(list.Boards.size()));
    }
  }
  SceneManager::LoadSceneImmediately(static_cast<int>(list.Boards.size()) - 1);
  Engine::RunFor(5);
  if (mapOpen) {
    PersistentUIManager::Instance()->OpenMapMenu();
    Engine::RunFor(1);
    if (!PersistentUIManager::Instance()->IsMapMenuOpen()) state.SkipWithError("the map did not open");
  }
  if (refillOnly) {
    // The refill alone, as a coin change runs it.
    MapMenuPanel* map = PersistentUIManager::Instance()->_mapMenuPanel.Get();
    for (auto _ : state) map->OnCoinsChanged(Player::Instance()->GetCoins());
    Engine::Shutdown();
    std::filesystem::remove_all(folder);
    DataFolder::Configure();
    return;
  }
  int coinChanges = 0;
  Subscription counting = Player::OnCoinsChanged.Subscribe([&](const BigInteger&) { ++coinChanges; });
  for (auto _ : state) Engine::Step(1.0 / 60);
  state.counters["gears"] = static_cast<double>(board.Tiles.size());
  state.counters["coin_changes_per_frame"] = coinChanges / static_cast<double>(state.iterations());
  if (mapOpen) state.counters["map_entries"] = static_cast<double>(list.Boards.size());
  counting.Reset();
  Engine::Shutdown();
  std::filesystem::remove_all(folder);
  DataFolder::Configure();
}

void BM_FullBoardFrame(benchmark::State& state) { FullBoardFrame(state, false); }
void BM_FullBoardFrameMapOpen(benchmark::State& state) { FullBoardFrame(state, true); }
void BM_MapRefill(benchmark::State& state) { FullBoardFrame(state, true, true); }

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double us = run.GetAdjustedRealTime() * 1e-3;  // the unit is nanoseconds
      const auto [entry, added] = microseconds.try_emplace(run.benchmark_name(), us);
      if (!added) entry->second = std::min(entry->second, us);
      if (const auto c = run.counters.find("coin_changes_per_frame"); c != run.counters.end()) {
        coinChanges[run.benchmark_name()] = c->second.value;
      }
    }
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.repetitions <= 1 || run.aggregate_name == "median") shown.push_back(run);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }
  std::map<std::string, double> microseconds;
  std::map<std::string, double> coinChanges;
};

}  // namespace
}  // namespace torvane

int main(int argc, char** argv) {
  using namespace torvane;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("frame/board12", BM_FullBoardFrame)->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("frame/board12_map_open", BM_FullBoardFrameMapOpen)->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("map/refill", BM_MapRefill)->Unit(benchmark::kNanosecond);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const auto plain = reporter.microseconds.find("frame/board12");
  const auto map = reporter.microseconds.find("frame/board12_map_open");
  if (plain != reporter.microseconds.end()) std::printf("\nboard 12, one frame: %.1f us\n", plain->second);
  if (map != reporter.microseconds.end()) {
    std::printf("board 12 with the map open, one frame: %.1f us (target < %.0f us: %s); %.2f coin changes a frame,"
                " each refilling 12 entries\n",
                map->second, FrameTargetMicroseconds, map->second < FrameTargetMicroseconds ? "met" : "MISSED",
                reporter.coinChanges["frame/board12_map_open"]);
    if (plain != reporter.microseconds.end()) {
      std::printf("the open map adds %.1f us a frame (%.2f x the board alone)\n", map->second - plain->second,
                  map->second / plain->second);
    }
  }
  if (const auto refill = reporter.microseconds.find("map/refill"); refill != reporter.microseconds.end()) {
    std::printf("one refill of the twelve entries: %.1f us\n", refill->second);
  }
  std::printf("left out: drawing (null renderer), sound, the market and its stalls, ads and analytics\n");
  benchmark::Shutdown();
  return 0;
}
