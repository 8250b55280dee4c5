#pragma once

#include <string>

#include "engine/color.h"
#include "engine/renderer.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_geometry.h"
#include "engine/vector3.h"

namespace torvane {

// The surface pattern of a gear look, scrolled by the look's offset.
enum class GearPattern { Plain, Stripes, Checker, Dots, Rings, Waves };

// How a gear of some power looks: its teeth, its colour and its surface.
struct GearLook {
  int ToothCount = 12;
  Color Tint = Color::White();
  GearPattern Pattern = GearPattern::Plain;
  // In pattern tiles; only the fraction matters.
  Vector2 PatternOffset;
};

// Gear pictures drawn by code: a toothed wheel in light greys with the pattern pressed
// in around a plain hub (where the label goes), so that the tint (applied when drawing)
// gives the colour.
// Tooth k is centred at k * 360 / ToothCount degrees, counted counter-clockwise from +x.
class GearSprite {
 public:
  // Radii as fractions of half the picture's size.
  static constexpr float TipRadius = 0.98f;
  static constexpr float HubRadius = 0.36f;
  // Where the teeth begin, for a count of teeth.
  static float RootRadius(int toothCount);

  // The picture without the tint, shared: one per tooth count, pattern, offset and size.
  // Main thread. It is returned at once and drawn on a worker; what reads its pixels (a
  // renderer that shows it) waits for them, or draws them itself if no worker has begun.
  static SpritePtr Get(const GearLook& look, int sizePixels = 256);
  // Has the picture drawn on a worker ahead of the first Get. Main thread.
  static void Prepare(const GearLook& look, int sizePixels = 256);
  // A new picture; with bakeTint the look's colour is multiplied in.
  static Bitmap Draw(const GearLook& look, int sizePixels, bool bakeTint = false);

  // The tinted gear filling box (raster pixels) with the label (its power) on top: the
  // showcase picture and the gear image tool.
  static void DrawWithLabel(Renderer& renderer, const GearLook& look, const std::string& label, const Rect& box);
};

}  // namespace torvane
