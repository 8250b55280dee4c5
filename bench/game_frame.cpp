// The real game's frame: the game's own start-up (as `torvane --headless` does it, null
// renderer, the real wall clock) travelled to the last shipped board, first as it arrives (idle),
// then with a gear on every tile, all turning, then ten minutes of game time that merge gears up
// to powers never seen before. Every frame is timed and its allocations on the main thread are
// counted (operator new and GMP's allocator; C libraries calling malloc themselves are left
// out). The board alone (bench/board's frame) is measured in the same run for the ratio.
// Prints one "row" line per figure for bench/run.sh.
#include <gmp.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "app/game_bootstrap.h"
#include "board/gear_handler.h"
#include "board/giga_merge_master.h"
#include "board/playable_location.h"
#include "board_only_frame.h"
#include "temp_folder.h"
#include "economy/level_manager.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/renderer_null.h"
#include "engine/renderer_scene.h"
#include "platform/settings.h"

namespace {

thread_local bool countingThread = false;
long long allocations = 0;  // only the counting thread touches it

void* Allocate(std::size_t size) {
  if (countingThread) ++allocations;
  return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (countingThread) ++allocations;
  const std::size_t align = static_cast<std::size_t>(alignment);
  void* p = std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align);
  if (!p) throw std::bad_alloc();
  return p;
}

void* GmpAllocate(std::size_t size) { return AllocateOrThrow(size); }
void* GmpReallocate(void* p, std::size_t, std::size_t size) {
  if (countingThread) ++allocations;
  return std::realloc(p, size);
}
void GmpFree(void* p, std::size_t) { std::free(p); }

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace torvane {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double Step = 1.0 / 60;
constexpr int FramesPerMinute = 3600;

// The main thread's own CPU time: what the frame cost without the time other programs on a
// shared machine held the core.
double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

struct Figures {
  std::vector<double> Micros;
  double WorstCpuMicros = 0;
  long long FramesOverTwoMilliseconds = 0;  // by CPU time
  long long Allocations = 0;
  long long FramesThatAllocated = 0;
  long long MostInOneFrame = 0;

  double Quantile(double q) const {
    std::vector<double> sorted = Micros;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
  }
  double Median() const { return Quantile(0.5); }
  double P99() const { return Quantile(0.99); }
  double Worst() const { return Micros.empty() ? 0 : *std::max_element(Micros.begin(), Micros.end()); }
  double PerFrame() const { return Micros.empty() ? 0 : static_cast<double>(Allocations) / Micros.size(); }
};

// Runs and measures frames; beforeFrame (not measured) may push input for the frame.
Figures Measure(int frames, const std::function<void(int)>& beforeFrame = {}) {
  Figures figures;
  figures.Micros.reserve(static_cast<size_t>(frames));
  for (int frame = 0; frame < frames; ++frame) {
    if (beforeFrame) beforeFrame(frame);
    const long long before = allocations;
    const Clock::time_point start = Clock::now();
    const double cpuStart = ThreadCpuMicros();
    countingThread = true;
    Engine::Step(Step);
    countingThread = false;
    const double cpu = ThreadCpuMicros() - cpuStart;
    figures.Micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    figures.WorstCpuMicros = std::max(figures.WorstCpuMicros, cpu);
    if (cpu > 2000) ++figures.FramesOverTwoMilliseconds;
    const long long made = allocations - before;
    figures.Allocations += made;
    if (made > 0) ++figures.FramesThatAllocated;
    figures.MostInOneFrame = std::max(figures.MostInOneFrame, made);
  }
  return figures;
}

void Row(const std::string& name, double value, const char* unit, const std::string& target, bool met) {
  std::printf("row\t%s\t%.2f %s\t%s\t%s\n", name.c_str(), value, unit, target.c_str(), met ? "met" : "MISSED");
}

void Report(const char* scene, const Figures& f) {
  std::printf("%-34s median %8.1f us  p99 %8.1f us  worst %8.1f us (CPU %8.1f us)  allocations %.3f per "
              "frame (%lld frames of %zu allocated, at most %lld in one)\n",
              scene, f.Median(), f.P99(), f.Worst(), f.WorstCpuMicros, f.PerFrame(), f.FramesThatAllocated,
              f.Micros.size(), f.MostInOneFrame);
}

GearHandler* GearOn(const std::string& location) {
  GameObject* object = Engine::Find(location);
  IPlayableLocation* place = object ? object->GetComponent<IPlayableLocation>() : nullptr;
  return place ? place->GetGear() : nullptr;
}

Vector2 ScreenOf(Vector3 world) {
  const Vector3 s = Camera::Main()->WorldToScreenPoint(world);
  return Vector2(s.X, s.Y);
}

// A drag from one tile's gear onto another's, as a player makes it, over 17 frames from
// `first`: the finger runs straight at the target and steers by what it sees, since the game
// lets a dragged gear run a little ahead of the finger; it lets go once the gear is over the
// target.
struct Drag {
  static constexpr int MoveFrames = 12, SteerFrames = 4;
  int First = 0;
  std::string FromTile;
  Vector3 From, To;
  Vector3 Correction;  // of the finger from the straight line
  Vector3 Wanted;      // where the gear was to be after the last move
  void Push(int frame) {
    const int i = frame - First;
    if (i < 0 || i > MoveFrames + SteerFrames) return;
    if (i == 0) {
      Input::PushPointerDown(0, ScreenOf(From));
      return;
    }
    if (i > 1) {
      if (GearHandler* gear = GearOn(FromTile)) {
        const Vector3 at = gear->GetTransform().Position();
        Correction = Correction + Vector3(Wanted.X - at.X, Wanted.Y - at.Y, 0);
      }
    }
    Wanted = Vector3::Lerp(From, To, std::min(1.0f, static_cast<float>(i) / MoveFrames));
    const Vector2 finger = ScreenOf(Wanted + Correction);
    if (i < MoveFrames + SteerFrames) {
      Input::PushPointerMove(0, finger);
    } else {
      Input::PushPointerUp(0, finger);
    }
  }
};

bool TravelTo(int board) {
  LevelManager::LoadLevel(board);
  Engine::RunFor(5);
  return Player::GetGameCurrentBoardIndex() == board;
}

int Run() {
  Log::SetMinimumStderrLevel(LogLevel::Warning);

  // The board alone first, so the game's objects and statics do not linger into it.
  StartBoardOnlyFrame();
  const Figures boardOnly = Measure(FramesPerMinute);
  Report("board alone, 60 gears turning", boardOnly);
  // The board-only frame draws nothing; the same board with its world drawn shows how much of
  // the game's frame is the drawing of the board itself.
  NullRenderer boardRenderer(540, 960);
  Screen::SetSize(boardRenderer.Width(), boardRenderer.Height());
  Engine::SetRenderHook([&boardRenderer] { SceneRenderer::RenderFrame(boardRenderer); });
  const Figures boardDrawn = Measure(FramesPerMinute);
  Engine::SetRenderHook(nullptr);
  FinishBoardOnlyFrame();
  Report("board alone, drawn", boardDrawn);

  const std::string folder = FreshTempFolder("torvane-bench-game-frame");
  if (folder.empty()) return 1;
  DataFolder::Configure(folder);
  if (!DataFolder::Ensure()) return 1;
  Settings::Load(DataFolder::File("settings.json"));
  Preferences::Open(DataFolder::File("preferences.json"));
  NullRenderer renderer(540, 960);
  Screen::SetSize(renderer.Width(), renderer.Height());
  if (!StartGame()) return 1;
  // A returning player who answered the review question long ago (no dialog covers the board) and
  // who has played before: the minute count is on file (its very first write adds a key).
  SaveSystem::SaveRateReviewPopupShown(true);
  SaveSystem::SaveTotalPlayedMinutes(SaveSystem::LoadTotalPlayedMinutes());
  Engine::SetRenderHook([&renderer] { SceneRenderer::RenderFrame(renderer); });
  Engine::RunFor(5);

  const BoardLayoutList list = LoadBoardLayouts();
  const int last = static_cast<int>(list.Boards.size()) - 1;
  const BoardLayout& board = list.Boards.back();
  if (!TravelTo(last)) {
    std::fprintf(stderr, "game_frame: the game did not travel to board %d\n", last + 1);
    return 1;
  }
  const Figures idle = Measure(FramesPerMinute);
  Report("game, idle board, one minute", idle);

  int power = 0;
  for (const TileLayout& tile : board.Tiles) {
    GearProperty gear;
    gear.GearPower = 1 + power++ % 12;
    SaveSystem::SaveGear(gear, tile.Name);
  }
  if (!TravelTo(last)) return 1;
  int placed = 0;
  for (const TileLayout& tile : board.Tiles) placed += GearOn(tile.Name) != nullptr;
  const Figures full = Measure(FramesPerMinute);
  Report(("game, " + std::to_string(placed) + " gears turning").c_str(), full);

  // Ten minutes: a merge every 20 s, first of the power-12 gears (a power not seen before),
  // then of lower pairs and of their products. Tile i and tile i + 12 start with one power; a
  // tile that a merge empties is never the target of a later one.
  std::vector<std::pair<int, int>> merges = {{23, 11}, {47, 35}, {35, 11}};
  // A player this far has opened the board's blockers: a gear under one is neither dragged nor
  // dropped on.
  for (const BlockerLayout& blocker : board.Blockers) SaveSystem::SaveBlockerActiveStatus(blocker.Name, false);
  if (!TravelTo(last)) return 1;
  const int tiles = static_cast<int>(board.Tiles.size());
  for (int row : {0, 24}) {
    for (int i = row; i < row + 11 && i + 12 < tiles; ++i) merges.emplace_back(i + 12, i);
  }
  for (int i = 0; i < 11 && i + 24 < tiles; ++i) merges.emplace_back(i + 24, i);
  merges.resize(std::min<size_t>(merges.size(), 30));
  constexpr int FramesBetweenMerges = 20 * 60;
  int merged = 0, highest = 0;
  std::vector<Drag> drags;
  const Figures tenMinutes = Measure(10 * FramesPerMinute, [&](int frame) {
    const size_t index = static_cast<size_t>(frame / FramesBetweenMerges);
    if (frame % FramesBetweenMerges == 0 && index < merges.size()) {
      const TileLayout& from = board.Tiles[static_cast<size_t>(merges[index].first)];
      const TileLayout& to = board.Tiles[static_cast<size_t>(merges[index].second)];
      GearHandler* a = GearOn(from.Name);
      GearHandler* b = GearOn(to.Name);
      if (a && b && a->GetGearPower() == b->GetGearPower()) {
        Drag drag;
        drag.First = frame;
        drag.FromTile = from.Name;
        drag.From = a->GetTransform().Position();
        drag.To = b->GetTransform().Position();
        drags.push_back(drag);
      }
    }
    if (frame % FramesBetweenMerges == FramesBetweenMerges - 1 && index < merges.size()) {
      GearHandler* b = GearOn(board.Tiles[static_cast<size_t>(merges[index].second)].Name);
      if (b && GearOn(board.Tiles[static_cast<size_t>(merges[index].first)].Name) == nullptr) {
        ++merged;
        highest = std::max(highest, b->GetGearPower());
      }
    }
    for (Drag& drag : drags) drag.Push(frame);
  });
  Report("game, ten minutes with merges", tenMinutes);
  std::printf("merges done: %d of %zu asked, highest power made: %d\n", merged,
              std::min(merges.size(), static_cast<size_t>(10 * FramesPerMinute / FramesBetweenMerges)), highest);

  // A minute of the automatic merge held down: it buys a gear every 0.1 s while it has coins and
  // a free stall, each purchase written to disk with its gear, and moves and merges them.
  const int64_t boughtBefore = SaveSystem::LoadPurchasedGearCount();
  Player::Instance()->AddCoins(BigInteger(1'000'000'000'000'000'000) * BigInteger(1'000'000'000'000'000'000), false,
                               false, false);
  for (market::GigaMergeMaster* merge : Engine::FindObjectsOfType<market::GigaMergeMaster>()) merge->GigaMergeStart();
  const Figures autoMerge = Measure(FramesPerMinute);
  Report("game, a minute of the automatic merge", autoMerge);
  std::printf("gears bought by the automatic merge: %lld\n",
              static_cast<long long>(SaveSystem::LoadPurchasedGearCount() - boughtBefore));

  Engine::SendApplicationQuit();
  Preferences::Save();
  Preferences::Close();
  Engine::Shutdown();
  std::filesystem::remove_all(folder);

  const double ratio = full.Median() / boardOnly.Median();
  Row("game frame, 60 gears: median", full.Median(), "us", "<= 60 us", full.Median() <= 60);
  Row("game frame, 60 gears: p99", full.P99(), "us", "<= 2 x median", full.P99() <= 2 * full.Median());
  Row("game frame, 60 gears: worst", full.Worst(), "us", "(no target)", true);
  Row("game frame / board-only frame", ratio, "x", "<= 1.3", ratio <= 1.3);
  Row("board-only frame: median", boardOnly.Median(), "us", "(reference)", true);
  Row("board-only frame with its world drawn: median", boardDrawn.Median(), "us", "(reference)", true);
  Row("game frame / board-only frame drawn", full.Median() / boardDrawn.Median(), "x", "(no target)", true);
  Row("game frame, idle: median", idle.Median(), "us", "(no target)", true);
  Row("game frame, idle: p99", idle.P99(), "us", "(no target)", true);
  Row("allocations per frame, idle minute", idle.PerFrame(), "", "0", idle.Allocations == 0);
  Row("allocations per frame, 60 gears", full.PerFrame(), "", "<= 1", full.PerFrame() <= 1);
  Row("worst frame (CPU), ten minutes with merges", tenMinutes.WorstCpuMicros / 1000, "ms", "<= 2 ms",
      tenMinutes.WorstCpuMicros <= 2000);
  Row("frames over 2 ms (CPU), ten minutes", static_cast<double>(tenMinutes.FramesOverTwoMilliseconds), "", "0",
      tenMinutes.FramesOverTwoMilliseconds == 0);
  Row("worst frame (wall), ten minutes with merges", tenMinutes.Worst() / 1000, "ms", "(loaded machine)", true);
  Row("highest power made by the merges", static_cast<double>(highest), "", "> 12 (new powers)", highest > 12);
  Row("worst frame (CPU), a minute of the automatic merge", autoMerge.WorstCpuMicros / 1000, "ms", "<= 2 ms",
      autoMerge.WorstCpuMicros <= 2000);
  return 0;
}

}  // namespace
}  // namespace torvane

int main() {
  mp_set_memory_functions(GmpAllocate, GmpReallocate, GmpFree);
  return torvane::Run();
}
