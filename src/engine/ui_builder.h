#pragma once

#include <functional>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "engine/ui_rect_transform.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"
#include "engine/ui_toggle.h"

// Small helpers for building menus in code. Each makes an element (an object with a
// RectTransform) under a parent, centred at the parent's middle with a default size;
// place it afterwards through its RectTransform (Place, StretchToParent). The pointers
// are valid until the end of the frame in which the object is destroyed.
namespace torvane::ui {

Canvas* CreateCanvas(const std::string& name, int sortOrder = 0);
RectTransform* CreateElement(const std::string& name, GameObject& parent, Vector2 size = {200, 200});
Image* CreateImage(const std::string& name, GameObject& parent, Color tint = Color::White(), SpritePtr sprite = nullptr,
                   Vector2 size = {200, 200});
Text* CreateText(const std::string& name, GameObject& parent, const std::string& value, float fontSize = 36,
                 Color tint = Color::White(), TextAlignment alignment = TextAlignment::Center,
                 Vector2 size = {400, 80});
// A button: an image (the target graphic) with a label child named "Label" stretched
// over it.
Button* CreateButton(const std::string& name, GameObject& parent, const std::string& label,
                     std::function<void()> onClick, Vector2 size = {320, 110});
// A toggle: a box image with a checkmark child ("Checkmark") and a label to its right.
Toggle* CreateToggle(const std::string& name, GameObject& parent, const std::string& label, bool isOn,
                     std::function<void(bool)> onChanged, Vector2 size = {400, 80});
// A scroll view with a masked viewport filling it and a content child ("Content") as
// wide as the viewport, anchored at its top, contentHeight tall (vertical), or as
// tall, anchored at its left, contentWidth wide (horizontal).
ScrollView* CreateScrollView(const std::string& name, GameObject& parent, Vector2 size, bool vertical,
                             float contentLength);
CanvasGroup* AddCanvasGroup(GameObject& object, float alpha = 1, bool interactable = true, bool blocksInput = true);

}  // namespace torvane::ui
