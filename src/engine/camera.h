#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/ui_geometry.h"
#include "engine/vector3.h"

namespace torvane {

// The board camera: orthographic, looking along +z from its object's position, never
// rotated. A point's depth is its z minus the camera's z, so the board (z = 0) seen from
// a camera at z = -10 lies at depth 10. Screen positions are pixels from the lower-left
// corner of the screen (Screen), y up.
class Camera : public Component {
 public:
  // Half of the visible height, in world units; the visible width follows the screen's
  // aspect, so a wide window shows more of the board at the sides.
  float OrthographicSize = 5;
  Color BackgroundColor = Color(0.1f, 0.11f, 0.14f, 1);

  // The camera tagged "MainCamera", else the first enabled one; nullptr when there is
  // none. Valid until the end of the frame in which it is destroyed.
  static Camera* Main();

  // screen.Z is the depth; the result lies at z = camera z + depth.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The result's Z is the depth of the point.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  float PixelsPerUnit() const;
  // The same mapping of the board plane as WorldToScreenPoint, as a matrix.
  Affine2 WorldToScreen() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace torvane
