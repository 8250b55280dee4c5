/*
 * Sets an element's anchors and margins, and turns them into a rectangle and a map to the screen.
 * Resolve computes a placement without storing it; ApplyLayout stores a result together with the
 * current layout stamp. ContainsScreenPoint checks that stamp first, so an element the latest
 * layout did not reach takes no hits.
 */
#include "engine/ui_rect_transform.h"


#include "engine/ui_system.h"

namespace torvane {
void RectTransform::SetAnchoredPosition(Vector2 position) {
  Vector3& p = GetTransform().LocalPosition;
  // Z keeps its value.
  p.X = position.X;
  p.Y = position.Y;
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
  AnchorMin = {0, 0};
  AnchorMax = {1, 1};
  // Margins 10 left and 30 right in a parent 200 wide give -40, so a width of 160; with a centred
  // pivot the position is -10, and the element spans 10 to 170.
  SizeDelta = {-(left + right), -(bottom + top)};
  // With the anchors at the corners the pivot's anchor point is the pivot's share of the
  // parent, so the margins shift it by their pivot-weighted difference.
  SetAnchoredPosition({left * (1 - Pivot.X) - right * Pivot.X, bottom * (1 - Pivot.Y) - top * Pivot.Y});
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  AnchorMin = anchor;
  AnchorMax = anchor;
  Pivot = anchor;
  SizeDelta = size;
  SetAnchoredPosition(position);
}

RectTransform::Placement RectTransform::Resolve(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                                Vector2 pivot, Vector2 sizeDelta, const Transform& transform) {
  Vector2 parentSize = parentRect.Size();
  Vector2 lo{parentRect.X + parentSize.X * anchorMin.X, parentRect.Y + parentSize.Y * anchorMin.Y};
  Vector2 hi{parentRect.X + parentSize.X * anchorMax.X, parentRect.Y + parentSize.Y * anchorMax.Y};
  // Anchors at 0.25 and 0.75 of a 400 wide parent span 200; a SizeDelta of -20 leaves 180.
  Vector2 size = (hi - lo) + sizeDelta;
  Vector2 anchorPoint{lo.X + (hi.X - lo.X) * pivot.X, lo.Y + (hi.Y - lo.Y) * pivot.Y};
  Vector2 pivotPosition = anchorPoint + transform.LocalPosition.XY();
  Placement placement;
  placement.LocalRect = {-pivot.X * size.X, -pivot.Y * size.Y, size.X, size.Y};
  placement.ToParent = Affine2::Frame(pivotPosition, transform.LocalEulerAngles, transform.LocalScale);
  return placement;
}

void RectTransform::ApplyLayout(const Rect& rect, const Affine2& toScreen) {
  localRect = rect;
  localToScreen = toScreen;
  layoutStamp = UiSystem::LayoutStamp();
}

// A stamp of 0 means no layout has reached the element yet.
bool RectTransform::IsLaidOut() const { return layoutStamp != 0 && layoutStamp == UiSystem::LayoutStamp(); }

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
  Affine2 inverse;
  if (!localToScreen.TryInvert(inverse)) return false;
  local = inverse.Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return IsLaidOut() && ScreenToLocal(screen, local) && localRect.Contains(local);
}

}  // namespace torvane
