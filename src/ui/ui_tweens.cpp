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

}  // namespace torvane::ui
