#pragma once

#include <functional>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/vector3.h"
#include "ui/menu_button.h"

// Builders of the game's own widgets, for menus made in code. Pointers are valid until the
// end of the frame in which the object is destroyed.
namespace torvane::ui {

// A MenuButton on a tinted image with a label ("Label") stretched over it; the image is the
// part that shrinks and darkens. Safe under an active parent: the button wakes with its
// fields set.
MenuButton* CreateMenuButton(const std::string& name, GameObject& parent, const std::string& label, Color tint,
                             std::function<void()> onClick, Vector2 size = {320, 120});

}  // namespace torvane::ui
