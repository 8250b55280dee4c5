#pragma once

#include <vector>

#include "board/board_layout.h"
#include "board/gear_properties.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"

namespace torvane {

class GearHandler;

// Sizes shared by the board's pieces, in world units.
struct BoardGeometry {
  static constexpr int GearToothCount = 8;
  static constexpr float GearPictureSize = 1.6f;
  // A stall's box, and the scale that fits a waiting gear inside it with a little room.
  static constexpr float StallBoxSize = 1.4f;
  static constexpr float StallGearScale = 0.85f * StallBoxSize / GearPictureSize;
  // A tile's earn text rises over its own gear's face, starting above the gear's power label,
  // and stays clear of the teeth of a gear on the tile above (tiles are 1.5 apart), its elastic
  // overshoot included.
  static constexpr float EarnTextFontSize = 0.32f;
  static constexpr float EarnTextStartY = 0.42f;
  static constexpr float EarnTextEndY = 0.5f;
  // A board gear's tooth ring: the collider a main gear's teeth touch and the pointer grabs.
  static constexpr float GearRingRadius = 0.72f;
  // A main gear's tooth collider, its centre this far inside the rim.
  static constexpr float MainToothRadius = 0.12f;
  static constexpr float MainToothInset = 0.1f;
  static constexpr float CameraDistance = 10;
  // Board gears hang under a parent this far behind the board plane: resting on a location they
  // are in the plane, and lifted for a drag (local z -1) they are just in front of it, so the
  // distance from a dragged gear to a location is nearly the distance in the plane.
  static constexpr float GearParentZ = 0.95f;

  // Whether a gear on a tile at that position is touched by the main gear's teeth.
  static bool TouchesMainGear(Vector3 tilePosition, const MainGearLayout& mainGear);
};

// The world rectangle the board's pieces take up (tiles and stalls with their gear
// pictures, main gears, the trash can), without margin.
struct BoardBounds {
  float MinX, MinY, MaxX, MaxY;
};
BoardBounds MeasureBoard(const BoardLayout& layout);

// A board gear (no power yet) under parent at a world position: picture, label, tooth ring
// and drag. Valid until the end of the frame in which it is destroyed.
GearHandler* CreateBoardGear(GameObject& parent, Vector3 position, const GearProperties& catalogue);
// A still picture of a gear of that power, for menus and offers: it never turns, cannot be
// dragged and raises no events.
GearHandler* CreateShowcaseGear(GameObject& parent, Vector3 position, int gearPower,
                                const GearProperties& catalogue = GearProperties::Asset());

// Makes every object of a board scene from its layout: the camera, the board root with the
// network and the moves, main gears with their teeth, tiles with their earn texts, stalls,
// the trash can and the shadow gear. The catalogue must outlive the scene.
void BuildBoardScene(const BoardLayout& layout, const GearProperties& catalogue = GearProperties::Asset());

// The build list of the game: one scene per board, in order.
std::vector<SceneDefinition> BoardScenes(const std::vector<BoardLayout>& boards);

}  // namespace torvane
