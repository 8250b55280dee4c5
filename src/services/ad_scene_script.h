#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "services/ad_scene_controller.h"

namespace torvane {

// A demonstration scene as data: a board in the board format whose tiles list no neighbours
// (the controller links them by distance), the factor the board is scaled by in the world,
// the script and its values, and the camera's pull-back.
//
//   {"board": {...}, "scale": 0.4, "initialActionDelay": 1, "audioEnabled": true,
//    "camera": {"panOutStartsInSeconds": 1, "panOutInSeconds": 8, "panOutStartingZ": -6,
//               "panOutEndingZ": -10},
//    "actions": [{"type": "SpawnGear", "gearPower": 3, "atTile": 0}, {"type": "Wait", "seconds": 1},
//                {"type": "MoveGear", "fromTile": 0, "toTile": 1}]}
struct AdSceneScript {
  BoardLayout Board;
  float Scale = 1;
  float InitialActionDelay = 0;
  bool AudioEnabled = true;
  std::vector<SceneAction> Actions;
  float PanOutStartsInSeconds = 0;
  float PanOutInSeconds = 0;
  float PanOutStartingZ = 0;
  float PanOutEndingZ = 0;

  // On a fault: nothing, and error is "<file>: <fault>". Gear powers must be in the catalogue
  // of that many powers.
  static std::optional<AdSceneScript> Parse(const std::string& jsonText, const std::string& file, int maxGearPower,
                                            std::string& error);
  static std::optional<AdSceneScript> LoadFile(const std::string& path, int maxGearPower, std::string& error);
};

// Makes the scene's objects: the board, scaled as a whole (gears too, since the link rule works
// in world units), its camera fitted to the scaled board with the pull-back, and the
// controller with the script. Returns the controller; valid until the scene goes.
AdSceneController* BuildAdScene(const AdSceneScript& script);

// assets/demo/demo_scene.json of the installation.
std::string DefaultAdSceneFile();

}  // namespace torvane
