#pragma once

#include "engine/renderer_bitmap.h"
#include "engine/ui_graphic.h"

namespace torvane {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal fills grow from Left or Right, vertical ones from Bottom or Top; a radial
// fill starts at that side's middle (Top: twelve o'clock).
enum class FillOrigin { Left, Right, Bottom, Top };

// A sprite (or, without one, a solid colour) stretched over the element's rectangle.
// With a fill method only the FillAmount (0..1) share of it is drawn.
class Image : public Graphic {
 public:
  SpritePtr Sprite;
  FillMethod Fill = FillMethod::None;
  FillOrigin Origin = FillOrigin::Left;
  float FillAmount = 1;
  bool FillClockwise = true;

  void Draw(const UiDrawContext& context, const Rect& localRect) override;

  // The drawn area as triangles in own units with sprite coordinates (a fan for radial
  // fills). Appends to the vectors; exposed for tests.
  static void BuildGeometry(const Rect& rect, FillMethod method, FillOrigin origin, float amount, bool clockwise,
                            std::vector<Vector2>& positions, std::vector<Vector2>& uvs, std::vector<int>& indices);
};

}  // namespace torvane
