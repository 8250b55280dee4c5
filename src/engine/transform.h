#pragma once

#include <vector>

#include "engine/ui_geometry.h"
#include "engine/vector3.h"

namespace torvane {

class GameObject;

// Position, rotation (Euler degrees; the board turns around Z) and scale of a game
// object, relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(owner) {}

  Vector3 LocalPosition;
  Vector3 LocalEulerAngles;
  Vector3 LocalScale = Vector3::One();

  GameObject& Owner() const { return owner; }
  Transform* Parent() const { return parent; }
  // Re-parents keeping the local values (not the world position).
  void SetParent(Transform* newParent);
  const std::vector<Transform*>& Children() const { return children; }
  size_t ChildCount() const { return children.size(); }
  Transform* GetChild(size_t index) const { return children.at(index); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  Vector3 Position() const;
  // Position().Z without the turns and the other axes.
  float PositionZ() const;
  void SetPosition(Vector3 world);
  // Rotation around Z in degrees, including the parents'.
  float RotationZ() const;
  Vector3 LossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  bool IsChildOf(const Transform* ancestor) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneRenderer;
  // The world matrix as of the draw pass drawPass: parents are shared by many drawn items.
  mutable Affine2 drawMatrix;
  mutable unsigned long long drawPass = 0;
  // The local part of drawMatrix as of the local values beside it: most things stay put from
  // frame to frame, and a turn costs a cosine and a sine.
  mutable Affine2 localMatrix;
  mutable Vector3 localMatrixPosition, localMatrixAngles, localMatrixScale;
  mutable bool localMatrixKnown = false;
  // Whether this and every parent leave z alone, as of the draw pass depthPass.
  mutable bool depthAlone = false;
  mutable unsigned long long depthPass = 0;
  // cos and sin of the Z turn as of turnDegrees: the colliders ask for every point each frame,
  // and most transforms never turn.
  mutable float turnDegrees = 0, turnCos = 1, turnSin = 0;
  void DetachFromParent();
  GameObject& owner;
  Transform* parent = nullptr;
  std::vector<Transform*> children;
};

}  // namespace torvane
