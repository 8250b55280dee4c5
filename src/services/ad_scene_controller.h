#pragma once

#include <vector>

#include "board/tile.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace torvane {

enum class SceneActionTypes { Wait = 0, SpawnGear = 1, MoveGear = 2 };

// One step of the demonstration script.
struct SceneAction {
  SceneActionTypes actionType = SceneActionTypes::Wait;
  int fromTile = 0;          // MoveGear
  int toTile = 0;            // MoveGear
  int gearPower = 0;         // SpawnGear
  int atTile = 0;            // SpawnGear
  float waitForSeconds = 0;  // Wait
};

// Plays a fixed script of board actions without a player, one step a frame at most, with
// waits between them. Set its fields before it wakes: it links the tiles at creation.
class AdSceneController : public Component {
 public:
  // Tiles this close (world units) or closer, but not at this distance, mesh.
  static constexpr float LinkDistance = 0.65f;

  std::vector<Ref<Tile>> Tiles;
  float InitialActionDelay = 0;
  bool AudioEnabled = true;
  std::vector<SceneAction> Actions;

  // Every step has run and its last wait is over.
  bool IsScriptDone() const;
  int CurrentActionIndex() const { return _currentActionIndex; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void RunAction(const SceneAction& action);

  int _currentActionIndex = 0;
  double _nextActionTime = 0;
  int gearPower = 0;
};

// Pulls the camera back along its depth axis once, after a delay. The camera is
// orthographic: the height it shows follows its distance to the board plane, as a perspective
// camera's would.
class AdSceneCamera : public Component {
 public:
  float PanOutStartsInSeconds = 0;
  float PanOutInSeconds = 0;
  float PanOutStartingZ = 0;
  float PanOutEndingZ = 0;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // The shown half height per unit of distance; 0 while the camera keeps its size.
  float sizePerDistance = 0;
  Tween panOut;
};

}  // namespace torvane
