/*
 * Works out how many screen pixels one canvas unit covers, and keeps the canvas registered with
 * UiSystem while it is enabled.
 */
#include "engine/ui_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui_rect_transform.h"
#include "engine/ui_system.h"

namespace torvane {

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
  // At least one pixel each way, so the ratios stay positive and their logarithms finite.
  float w = static_cast<float>(std::max(1, screenWidth));
  float h = static_cast<float>(std::max(1, screenHeight));
  // A reference side of zero or less gives its axis a ratio of 1.
  float refW = ReferenceResolution.X > 0 ? ReferenceResolution.X : w;
  float refH = ReferenceResolution.Y > 0 ? ReferenceResolution.Y : h;
  switch (ScaleMode) {
    case CanvasScaleMode::Expand:
      return std::min(w / refW, h / refH);
    case CanvasScaleMode::MatchWidthOrHeight: {
      // Blending the logarithms keeps a window twice as wide and half as tall at scale 1.
      float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
      float logW = std::log2(w / refW), logH = std::log2(h / refH);
      // Reference 1080 by 1920, window 2160 by 960: logarithms 1 and -1 blend to 0 at match 0.5,
      // so the scale is 1.
      return std::exp2(logW + (logH - logW) * match);
    }
    case CanvasScaleMode::ConstantPixelSize:
      return 1;
  }
  return 1;
}

void Canvas::Awake() {
  if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UiSystem::RegisterCanvas(this); }

void Canvas::OnDisable() { UiSystem::UnregisterCanvas(this); }

}  // namespace torvane
