#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/input_handlers.h"
#include "engine/object.h"
#include "engine/ui_geometry.h"
#include "engine/ui_rect_transform.h"

namespace torvane {

// Scrolls its Content (a direct child of the Viewport) by dragging, inside the
// viewport's rectangle: the content never leaves a gap at an edge, and content smaller
// than the viewport rests at its top and left. Drags that begin on a button in the
// content scroll too (the button gets no click then). Put a RectMask on the viewport to
// clip the content.
class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> Content;
  // The scroll view's own rectangle when not set.
  Ref<RectTransform> Viewport;
  bool Horizontal = false;
  bool Vertical = true;
  // Keeps moving after a release, slowing by DecelerationRate (the share of the speed
  // kept after one second).
  bool Inertia = true;
  float DecelerationRate = 0.135f;

  // 0 shows the left or bottom end of the content, 1 the right or top end.
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  Vector2 Velocity() const { return velocity; }
  void StopMovement() { velocity = {}; }

  // Raised with the normalized position whenever the content moves.
  Event<Vector2> OnValueChanged;

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;

 private:
  RectTransform* ViewportRect() const;
  // Content's box in the viewport's units; false without content or a laid-out viewport.
  bool Bounds(Rect& view, Rect& content) const;
  // Moves the content by delta (viewport units) on the scrolling axes and keeps it in
  // range; returns the part of the move that was blocked by an edge.
  Vector2 MoveContent(Vector2 delta);

  Vector2 velocity;
  Vector2 movedThisFrame;
  bool dragging = false;
};

}  // namespace torvane
