#include "ui/interface_hub.h"

#include <string>

#include "engine/renderer_bitmap.h"
#include "engine/ui_builder.h"
#include "ui/back_button_manager.h"
#include "ui/persistent_ui_manager.h"
#include "ui/ui_widgets.h"

namespace torvane {
namespace {

constexpr int HubSortOrder = 100;
constexpr int ToastCount = 3;
const Color Gold(1.0f, 0.8f, 0.2f, 1);
const Color GemTint(0.35f, 0.85f, 1.0f, 1);
const Color BarTint(0.05f, 0.07f, 0.12f, 0.55f);
const Color PanelTint(0.12f, 0.15f, 0.22f, 0.96f);

RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

// A decoration: drawn, never in the way of a tap.
Image* Decoration(const std::string& name, GameObject& parent, Color tint, SpritePtr sprite = nullptr) {
  Image* image = ui::CreateImage(name, parent, tint, std::move(sprite));
  image->RaycastTarget = false;
  return image;
}

// An icon and an amount, anchored at a top corner of the bar (left: 0, right: 1).
Text* BuildCounter(const std::string& name, GameObject& bar, float side, Image*& icon, GameObject*& counter) {
  RectTransform* root = ui::CreateElement(name, bar);
  root->AnchorMin = root->AnchorMax = {side, 1};
  root->Pivot = {side, 1};
  root->SizeDelta = {430, 96};
  root->SetAnchoredPosition({side == 0 ? 30.0f : -30.0f, -28});
  counter = &root->GetGameObject();
  Decoration("Background", *counter, BarTint)->GetGameObject().GetComponent<RectTransform>()->StretchToParent();
  icon = Decoration("Icon", *counter, Color::White());
  RectTransform* iconRect = RectOf(*icon);
  iconRect->AnchorMin = iconRect->AnchorMax = {0, 0.5f};
  iconRect->SizeDelta = {72, 72};
  iconRect->SetAnchoredPosition({50, 0});
  Text* amount = ui::CreateText("Amount", *counter, "", 60, Color::White(), TextAlignment::Left);
  RectOf(*amount)->StretchToParent(100, 0, 16, 0);
  return amount;
}

// The change pop-up under a counter: it slides from the counter's lower edge downwards.
PeakNHideSubMenuPanel* BuildPopup(const std::string& name, GameObject& counter) {
  Image* background = ui::CreateImage(name, counter, Color::White(), nullptr, {300, 76});
  GameObject& object = background->GetGameObject();
  RectTransform* rect = RectOf(*background);
  rect->AnchorMin = rect->AnchorMax = {0.5f, 0};
  rect->Pivot = {0.5f, 1};
  background->RaycastTarget = false;
  Text* text = ui::CreateText("Amount", object, "", 50);
  RectOf(*text)->StretchToParent(8, 0, 8, 0);
  PeakNHideSubMenuPanel* popup = object.AddComponent<PeakNHideSubMenuPanel>();
  popup->menuCanvasGroup = ui::AddCanvasGroup(object, 0, false, false);
  popup->peakNHideText = text;
  popup->peakNHidePanelImage = background;
  popup->submenuPosWhenMenuDisabled = {0, 40, 0};
  popup->submenuPosWhenMenuEnabled = {0, -80, 0};
  return popup;
}

SlideUpAndFade* BuildToast(int index, GameObject& parent, float y) {
  Image* background =
      ui::CreateImage("Toast" + std::to_string(index), parent, Color(0.1f, 0.1f, 0.12f, 0.9f), nullptr, {960, 96});
  GameObject& object = background->GetGameObject();
  RectOf(*background)->SetAnchoredPosition({0, y});
  // A warning never takes the tap meant for the button under it.
  background->RaycastTarget = false;
  Text* text = ui::CreateText("Message", object, "", 44);
  text->RaycastTarget = false;
  RectOf(*text)->StretchToParent(24, 6, 24, 6);
  ui::AddCanvasGroup(object, 0, false, false);
  SlideUpAndFade* toast = object.AddComponent<SlideUpAndFade>();
  toast->messageText = text;
  toast->slideUpAmount = 40;
  return toast;
}

ConfirmationMenuPanel* BuildConfirmation(GameObject& parent, PersistentUIManager& hub) {
  Image* dim = ui::CreateImage("ConfirmationMenu", parent, Color(0, 0, 0, 0.6f));
  GameObject& object = dim->GetGameObject();
  RectOf(*dim)->StretchToParent();
  ConfirmationMenuPanel* dialog = object.AddComponent<ConfirmationMenuPanel>();
  dialog->menuCanvasGroup = ui::AddCanvasGroup(object, 0, false, false);

  Image* box = ui::CreateImage("Box", object, PanelTint, nullptr, {920, 600});
  GameObject& boxObject = box->GetGameObject();
  Text* description = ui::CreateText("Description", boxObject, "", 56);
  RectOf(*description)->StretchToParent(50, 220, 50, 50);
  dialog->descriptionText = description;

  Ref<PersistentUIManager> owner(&hub);
  MenuButton* accept = ui::CreateMenuButton("Accept", boxObject, "\xE2\x9C\x94", Color(0.2f, 0.65f, 0.35f, 1), [owner] {
    if (owner) owner->OnClickAcceptConfirmation();
  });
  RectOf(*accept)->Place({0.5f, 0}, {-200, 50}, {340, 130});
  MenuButton* decline =
      ui::CreateMenuButton("Decline", boxObject, "\xE2\x9C\x96", Color(0.8f, 0.3f, 0.25f, 1), [owner] {
        if (owner) owner->OnClickDeclineConfirmation();
      });
  RectOf(*decline)->Place({0.5f, 0}, {200, 50}, {340, 130});
  return dialog;
}

}  // namespace

PersistentUIManager* CreateInterfaceHub() {
  GameObject* root = GameObject::Create("InterfaceHub");
  // Built asleep, so that every component wakes with its fields set.
  root->SetActive(false);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->SortOrder = HubSortOrder;
  PersistentUIManager* hub = root->AddComponent<PersistentUIManager>();
  root->AddComponent<BackButtonManager>();

  // The whole width on top; the counters keep to its corners on any window shape.
  RectTransform* bar = ui::CreateElement("TopBar", *root);
  bar->SetAnchors({0, 1}, {1, 1});
  bar->Pivot = {0.5f, 1};
  bar->SizeDelta = {0, 240};
  bar->SetAnchoredPosition({0, 0});
  GameObject& barObject = bar->GetGameObject();

  Image* coinIcon = nullptr;
  GameObject* coinCounter = nullptr;
  Text* coins = BuildCounter("CoinsCounter", barObject, 0, coinIcon, coinCounter);
  coinIcon->Sprite = Sprite::SoftCircle();
  coinIcon->Tint = Gold;
  Image* gemIcon = nullptr;
  GameObject* gemCounter = nullptr;
  Text* gems = BuildCounter("GemsCounter", barObject, 1, gemIcon, gemCounter);
  gemIcon->Tint = GemTint;
  RectOf(*gemIcon)->SizeDelta = {54, 54};
  gemIcon->GetTransform().LocalEulerAngles.Z = 45;
  Text* earnings = ui::CreateText("EarningsPerSecond", barObject, "", 42, Gold, TextAlignment::Left);
  RectOf(*earnings)->Place({0, 1}, {40, -134}, {430, 56});

  hub->CoinsCounterText = coins;
  hub->GemsCounterText = gems;
  hub->EarningsPerSecondText = earnings;
  hub->_coinsPeakNHideSubMenu = BuildPopup("CoinsPopup", *coinCounter);
  hub->_gemsPeakNHideSubMenu = BuildPopup("GemsPopup", *gemCounter);

  // Menus go here, under the dialog and the toasts.
  RectTransform* menus = ui::CreateElement("Menus", *root);
  menus->StretchToParent();
  hub->MenusRoot = &menus->GetGameObject();

  hub->_confirmationMenuPanel = BuildConfirmation(*root, *hub);

  // Warnings show over everything, each of a quick run on its own row, in the order used. They
  // come up between the dialog's place and the counters: far above the board's stall row and
  // the market's buttons on any window shape.
  RectTransform* toasts = ui::CreateElement("Toasts", *root, {1000, 420});
  toasts->SetAnchoredPosition({0, 470});
  const float rowY[ToastCount] = {-108, 108, 0};
  for (int i = 0; i < ToastCount; ++i) hub->_errors.push_back(BuildToast(i, toasts->GetGameObject(), rowY[i]));

  root->SetActive(true);
  return PersistentUIManager::Instance();
}

}  // namespace torvane
