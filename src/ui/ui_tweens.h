#pragma once

#include "engine/tween.h"
#include "engine/ui_canvas.h"
#include "engine/ui_graphic.h"
#include "engine/ui_image.h"

namespace torvane::ui {

// A tween of a group's alpha, stopped when the group goes.
Tween FadeGroup(CanvasGroup& group, float alpha, float seconds);
// A tween of a graphic's tint, stopped when the graphic goes.
Tween TintTo(Graphic& graphic, Color tint, float seconds);

// A bar's fill that runs linearly, from where it stands, to each value asked in turn. Its one
// tween is kept and restarted, so a step allocates nothing: bars that step every second.
// Stopped when the bar goes, or by Kill.
class FillStepper {
 public:
  FillStepper() = default;
  FillStepper(const FillStepper&) = delete;
  FillStepper& operator=(const FillStepper&) = delete;
  ~FillStepper() { tween.Kill(); }

  void StepTo(Image& bar, float fill, float seconds);
  void Kill() { tween.Kill(); }

 private:
  Tween tween;
  Image* target = nullptr;
  float from = 0;
  float to = 0;
  float stepSeconds = 0;
};

}  // namespace torvane::ui
