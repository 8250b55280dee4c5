/*
 * Assembles the tutorial's canvas in code: the buy button with its showcase gear, four instruction
 * banners and the pointing hand, all wired into the TutorialManager on the root. The root stays
 * inactive during the wiring, so the manager wakes with its lists and references already filled.
 * The banners, the buy button and the hand start hidden, and the manager shows them as its steps
 * need them.
 */
#include "ui/tutorial_builder.h"

#include <string>

#include "core/localization_keys.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_builder.h"
#include "services/localization_text_component.h"
#include "ui/market_builder.h"
#include "ui/tutorial_manager.h"
#include "ui/ui_widgets.h"

namespace torvane {
namespace {

// Over the market (50), under the hub's toasts (100).
constexpr int TutorialSortOrder = 60;
const Color ButtonTint(0.16f, 0.42f, 0.3f, 1);
const Color HandTint(1, 0.93f, 0.82f, 1);

RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

// Builds a dark banner with a localised line of text and returns it hidden. The text starts empty
// and is filled through the callback bound to the key. The back takes no raycasts, so a tap on it
// can reach what lies below.
GameObject* Instruction(const std::string& name, GameObject& parent, const char* key) {
  Image* back = ui::CreateImage(name, parent, Color(0, 0, 0, 0.55f), nullptr, {1000, 110});
  back->RaycastTarget = false;
  // Under the board title, clear of the stalls and the market.
  RectOf(*back)->Place({0.5f, 1}, {0, -400}, {1000, 110});
  GameObject& object = back->GetGameObject();
  Text* text = ui::CreateText("Text", object, "", 50);
  RectOf(*text)->StretchToParent(20, 0, 20, 0);
  text->GetGameObject().AddComponent<LocalizedTextComponent>()->Bind(key, [text](const std::string& t) {
    text->Value = t;
  });
  object.SetActive(false);
  return &object;
}

// A pointing hand drawn from a palm and a finger, never in the way of a tap.
TutorialTouchIconMovement* BuildHand(GameObject& parent) {
  RectTransform* rect = ui::CreateElement("TutorialHand", parent, {90, 130});
  rect->Place({0.5f, 0.5f}, {0, 0}, {90, 130});
  // With the pivot in the middle of the top edge, the hand's position is its fingertip, and the
  // palm hangs below the point shown.
  rect->Pivot = {0.5f, 1};
  GameObject& object = rect->GetGameObject();
  // Inactive until the manager starts the tutorial: the hand's OnEnable reads
  // TouchHoldTargetScale, so the settings below must be in place before it is switched on.
  object.SetActive(false);
  Image* finger = ui::CreateImage("Finger", object, HandTint, Sprite::SoftCircle(), {34, 80});
  RectOf(*finger)->Place({0.5f, 1}, {0, 0}, {34, 80});
  Image* palm = ui::CreateImage("Palm", object, HandTint, Sprite::SoftCircle(), {90, 80});
  RectOf(*palm)->Place({0.5f, 0}, {0, 0}, {90, 80});
  for (Image* image : {finger, palm}) image->RaycastTarget = false;
  auto* hand = object.AddComponent<TutorialTouchIconMovement>();
  hand->TouchHoldTargetScale = 1.5f;
  hand->scaleUpDownSpeed = 3;
  hand->touchBoostScaleUpDownSpeed = 6;
  hand->moveSpeed = 2;
  hand->moveGearIconScale = 1;
  hand->speedBoostIconPosition = Vector3(0, 150, 0);
  return hand;
}

}  // namespace

TutorialManager* CreateTutorial(Tile* tile, const std::vector<GameObject*>& hiddenDuringTutorial,
                                const std::vector<GameObject*>& hiddenUntilWarmupEnds) {
  Canvas* canvas = ui::CreateCanvas("Tutorial", TutorialSortOrder);
  GameObject& root = canvas->GetGameObject();
  root.SetActive(false);
  GameObject::DontDestroyOnLoad(&root);
  auto* tutorial = root.AddComponent<TutorialManager>();

  // The click handler holds a Ref and tests it, because the manager destroys itself when the
  // tutorial ends.
  Ref<TutorialManager> owner(tutorial);
  MenuButton* buy = ui::CreateMenuButton("TutorialBuyButton", root, "", ButtonTint,
                                         [owner] {
                                           if (owner) owner->BuyGear();
                                         },
                                         {500, 230});
  RectOf(*buy)->Place({0.5f, 0}, {-265, 40}, {500, 230});
  // The showcase is a child of the buy button, so it is shown and hidden with it.
  tutorial->tutorialShopGearShowcase = CreateGearShowcase("TutorialShowcase", buy->GetGameObject());
  buy->GetGameObject().SetActive(false);
  tutorial->buyButton = &buy->GetGameObject();

  tutorial->step1Text = Instruction("TutorialBuyText", root, LocalizationKeys::TutorialBuyGear);
  tutorial->step2Text = Instruction("TutorialMoveText", root, LocalizationKeys::TutorialMoveGear);
  tutorial->step4Text = Instruction("TutorialMergeText", root, LocalizationKeys::TutorialMergeGears);
  tutorial->step6Text = Instruction("TutorialTapText", root, LocalizationKeys::TutorialTapScreen);
  tutorial->tileToMoveGearTo = tile;

  // The hand turns screen points into local points of its parent, so it gets a layer stretched
  // over the whole canvas.
  RectTransform* handLayer = ui::CreateElement("HandLayer", root);
  handLayer->StretchToParent();
  TutorialTouchIconMovement* hand = BuildHand(handLayer->GetGameObject());
  hand->buyGearIconTarget = RectOf(*buy);
  tutorial->touchIconMovement = hand;
  for (GameObject* object : hiddenDuringTutorial) {
    if (object) tutorial->objectToDisableDuringTutorial.push_back(object);
  }
  for (GameObject* object : hiddenUntilWarmupEnds) {
    if (!object) continue;
    tutorial->objectToDisableDuringWarmup.push_back(object);
    // The first entry that has a RectTransform supplies both the hand's target and the button
    // whose tap ends the last step; later entries are just hidden.
    if (!hand->achievementIconTarget) {
      hand->achievementIconTarget = object->GetComponent<RectTransform>();
      tutorial->achievementsButton = object->GetComponent<MenuButton>();
    }
  }
  // Activation comes last: Awake compares the two lists and Start may hide their objects at once,
  // so both must be complete by now.
  root.SetActive(true);
  return TutorialManager::Instance();
}

}  // namespace torvane
