/*
 * Assembles the boost offers of a board scene: four pop-ups at the screen's edges, two countdowns
 * below them, and the backdrop and wave objects that go with the board. The pop-ups share one
 * template, which differs by handler type, look, side and ad badge. They are built inactive,
 * linked into the manager, then switched on, and the manager itself is activated last. Pop-ups and
 * countdowns start at off-screen positions and carry the on-screen position they should take when
 * enabled.
 */
#include "ui/boost_board_parts.h"

#include <string>

#include "board/gear_handler.h"
#include "engine/collider.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_builder.h"
#include "services/hustle_platform_handler.h"
#include "ui/background_touch_detector.h"
#include "ui/boost_popups.h"
#include "ui/market_builder.h"
#include "ui/menu_button.h"

namespace torvane {
namespace {

constexpr Vector2 PopupSize{190, 190};
// Under the menu row and its captions (their bottom at -562 from the top), so an offer never
// slides in beneath a button.
constexpr float PopupTopY = -590;
constexpr float PopupInsetX = 12;
// Far behind every piece of the board, and far larger than any board.
constexpr float BackdropDepth = 50;
constexpr float BackdropSize = 500;

RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

Image* Decoration(const std::string& name, GameObject& parent, Color tint, Vector2 size) {
  Image* image = ui::CreateImage(name, parent, tint, nullptr, size);
  image->RaycastTarget = false;
  return image;
}

struct PopupLook {
  const char* Name;
  Color Tint;
  const char* Mark;
};

// side 0: the left edge, 1: the right. The pop-up waits off screen beyond its edge.
template <typename Handler>
Handler* BuildPopup(GameObject& canvas, const PopupLook& look, float side, bool withBadge) {
  // The side doubles as the horizontal anchor, and this sign mirrors the offsets: a left pop-up
  // waits at x -250 and shows at 12, a right one waits at 250 and shows at -12.
  const float towardsCentre = side == 0 ? 1.0f : -1.0f;
  Image* background = ui::CreateImage(look.Name, canvas, Color(0.1f, 0.12f, 0.18f, 0.9f), nullptr, PopupSize);
  GameObject& object = background->GetGameObject();
  // Stays inactive after this method returns; BuildBoostBoardParts switches it on once the manager
  // knows all four pop-ups.
  object.SetActive(false);
  RectOf(*background)->Place({side, 1}, {-towardsCentre * (PopupSize.X + 60), PopupTopY}, PopupSize);

  Image* icon = ui::CreateImage("Icon", object, look.Tint, Sprite::SoftCircle(), {120, 120});
  icon->RaycastTarget = false;
  RectOf(*icon)->SetAnchoredPosition({0, 15});
  Text* mark = ui::CreateText("Mark", icon->GetGameObject(), look.Mark, 50, Color(0.1f, 0.1f, 0.12f, 1));
  RectOf(*mark)->StretchToParent();

  Image* bar = Decoration("OfferBar", object, Color(1, 0.85f, 0.35f, 1), {160, 16});
  RectOf(*bar)->Place({0.5f, 0}, {0, 12}, {160, 16});
  // The bar starts full and is anchored at its left end, so lowering the fill amount shortens it
  // from the right. The handler receives it as its remaining-time slider.
  bar->Fill = FillMethod::Horizontal;
  bar->Origin = FillOrigin::Left;
  bar->FillAmount = 1;

  if (withBadge) {
    RectTransform* badgeRect = ui::CreateElement("AdBadge", object, {64, 64});
    badgeRect->Place({1, 1}, {-4, -4}, {64, 64});
    GameObject& badgeObject = badgeRect->GetGameObject();
    // The badge needs no switching off of its own while its icons are set, because its parent
    // pop-up is still inactive.
    auto* badge = badgeObject.AddComponent<HustlePlatformHandler>();
    badge->watchAdsIcon = Decoration("WatchAd", badgeObject, Color(1, 0.55f, 0.15f, 1), {56, 56});
    badge->adLoadingIcon = Decoration("Loading", badgeObject, Color(0.8f, 0.8f, 0.8f, 1), {48, 48});
  }

  object.AddComponent<BoostPopupAttentionDrawer>();
  // A gentle breath around the pop-up's own size.
  object.AddComponent<BoostActiveAttentionDrawer>()->scaleAmount = 1.08f;
  auto* handler = object.AddComponent<Handler>();
  handler->remainingTimeToChangeSlider = bar;
  handler->_boostPositionWhenEnabled = Vector3(towardsCentre * PopupInsetX, PopupTopY, 0);
  handler->_boostIcon = icon;
  handler->_boostIconFinalPosition = Vector3(0, 45, 0);

  auto* button = object.AddComponent<MenuButton>();
  // The whole pop-up acts as the button, with its background as the button image. The listener
  // goes through a Ref, so a press after the handler is gone does nothing.
  button->button = &object;
  button->buttonImage = background;
  Ref<Handler> ref(handler);
  button->AddListener([ref] {
    if (Handler* popup = ref.Get()) popup->BoostWanted();
  });
  return handler;
}

// Slot 1 sits at the left edge, any other slot at the right. The height follows from the pop-ups:
// -590 - 190 - 20 = -800, which is 20 below their bottom edge. Slot 1 waits at x -260 and shows at
// 32; slot 2 mirrors this with 260 and -32.
BoostCountdown* BuildCountdown(GameObject& canvas, int slot) {
  const float side = slot == 1 ? 0.0f : 1.0f;
  const float towardsCentre = slot == 1 ? 1.0f : -1.0f;
  Image* background = ui::CreateImage("BoostCountdown" + std::to_string(slot), canvas,
                                      Color(0.05f, 0.07f, 0.12f, 0.8f), nullptr, {150, 70});
  background->RaycastTarget = false;
  GameObject& object = background->GetGameObject();
  const float y = PopupTopY - PopupSize.Y - 20;
  const Vector3 hidden(-towardsCentre * 260, y, 0);
  RectOf(*background)->Place({side, 1}, hidden.XY(), {150, 70});
  Text* text = ui::CreateText("Seconds", object, "", 46);
  RectOf(*text)->StretchToParent();
  auto* countdown = object.AddComponent<BoostCountdown>();
  countdown->countdownText = text;
  countdown->BoostGroup = slot;
  countdown->_countdownPositionWhenDisabled = hidden;
  countdown->_countdownPositionWhenEnabled = Vector3(towardsCentre * (PopupInsetX + 20), y, 0);
  return countdown;
}

}  // namespace

SceneBoostPopupsManager* BuildBoostBoardParts(GameObject& canvas, float boardCenterX, float boardCenterY) {
  GameObject* managerObject = GameObject::Create("BoostPopups");
  // The manager stays inactive until the end, so that it does not start with empty pop-up or
  // countdown fields.
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<SceneBoostPopupsManager>();

  // Income and discount share the left place, helper and gear the right one, so two pop-ups of the
  // same side shown together would cover each other.
  auto* income = BuildPopup<XIncomeBoostHandler>(canvas, {"XIncomeBoostPopup", Color(1, 0.8f, 0.2f, 1), "x3"}, 0,
                                                 false);
  auto* discount = BuildPopup<PriceDiscountBoostHandler>(
      canvas, {"PriceDiscountBoostPopup", Color(0.4f, 0.9f, 0.5f, 1), "%"}, 0, false);
  auto* helper = BuildPopup<ClickHelperBoostHandler>(
      canvas, {"ClickHelperBoostPopup", Color(0.45f, 0.75f, 1, 1), "\xC2\xBB"}, 1, false);
  auto* gear = BuildPopup<HighLevelGearBoostHandler>(
      canvas, {"HighLevelGearBoostPopup", Color(0.8f, 0.5f, 1, 1), ""}, 1, true);
  // The offered gear, drawn over the icon.
  GameObject& gearObject = gear->GetGameObject();
  RectTransform* gearRect = ui::CreateElement("RewardGear", gearObject, {110, 110});
  gearRect->SetAnchoredPosition({0, 15});
  GameObject& rewardGear = gearRect->GetGameObject();
  // Inactive while the gear handler and its view are put together, so the showcase state and the
  // view's three links are set before either component is first active.
  rewardGear.SetActive(false);
  Image* picture = Decoration("Picture", rewardGear, Color::White(), {110, 110});
  RectOf(*picture)->StretchToParent();
  Text* power = ui::CreateText("Power", rewardGear, "", 46, Color(0.1f, 0.1f, 0.12f, 1));
  RectOf(*power)->StretchToParent();
  power->RaycastTarget = false;
  auto* gearHandler = rewardGear.AddComponent<GearHandler>();
  gearHandler->SetGearState(GearState::Showcase);
  auto* view = rewardGear.AddComponent<GearShowcaseView>();
  view->gear = gearHandler;
  view->picture = picture;
  view->label = power;
  // This does not show the gear yet: its parent pop-up is still inactive and is only switched on
  // in the loop further down.
  rewardGear.SetActive(true);
  gear->_boostRewardGearIcon = gearHandler;

  manager->XIncomeBoostPopup = income;
  manager->PriceDiscountBoostPopup = discount;
  manager->ClickHelperBoostPopup = helper;
  manager->HighLevelGearBoostPopup = gear;
  manager->Boost1CountdownPopup = BuildCountdown(canvas, 1);
  manager->Boost2CountdownPopup = BuildCountdown(canvas, 2);
  // The pop-ups are switched on after the manager's fields are filled but before the manager
  // itself, so it finds all four already active.
  for (BoostHandler* popup : std::initializer_list<BoostHandler*>{income, discount, helper, gear}) {
    popup->GetGameObject().SetActive(true);
  }

  GameObject* backdrop = GameObject::Create("BoardBackdrop");
  backdrop->GetTransform().SetPosition(Vector3(boardCenterX, boardCenterY, BackdropDepth));
  // The backdrop has no picture, only a collider 500 wide and high around the board's centre. Its
  // depth places it behind the pieces, so a piece in front comes first for a touch.
  backdrop->AddComponent<BoxCollider>()->Size = Vector2(BackdropSize, BackdropSize);
  backdrop->AddComponent<BackgroundTouchDetector>();

  GameObject::Create("Waves")->AddComponent<CreateWavesWhereMouseClicked>();

  managerObject->SetActive(true);
  return manager;
}

}  // namespace torvane
