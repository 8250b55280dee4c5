#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/vector3.h"

namespace torvane {

class Canvas;

// Resolves the UI each frame (after LateUpdate, before drawing), draws it, and finds
// the element under a screen position. Elements draw in tree order (a later sibling
// over an earlier one, children over their parent), canvases by sort order.
class UiSystem {
 public:
  // Lays out every active canvas now. Runs each frame in the AfterLateUpdate phase; the
  // input dispatch runs it again before each press and release so that it hits what
  // the handlers before it changed.
  static void UpdateLayout();

  // The top-most element under the screen position that takes the pointer: a graphic
  // with RaycastTarget, inside every mask above it, under no group that lets the
  // pointer through. nullptr over nothing. Valid until the end of the frame.
  static GameObject* RaycastTopMost(Vector2 screenPosition);
  // Every such element, top-most first.
  static void RaycastAll(Vector2 screenPosition, std::vector<GameObject*>& hits);

  // Draws every canvas (call between the renderer's BeginFrame and EndFrame).
  static void Draw(Renderer& renderer);

  // False when a canvas group above the object (or on it) has Interactable off.
  static bool IsInteractable(const GameObject& object);

  // Canvas use only.
  static void RegisterCanvas(Canvas* canvas);
  static void UnregisterCanvas(Canvas* canvas);
  // Raised by layouts, so a RectTransform can tell whether the last one reached it.
  static unsigned long long LayoutStamp();
};

}  // namespace torvane
