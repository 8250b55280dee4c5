#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/vector3.h"

namespace torvane {

namespace detail {
// A collider's shape in world terms, in the board plane.
struct ColliderShape {
  bool IsBox = false;
  Vector2 Center;
  float Radius = 0;                  // circles
  Vector2 HalfSize;                  // boxes, along their own axes
  Vector2 AxisX{1, 0}, AxisY{0, 1};  // boxes: their axes in the world (the turn about z)
  float Bound = 0;                   // radius of a circle around the shape, for a quick reject
  float Z = 0;                       // world depth of the shape's centre
};
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);
bool ShapeContains(const ColliderShape& shape, Vector2 point);
}  // namespace detail

// A shape in the board plane (the x and y of the world) that takes part in trigger events
// and in Physics::OverlapPoint while it is enabled on an active object. It follows its
// transform: the position, the turn about z and the scale (parents included).
//
// Trigger events. Once a frame, before Update, the engine compares every pair of enabled
// colliders of which at least one IsTrigger (two solid colliders pass through each other
// unnoticed) and reports:
//   OnTriggerEnter(other)  in the first frame in which the two overlap (share area; shapes
//                          that only touch do not), once; staying inside repeats nothing;
//   OnTriggerExit(other)   in the first frame in which they no longer do, or at once when
//                          either collider is disabled, its object deactivated, or it is
//                          destroyed while they overlap.
// Who is told: every enabled component (other than colliders) of the collider's object.
// When that object holds nothing but colliders, as a tooth on a gear's rim does, the
// nearest parent that holds something else is told instead: the tooth is part of its body.
// Colliders of one body never trigger each other: a collider and one on its own object or
// on any of its parents are not compared. Components being destroyed are not told.
// Exits come before enters within a frame; `other` is valid for the call only. A handler
// may enable, disable or destroy colliders; a pair whose collider is disabled by an earlier
// handler in the same frame reports nothing more.
class Collider : public Component {
 public:
  ~Collider() override;

  // Shift of the shape from the object's origin, in its local units.
  Vector2 Offset;
  bool IsTrigger = false;

  // The point lies inside the shape or on its edge.
  bool ContainsPoint(Vector2 worldPoint) const;
  bool Overlaps(const Collider& other) const;
  Vector2 WorldCenter() const { return WorldShape().Center; }

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;
  virtual detail::ColliderShape WorldShape() const = 0;

 private:
  friend class Physics;
  uint64_t id;                // creation order, never reused
  uint64_t enableSerial = 0;  // when it was last enabled
  bool registered = false;
  detail::ColliderShape shape;  // this frame's, while the engine compares pairs
};

class CircleCollider final : public Collider {
 public:
  // In local units; scaled by the larger of the x and y scale.
  float Radius = 0.5f;

 protected:
  detail::ColliderShape WorldShape() const override;
};

// A rectangle centred on the offset, turning with its object.
class BoxCollider final : public Collider {
 public:
  // Width and height in local units, scaled by the x and y scale.
  Vector2 Size{1, 1};

 protected:
  detail::ColliderShape WorldShape() const override;
};

}  // namespace torvane
