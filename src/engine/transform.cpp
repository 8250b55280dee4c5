/*
 * Keeps the parent links of transforms and converts points between local and world space by
 * walking up the parent chain. Each link is stored twice, as the child's parent pointer and as an
 * entry in the parent's children list, so both must change together. Only the Z angle turns points
 * here.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"

namespace torvane {
namespace {
constexpr float DegreesToRadians = 3.14159265358979323846f / 180.0f;

Vector3 RotateZ(Vector3 v, float c, float s) { return {v.X * c - v.Y * s, v.X * s + v.Y * c, v.Z}; }

Vector3 RotateZ(Vector3 v, float degrees) {
  float r = degrees * DegreesToRadians;
  return RotateZ(v, std::cos(r), std::sin(r));
}
}  // namespace

void Transform::DetachFromParent() {
  if (!parent) return;
  auto& siblings = parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent = nullptr;
  GameObject::HierarchyChanged();
}

void Transform::SetParent(Transform* newParent) {
  if (newParent == parent || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // Must run before parent is overwritten, because it finds the old children list through it.
  DetachFromParent();
  parent = newParent;
  if (parent) parent->children.push_back(this);
  GameObject::HierarchyChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent) return 0;
  auto it = std::find(parent->children.begin(), parent->children.end(), this);
  return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& siblings = parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Checked after the removal: among four siblings, 3 is the last place, and -1 or 4 also lands
  // there.
  if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
  siblings.insert(siblings.begin() + index, this);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  if (turnDegrees != LocalEulerAngles.Z) {
    const float r = LocalEulerAngles.Z * DegreesToRadians;
    turnDegrees = LocalEulerAngles.Z;
    turnCos = std::cos(r);
    turnSin = std::sin(r);
  }
  // Scale, then turn, then move: with scale 2, a 90 degree turn and position (5, 0), the point (1,
  // 0) becomes (2, 0), (0, 2), then (5, 2).
  Vector3 p = RotateZ(Vector3::Scale(local, LocalScale), turnCos, turnSin) + LocalPosition;
  return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse order, outermost parent first.
  Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
  p = RotateZ(p - LocalPosition, -LocalEulerAngles.Z);
  // A zero scale cannot be undone, so that axis yields 0 instead of a division by zero.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(p.X, LocalScale.X), safeDiv(p.Y, LocalScale.Y), safeDiv(p.Z, LocalScale.Z)};
}

Vector3 Transform::Position() const { return parent ? parent->TransformPoint(LocalPosition) : LocalPosition; }

float Transform::PositionZ() const {
  // A turn about Z leaves z alone, so each parent only scales and moves it.
  float z = LocalPosition.Z;
  for (const Transform* t = parent; t; t = t->parent) z = z * t->LocalScale.Z + t->LocalPosition.Z;
  return z;
}

void Transform::SetPosition(Vector3 world) {
  LocalPosition = parent ? parent->InverseTransformPoint(world) : world;
}

float Transform::RotationZ() const { return LocalEulerAngles.Z + (parent ? parent->RotationZ() : 0.0f); }

Vector3 Transform::LossyScale() const {
  return parent ? Vector3::Scale(parent->LossyScale(), LocalScale) : LocalScale;
}

// A transform counts as its own child; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent) {
    if (t == ancestor) return true;
  }
  return false;
}

}  // namespace torvane
