// The board alone, as bench/board and bench/game_frame measure it: the last shipped board with
// the save system and the player, a gear on every tile, headless, no interface, market or
// fly-in. Call FinishBoardOnlyFrame afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "board/board_layout.h"
#include "board/board_scene.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/data_folder.h"

namespace torvane {

inline std::string BoardOnlyFolder() {
  return (std::filesystem::temp_directory_path() / "torvane-bench-board").string();
}

// Returns the number of tiles; the turns are going when it returns.
inline size_t StartBoardOnlyFrame() {
  Engine::Shutdown();
  std::filesystem::remove_all(BoardOnlyFolder());
  DataFolder::Configure(BoardOnlyFolder());
  Log::SetMinimumStderrLevel(LogLevel::Warning);
  const BoardLayoutList list = LoadBoardLayouts();
  const BoardLayout& board = list.Boards.back();
  GameObject* saves = GameObject::Create("SaveSystem");
  saves->AddComponent<SaveSystem>();
  GameObject::DontDestroyOnLoad(saves);
  GameObject::Create("Player")->AddComponent<Player>();
  int power = 0;
  for (const TileLayout& tile : board.Tiles) {
    GearProperty gear;
    gear.GearPower = 1 + power++ % 12;
    SaveSystem::SaveGear(gear, tile.Name);
  }
  BuildBoardScene(board);
  Engine::RunFor(5);
  return board.Tiles.size();
}

inline void FinishBoardOnlyFrame() {
  Engine::Shutdown();
  std::filesystem::remove_all(BoardOnlyFolder());
  DataFolder::Configure();
}

}  // namespace torvane
