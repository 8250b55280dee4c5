#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/renderer.h"
#include "engine/ui_geometry.h"

namespace torvane {

// What a UI graphic draws with during the UI pass. Valid for the draw call only.
struct UiDrawContext {
  Renderer& Target;
  // The element's own units to raster pixels.
  Affine2 LocalToRaster;
  // The product of the canvas groups above the element.
  float GroupAlpha = 1;
  // Raster pixels per own unit, measured upwards (for text sizes).
  float PixelsPerUnit = 1;
  // Scratch buffers, emptied by whoever uses them.
  std::vector<RenderVertex>& Vertices;
  std::vector<int>& Indices;
};

// Something an element shows: an image or a text. Graphics take the pointer when
// RaycastTarget is set (images by default, texts not).
class Graphic : public Component {
 public:
  Color Tint = Color::White();
  bool RaycastTarget = true;
  // Multiplied into Tint by the selectable that owns the graphic (pressed, disabled)
  // so that tweens of Tint and the selectable's state do not fight.
  Color StateTint = Color::White();

  // The colour drawn, before the groups' alpha.
  Color EffectiveColor() const {
    return {Tint.R * StateTint.R, Tint.G * StateTint.G, Tint.B * StateTint.B, Tint.A * StateTint.A};
  }

  // Draws the element's rectangle (own units, pivot at the origin).
  virtual void Draw(const UiDrawContext& context, const Rect& localRect) = 0;
};

}  // namespace torvane
