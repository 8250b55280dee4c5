/*
 * Assembles ready-made interface elements as small trees of game objects and returns the component
 * a caller is most likely to go on configuring. Each object gets its RectTransform before its
 * other components, and the larger widgets are put together from CreateElement, CreateImage and
 * CreateText. Sizes inside a widget are derived from the size passed in, so they are fixed at
 * creation and do not follow a later change of that size.
 */
#include "engine/ui_builder.h"

namespace torvane::ui {

// Created without a parent, so it is the root that the other functions' elements can be placed
// under.
Canvas* CreateCanvas(const std::string& name, int sortOrder) {
  GameObject* object = GameObject::Create(name);
  object->AddComponent<RectTransform>();
  Canvas* canvas = object->AddComponent<Canvas>();
  canvas->SortOrder = sortOrder;
  return canvas;
}

RectTransform* CreateElement(const std::string& name, GameObject& parent, Vector2 size) {
  GameObject* object = GameObject::Create(name, &parent);
  RectTransform* rect = object->AddComponent<RectTransform>();
  rect->SizeDelta = size;
  return rect;
}

Image* CreateImage(const std::string& name, GameObject& parent, Color tint, SpritePtr sprite, Vector2 size) {
  RectTransform* rect = CreateElement(name, parent, size);
  Image* image = rect->GetGameObject().AddComponent<Image>();
  image->Tint = tint;
  image->Sprite = std::move(sprite);
  return image;
}

Text* CreateText(const std::string& name, GameObject& parent, const std::string& value, float fontSize, Color tint,
                 TextAlignment alignment, Vector2 size) {
  RectTransform* rect = CreateElement(name, parent, size);
  Text* text = rect->GetGameObject().AddComponent<Text>();
  text->Value = value;
  text->FontSize = fontSize;
  text->Tint = tint;
  text->Alignment = alignment;
  return text;
}

// Image and Button sit on the same object, with the image as the button's target graphic. An empty
// onClick adds no listener; one can be added later through the returned button.
Button* CreateButton(const std::string& name, GameObject& parent, const std::string& label,
                     std::function<void()> onClick, Vector2 size) {
  Image* background = CreateImage(name, parent, Color(0.22f, 0.5f, 0.85f, 1), nullptr, size);
  GameObject& object = background->GetGameObject();
  Button* button = object.AddComponent<Button>();
  button->TargetGraphic = background;
  if (onClick) button->AddListener(std::move(onClick));
  // The font is 40% of the button's height, so 20 for a height of 50. The label's default size
  // does not matter, as the stretch on the next line fits it to the button.
  Text* text = CreateText("Label", object, label, size.Y * 0.4f);
  text->GetGameObject().GetComponent<RectTransform>()->StretchToParent(10, 5, 10, 5);
  return button;
}

// Everything but the row's width follows from its height. A row 40 high gets a 40 by 40 box, a
// checkmark of 24, a font size of 20 and a label inset of 50, which clears the box by 10.
Toggle* CreateToggle(const std::string& name, GameObject& parent, const std::string& label, bool isOn,
                     std::function<void(bool)> onChanged, Vector2 size) {
  RectTransform* root = CreateElement(name, parent, size);
  GameObject& object = root->GetGameObject();
  float box = size.Y;
  Image* background = CreateImage("Box", object, Color(0.9f, 0.9f, 0.9f, 1), nullptr, {box, box});
  background->GetGameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {box, box});
  Image* check = CreateImage("Checkmark", background->GetGameObject(), Color(0.15f, 0.65f, 0.3f, 1), nullptr,
                             {box * 0.6f, box * 0.6f});
  // The checkmark lies over the box and must not take the pointer in place of the row.
  check->RaycastTarget = false;
  Text* text = CreateText("Label", object, label, box * 0.5f, Color::White(), TextAlignment::Left);
  text->GetGameObject().GetComponent<RectTransform>()->StretchToParent(box * 1.25f, 0, 0, 0);
  // The whole row takes the pointer, not only the box.
  Image* hitArea = object.AddComponent<Image>();
  // A clear tint keeps the hit area unseen; the visible feedback goes to the box, which is the
  // target graphic below.
  hitArea->Tint = Color::Clear();
  Toggle* toggle = object.AddComponent<Toggle>();
  toggle->TargetGraphic = background;
  toggle->Checkmark = check;
  // The first state is set silently and before the listener is added, so onChanged hears only
  // later changes.
  toggle->SetIsOnWithoutNotify(isOn);
  if (onChanged) toggle->AddListener(std::move(onChanged));
  return toggle;
}

// Nests three levels: the background with the ScrollView, a viewport that masks, and the content
// that moves inside it. Callers add their items under Content, not under the returned object
// itself.
ScrollView* CreateScrollView(const std::string& name, GameObject& parent, Vector2 size, bool vertical,
                             float contentLength) {
  Image* background = CreateImage(name, parent, Color(0, 0, 0, 0.25f), nullptr, size);
  GameObject& object = background->GetGameObject();
  RectTransform* viewport = CreateElement("Viewport", object);
  viewport->StretchToParent();
  viewport->GetGameObject().AddComponent<RectMask>();
  RectTransform* content = CreateElement("Content", viewport->GetGameObject());
  // The content spans the viewport across the scroll direction, hence the 0 there, and has
  // contentLength along it. A vertical list hangs from the top edge with its pivot there, so a
  // length of 600 extends downwards; a horizontal one extends from the left edge.
  if (vertical) {
    content->AnchorMin = {0, 1};
    content->AnchorMax = {1, 1};
    content->Pivot = {0.5f, 1};
    content->SizeDelta = {0, contentLength};
  } else {
    content->AnchorMin = {0, 0};
    content->AnchorMax = {0, 1};
    content->Pivot = {0, 0.5f};
    content->SizeDelta = {contentLength, 0};
  }
  // Zero puts the pivot on the anchored edge, so the view opens at the start of the content.
  content->SetAnchoredPosition({0, 0});
  ScrollView* scroll = object.AddComponent<ScrollView>();
  scroll->Viewport = viewport;
  scroll->Content = content;
  scroll->Vertical = vertical;
  scroll->Horizontal = !vertical;
  return scroll;
}

CanvasGroup* AddCanvasGroup(GameObject& object, float alpha, bool interactable, bool blocksInput) {
  CanvasGroup* group = object.AddComponent<CanvasGroup>();
  group->Alpha = alpha;
  group->Interactable = interactable;
  group->BlocksInput = blocksInput;
  return group;
}

}  // namespace torvane::ui
