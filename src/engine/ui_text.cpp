#include "engine/ui_text.h"

namespace torvane {

void Text::Draw(const UiDrawContext& context, const Rect& localRect) {
  if (Value.empty()) return;
  Color color = EffectiveColor();
  color.A *= context.GroupAlpha;
  float size = FontSize * context.PixelsPerUnit;
  if (color.A <= 0 || size < 1) return;
  TextStyle style;
  style.SizePixels = size;
  style.Tint = color;
  style.Alignment = Alignment;
  style.Wrap = Wrap;
  context.Target.DrawText(Value, style, context.LocalToRaster.Bounds(localRect));
}

}  // namespace torvane
