/*
 * Shows one boost offer as a dialog and passes the player's choice back to the pop-up that opened
 * it. MenuOpen copies the look, texts and durations from that pop-up and keeps it in a Ref; the
 * claim handlers then call the pop-up's own claim methods, which go on to the boost controller.
 * From opening to closing the panel holds a pause of its own, so a way out that skips MenuClose
 * would leave the game standing. The widgets are made in code, and the panel's fields have to be
 * set before its object is activated and registered with the hub.
 */
#include "ui/boost_hustler_menu_panel.h"

#include <functional>

#include "core/game_configuration.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "economy/player.h"
#include "engine/ui_builder.h"
#include "services/ad_manager.h"
#include "ui/persistent_ui_manager.h"
#include "ui/ui_widgets.h"

namespace torvane {
namespace {

const Color PanelTint(0.12f, 0.15f, 0.22f, 0.97f);
const Color FreeTint(0.2f, 0.6f, 0.35f, 1);
const Color AdTint(0.85f, 0.55f, 0.15f, 1);
const Color GemTint(0.25f, 0.6f, 0.9f, 1);

void Warn(const char* key) {
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
    hub->ShowMessageWarningToUser(LocalizedText::Get(key), 0);
  }
}

RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

// The number goes in as an argument of the translated phrase, so each language can place it where
// it needs: 60 is passed as "60".
std::string ForSeconds(int seconds) {
  return LocalizedText::Get(LocalizationKeys::BoostForSeconds, std::to_string(seconds));
}

}  // namespace

void BoostHustlerMenuPanel::MenuOpen(BoostHandler& boostHandler, SpritePtr boostIcon, const std::string& title,
                                     const std::string& description) {
  _boostHandler = &boostHandler;
  // Null until the pop-up has had its first offer; the three duration texts then keep what they
  // showed before.
  const std::shared_ptr<Boost>& boost = boostHandler.GetBoost();
  // The pop-up's icon is a tinted shape with its mark on it: the menu shows the same.
  Image* offered = boostHandler._boostIcon.Get();
  if (Image* icon = boostIconImage.Get()) {
    icon->Sprite = std::move(boostIcon);
    icon->Tint = offered ? offered->Tint : Color::White();
  }
  if (Text* mark = boostIconMarkText.Get()) {
    // Without a text under the pop-up's icon the mark is emptied rather than left alone, because
    // this label may still hold the "x3" of an offer shown earlier.
    const Text* offeredMark = offered ? offered->GetGameObject().GetComponentInChildren<Text>(true) : nullptr;
    mark->Value = offeredMark ? offeredMark->Value : "";
  }
  if (Text* header = boostNameHeaderText.Get()) header->Value = title;
  if (Text* text = boostInnerDescriptionText.Get()) text->Value = description;
  if (boost) {
    if (Text* text = regularRewardAmountText.Get()) text->Value = ForSeconds(boost->lengthRegular);
    if (Text* text = adRewardAmountText.Get()) text->Value = ForSeconds(boost->lengthAd);
    if (Text* text = gemRewardAmountText.Get()) text->Value = ForSeconds(boost->lengthGem);
  }
  if (Text* text = gemRewardGemCostText.Get()) text->Value = GemCost.ToString();
  if (MenuButton* gems = gemRewardButton.Get()) {
    const Player* player = Player::Instance();
    // Read once per opening and only for the look of the button; OnClickGemRewardClaim asks again
    // before it takes anything.
    gems->OnButtonActiveStatusChanged(player && player->CanAffordWithGems(GemCost));
  }
  // The offer's window stands still as well while this is held: TrackBoostPopupCountdown waits for
  // the pause to end and moves its start by the time waited.
  GameConfiguration::HoldPause(GameConfiguration::PauseHolder::BoostMenu, true);
  _menuOpen = true;
  ShowMenuOnOpen(false);
}

void BoostHustlerMenuPanel::MenuClose(bool instant) {
  // A video playing or a lost focus keeps the game paused after the menu.
  GameConfiguration::HoldPause(GameConfiguration::PauseHolder::BoostMenu, false);
  MenuPanel::MenuClose(instant);
}

void BoostHustlerMenuPanel::OnClickRegularRewardClaim() {
  // The claim runs before the close, so the menu's pause is still held while the boost is
  // activated. If the board is gone the Ref is empty and the menu just closes.
  if (BoostHandler* popup = _boostHandler.Get()) popup->ClaimRegularReward();
  MenuClose(false);
}

void BoostHustlerMenuPanel::OnClickAdRewardClaim() {
  AdManager* ads = AdManager::Instance();
  // Returns with the menu still open, so the player can pick another way after the warning.
  if (!ads || !ads->IsRewardedAdReady()) {
    Warn(LocalizationKeys::WarningNoAdAvailable);
    return;
  }
  // Closed first, so the pause of the video holds until the video closes.
  MenuClose(false);
  // The callback runs after this method has returned, when the board or the menu may be gone. It
  // therefore captures Refs by value, not pointers, and tests each one separately.
  Ref<BoostHandler> popup = _boostHandler;
  Ref<BoostHustlerMenuPanel> self(this);
  ads->ShowRewardedAd(AdPlacement::Boost, [popup, self] {
    if (BoostHandler* offer = popup.Get()) offer->ClaimAdReward();
    if (BoostHustlerMenuPanel* menu = self.Get()) menu->MenuClose(false);
  });
}

void BoostHustlerMenuPanel::OnClickGemRewardClaim() {
  Player* player = Player::Instance();
  // The button can be tapped even when dimmed, so the balance is tested here. With 45 gems 15
  // remain after the claim; with 10 nothing is taken and the warning appears. The menu closes in
  // both cases.
  if (player && player->CanAffordWithGems(GemCost)) {
    player->AddGems(-GemCost);
    if (BoostHandler* popup = _boostHandler.Get()) popup->ClaimGemReward();
  } else {
    Warn(LocalizationKeys::WarningNotEnoughGem);
  }
  MenuClose(false);
}

BoostHustlerMenuPanel* CreateBoostHustlerMenu(PersistentUIManager& hub) {
  GameObject* root = hub.MenusRoot.Get();
  // A hub without a menus root carries the dialog on its own object.
  if (!root) root = &hub.GetGameObject();
  Image* dim = ui::CreateImage("BoostHustlerMenu", *root, Color(0, 0, 0, 0.6f));
  GameObject& object = dim->GetGameObject();
  // Built asleep, so the panel wakes with its fields set.
  object.SetActive(false);
  RectOf(*dim)->StretchToParent();
  auto* panel = object.AddComponent<BoostHustlerMenuPanel>();
  panel->menuCanvasGroup = ui::AddCanvasGroup(object, 0, false, false);

  Image* box = ui::CreateImage("Box", object, PanelTint, nullptr, {940, 1180});
  GameObject& boxObject = box->GetGameObject();
  // Places a text from the middle of the box's top edge, so a more negative y lies further down.
  // It captures the box by reference and is for use during this call only.
  auto label = [&](const std::string& name, float size, Vector2 position, Vector2 extent) {
    Text* text = ui::CreateText(name, boxObject, "", size);
    RectOf(*text)->Place({0.5f, 1}, position, extent);
    return text;
  };
  panel->boostNameHeaderText = label("Title", 64, {0, -70}, {860, 90});
  Image* icon = ui::CreateImage("Icon", boxObject, Color::White(), nullptr, {200, 200});
  icon->RaycastTarget = false;
  RectOf(*icon)->Place({0.5f, 1}, {0, -250}, {200, 200});
  panel->boostIconImage = icon;
  Text* iconMark = ui::CreateText("Mark", icon->GetGameObject(), "", 80, Color(0.1f, 0.1f, 0.12f, 1));
  RectOf(*iconMark)->StretchToParent();
  panel->boostIconMarkText = iconMark;
  panel->boostInnerDescriptionText = label("Description", 44, {0, -420}, {860, 120});

  Ref<BoostHustlerMenuPanel> owner(panel);
  // Makes one claim button and returns its amount label, not the button; callers that need the
  // button take the label's parent. The click finds the panel through a Ref and does nothing once
  // it is gone. The buttons are 150 high and 180 apart (-560, -740, -920), which leaves gaps of
  // 30.
  auto way = [&](const char* name, Color tint, float y, std::function<void(BoostHustlerMenuPanel&)> click) {
    MenuButton* button = ui::CreateMenuButton(name, boxObject, "", tint, [owner, click] {
      if (BoostHustlerMenuPanel* menu = owner.Get()) click(*menu);
    }, {760, 150});
    RectOf(*button)->Place({0.5f, 1}, {0, y}, {760, 150});
    Text* amount = ui::CreateText("Amount", button->GetGameObject(), "", 48);
    // The large inset keeps the duration clear of the marks and the cost placed at the button's
    // right end.
    RectOf(*amount)->StretchToParent(30, 0, 200, 0);
    return amount;
  };
  panel->regularRewardAmountText =
      way("RegularClaim", FreeTint, -560, [](BoostHustlerMenuPanel& m) { m.OnClickRegularRewardClaim(); });
  Text* adAmount = way("AdClaim", AdTint, -740, [](BoostHustlerMenuPanel& m) { m.OnClickAdRewardClaim(); });
  panel->adRewardAmountText = adAmount;
  Text* play = ui::CreateText("AdMark", *adAmount->GetGameObject().Parent(), "\xE2\x96\xB6", 60);
  RectOf(*play)->Place({1, 0.5f}, {-40, 0}, {120, 100});
  Text* gemAmount = way("GemClaim", GemTint, -920, [](BoostHustlerMenuPanel& m) { m.OnClickGemRewardClaim(); });
  panel->gemRewardAmountText = gemAmount;
  GameObject& gemButton = *gemAmount->GetGameObject().Parent();
  const Color gemText(0.6f, 0.95f, 1, 1);
  Text* gem = ui::CreateText("GemMark", gemButton, "\xE2\x99\xA6", 52, gemText);
  RectOf(*gem)->Place({1, 0.5f}, {-130, 0}, {60, 100});
  Text* cost = ui::CreateText("GemCost", gemButton, "", 52, gemText);
  RectOf(*cost)->Place({1, 0.5f}, {-20, 0}, {110, 100});
  panel->gemRewardGemCostText = cost;
  auto* gemWay = gemButton.GetComponent<MenuButton>();
  // Keeps the click alive while the button is shown as inactive; without it the warning about
  // missing gems could not be reached.
  gemWay->_clickAlwaysActive = true;
  // The amount, mark and cost were added after the button's own children. Moved to the end, the
  // shadow lies over them too and dims the whole button.
  if (Image* shadow = gemWay->DisabledShadow()) shadow->GetTransform().SetAsLastSibling();
  panel->gemRewardButton = gemWay;
  MenuButton* close = ui::CreateMenuButton("Close", boxObject, "\xE2\x9C\x96", Color(0.8f, 0.3f, 0.25f, 1), [] {
    // Closes by way of the hub, which also did the opening, instead of calling the panel directly.
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) hub->CloseBoostHustlerMenu();
  }, {120, 120});
  RectOf(*close)->Place({1, 1}, {-30, -30}, {120, 120});

  object.SetActive(true);
  MainMenuRegistration registration;
  registration.Menu = MainMenu::BoostHustler;
  registration.Panel = panel;
  hub.RegisterMainMenu(std::move(registration));
  return panel;
}

}  // namespace torvane
