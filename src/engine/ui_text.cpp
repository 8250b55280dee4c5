/*
 * Draws a string upright in its element's box. Draw scales FontSize to raster pixels, takes the
 * box from UprightBox and lets FittedSizePixels shrink a one-line label, with the last fit kept
 * for as long as value, size and box stay the same.
 */
#include "engine/ui_text.h"

#include <algorithm>
#include <cmath>

namespace torvane {

float Text::FittedSizePixels(Renderer& measurer, float sizePixels, Vector2 boxPixels) {
  if (!ShrinkToFit || Value.empty()) return sizePixels;
  // A fitted size of 0 means there is no answer to reuse yet.
  if (fitted > 0 && fittedFor == sizePixels && fittedBox.X == boxPixels.X && fittedBox.Y == boxPixels.Y &&
      fittedValue == Value) {
    return fitted;
  }
  // A size of 37 stops at 19. A line still too long at the floor is returned at that size and
  // overflows.
  const float floor = std::max(1.0f, std::ceil(sizePixels * MinShrink));
  float size = sizePixels;
  Vector2 line = measurer.MeasureText(Value, size);
  if (line.X > boxPixels.X || line.Y > boxPixels.Y) {
    // One guess from the ratio, then whole pixels down, as glyph widths do not scale evenly.
    float ratio = std::min(line.X > 0 ? boxPixels.X / line.X : 1.0f, line.Y > 0 ? boxPixels.Y / line.Y : 1.0f);
    size = std::max(floor, std::floor(sizePixels * ratio));
    line = measurer.MeasureText(Value, size);
    while (size > floor && (line.X > boxPixels.X || line.Y > boxPixels.Y)) {
      size = std::max(floor, size - 1);
      line = measurer.MeasureText(Value, size);
    }
  }
  fittedValue = Value;
  fittedFor = sizePixels;
  fittedBox = boxPixels;
  fitted = size;
  return size;
}

Rect Text::UprightBox(const Affine2& toPixels, const Rect& localRect) {
  const Vector2 centre = toPixels.Apply(localRect.Center());
  // The length of a transformed edge holds its scale but not its turn.
  const float w = toPixels.ApplyVector({localRect.Width, 0}).Length();
  const float h = toPixels.ApplyVector({0, localRect.Height}).Length();
  return {centre.X - w / 2, centre.Y - h / 2, w, h};
}

void Text::Draw(const UiDrawContext& context, const Rect& localRect) {
  if (Value.empty()) return;
  Color color = EffectiveColor();
  color.A *= context.GroupAlpha;
  float size = FontSize * context.PixelsPerUnit;
  if (color.A <= 0 || size < 1) return;
  const Rect box = UprightBox(context.LocalToRaster, localRect);
  TextStyle style;
  style.SizePixels = FittedSizePixels(context.Target, size, {box.Width, box.Height});
  style.Tint = color;
  style.Alignment = Alignment;
  // The fit is measured as one line, so ShrinkToFit overrules Wrap.
  style.Wrap = Wrap && !ShrinkToFit;
  context.Target.DrawText(Value, style, box);
}

}  // namespace torvane
