/*
 * Builds the upgrade menu in code and keeps its texts and button colours current.
 * CreateUpgradeMenu makes the whole tree asleep, copies the widgets of each row into the panel's
 * fields, wakes it and registers it with the hub. Data comes in from the upgrades through
 * UpgradeMenuLinks, which passes it to the hub; the panel's Populate methods then write the texts.
 * Clicks go the other way, straight from a row's buttons to the UpgradeManager. The tab number
 * ties a row's effect text to its punch tween.
 */
#include "ui/upgrade_menu_panel.h"

#include "core/big_integer_utils.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "economy/upgrade_links.h"
#include "economy/upgrade_manager.h"
#include "engine/log.h"
#include "engine/renderer_bitmap.h"
#include "engine/tweens.h"
#include "engine/ui_builder.h"
#include "services/audio_manager.h"
#include "services/localization_text_component.h"
#include "ui/market_builder.h"
#include "ui/persistent_ui_manager.h"
#include "ui/ui_tweens.h"
#include "ui/ui_widgets.h"

namespace torvane {
namespace {

constexpr float TintDelaySeconds = 0.5f;
constexpr float TintSeconds = 0.5f;
// These numbers index both the punches and the list of effect texts in Start, so the order here
// and there must stay the same.
enum Tab { IncomeTab, GearSpeedTab, AFKEarnTab, LuckTab };

const Color PanelTint(0.12f, 0.15f, 0.22f, 0.97f);
const Color RowTint(0.18f, 0.22f, 0.31f, 1);
const Color CoinTint(0.16f, 0.42f, 0.3f, 1);
const Color GemTint(0.28f, 0.3f, 0.55f, 1);
const Color Gold(1.0f, 0.8f, 0.2f, 1);

RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

// The upgrades' way to the menu, the toasts and the happy click, through the hub.
class UpgradeMenuLinks : public Component, public IUpgradeMenu {
 public:
  // The hub is looked up at every call and not kept, so a call that comes before the hub exists,
  // or after it has gone, is dropped.
  void PopulateUpgradeMenuIncomeTab(const std::string& effect, const BigInteger& cost) override {
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) hub->PopulateUpgradeMenuIncomeTab(effect, cost);
  }
  void PopulateUpgradeMenuGearSpeedTab(const std::string& effect, const BigInteger& cost) override {
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) hub->PopulateUpgradeMenuGearSpeedTab(effect, cost);
  }
  void PopulateUpgradeMenuAFKEarnTab(const std::string& perHour, const BigInteger& cost) override {
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) hub->PopulateUpgradeMenuAFKEarnTab(perHour, cost);
  }
  void PopulateUpgradeMenuLuckTab(const std::string& effect, const BigInteger& cost) override {
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) hub->PopulateUpgradeMenuLuckTab(effect, cost);
  }
  void UpgradeMenuAffordability(bool income, bool gearSpeed, bool afkEarn, bool luck) override {
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
      hub->UpgradeMenuAffordability(income, gearSpeed, afkEarn, luck);
    }
  }
  void ShowMessageWarningToUser(const std::string& message, float durationExtension) override {
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
      hub->ShowMessageWarningToUser(message, durationExtension);
    } else {
      // Without a hub the message still reaches the log; the extension of its duration has no
      // meaning there.
      Log::Info("Warning for the player: " + message);
    }
  }
  void PlayHappyButtonClickSound() override {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayHappyButtonClickSound();
  }

 protected:
  // The link stands from the moment the menu object wakes until it is destroyed. Because the
  // object is built inactive, the upgrades get this link only after the panel's fields are filled.
  void Awake() override { UpgradeMenu::Set(this); }
  void OnDestroy() override { UpgradeMenu::Clear(this); }
};

// Carries what one row made back to CreateUpgradeMenu, which spreads it over the panel's separate
// fields.
struct TabWidgets {
  Ref<Text> Effect, Cost, GemCost;
  Ref<Image> CoinImage, GemImage;
  Ref<MenuButton> CoinButton, GemButton;
};

// One row: the upgrade's name and effect, the coin button with the price, the gem button.
TabWidgets BuildRow(GameObject& box, const std::string& id, const char* nameKey, float y,
                    void (UpgradeManager::*buy)(bool)) {
  Image* row = ui::CreateImage(id + "Row", box, RowTint, nullptr, {940, 230});
  // The row's background takes no touches itself; only the buttons on it are meant to.
  row->RaycastTarget = false;
  RectOf(*row)->Place({0.5f, 1}, {0, y}, {940, 230});
  GameObject& object = row->GetGameObject();
  Text* title = ui::CreateText("Name", object, "", 54, Color::White(), TextAlignment::Left);
  title->GetGameObject().AddComponent<LocalizedTextComponent>()->Bind(
      nameKey, [title](const std::string& text) { title->Value = text; });
  RectOf(*title)->Place({0, 0.5f}, {30, 45}, {360, 80});
  Text* effect = ui::CreateText("Effect", object, "", 64, Gold, TextAlignment::Left);
  RectOf(*effect)->Place({0, 0.5f}, {30, -45}, {360, 90});
  effect->SetOneLine();

  TabWidgets tab;
  // Makes a click handler with the currency already chosen: false buys with coins, true with gems.
  // The manager is looked up at the click, so the menu can be built before the manager exists, and
  // a click without one does nothing.
  auto buyWith = [buy](bool gems) {
    return [buy, gems] {
      if (UpgradeManager* upgrades = UpgradeManager::Instance()) (upgrades->*buy)(gems);
    };
  };
  MenuButton* coins = ui::CreateMenuButton(id + "CoinButton", object, "", CoinTint, buyWith(false), {300, 180});
  RectOf(*coins)->Place({1, 0.5f}, {-250, 0}, {300, 180});
  // The button's own label is left empty; the price is a separate text, so that PopulateTab can
  // rewrite it through the panel's cost field.
  Text* cost = ui::CreateText("Cost", coins->GetGameObject(), "", 60);
  RectOf(*cost)->StretchToParent(10, 10, 10, 10);
  cost->SetOneLine();
  MenuButton* gems = ui::CreateMenuButton(id + "GemButton", object, "", GemTint, buyWith(true), {200, 180});
  RectOf(*gems)->Place({1, 0.5f}, {-30, 0}, {200, 180});
  // The gem price is one constant for all upgrades and levels, so it is written once here and no
  // Populate method touches it.
  Text* gemCost = ui::CreateText("GemCost", gems->GetGameObject(),
                                 "\xE2\x97\x86 " + std::to_string(UpgradeManager::UpgradeGemCost), 56);
  RectOf(*gemCost)->StretchToParent(10, 10, 10, 10);
  for (MenuButton* button : {coins, gems}) {
    if (Image* shadow = button->DisabledShadow()) shadow->GetTransform().SetAsLastSibling();
  }
  tab.Effect = effect;
  tab.Cost = cost;
  tab.GemCost = gemCost;
  tab.CoinImage = coins->buttonImage.Get();
  tab.GemImage = gems->buttonImage.Get();
  tab.CoinButton = coins;
  tab.GemButton = gems;
  return tab;
}

// A still gear picture of the menu.
GearHandler* BuildShowcase(GameObject& box) {
  RectTransform* rect = ui::CreateElement("UpgradeShowcase", box, {200, 200});
  rect->Place({0.5f, 1}, {0, -40}, {200, 200});
  GameObject& object = rect->GetGameObject();
  // Asleep until the view has its gear, picture and label, so that no component wakes with these
  // still empty.
  object.SetActive(false);
  Image* picture = ui::CreateImage("Picture", object, Color::White(), nullptr, {200, 200});
  picture->RaycastTarget = false;
  RectOf(*picture)->StretchToParent();
  Text* label = ui::CreateText("Power", object, "", 64, Color(0.1f, 0.1f, 0.12f, 1));
  RectOf(*label)->StretchToParent();
  GearHandler* gear = object.AddComponent<GearHandler>();
  auto* view = object.AddComponent<GearShowcaseView>();
  view->gear = gear;
  view->picture = picture;
  view->label = label;
  object.SetActive(true);
  return gear;
}

}  // namespace

void UpgradeMenuPanel::Start() {
  MenuPanel::Start();
  // Listed in the order of Tab. These are pointers to the panel's Refs, so an effect text that is
  // missing is skipped and its punch stays an empty tween.
  const Ref<Text>* effects[] = {&IncomeUpgradeCurrentLevelEffect, &GearSpeedUpgradeCurrentLevelEffect,
                                &AFKEarnUpgradeCurrentLevelEffect, &LuckUpgradeCurrentLevelEffect};
  for (int tab = IncomeTab; tab <= LuckTab; ++tab) {
    if (Text* text = effects[tab]->Get()) {
      // Made once, kept after it ends and paused at birth: nothing moves at the start of the menu,
      // and PopulateTab can restart the same tween for each change. A punch adds up to 0.3 to the
      // scale and lasts 0.1 s.
      punches[tab] =
          Tweens::PunchScale(text->GetTransform(), {0.3f, 0.3f, 0.3f}, 0.1f, 10, 1).SetAutoKill(false).Pause();
    }
  }
  if (GearHandler* gear = updateGearShowcase.Get()) {
    // The picture is not tied to the player's gears; it gets the fixed showcase power.
    gear->SetGearState(GearState::Showcase);
    gear->SetGearProperty(ShowcaseGearPower, false, true);
  }
}

// The common path of the four tabs. The effect text and the price are looked up separately, so a
// missing one does not hold back the other.
void UpgradeMenuPanel::PopulateTab(int tab, const Ref<Text>& effectText, const std::string& effect,
                                   const Ref<Text>& costText, const BigInteger& cost) {
  if (Text* text = effectText.Get()) {
    // A copy, because the text is overwritten on the next line and the comparison needs the old
    // value. Filling in the same effect again gives no punch.
    const std::string before = text->Value;
    text->Value = effect;
    // A change that comes while the punch runs updates the text but lets the running punch finish,
    // so quick purchases do not keep throwing it back to its start.
    if (text->Value != before && !punches[tab].IsPlaying()) punches[tab].Restart();
  }
  // The price is rewritten at every call, and its change alone makes no punch.
  if (Text* text = costText.Get()) text->Value = BigIntegerUtils::bigIntegerToString(cost);
}

// The localized pattern is applied before the comparison in PopulateTab, so a change of language
// also counts as a changed text at the next fill.
void UpgradeMenuPanel::PopulateIncome(const std::string& currentEffect, const BigInteger& cost) {
  PopulateTab(IncomeTab, IncomeUpgradeCurrentLevelEffect,
              LocalizedText::Get(LocalizationKeys::PlusPercentageText, currentEffect), IncomeUpgradeCost, cost);
}

void UpgradeMenuPanel::PopulateGearSpeed(const std::string& currentEffect, const BigInteger& cost) {
  PopulateTab(GearSpeedTab, GearSpeedUpgradeCurrentLevelEffect,
              LocalizedText::Get(LocalizationKeys::PlusPercentageText, currentEffect), GearSpeedUpgradeCost, cost);
}

void UpgradeMenuPanel::PopulateLuck(const std::string& currentEffect, const BigInteger& cost) {
  PopulateTab(LuckTab, LuckUpgradeCurrentLevelEffect,
              LocalizedText::Get(LocalizationKeys::PlusPercentageText, currentEffect), LuckUpgradeCost, cost);
}

// Unlike the percentage tabs, the amount arrives ready made and only gets the hour unit: "1.5K"
// becomes "1.5K/" followed by the language's abbreviation.
void UpgradeMenuPanel::PopulateAFKEarn(const std::string& currentLevelEarnPerH, const BigInteger& cost) {
  PopulateTab(AFKEarnTab, AFKEarnUpgradeCurrentLevelEffect,
              currentLevelEarnPerH + "/" + LocalizedText::Get(LocalizationKeys::HourAbbreviation), AFKEarnUpgradeCost,
              cost);
}

void UpgradeMenuPanel::UpgradeMenuAffordability(bool canAffordIncome, bool canAffordGearSpeed, bool canAffordAFKEarn,
                                                bool canAffordLuck) {
  StartRoutine(TintCoinButtons(canAffordIncome, canAffordGearSpeed, canAffordAFKEarn, canAffordLuck));
}

// The flags are taken by value, so the coroutine keeps its own copies over the wait. The buttons
// therefore show what was affordable at the call, not at the end of the delay, and reach their
// full colour 1 s after it: 0.5 s of waiting and 0.5 s of tween.
Routine UpgradeMenuPanel::TintCoinButtons(bool income, bool gearSpeed, bool afkEarn, bool luck) {
  co_await WaitForSeconds(TintDelaySeconds);
  Tint(IncomeUpgradeBuyWithCoinsButton, incomeUpgradeBuyButton, income);
  Tint(GearSpeedUpgradeBuyWithCoinsButton, gearSpeedUpgradeBuyButton, gearSpeed);
  Tint(AFKEarnUpgradeBuyWithCoinsButton, afkEarnUpgradeBuyButton, afkEarn);
  Tint(LuckUpgradeBuyWithCoinsButton, luckUpgradeBuyButton, luck);
}

// One flag is enough for four buttons because every upgrade has the same gem price.
void UpgradeMenuPanel::UpgradeMenuGemAffordability(bool canAfford) {
  Tint(IncomeUpgradeBuyWithGemsButton, incomeUpgradeHustleButton, canAfford);
  Tint(GearSpeedUpgradeBuyWithGemsButton, gearSpeedUpgradeHustleButton, canAfford);
  Tint(AFKEarnUpgradeBuyWithGemsButton, afkEarnUpgradeHustleButton, canAfford);
  Tint(LuckUpgradeBuyWithGemsButton, luckUpgradeHustleButton, canAfford);
}

// Sets two things that must agree: the colour the image moves to now, and the colour the button
// takes back after a press. With only the first, a press would bring the old colour back.
void UpgradeMenuPanel::Tint(const Ref<Image>& image, const Ref<MenuButton>& button, bool affordable) {
  const Color colour = affordable ? UpgradeWithCoinsButtonEnabledColor : UpgradeWithCoinsButtonDisabledColor;
  if (Image* picture = image.Get()) ui::TintTo(*picture, colour, TintSeconds);
  // Where the button returns after a press; not applied now, so the tween above shows.
  if (MenuButton* menuButton = button.Get()) menuButton->SetButtonUnpressedColor(colour, false);
}

UpgradeMenuPanel* CreateUpgradeMenu(PersistentUIManager& hub) {
  GameObject* menus = hub.MenusRoot.Get();
  // Checked before anything is made, so a failed call leaves no half-built menu behind.
  if (!menus) {
    Log::Error("The interface hub has no place for menus; no upgrade menu is built");
    return nullptr;
  }
  Image* dim = ui::CreateImage("UpgradeMenu", *menus, Color(0, 0, 0, 0.6f));
  GameObject& object = dim->GetGameObject();
  // Everything up to the SetActive(true) below is built asleep. Panel and links then wake together
  // with their fields set; waking earlier would hand the upgrades a menu without texts.
  object.SetActive(false);
  RectOf(*dim)->StretchToParent();
  UpgradeMenuPanel* panel = object.AddComponent<UpgradeMenuPanel>();
  panel->menuCanvasGroup = ui::AddCanvasGroup(object, 0, false, false);
  panel->UpgradeWithCoinsButtonEnabledColor = CoinTint;
  panel->UpgradeWithCoinsButtonDisabledColor = Color(0.35f, 0.37f, 0.4f, 1);
  // On the same object as the panel, so the link to the upgrades ends when the menu does.
  object.AddComponent<UpgradeMenuLinks>();

  Image* box = ui::CreateImage("Box", object, PanelTint, nullptr, {1000, 1320});
  GameObject& boxObject = box->GetGameObject();
  // The callbacks below keep this Ref and not the reference to the hub, and test it when they run,
  // as a button may outlive the hub.
  Ref<PersistentUIManager> owner(&hub);
  MenuButton* close = ui::CreateMenuButton("UpgradeMenuClose", boxObject, "\xE2\x9C\x96", Color(0.8f, 0.3f, 0.25f, 1),
                                           [owner] {
                                             if (owner) owner->CloseUpgradeMenu(false);
                                           },
                                           {130, 130});
  RectOf(*close)->Place({1, 1}, {-30, -30}, {130, 130});
  panel->updateGearShowcase = BuildShowcase(boxObject);

  // Rows are 230 high and step down by 250, which leaves a gap of 20 between them.
  const TabWidgets income =
      BuildRow(boxObject, "Income", LocalizationKeys::UpgradeIncomeName, -270, &UpgradeManager::IncomeUpgradeBuy);
  const TabWidgets speed = BuildRow(boxObject, "GearSpeed", LocalizationKeys::UpgradeGearSpeedName, -520,
                                    &UpgradeManager::GearSpeedUpgradeBuy);
  const TabWidgets afk =
      BuildRow(boxObject, "AFKEarn", LocalizationKeys::UpgradeAfkEarnName, -770, &UpgradeManager::AFKEarnUpgradeBuy);
  const TabWidgets luck =
      BuildRow(boxObject, "Luck", LocalizationKeys::UpgradeLuckName, -1020, &UpgradeManager::LuckUpgradeBuy);
  // From here each row's widgets go to the fields of the same upgrade. The fields with Hustle in
  // their names take the gem buttons, those ending in BuyButton the coin buttons. A mix-up here
  // would tint or fill the wrong row without any error.
  panel->IncomeUpgradeCurrentLevelEffect = income.Effect;
  panel->IncomeUpgradeCost = income.Cost;
  panel->IncomeUpgradeGemCost = income.GemCost;
  panel->IncomeUpgradeBuyWithCoinsButton = income.CoinImage;
  panel->IncomeUpgradeBuyWithGemsButton = income.GemImage;
  panel->incomeUpgradeBuyButton = income.CoinButton;
  panel->incomeUpgradeHustleButton = income.GemButton;
  panel->GearSpeedUpgradeCurrentLevelEffect = speed.Effect;
  panel->GearSpeedUpgradeCost = speed.Cost;
  panel->GearSpeedUpgradeGemCost = speed.GemCost;
  panel->GearSpeedUpgradeBuyWithCoinsButton = speed.CoinImage;
  panel->GearSpeedUpgradeBuyWithGemsButton = speed.GemImage;
  panel->gearSpeedUpgradeBuyButton = speed.CoinButton;
  panel->gearSpeedUpgradeHustleButton = speed.GemButton;
  panel->AFKEarnUpgradeCurrentLevelEffect = afk.Effect;
  panel->AFKEarnUpgradeCost = afk.Cost;
  panel->AFKEarnUpgradeGemCost = afk.GemCost;
  panel->AFKEarnUpgradeBuyWithCoinsButton = afk.CoinImage;
  panel->AFKEarnUpgradeBuyWithGemsButton = afk.GemImage;
  panel->afkEarnUpgradeBuyButton = afk.CoinButton;
  panel->afkEarnUpgradeHustleButton = afk.GemButton;
  panel->LuckUpgradeCurrentLevelEffect = luck.Effect;
  panel->LuckUpgradeCost = luck.Cost;
  panel->LuckUpgradeGemCost = luck.GemCost;
  panel->LuckUpgradeBuyWithCoinsButton = luck.CoinImage;
  panel->LuckUpgradeBuyWithGemsButton = luck.GemImage;
  panel->luckUpgradeBuyButton = luck.CoinButton;
  panel->luckUpgradeHustleButton = luck.GemButton;
  object.SetActive(true);

  hub.UpgradePanelUI = panel;
  // The hub closes the menu through this callback, which passes on whether to do it at once; the
  // close button above always asks for false.
  hub.RegisterMainMenu({MainMenu::Upgrades, panel, [owner](bool instant) {
                          if (owner) owner->CloseUpgradeMenu(instant);
                        }});

  // The main screen's way in: between the counters.
  GameObject& root = hub.GetGameObject();
  // A child of the hub's own object and not of the menu, so it can be pressed while the menu is
  // shut.
  MenuButton* open = ui::CreateMenuButton("UpgradeButton", root, "\xE2\x96\xB2", Color(0.55f, 0.35f, 0.15f, 1),
                                          [owner] {
                                            if (owner) owner->OpenUpgradeMenu();
                                          },
                                          {140, 96});
  RectOf(*open)->Place({0.5f, 1}, {0, -28}, {140, 96});
  // Under the menus, like the rest of the main screen.
  open->GetTransform().SetSiblingIndex(menus->GetTransform().GetSiblingIndex());
  return panel;
}

}  // namespace torvane
