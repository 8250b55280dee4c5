#pragma once

#include <functional>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/ui_rect_transform.h"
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

// The main screen's row of menu buttons, under the board title and above the board. Each menu's
// way in keeps its own place, so buttons built by different parts never cover each other.
enum class MenuRowSlot { Store, WheelOfFortune, Achievements, Map, BoardTier, Leaderboard, Settings, AutomaticMerge };
constexpr Vector2 MenuRowButtonSize = {110, 96};
// Places a button of MenuRowButtonSize in its slot of the row (under a full-screen parent) and
// returns the middle of its top edge, anchored at the top middle of the screen.
Vector2 PlaceInMenuRow(RectTransform& rect, MenuRowSlot slot);

}  // namespace torvane::ui
