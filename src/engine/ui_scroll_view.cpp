/*
 * Turns drags, glides and normalized positions into changes of the content's LocalPosition,
 * measured against the viewport's rectangle. Bounds works out both boxes in viewport units on each
 * call, so a move is visible to the next call at once. Dragging and gliding go through
 * MoveContent, which clamps the step and reports what an edge blocked; the setters place the
 * content directly. OnDrag collects movement that LateUpdate smooths into a velocity during the
 * drag and spends after the release.
 */
#include "engine/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"

namespace torvane {
namespace {

// How far the content may move on one axis: offsets that keep it covering the view, or
// that pin it to the view's start (top or left) when it is the smaller.
void AxisRange(float viewMin, float viewMax, float contentMin, float contentMax, bool pinToMax, float& lo, float& hi) {
  float viewSize = viewMax - viewMin, contentSize = contentMax - contentMin;
  // Equal ends make the clamp in MoveContent yield this one offset whatever the delta, so small
  // content snaps to its pinned edge.
  if (contentSize <= viewSize) {
    lo = hi = pinToMax ? viewMax - contentMax : viewMin - contentMin;
    return;
  }
  // A view of 0 to 100 over content of -50 to 150 gives lo = -50 and hi = 50.
  lo = viewMax - contentMax;  // content's far end at the view's far end
  hi = viewMin - contentMin;  // content's near end at the view's near end
}

// The share of the hidden length that lies before the view's start: view 0 to 100 and content -50
// to 150 hide 100, of which 50 lie before, so 0.5. The early return also keeps the division away
// from zero.
float Normalized(float viewMin, float viewMax, float contentMin, float contentMax, float whenSmall) {
  float hidden = (contentMax - contentMin) - (viewMax - viewMin);
  if (hidden <= 0) return whenSmall;
  return std::clamp((viewMin - contentMin) / hidden, 0.0f, 1.0f);
}

}  // namespace

RectTransform* ScrollView::ViewportRect() const {
  if (RectTransform* v = Viewport.Get()) return v;
  return GetGameObject().GetComponent<RectTransform>();
}

bool ScrollView::Bounds(Rect& view, Rect& content) const {
  RectTransform* viewport = ViewportRect();
  RectTransform* c = Content.Get();
  if (!viewport || !c || !viewport->IsLaidOut()) return false;
  view = viewport->LocalRect();
  // Resolved from the current transform, so a LocalPosition changed since the last layout already
  // counts.
  RectTransform::Placement p =
      RectTransform::Resolve(view, c->AnchorMin, c->AnchorMax, c->Pivot, c->SizeDelta, c->GetTransform());
  content = p.ToParent.Bounds(p.LocalRect);
  return true;
}

Vector2 ScrollView::MoveContent(Vector2 delta) {
  Rect view, content;
  if (!Bounds(view, content)) return {};
  // Cleared before the clamp so that a locked axis never reports a blocked move.
  if (!Horizontal) delta.X = 0;
  if (!Vertical) delta.Y = 0;
  float loX, hiX, loY, hiY;
  AxisRange(view.X, view.XMax(), content.X, content.XMax(), false, loX, hiX);
  AxisRange(view.Y, view.YMax(), content.Y, content.YMax(), true, loY, hiY);
  // Only the scrolling axes are held in range; the others stay where the layout put them.
  Vector2 allowed{Horizontal ? std::clamp(delta.X, loX, hiX) : 0, Vertical ? std::clamp(delta.Y, loY, hiY) : 0};
  Vector3& p = Content->GetTransform().LocalPosition;
  if (allowed.X != 0 || allowed.Y != 0) {
    p.X += allowed.X;
    p.Y += allowed.Y;
    OnValueChanged.Raise({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
  }
  // With hi = 50, a delta of 80 moves the content by 50 and returns 30.
  return delta - allowed;
}

float ScrollView::HorizontalNormalizedPosition() const {
  Rect view, content;
  if (!Bounds(view, content)) return 0;
  return Normalized(view.X, view.XMax(), content.X, content.XMax(), 0);
}

float ScrollView::VerticalNormalizedPosition() const {
  Rect view, content;
  // 1 is the top, the same answer as for content that fits the view.
  if (!Bounds(view, content)) return 1;
  return Normalized(view.Y, view.YMax(), content.Y, content.YMax(), 1);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
  Rect view, content;
  if (!Bounds(view, content)) return;
  float hidden = content.Width - view.Width;
  if (hidden <= 0) return;
  // Inverse of Normalized: 100 hidden units and a value of 0.25 put the content's start 25 before
  // the view's. The velocity is left alone, so a running glide goes on from there.
  float wantedMin = view.X - std::clamp(value, 0.0f, 1.0f) * hidden;
  Content->GetTransform().LocalPosition.X += wantedMin - content.X;
  OnValueChanged.Raise({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
  Rect view, content;
  if (!Bounds(view, content)) return;
  float hidden = content.Height - view.Height;
  if (hidden <= 0) return;
  float wantedMin = view.Y - std::clamp(value, 0.0f, 1.0f) * hidden;
  Content->GetTransform().LocalPosition.Y += wantedMin - content.Y;
  OnValueChanged.Raise({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollView::OnBeginDrag(PointerEventData&) {
  dragging = true;
  // Taking hold of the content ends a running glide.
  velocity = {};
  movedThisFrame = {};
}

void ScrollView::OnDrag(PointerEventData& eventData) {
  RectTransform* viewport = ViewportRect();
  if (!viewport) return;
  Affine2 toLocal;
  if (!viewport->LocalToScreen().TryInvert(toLocal)) return;
  // A delta is a direction, so only scale and rotation apply to it; a viewport whose transform has
  // no inverse ignores the drag.
  Vector2 delta = toLocal.ApplyVector(eventData.Delta);
  Vector2 blocked = MoveContent(delta);
  // Only the distance really moved counts, so pulling against an edge builds up no speed. Several
  // drags in one frame add up.
  movedThisFrame = movedThisFrame + (delta - blocked);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollView::LateUpdate() {
  float dt = static_cast<float>(Time::UnscaledDeltaTime());
  if (dt <= 0) return;
  if (dragging) {
    // A smoothed speed of the finger, for the glide after the release.
    Vector2 frameVelocity = movedThisFrame * (1 / dt);
    // At dt 0.02 the new speed weighs 0.2; the cap at 1 stops long frames from overshooting. A
    // finger held still feeds in zeros, so the speed fades before the release.
    velocity = velocity + (frameVelocity - velocity) * std::min(1.0f, dt * 10);
    movedThisFrame = {};
    return;
  }
  if (!Inertia || (velocity.X == 0 && velocity.Y == 0)) return;
  // The power makes the slowing independent of the frame rate: two steps of half a second keep
  // 0.367 each, together 0.135.
  velocity = velocity * std::pow(DecelerationRate, dt);
  Vector2 blocked = MoveContent(velocity * dt);
  if (blocked.X != 0) velocity.X = 0;
  if (blocked.Y != 0) velocity.Y = 0;
  // Decay alone would only creep towards zero; below one unit per second the glide ends.
  if (velocity.Length() < 1) velocity = {};
}

}  // namespace torvane
