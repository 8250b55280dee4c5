#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/vector3.h"

namespace torvane {

class Canvas;
class Graphic;
class RectTransform;

// Resolves the UI each frame (after LateUpdate, before drawing), draws it, and finds
// the element under a screen position. Elements draw in tree order (a later sibling
// over an earlier one, children over their parent), canvases by sort order.
class UiSystem {
 public:
  // Lays out every active canvas now, hidden parts included.
  static void UpdateLayout();
  // The frame's own layout (run in the AfterLateUpdate phase, and again by the input dispatch
  // before each press and release so that it hits what the handlers before it changed). It
  // leaves out what can neither show nor take the pointer: the elements under a canvas group
  // at alpha 0 that lets the pointer through keep their last layout until they show.
  static void UpdateFrameLayout();

  // The top-most element under the screen position that takes the pointer: a graphic
  // with RaycastTarget, inside every mask above it, under no group that lets the
  // pointer through. nullptr over nothing. Valid until the end of the frame.
  static GameObject* RaycastTopMost(Vector2 screenPosition);
  // Every such element, top-most first.
  static void RaycastAll(Vector2 screenPosition, std::vector<GameObject*>& hits);

  // Draws every canvas (call between the renderer's BeginFrame and EndFrame).
  static void Draw(Renderer& renderer);

  // One graphic as Draw meets it: its element and the alpha of the groups above it.
  struct DrawnGraphic {
    Graphic* What;
    RectTransform* Rect;
    float Alpha;
  };
  // The graphics of the last layout in the order Draw draws them, those at alpha 0 left out,
  // so that a check can tell what covers what. Valid until the objects change.
  static void DrawOrder(std::vector<DrawnGraphic>& out);

  // False when a canvas group above the object (or on it) has Interactable off.
  static bool IsInteractable(const GameObject& object);

  // Canvas use only.
  static void RegisterCanvas(Canvas* canvas);
  static void UnregisterCanvas(Canvas* canvas);
  // Raised by layouts, so a RectTransform can tell whether the last one reached it.
  static unsigned long long LayoutStamp();

 private:
  static void Layout(bool skipHidden);
};

}  // namespace torvane
