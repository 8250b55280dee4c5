/*
 * Builds the market's object tree in code and gives MarketManager references to the parts it
 * drives. The root stays inactive during assembly, so components find their fields set when they
 * wake. The two buttons call back into the manager, and each carries a showcase: the manager sets
 * the gear's power, and the showcase's view notices the change in LateUpdate and redraws the
 * picture and label.
 */
#include "ui/market_builder.h"

#include <string>

#include "board/gear_properties.h"
#include "core/localization_keys.h"
#include "engine/gear_sprite.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_builder.h"
#include "services/localization_text_component.h"
#include "ui/market_manager.h"
#include "ui/ui_widgets.h"

namespace torvane {
namespace {

// Under the interface hub's 100, so the hub's counters, dialog and warnings draw over the market.
constexpr int MarketSortOrder = 50;
const Color ButtonTint(0.16f, 0.42f, 0.3f, 1);
const Color HustleTint(0.28f, 0.3f, 0.55f, 1);
const Color Gold(1.0f, 0.8f, 0.2f, 1);
const Color SliderTint(1.0f, 0.85f, 0.35f, 1);

RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

// Raycasts are off, so a tap on the picture reaches the button beneath it.
Image* Decoration(const std::string& name, GameObject& parent, Color tint, SpritePtr sprite, Vector2 size) {
  Image* image = ui::CreateImage(name, parent, tint, std::move(sprite), size);
  image->RaycastTarget = false;
  return image;
}

// A still gear picture on the left of a button.
GearHandler* BuildShowcase(const std::string& name, GameObject& button) {
  RectTransform* rect = ui::CreateElement(name, button, {190, 190});
  rect->Place({0, 0.5f}, {24, 0}, {190, 190});
  rect->Pivot = {0, 0.5f};
  GameObject& object = rect->GetGameObject();
  // Inactive until the view has its gear, picture and label.
  object.SetActive(false);
  Image* picture = Decoration("Picture", object, Color::White(), nullptr, {190, 190});
  RectOf(*picture)->StretchToParent();
  Text* label = ui::CreateText("Power", object, "", 64, Color(0.1f, 0.1f, 0.12f, 1));
  RectOf(*label)->StretchToParent();
  GearHandler* gear = object.AddComponent<GearHandler>();
  auto* view = object.AddComponent<GearShowcaseView>();
  view->gear = gear;
  view->picture = picture;
  view->label = label;
  object.SetActive(true);
  // A showcase made through CreateGearShowcase gets its state from this call. The market's own two
  // are set once more in MarketManager::Start.
  gear->SetGearState(GearState::Showcase);
  return gear;
}

}  // namespace

// Polls the gear and redraws only when its power differs from the last one drawn. Because
// shownPower starts at -1, a first power of 0 also counts as a change, which hides the empty
// picture and clears the label.
void GearShowcaseView::LateUpdate() {
  const GearHandler* shown = gear.Get();
  if (!shown || shown->GetGearPower() == shownPower) return;
  shownPower = shown->GetGearPower();
  // Power 0: nothing drawn for it yet.
  const bool drawn = shownPower > 0;
  const GearProperty& property = shown->GetGearProperty();
  if (Image* image = picture.Get()) {
    image->GetGameObject().SetActive(drawn);
    if (drawn) {
      image->Sprite = GearSprite::Get(GearProperties::LookOf(property.GearDesign, shown->ToothCount));
      image->Tint = property.GearDesign.GearColor;
    }
  }
  if (Text* text = label.Get()) text->Value = drawn ? std::to_string(shownPower) : "";
}

GearHandler* CreateGearShowcase(const std::string& name, GameObject& button) { return BuildShowcase(name, button); }

MarketManager* CreateMarket() {
  GameObject* root = GameObject::Create("Market");
  root->SetActive(false);
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->SortOrder = MarketSortOrder;
  MarketManager* market = root->AddComponent<MarketManager>();

  RectTransform* bar = ui::CreateElement("Stand", *root);
  // Anchored to both lower corners, so a width of 0 in SizeDelta means the full width of the
  // screen, while 300 is the plain height.
  bar->SetAnchors({0, 0}, {1, 0});
  bar->Pivot = {0.5f, 0};
  bar->SizeDelta = {0, 300};
  bar->SetAnchoredPosition({0, 0});
  GameObject& stand = bar->GetGameObject();

  // The button callbacks hold this Ref and test it before each call, so a click that comes after
  // the manager is gone does nothing.
  Ref<MarketManager> owner(market);
  MenuButton* buy = ui::CreateMenuButton("BuyButton", stand, "", ButtonTint,
                                         [owner] {
                                           if (owner) owner->BuyItemWithCoins();
                                         },
                                         {500, 230});
  // The buttons are 500 wide with centres 265 to either side of the middle, which leaves a gap of
  // 30 between them.
  RectOf(*buy)->Place({0.5f, 0}, {-265, 40}, {500, 230});
  GameObject& buyObject = buy->GetGameObject();
  market->gearShowcaseForBuy = BuildShowcase("BuyShowcase", buyObject);
  Image* coin = Decoration("Coin", buyObject, Gold, Sprite::SoftCircle(), {56, 56});
  RectOf(*coin)->Place({0, 0.5f}, {226, 0}, {56, 56});
  // From 10k on the price grows a suffix: it stays one line, as large as its place allows.
  Text* price = ui::CreateText("Price", buyObject, "", 76, Color::White(), TextAlignment::Left);
  RectOf(*price)->Place({0, 0.5f}, {290, 0}, {200, 100});
  price->SetOneLine();
  market->nextBuyPriceText = price;
  // The image is passed besides the button because the manager tweens its tint directly, and tells
  // the button only which colour to return to after a press.
  market->buyButton = buy->buttonImage.Get();
  market->buyButtonEnabledColor = ButtonTint;
  market->buyButtonMenuButton = buy;

  MenuButton* hustle = ui::CreateMenuButton("FreeGearButton", stand, "", HustleTint,
                                            [owner] {
                                              if (owner) owner->BuyItemWithHustle();
                                            },
                                            {500, 230});
  RectOf(*hustle)->Place({0.5f, 0}, {265, 40}, {500, 230});
  // A tap on the waiting offer explains why nothing happens.
  hustle->_clickAlwaysActive = true;
  GameObject& hustleObject = hustle->GetGameObject();
  market->gearShowcaseForBuyWithAds = BuildShowcase("FreeGearShowcase", hustleObject);
  Text* free = ui::CreateText("Free", hustleObject, "", 64, Color::White());
  // The binding component sits on the text's own object, so the callback and the raw pointer it
  // captures share one lifetime.
  free->GetGameObject().AddComponent<LocalizedTextComponent>()->Bind(LocalizationKeys::LowercaseFreeText,
                                                                     [free](const std::string& t) { free->Value = t; });
  RectOf(*free)->Place({0, 0.5f}, {224, 22}, {260, 90});
  Text* ad = ui::CreateText("AdMark", hustleObject, "\xE2\x96\xB6", 46, Color(1, 1, 1, 0.85f));
  RectOf(*ad)->Place({0, 0.5f}, {224, -44}, {260, 60});
  Image* track = Decoration("SliderTrack", hustleObject, Color(0, 0, 0, 0.35f), nullptr, {440, 18});
  RectOf(*track)->Place({0.5f, 0}, {0, 14}, {440, 18});
  Image* slider = Decoration("Slider", track->GetGameObject(), SliderTint, nullptr, {440, 18});
  RectOf(*slider)->StretchToParent();
  slider->Fill = FillMethod::Horizontal;
  slider->Origin = FillOrigin::Left;
  // An empty bar is the look of no offer, which holds until the manager activates the first one.
  slider->FillAmount = 0;
  market->adBuyButtonRemainingTimeToChangeSlider = slider;
  market->hustleButtonMenuButton = hustle;
  // The darkening of an inactive button goes over everything on it.
  for (MenuButton* button : {buy, hustle}) {
    // Later siblings draw on top, so this has to come after every child of the buttons has been
    // created.
    if (Image* shadow = button->DisabledShadow()) shadow->GetTransform().SetAsLastSibling();
  }

  // Waking the root lets the manager's Awake claim the instance, so Instance() is read only after
  // this.
  root->SetActive(true);
  return MarketManager::Instance();
}

}  // namespace torvane
