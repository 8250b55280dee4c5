#include "ui/ui_widgets.h"

#include "engine/ui_builder.h"

namespace torvane::ui {

MenuButton* CreateMenuButton(const std::string& name, GameObject& parent, const std::string& label, Color tint,
                             std::function<void()> onClick, Vector2 size) {
  Image* image = CreateImage(name, parent, tint, nullptr, size);
  GameObject& object = image->GetGameObject();
  // Awake reads the rest scale and colour and makes the shadow: the fields come first.
  object.SetActive(false);
  Text* text = CreateText("Label", object, label, size.Y * 0.45f);
  text->GetGameObject().GetComponent<RectTransform>()->StretchToParent(10, 5, 10, 5);
  MenuButton* button = object.AddComponent<MenuButton>();
  button->button = &object;
  button->buttonImage = image;
  if (onClick) button->AddListener(std::move(onClick));
  object.SetActive(true);
  return button;
}

Vector2 PlaceInMenuRow(RectTransform& rect, MenuRowSlot slot) {
  constexpr float Spacing = 130, Top = -424;
  const Vector2 position{(static_cast<float>(slot) - 3.5f) * Spacing, Top};
  rect.Place({0.5f, 1}, position, MenuRowButtonSize);
  return position;
}

}  // namespace torvane::ui
