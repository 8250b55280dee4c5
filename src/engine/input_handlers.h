#pragma once

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/vector3.h"

namespace torvane {

// What a pointer handler is told. Positions are screen pixels from the lower-left corner
// (Screen), y up. The object references read as empty once their objects are gone.
struct PointerEventData {
  int PointerId = 0;
  Vector2 Position;
  // Movement since the previous event of this pointer.
  Vector2 Delta;
  Vector2 PressPosition;
  // The top-most object under the pointer at this event (UI before colliders).
  Ref<GameObject> CurrentHit;
  // The object whose handler took the pointer down (or, with none, the click handler's).
  Ref<GameObject> PointerPress;
  // The object receiving the drag, once a drag has begun.
  Ref<GameObject> PointerDrag;
  bool Dragging = false;
  // Cleared when a drag begins: a press that turned into a drag is not a click.
  bool EligibleForClick = false;
};

// Components implement these to take pointer events. An event goes to the nearest
// object, from the top-most one under the pointer up through its parents, that has an
// enabled component with the handler. Objects further down under the pointer are never
// asked, so a UI element without handlers (a panel's background) swallows the event.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Goes to the object that took the pointer down, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and release on the same handler, without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// The drag handler is chosen at the press (nearest IDragHandler); the drag begins once
// the pointer has moved Input::DragThresholdPixels from where it went down.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace torvane
