/*
 * Tests collider shapes against each other and against points in the board plane. Each collider
 * builds a ColliderShape in world terms from its transform on every query, and the functions in
 * detail work on those values alone. A pair first passes a bounding circle check, then goes to the
 * test for its kinds. Enabling and disabling a collider adds it to Physics and takes it out again.
 */
#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/transform.h"

namespace torvane {
namespace detail {
namespace {

float Dot(Vector2 a, Vector2 b) { return a.X * b.X + a.Y * b.Y; }
float SqrLength(Vector2 a) { return Dot(a, a); }

// The point in the box's own frame, centred on the box.
Vector2 ToBoxFrame(const ColliderShape& box, Vector2 point) {
  Vector2 d = point - box.Center;
  return {Dot(d, box.AxisX), Dot(d, box.AxisY)};
}

// Clamping the circle's centre to the box gives the box point nearest to it. With half sizes of 1
// and the centre at (3, 0) that point is (1, 0), so a radius of 2 only touches and the result is
// false.
bool CircleBox(const ColliderShape& circle, const ColliderShape& box) {
  Vector2 local = ToBoxFrame(box, circle.Center);
  Vector2 nearest(std::clamp(local.X, -box.HalfSize.X, box.HalfSize.X),
                  std::clamp(local.Y, -box.HalfSize.Y, box.HalfSize.Y));
  return SqrLength(local - nearest) < circle.Radius * circle.Radius && box.HalfSize.X > 0 && box.HalfSize.Y > 0;
}

// Half the box's extent along a direction.
float Reach(const ColliderShape& box, Vector2 axis) {
  return box.HalfSize.X * std::abs(Dot(box.AxisX, axis)) + box.HalfSize.Y * std::abs(Dot(box.AxisY, axis));
}

bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
  Vector2 d = b.Center - a.Center;
  for (Vector2 axis : {a.AxisX, a.AxisY, b.AxisX, b.AxisY}) {
    // Two boxes are apart exactly when their projections on one of these four axes are; >= makes
    // touching edges count as apart.
    if (std::abs(Dot(d, axis)) >= Reach(a, axis) + Reach(b, axis)) return false;  // a separating axis
  }
  return true;
}

}  // namespace

bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b) {
  float reach = a.Bound + b.Bound;
  if (SqrLength(a.Center - b.Center) >= reach * reach) return false;
  if (!a.IsBox && !b.IsBox) return true;  // the bounds of circles are the circles
  if (!a.IsBox) return CircleBox(a, b);
  if (!b.IsBox) return CircleBox(b, a);
  return BoxBox(a, b);
}

bool ShapeContains(const ColliderShape& shape, Vector2 point) {
  // The edge counts as inside, unlike in ShapesOverlap, and a shape without area contains nothing,
  // not even its centre.
  if (!shape.IsBox) return shape.Radius > 0 && SqrLength(point - shape.Center) <= shape.Radius * shape.Radius;
  Vector2 local = ToBoxFrame(shape, point);
  return std::abs(local.X) <= shape.HalfSize.X && std::abs(local.Y) <= shape.HalfSize.Y && shape.HalfSize.X > 0 &&
         shape.HalfSize.Y > 0;
}

}  // namespace detail

namespace {
uint64_t lastColliderId = 0;
}

Collider::Collider() : id(++lastColliderId) {}

Collider::~Collider() {
  // The engine disables a collider before it deletes it; only objects deleted without
  // their lifecycle (at exit) get here registered.
  if (registered) Physics::Forget(this);
}

void Collider::OnEnable() { Physics::Register(this); }

void Collider::OnDisable() { Physics::Unregister(this); }

bool Collider::ContainsPoint(Vector2 worldPoint) const { return detail::ShapeContains(WorldShape(), worldPoint); }

bool Collider::Overlaps(const Collider& other) const { return detail::ShapesOverlap(WorldShape(), other.WorldShape()); }

detail::ColliderShape CircleCollider::WorldShape() const {
  const Transform& t = GetTransform();
  Vector3 center = t.TransformPoint({Offset.X, Offset.Y, 0});
  Vector3 scale = t.LossyScale();
  detail::ColliderShape s;
  s.Center = center.XY();
  s.Z = center.Z;
  // A mirrored scale counts by its size: radius 0.5 under scale (2, -3) becomes 1.5.
  s.Radius = std::max(0.0f, Radius) * std::max(std::abs(scale.X), std::abs(scale.Y));
  s.Bound = s.Radius;
  return s;
}

detail::ColliderShape BoxCollider::WorldShape() const {
  const Transform& t = GetTransform();
  Vector3 center = t.TransformPoint({Offset.X, Offset.Y, 0});
  Vector3 scale = t.LossyScale();
  constexpr float DegreesToRadians = 3.14159265358979323846f / 180.0f;
  float turn = t.RotationZ() * DegreesToRadians;
  detail::ColliderShape s;
  s.IsBox = true;
  s.Center = center.XY();
  s.Z = center.Z;
  s.HalfSize = {std::max(0.0f, Size.X) / 2 * std::abs(scale.X), std::max(0.0f, Size.Y) / 2 * std::abs(scale.Y)};
  s.AxisX = {std::cos(turn), std::sin(turn)};
  // AxisX turned by 90 degrees. ToBoxFrame and Reach need both axes to be perpendicular and of
  // length 1, since they measure with plain dot products.
  s.AxisY = {-s.AxisX.Y, s.AxisX.X};
  // Half the diagonal, so the circle encloses the box at any turn: half sizes 3 and 4 give 5.
  s.Bound = s.HalfSize.Length();
  return s;
}

}  // namespace torvane
