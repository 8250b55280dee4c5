#pragma once

#include "engine/tween.h"
#include "engine/ui_canvas.h"
#include "engine/ui_graphic.h"

namespace torvane::ui {

// A tween of a group's alpha, stopped when the group goes.
Tween FadeGroup(CanvasGroup& group, float alpha, float seconds);
// A tween of a graphic's tint, stopped when the graphic goes.
Tween TintTo(Graphic& graphic, Color tint, float seconds);

}  // namespace torvane::ui
