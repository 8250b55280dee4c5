#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"
#include "engine/ui_geometry.h"
#include "engine/vector3.h"

namespace torvane {

// The rectangle of a UI element, placed in its parent's rectangle. Every element under a
// Canvas needs one; an object without one is left out together with its children.
//
// Units are canvas units (see Canvas), y up. The anchors are fractions of the parent's
// rectangle (both at one point: a fixed size; apart: the element stretches with the
// parent); the pivot is a fraction of the element's own rectangle. The element's pivot
// sits at the anchor point (the point between the anchors chosen by the pivot) plus the
// transform's local position, so the local position IS the anchored position and moves
// and tweens of the local position move the element. The transform's Z rotation and X/Y
// scale act around the pivot.
class RectTransform : public Component {
 public:
  Vector2 AnchorMin{0.5f, 0.5f};
  Vector2 AnchorMax{0.5f, 0.5f};
  Vector2 Pivot{0.5f, 0.5f};
  // The size minus the anchors' span: the size itself when the anchors meet.
  Vector2 SizeDelta{100, 100};

  Vector2 AnchoredPosition() const { return GetTransform().LocalPosition.XY(); }
  void SetAnchoredPosition(Vector2 position);
  void SetAnchors(Vector2 min, Vector2 max) {
    AnchorMin = min;
    AnchorMax = max;
  }
  // Fills the parent with the given margins (canvas units).
  void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Anchors and pivot at one point of the parent (0..1 each), with a fixed size.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);

  // Results of the last layout, valid until the next one (each frame, after LateUpdate).
  // The rectangle in the element's own units with the pivot at the origin.
  const Rect& LocalRect() const { return localRect; }
  Vector2 Size() const { return localRect.Size(); }
  // Own units to screen pixels (lower-left origin, y up).
  const Affine2& LocalToScreen() const { return localToScreen; }
  // The axis-aligned box around the element on the screen.
  Rect ScreenBounds() const { return localToScreen.Bounds(localRect); }
  // A screen position in own units; false when the element is squashed flat.
  bool ScreenToLocal(Vector2 screen, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen) const;
  // Whether the last layout reached this element (it is under an active canvas).
  bool IsLaidOut() const;

  // The layout of one element: its own rectangle and its frame inside the parent's
  // frame, from the parent's rectangle (both in their own units).
  struct Placement {
    Rect LocalRect;
    Affine2 ToParent;
  };
  static Placement Resolve(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 sizeDelta, const Transform& transform);

  // The layout's result for this element (UiSystem use only).
  void ApplyLayout(const Rect& rect, const Affine2& toScreen);

  // The components on this object the layout looks at, in component order, as sorted out at
  // GameObject::ComponentsVersion() == LayoutComponentsVersion (UiSystem use only): sorting them out
  // takes several casts per component, and the set rarely changes.
  enum class LayoutComponentKind { Group, Mask, Graphic, Particles, Control };
  struct LayoutComponent {
    LayoutComponentKind Kind;
    Component* What;
  };
  std::vector<LayoutComponent> LayoutComponents;
  uint64_t LayoutComponentsVersion = 0;
  // The children's rect transforms, in child order, as of these versions (UiSystem use only).
  std::vector<RectTransform*> ChildRects;
  uint64_t ChildRectsComponentsVersion = 0;
  uint64_t ChildRectsHierarchyVersion = 0;

 private:
  Rect localRect;
  Affine2 localToScreen;
  unsigned long long layoutStamp = 0;
};

}  // namespace torvane
