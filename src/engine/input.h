#pragma once

#include <vector>

#include "engine/input_handlers.h"
#include "engine/vector3.h"

namespace torvane {

// Touch and pointer input. The back end (or a test) queues what happened; the events are
// dispatched in order in the BeforeUpdate phase of the next frame (Engine), to the
// top-most UI element under the pointer, else to the top-most collider (see the handler
// interfaces in input_handlers.h). Screen positions are pixels from the lower-left
// corner, y up. Pointer ids are 0 (the first finger, the mouse) to MaxPointers - 1.
class Input {
 public:
  static constexpr int MaxPointers = 10;

  static void PushPointerDown(int pointerId, Vector2 screenPosition);
  static void PushPointerMove(int pointerId, Vector2 screenPosition);
  static void PushPointerUp(int pointerId, Vector2 screenPosition);
  // The device's back key (Escape on the desktop).
  static void PushBackKey();

  // Fingers down now.
  static int TouchCount();
  static bool IsPointerPressed(int pointerId = 0);
  // Where the pointer was last seen.
  static Vector2 PointerPosition(int pointerId = 0);
  // Whether pointer 0 went down, or came up, in this frame.
  static bool GetPointerDown();
  static bool GetPointerUp();
  // Whether the back key went down in this frame.
  static bool GetBackKeyDown();

  // How far (pixels) a pressed pointer moves before its drag begins.
  static inline float DragThresholdPixels = 10;

  // The top-most object that takes the pointer at a screen position: UI first, then
  // colliders in the board plane of the main camera; nullptr over nothing. Valid until
  // the end of the frame.
  static GameObject* Raycast(Vector2 screenPosition);

  // Runs the queued events now (the frame hook does this; tests rarely need it).
  static void Dispatch();

 private:
  static void EnsureRegistered();
};

}  // namespace torvane
