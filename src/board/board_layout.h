#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene_manager.h"
#include "engine/vector3.h"

namespace torvane {

// A board as data: one JSON file per board in assets/boards/ (board_NN.json, in board
// order). Names of tiles and stalls are their save keys, so every name is unique within
// its board and must stay stable between versions.

struct MainGearLayout {
  std::string Name;
  Vector3 Position;
  float Radius = 1;  // to the tips of the teeth, world units
  int ToothCount = 12;
  int Direction = 1;      // +1 counter-clockwise, -1 clockwise
  float Speed = 10;       // degrees per second before upgrades and boosts
  std::string InContactWith;  // a main gear this one meshes with, or empty
  float RotationOffset = 0;   // degrees about z from that gear's rotation
};

struct TileLayout {
  std::string Name;
  Vector3 Position;
  int Order = 0;  // fixes a gear's resting angle
  std::vector<std::string> Neighbours;
  std::string MainGear;  // the main gear a gear here meshes with, or empty
};

struct StallLayout {
  std::string Name;
  Vector3 Position;
};

struct TrashCanLayout {
  std::string Name;
  Vector3 Position;
};

// How a blocker opens.
enum class BlockerKind { Coins, Gems, Ad, GearPower };

// Where a blocker stands, what it locks and how it opens. The price is amount text ("250k"); an
// empty price leaves a coin or gem blocker unopenable. A coin blocker may instead cost a share
// of its board's unlock cost, so that it follows the cost of the boards.
struct BlockerLayout {
  std::string Name;
  Vector3 Position;
  std::vector<std::string> Tiles;
  std::vector<std::string> MainGears;
  BlockerKind Kind = BlockerKind::Coins;
  std::string Price;
  int BoardCostPercent = 0;  // coin blockers: the price in percent of this board's unlock cost; 0 for none
  int GearPower = 0;         // gear-power blockers: the power to reach on this board
};

struct BoardLayout {
  std::string Name;
  std::string File;
  std::vector<MainGearLayout> MainGears;
  std::vector<TileLayout> Tiles;
  std::vector<StallLayout> Stalls;
  TrashCanLayout TrashCan;
  std::vector<BlockerLayout> Blockers;

  // Checks the whole layout. On a fault: nothing, and error is "<file>: <fault>".
  static std::optional<BoardLayout> Parse(const std::string& jsonText, const std::string& file, std::string& error);
  static std::optional<BoardLayout> LoadFile(const std::string& path, std::string& error);

  // Valid while the layout lives and is not changed.
  const TileLayout* FindTile(const std::string& name) const;
  const MainGearLayout* FindMainGear(const std::string& name) const;
};

struct BoardLayoutList {
  std::vector<BoardLayout> Boards;
  // One line per refused file. The list stops at the first refused board: the boards after
  // it would take its index, and with it another board's saved gears.
  std::vector<std::string> Errors;
};

// assets/boards of the installation.
std::string DefaultBoardFolder();
// Every board_*.json of the folder in name order; refusals are logged as errors.
BoardLayoutList LoadBoardLayouts(const std::string& folder = DefaultBoardFolder());

// One scene per board in order, named after the board; build makes the scene's objects.
std::vector<SceneDefinition> BoardBuildList(const std::vector<BoardLayout>& boards,
                                            std::function<void(const BoardLayout&)> build);

}  // namespace torvane
