/*
 * Moves a widget's field by a tween that reads and writes it through a captured pointer, with the
 * widget as the tween's target.
 */
#include "ui/ui_tweens.h"

#include "engine/tweens.h"

namespace torvane::ui {

Tween FadeGroup(CanvasGroup& group, float alpha, float seconds) {
  CanvasGroup* target = &group;
  return Tweens::To<float>(
      target, [target] { return target->Alpha; }, [target](float a) { target->Alpha = a; }, alpha, seconds);
}

Tween TintTo(Graphic& graphic, Color tint, float seconds) {
  Graphic* target = &graphic;
  return Tweens::To<Color>(
      target, [target] { return target->Tint; }, [target](Color c) { target->Tint = c; }, tint, seconds);
}

void FillStepper::StepTo(Image& bar, float fill, float seconds) {
  if (!tween.IsActive() || target != &bar || stepSeconds != seconds) {
    tween.Kill();
    target = &bar;
    stepSeconds = seconds;
    tween = Tweens::Value<float>(0, 1, seconds, [this](float t) { target->FillAmount = from + (to - from) * t; })
                .SetTarget(&bar)
                .SetEase(Ease::Linear)
                .SetAutoKill(false);
  }
  // The callback reads both ends at each step, so the kept tween serves new ones: a bar at 0.2
  // asked for 0.6 stands at 0.4 halfway.
  from = bar.FillAmount;
  to = fill;
  tween.Restart();
}

}  // namespace torvane::ui
