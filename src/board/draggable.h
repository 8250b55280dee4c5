#pragma once

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/input_handlers.h"
#include "engine/object.h"
#include "engine/vector3.h"

namespace torvane {

class GearHandler;
class IPlayableLocation;

// Drags a board gear with one finger: the nearest location that would take it is shown by the
// board's shadow gear, and on release the gear goes there (after the location confirms).
class Draggable : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Vector3 gearShadowDefaultPos{99, 99, 0};  // off screen
  Vector3 shadowOffset{-1, -1, -1};         // under a gear over no valid target
  float distanceCutoff = 2;

  // The answer of the location's ConfirmMove: where the gear flies.
  void OnMoveConfirmed(IPlayableLocation* toPlayableLocation);
  void SetCurrentLocation(IPlayableLocation* location);
  // Valid until the end of the frame in which the location is destroyed.
  IPlayableLocation* CurrentLocation() const;
  IPlayableLocation* InFocusLocation() const;

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void Start() override;

 private:
  Vector3 BoardPoint(Vector2 screenPosition) const;
  void PlaceShadow(Vector3 position);

  Ref<GameObject> gearShadow;
  Ref<IPlayableLocation> currentLocation;
  Ref<IPlayableLocation> inFocusLocation;
  Vector3 _startPosition;
  float _startPositionZ = 0;
  Vector3 _offsetToMouse;
  float _zDistanceToCamera = 0;
  Ref<GearHandler> gearHandler;
  Ref<Camera> mainCamera;
};

}  // namespace torvane
