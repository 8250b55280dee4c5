/*
 * Assembles labelled buttons, and sets buttons into the main screen's row with a translated
 * caption under each.
 */
#include "ui/ui_widgets.h"

#include "core/localization_keys.h"
#include "engine/ui_builder.h"
#include "services/localization_text_component.h"

namespace torvane::ui {

MenuButton* CreateMenuButton(const std::string& name, GameObject& parent, const std::string& label, Color tint,
                             std::function<void()> onClick, Vector2 size) {
  Image* image = CreateImage(name, parent, tint, nullptr, size);
  GameObject& object = image->GetGameObject();
  // Awake reads the rest scale and colour and makes the shadow: the fields come first.
  object.SetActive(false);
  // The letters take 0.45 of the height, so a button 120 high gets size 54.
  Text* text = CreateText("Label", object, label, size.Y * 0.45f);
  text->GetGameObject().GetComponent<RectTransform>()->StretchToParent(10, 5, 10, 5);
  MenuButton* button = object.AddComponent<MenuButton>();
  button->button = &object;
  button->buttonImage = image;
  if (onClick) button->AddListener(std::move(onClick));
  object.SetActive(true);
  return button;
}

namespace {

const char* CaptionKey(MenuRowSlot slot) {
  switch (slot) {
    case MenuRowSlot::Store: return LocalizationKeys::MenuRowStore;
    case MenuRowSlot::WheelOfFortune: return LocalizationKeys::MenuRowWheel;
    case MenuRowSlot::Achievements: return LocalizationKeys::MenuRowAchievements;
    case MenuRowSlot::Map: return LocalizationKeys::MenuRowMap;
    case MenuRowSlot::BoardTier: return LocalizationKeys::MenuRowBoardTier;
    case MenuRowSlot::Leaderboard: return LocalizationKeys::MenuRowLeaderboard;
    case MenuRowSlot::Settings: return LocalizationKeys::MenuRowSettings;
    case MenuRowSlot::AutomaticMerge: return LocalizationKeys::MenuRowAutomaticMerge;
  }
  // The switch names each slot and has no default; a number cast from outside the enum ends here.
  return LocalizationKeys::MenuRowStore;
}

}  // namespace

Vector2 PlaceInMenuRow(RectTransform& rect, MenuRowSlot slot) {
  constexpr float Spacing = 130, Top = -424;
  // Eight slots number 0 to 7, so 3.5 is their middle: slot 0 lands at -455 and slot 7 at 455. A
  // step of 130 leaves 20 between buttons 110 wide.
  const Vector2 position{(static_cast<float>(slot) - 3.5f) * Spacing, Top};
  rect.Place({0.5f, 1}, position, MenuRowButtonSize);
  // Icons alone do not say what a button opens (the wheel's star is also the level-up's).
  Text* caption = CreateText("Caption", rect.GetGameObject(), "", 28);
  RectTransform* box = caption->GetGameObject().GetComponent<RectTransform>();
  box->Place({0.5f, 0}, {0, -6}, {Spacing - 4, 36});
  // With its pivot on the top edge, the caption hangs down from 6 units below the button's bottom
  // edge.
  box->Pivot = {0.5f, 1};
  caption->SetOneLine();
  // The callback holds a Ref and asks it at every call, so a language change after the text is
  // gone writes nothing.
  Ref<Text> target(caption);
  caption->GetGameObject().AddComponent<LocalizedTextComponent>()->Bind(CaptionKey(slot), [target](const std::string& t) {
    if (Text* text = target.Get()) text->Value = t;
  });
  return position;
}

}  // namespace torvane::ui
