#pragma once

#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/renderer.h"
#include "engine/renderer_bitmap.h"

namespace torvane {

// World drawables (the board, gears, labels) are drawn by the main camera in the order of
// SortingOrder, then from far to near (higher z first: a gear lifted to z = -1 draws over
// the board), then in the order they were enabled.

// A sprite (or a solid rectangle) of Size world units centred on its object, turned and
// scaled with it. A turn about X or Y shows as a squeeze of the other axis.
class SpriteRenderer : public Component {
 public:
  SpritePtr Sprite;
  Color Tint = Color::White();
  Vector2 Size{1, 1};
  int SortingOrder = 0;
  // Shifts the picture inside its rectangle, in picture sizes; it repeats, so only the
  // fraction matters (a scrolling texture).
  Vector2 TextureOffset;

  // Enabled ones, in enable order; valid until the next enable or disable.
  static const std::vector<SpriteRenderer*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A plain text in the world, centred on its object in a box of BoxSize world units; it
// scales with the object but is never rotated (labels stay upright).
class WorldText : public Component {
 public:
  std::string Value;
  // World units.
  float FontSize = 0.5f;
  Color Tint = Color::White();
  TextAlignment Alignment = TextAlignment::Center;
  Vector2 BoxSize{2, 1};
  int SortingOrder = 0;

  static const std::vector<WorldText*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace torvane
