/*
 * Drives the demonstration: the controller links tiles that lie close together, then works through
 * its list of actions against game time, while the camera component pans out independently.
 * _currentActionIndex and _nextActionTime are the whole playback state: Update advances the first,
 * and a Wait step moves the second forward. Tiles must hold its references before Awake, since
 * links are made only there and steps address tiles by position in that list.
 */
#include "services/ad_scene_controller.h"

#include <cmath>
#include <string>

#include "board/gear_handler.h"
#include "board/playground_playable_moves_handler.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/tweens.h"
#include "services/audio_manager.h"

namespace torvane {

void AdSceneController::Awake() {
  for (const Ref<Tile>& a : Tiles) {
    for (const Ref<Tile>& b : Tiles) {
      Tile* from = a.Get();
      Tile* to = b.Get();
      if (!from || !to || from == to) continue;
      // The loops visit each pair in both orders, so every tile links the other from its own side.
      // The test is strict: 0.64 links, exactly LinkDistance does not.
      if (Vector3::Distance(from->GetPosition(), to->GetPosition()) < LinkDistance) from->LinkNeighbour(*to);
    }
  }
}

void AdSceneController::Start() {
  _nextActionTime = InitialActionDelay;
  AudioManager::SetAudioState(AudioEnabled);
}

void AdSceneController::Update() {
  if (Time::GameTime() < _nextActionTime || _currentActionIndex >= static_cast<int>(Actions.size())) return;
  const SceneAction action = Actions[_currentActionIndex];
  // Advanced before the step runs, so a skipped step is not retried and the number in RunAction's
  // warning counts from 1.
  ++_currentActionIndex;
  RunAction(action);
}

bool AdSceneController::IsScriptDone() const {
  return _currentActionIndex >= static_cast<int>(Actions.size()) && Time::GameTime() >= _nextActionTime;
}

void AdSceneController::RunAction(const SceneAction& action) {
  // Indices were checked when the script was read; a lost tile is skipped all the same.
  auto tileAt = [this](int index) -> Tile* {
    return index >= 0 && index < static_cast<int>(Tiles.size()) ? Tiles[index].Get() : nullptr;
  };
  switch (action.actionType) {
    case SceneActionTypes::Wait:
      // Counted from the frame that runs the step: a wait of 2 run at 5.5 lets the next step go in
      // the first frame at or after 7.5.
      _nextActionTime = Time::GameTime() + action.waitForSeconds;
      break;
    case SceneActionTypes::SpawnGear:
      gearPower = action.gearPower;
      if (Tile* tile = tileAt(action.atTile)) tile->CreateGear(gearPower, false);
      break;
    case SceneActionTypes::MoveGear: {
      Tile* from = tileAt(action.fromTile);
      Tile* to = tileAt(action.toTile);
      PlaygroundPlayableMovesHandler* moves = PlaygroundPlayableMovesHandler::Instance();
      if (!from || !to || !moves) break;
      if (!from->GetGear()) {
        Log::Warning("Demo step " + std::to_string(_currentActionIndex) + ": tile " + std::to_string(action.fromTile) +
                     " has no gear to move; the step is skipped");
        break;
      }
      moves->PerformMove(from, to, PlaygroundPlayableMovesHandler::FindCorrectRotation(to));
      break;
    }
  }
}

void AdSceneCamera::Start() {
  if (!(PanOutInSeconds > 0) || PanOutStartingZ == PanOutEndingZ) return;
  Transform& transform = GetTransform();
  Camera* camera = GetGameObject().GetComponent<Camera>();
  // Measured before the camera moves to its starting depth: a size of 5 at Z -10 gives 0.5 per
  // unit, so Z -16 later shows 8.
  const float fittedDistance = std::abs(transform.Position().Z);
  if (camera && fittedDistance > 0) sizePerDistance = camera->OrthographicSize / fittedDistance;
  Vector3 position = transform.Position();
  position.Z = PanOutStartingZ;
  transform.SetPosition(position);
  panOut =
      Tweens::MoveZ(transform, PanOutEndingZ, PanOutInSeconds).SetDelay(PanOutStartsInSeconds).SetEase(Ease::Linear);
}

void AdSceneCamera::LateUpdate() {
  // Zero means that Start set up no pan or had no usable distance, so the size stays as it is.
  if (sizePerDistance <= 0) return;
  if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
    camera->OrthographicSize = sizePerDistance * std::abs(GetTransform().Position().Z);
  }
}

}  // namespace torvane
