#pragma once

#include <vector>

#include "engine/collider.h"
#include "engine/vector3.h"

namespace torvane {

// The colliders of the board plane: point queries for input, and the trigger events that
// Collider describes (run once a frame in the BeforeUpdate phase).
class Physics {
 public:
  // Enabled colliders whose shape holds the point (edges included), top-most first: nearer
  // the camera (lower world z) first, and at equal depth the one enabled last first, the
  // order in which the renderer stacks world drawables. Triggers included. The pointers
  // are valid until the end of the frame.
  static std::vector<Collider*> OverlapPoint(Vector2 worldPoint);
  // The same into a vector the caller keeps (cleared first), so that it need not allocate.
  static void OverlapPoint(Vector2 worldPoint, std::vector<Collider*>& found);

  // Compares the pairs and reports enters and exits now; the frame hook does this.
  static void UpdateTriggers();

 private:
  friend class Collider;
  static void Register(Collider* collider);
  static void Unregister(Collider* collider);
  // Drops it without telling anyone: its world is being torn down without the lifecycle.
  static void Forget(Collider* collider);
};

}  // namespace torvane
