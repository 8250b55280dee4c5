/*
 * Moves a gear with the pointer and hands it over on release. The begin step fixes the depth and
 * finger offset that each later move needs, and each move asks PlaygroundPlayableMovesHandler for
 * the closest location and keeps at most one in focus. Release passes the chosen location to
 * ConfirmMove, whose answer comes back through OnMoveConfirmed, which performs the move and
 * records the new location.
 */
#include "board/draggable.h"

#include <cmath>

#include "board/board_links.h"
#include "board/gear_handler.h"
#include "board/playable_location.h"
#include "board/playground_playable_moves_handler.h"
#include "engine/engine.h"
#include "engine/input.h"

namespace torvane {

void Draggable::Start() {
  gearShadow = Engine::Find("shadow_gear");
  PlaceShadow(gearShadowDefaultPos);
  gearHandler = GetGameObject().GetComponent<GearHandler>();
  mainCamera = Camera::Main();
}

IPlayableLocation* Draggable::CurrentLocation() const { return currentLocation.Get(); }
IPlayableLocation* Draggable::InFocusLocation() const { return inFocusLocation.Get(); }

void Draggable::SetCurrentLocation(IPlayableLocation* location) { currentLocation = location; }

void Draggable::PlaceShadow(Vector3 position) {
  if (GameObject* shadow = gearShadow.Get()) shadow->GetTransform().SetPosition(position);
}

// The depth comes from _zDistanceToCamera, so OnBeginDrag sets that before it calls this. Without
// a camera the raw pixels are returned at z 0.
Vector3 Draggable::BoardPoint(Vector2 screenPosition) const {
  Camera* camera = mainCamera.Get();
  if (!camera) camera = Camera::Main();
  if (!camera) return Vector3(screenPosition.X, screenPosition.Y, 0);
  return camera->ScreenToWorldPoint(Vector3(screenPosition.X, screenPosition.Y, _zDistanceToCamera));
}

void Draggable::OnBeginDrag(PointerEventData& eventData) {
  Transform& transform = GetTransform();
  transform.LocalPosition.Z = -1;
  _startPosition = transform.LocalPosition;
  _startPositionZ = _startPosition.Z;
  Camera* camera = mainCamera.Get();
  // Depth of the gear as seen from the camera: with the camera at z -10 and the gear at -1 it is
  // 9.
  _zDistanceToCamera = std::fabs(_startPositionZ - (camera ? camera->GetTransform().Position().Z : 0));
  _offsetToMouse = _startPosition - BoardPoint(eventData.Position);
  PlaceShadow(transform.Position() + shadowOffset);
  if (GearHandler* gear = gearHandler.Get()) gear->SetGearState(GearState::Moving);
}

void Draggable::OnDrag(PointerEventData& eventData) {
  if (Input::TouchCount() > 1) return;
  Transform& transform = GetTransform();
  const Vector3 w = BoardPoint(eventData.Position);
  Vector2 p = w.XY() + _offsetToMouse.XY();
  // The gear runs a little ahead of the finger.
  const float lead = BoardLinks::CurrentBoardIndex() == 2 ? 0.2f : 0.1f;
  // With the start at x 0 and the finger asking for 2, the gear stands at 2.2, or at 2.4 on board
  // index 2.
  p = p + (p - _startPosition.XY()) * lead;
  transform.LocalPosition = Vector3(p.X, p.Y, transform.LocalPosition.Z);

  PlaygroundPlayableMovesHandler* moves = PlaygroundPlayableMovesHandler::Instance();
  if (!moves) return;
  IPlayableLocation* target = moves->GetClosestPlayable(transform.Position(), distanceCutoff);
  if (!moves->IsValidMove(currentLocation.Get(), target)) {
    PlaceShadow(transform.Position() + shadowOffset);
    return;
  }
  // Focus callbacks run only on a change of target, not on every pointer move.
  if (target == inFocusLocation.Get()) return;
  if (IPlayableLocation* old = inFocusLocation.Get()) old->PlayableLocationOutOfFocus();
  target->PlayableLocationInFocus();
  inFocusLocation = target;
  PlaceShadow(target->IsTrashCan() ? gearShadowDefaultPos : target->GetPosition());
}

void Draggable::OnEndDrag(PointerEventData&) {
  PlaceShadow(gearShadowDefaultPos);
  PlaygroundPlayableMovesHandler* moves = PlaygroundPlayableMovesHandler::Instance();
  IPlayableLocation* origin = currentLocation.Get();
  IPlayableLocation* target = moves ? moves->GetClosestPlayable(GetTransform().Position(), distanceCutoff) : nullptr;
  // Without a handler target is null, so moves is not touched here. A refused drop falls back to
  // the origin.
  if (!target || !moves->IsValidMove(origin, target)) target = origin;
  if (!origin || !target) return;
  GearHandler* gear = origin->GetGear();
  if (!gear) return;
  Ref<Draggable> self(this);
  // The callback holds a Ref instead of this, so an answer that arrives after the component is
  // gone does nothing.
  target->ConfirmMove(*gear, origin, [self](IPlayableLocation* to) {
    if (Draggable* drag = self.Get()) drag->OnMoveConfirmed(to);
  });
}

void Draggable::OnMoveConfirmed(IPlayableLocation* toPlayableLocation) {
  PlaygroundPlayableMovesHandler* moves = PlaygroundPlayableMovesHandler::Instance();
  if (moves) {
    // PerformMove needs the origin, so it runs before currentLocation is overwritten.
    moves->PerformMove(currentLocation.Get(), toPlayableLocation,
                       PlaygroundPlayableMovesHandler::FindCorrectRotation(toPlayableLocation));
  }
  currentLocation = toPlayableLocation;
  if (IPlayableLocation* focused = inFocusLocation.Get()) {
    focused->PlayableLocationOutOfFocus();
    inFocusLocation.Reset();
  }
}

}  // namespace torvane
