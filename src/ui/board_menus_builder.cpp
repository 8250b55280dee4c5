/*
 * Builds the widget trees of three menus and two main-screen buttons in code, and stores the
 * widgets in the fields of the panels and managers that drive them. Each panel builder takes an
 * inactive frame, adds the panel component, fills its fields and only then switches the object on
 * and hands the panel to the hub. Button callbacks hold a Ref or look up a singleton at press
 * time, so they tolerate a target that is absent. The tier manager comes last and follows the same
 * pattern: it stays inactive until its costs, badges and on-screen widgets are in place.
 */
#include "ui/board_menus_builder.h"

#include <string>

#include "core/localization_keys.h"
#include "economy/map_manager.h"
#include "engine/ui_builder.h"
#include "services/hustle_platform_handler.h"
#include "services/localization_text_component.h"
#include "ui/afk_reward_menu.h"
#include "ui/board_tier_manager.h"
#include "ui/map_menu_panel.h"
#include "ui/map_wide_multiplier_menu_panel.h"
#include "ui/persistent_ui_manager.h"
#include "ui/ui_widgets.h"

namespace torvane {
namespace {

constexpr int MainScreenButtonsSortOrder = 30;
// BuildMapEntry uses these two to place the rows and BuildMap uses them to size the scroll
// content, so a row height or gap changed in only one of those places would cut off the last
// boards or leave blank space.
constexpr float EntryHeight = 190;
constexpr float EntryGap = 20;
const Color PanelTint(0.12f, 0.15f, 0.22f, 0.97f);
const Color ClaimTint(0.2f, 0.55f, 0.35f, 1);
const Color AdTint(0.85f, 0.45f, 0.15f, 1);
const Color CloseTint(0.8f, 0.3f, 0.25f, 1);
const Color ButtonTint(0.2f, 0.26f, 0.38f, 1);
const Color Gold(1.0f, 0.8f, 0.2f, 1);
const Color GemTint(0.35f, 0.85f, 1.0f, 1);

RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

Text* Label(const std::string& name, GameObject& parent, const std::string& value, float size, Vector2 anchor,
            Vector2 position, Vector2 box, Color tint = Color::White()) {
  Text* text = ui::CreateText(name, parent, value, size, tint);
  RectOf(*text)->Place(anchor, position, box);
  return text;
}

// A text that follows the language.
Text* LocalizedLabel(const std::string& name, GameObject& parent, const char* key, float size, Vector2 anchor,
                     Vector2 position, Vector2 box) {
  Text* text = Label(name, parent, "", size, anchor, position, box);
  // The binding component is added to the text's own object, so the callback's plain pointer and
  // the binding belong to the same object. The label is created empty and gets its words only
  // through this callback.
  text->GetGameObject().AddComponent<LocalizedTextComponent>()->Bind(key, [text](const std::string& t) {
    text->Value = t;
  });
  return text;
}

// A dimmed full-screen panel, asleep, with a box in the middle; returns the box.
GameObject& BuildPanelFrame(const std::string& name, GameObject& parent, Vector2 boxSize, GameObject*& panelObject) {
  Image* dim = ui::CreateImage(name, parent, Color(0, 0, 0, 0.6f));
  panelObject = &dim->GetGameObject();
  panelObject->SetActive(false);
  RectOf(*dim)->StretchToParent();
  ui::AddCanvasGroup(*panelObject, 0, false, false);
  Image* box = ui::CreateImage("Box", *panelObject, PanelTint, nullptr, boxSize);
  return box->GetGameObject();
}

// A closed panel's contents sleep, so they cost the frame nothing.
void SleepWhileClosed(MenuPanel& panel, GameObject& box) {
  // Only the box goes on the list. The panel object carries the panel component itself, so putting
  // that object here would switch off the very component that has to open the menu again.
  panel._menuObjectsToDisableOnClose.push_back(&box);
}

void AddCloseButton(GameObject& box, std::function<void()> close) {
  MenuButton* button = ui::CreateMenuButton("Close", box, "\xE2\x9C\x96", CloseTint, std::move(close), {110, 110});
  RectOf(*button)->Place({1, 1}, {-20, -20}, {110, 110});
}

void BuildAfkReward(PersistentUIManager& hub, GameObject& menus) {
  GameObject* object = nullptr;
  GameObject& box = BuildPanelFrame("AfkRewardMenu", menus, {920, 900}, object);
  auto* panel = object->AddComponent<AfkRewardMenuPanel>();
  panel->menuCanvasGroup = object->GetComponent<CanvasGroup>();
  SleepWhileClosed(*panel, box);
  LocalizedLabel("Title", box, LocalizationKeys::AfkRewardTitle, 60, {0.5f, 1}, {0, -70}, {800, 90});
  panel->earnedAmountText = Label("Earned", box, "", 96, {0.5f, 1}, {0, -200}, {800, 140}, Gold);
  panel->afkTimeText = Label("AfkTime", box, "", 52, {0.5f, 1}, {0, -360}, {800, 80});

  Ref<PersistentUIManager> hubRef(&hub);
  // Both claim buttons look the handler up when pressed. They can therefore be built before the
  // handler object, which is created at the end of this method, and a press with no handler does
  // nothing.
  MenuButton* regular = ui::CreateMenuButton("RegularClaim", box, "", ClaimTint,
                                             [] {
                                               if (AfkRewardHandler* h = AfkRewardHandler::Instance())
                                                 h->GiveRegularReward();
                                             },
                                             {380, 180});
  RectOf(*regular)->Place({0.5f, 0}, {-210, 60}, {380, 180});
  panel->regularClaimButton = regular->buttonImage;
  panel->regularClaimAmountText = Label("Amount", regular->GetGameObject(), "", 56, {0.5f, 0.5f}, {0, 0}, {360, 100});
  MenuButton* hustle = ui::CreateMenuButton("AdClaim", box, "", AdTint,
                                            [] {
                                              if (AfkRewardHandler* h = AfkRewardHandler::Instance()) h->GiveAdReward();
                                            },
                                            {380, 180});
  RectOf(*hustle)->Place({0.5f, 0}, {210, 60}, {380, 180});
  // The amount sits 22 above the middle to leave room for the play mark 50 below it; the regular
  // button has no mark, so its amount is centred.
  panel->hustleClaimAmountText = Label("Amount", hustle->GetGameObject(), "", 56, {0.5f, 0.5f}, {0, 22}, {360, 90});
  Label("AdMark", hustle->GetGameObject(), "\xE2\x96\xB6", 44, {0.5f, 0.5f}, {0, -50}, {360, 60});
  AddCloseButton(box, [hubRef] {
    if (hubRef) hubRef->CloseAfkRewardMenu();
  });
  // Activation waits until here so that the panel first becomes active with its canvas group,
  // texts and buttons already assigned. New fields should be set above this line.
  object->SetActive(true);
  hub.AfkRewardPanelUI = panel;
  // The hub gets the panel together with a way to close it. The callback ignores its bool argument
  // and takes the same route as the close button, so both ways of closing go through the hub.
  hub.RegisterMainMenu({MainMenu::AfkReward, panel, [hubRef](bool) {
                          if (hubRef) hubRef->CloseAfkRewardMenu();
                        }});
  // The handler lives on an object of its own that survives scene loads, not on the panel, so
  // switching the menu's objects off does not switch the handler off.
  GameObject* handler = GameObject::Create("AfkRewardHandler");
  GameObject::DontDestroyOnLoad(handler);
  handler->AddComponent<AfkRewardHandler>();
}

void BuildTierMenu(PersistentUIManager& hub, GameObject& menus) {
  GameObject* object = nullptr;
  GameObject& box = BuildPanelFrame("MapWideMultiplierMenu", menus, {920, 1000}, object);
  auto* panel = object->AddComponent<MapWideMultiplierMenuPanel>();
  panel->menuCanvasGroup = object->GetComponent<CanvasGroup>();
  SleepWhileClosed(*panel, box);
  Image* badge = ui::CreateImage("CurrentTier", box, Color::White(), nullptr, {180, 180});
  RectOf(*badge)->Place({0.5f, 1}, {-220, -60}, {180, 180});
  panel->currentMapWideMultiplierTier = badge;
  panel->currentMapWideMultiplierText = Label("CurrentBonus", box, "", 90, {0.5f, 1}, {100, -60}, {420, 110}, Gold);
  panel->currentMapWideMultiplierBoardTierText = Label("CurrentTier", box, "", 52, {0.5f, 1}, {100, -170}, {420, 80});

  // Everything about the next tier hangs under this one element: its benefit, its badge and the
  // raise button with the price.
  RectTransform* next = ui::CreateElement("NextTier", box, {860, 560});
  next->Place({0.5f, 0}, {0, 40}, {860, 560});
  GameObject& nextObject = next->GetGameObject();
  panel->nextTierBenefitText = Label("Benefit", nextObject, "", 48, {0.5f, 1}, {0, -20}, {820, 80});
  panel->nextTierBenefitText->SetOneLine();
  Image* nextBadge = ui::CreateImage("NextTierBadge", nextObject, Color::White(), nullptr, {160, 160});
  RectOf(*nextBadge)->Place({0.5f, 1}, {0, -120}, {160, 160});
  panel->nextMapWideMultiplierTier = nextBadge;
  MenuButton* raise = ui::CreateMenuButton("Raise", nextObject, "", ClaimTint,
                                           [] {
                                             if (BoardTierManager* t = BoardTierManager::Instance())
                                               t->OnBoardTierIncreaseClicked();
                                           },
                                           {420, 170});
  RectOf(*raise)->Place({0.5f, 0}, {0, 20}, {420, 170});
  GameObject& raiseObject = raise->GetGameObject();
  // The gem price and the ad icon are both stretched over the same raise button, so only one of
  // them should be visible at a time. The price starts active and the ad icon inactive; the panel
  // holds gemCostText and adIcon to work with them.
  RectTransform* gems = ui::CreateElement("GemCost", raiseObject, {400, 150});
  gems->StretchToParent();
  Image* gem = ui::CreateImage("Gem", gems->GetGameObject(), GemTint, nullptr, {54, 54});
  RectOf(*gem)->Place({0.5f, 0.5f}, {-90, 0}, {54, 54});
  // The gem is a plain 54 by 54 image without a sprite; turned by 45 degrees it reads as a
  // diamond, about 76 from corner to corner.
  gem->GetTransform().LocalEulerAngles.Z = 45;
  gem->RaycastTarget = false;
  panel->gemCostText = Label("Cost", gems->GetGameObject(), "", 64, {0.5f, 0.5f}, {40, 0}, {220, 100});
  RectTransform* ad = ui::CreateElement("AdIcon", raiseObject, {400, 150});
  ad->StretchToParent();
  GameObject& adObject = ad->GetGameObject();
  // Switched off before the ad handler is added, so that the handler has both icons by the time
  // its object is first active.
  adObject.SetActive(false);
  Image* loading = ui::CreateImage("Loading", adObject, Color(1, 1, 1, 0.8f), Sprite::SoftCircle(), {80, 80});
  Image* watch = ui::CreateImage("Watch", adObject, AdTint, nullptr, {120, 90});
  for (Image* i : {loading, watch}) i->RaycastTarget = false;
  auto* adHandler = adObject.AddComponent<HustlePlatformHandler>();
  adHandler->adLoadingIcon = loading;
  adHandler->watchAdsIcon = watch;
  Label("Play", watch->GetGameObject(), "\xE2\x96\xB6", 60, {0.5f, 0.5f}, {0, 0}, {120, 90});
  panel->adIcon = adHandler;

  Ref<PersistentUIManager> hubRef(&hub);
  AddCloseButton(box, [hubRef] {
    if (hubRef) hubRef->CloseMapWideMultiplierMenu();
  });
  object->SetActive(true);
  hub._mapWideMultiplierMenuPanel = panel;
  hub.RegisterMainMenu({MainMenu::MapWideMultiplier, panel, [hubRef](bool) {
                          if (hubRef) hubRef->CloseMapWideMultiplierMenu();
                        }});
}

// Rows are placed by a 1-based board number, counted down from the top of the content: board 1 at
// -20, board 2 at -230, board 3 at -440. The button is created with an empty callback because the
// entry that must answer the press does not exist yet; the listener is added once it does.
MapBoardEntryUI* BuildMapEntry(GameObject& content, int boardNum) {
  MenuButton* button =
      ui::CreateMenuButton("MapEntryBoard" + std::to_string(boardNum), content, "", ButtonTint, {}, {860, EntryHeight});
  RectTransform* rect = RectOf(*button);
  rect->Place({0.5f, 1}, {0, -EntryGap - (boardNum - 1) * (EntryHeight + EntryGap)}, {860, EntryHeight});
  GameObject& object = button->GetGameObject();
  auto* entry = object.AddComponent<MapBoardEntryUI>();
  entry->boardNum = boardNum;
  entry->button = button;
  Ref<MapBoardEntryUI> self(entry);
  button->AddListener([self] {
    if (self) self->AttemptToLoadBoard();
  });
  // The button's own label is the title: twelve entries are drawn and walked every frame.
  Text* title = object.GetComponentInChildren<Text>(true);
  // The title was looked up while the button's label was still the only text under the entry. If
  // the cost text were created before that lookup, the search could return the wrong one.
  title->FontSize = 60;
  title->Alignment = TextAlignment::Left;
  RectOf(*title)->Place({0, 0.5f}, {40, 0}, {420, 100});
  entry->boardNameText = title;
  // Creation order is drawing order among siblings: the overlay dims the title beneath it, while
  // the lock and the cost panel, created after it, stay bright on top.
  Image* overlay = ui::CreateImage("LockedOverlay", object, Color(0, 0, 0, 0.25f));
  RectOf(*overlay)->StretchToParent();
  Image* lock =
      ui::CreateImage("LockedIcon", object, Color(0.95f, 0.75f, 0.25f, 1), MapBoardEntryUI::LockSprite(), {56, 64});
  RectOf(*lock)->Place({0, 0.5f}, {470, 0}, {56, 64});
  Image* cost = ui::CreateImage("CostPanel", object, Color::White(), nullptr, {280, 120});
  RectOf(*cost)->Place({1, 0.5f}, {-30, 0}, {280, 120});
  // None of these images may catch the pointer, since they cover parts of the button that has to
  // receive the press.
  for (Image* i : {overlay, lock, cost}) i->RaycastTarget = false;
  entry->lockedOverlay = overlay;
  entry->lockedIcon = lock;
  // The same object is handed over twice, as a GameObject to switch on or off and as an Image
  // whose look can be changed.
  entry->costPanel = &cost->GetGameObject();
  entry->costPanelBackground = cost;
  entry->costText = Label("Cost", cost->GetGameObject(), "", 54, {0.5f, 0.5f}, {0, 0}, {260, 100}, Gold);
  // The darkening of an inactive button goes over everything on it.
  if (Image* shadow = button->DisabledShadow()) shadow->GetTransform().SetAsLastSibling();
  return entry;
}

void BuildMap(PersistentUIManager& hub, GameObject& menus, int boardCount) {
  GameObject* object = nullptr;
  GameObject& box = BuildPanelFrame("MapMenu", menus, {960, 1500}, object);
  auto* panel = object->AddComponent<MapMenuPanel>();
  panel->menuCanvasGroup = object->GetComponent<CanvasGroup>();
  SleepWhileClosed(*panel, box);
  LocalizedLabel("Header", box, LocalizationKeys::MapMenuHeader, 64, {0.5f, 1}, {0, -40}, {700, 100});
  // One gap above the first row and one below every row. With 12 boards this is 20 + 12 * 210 =
  // 2540; the last row starts at -2330 and ends at -2520, which leaves the final gap of 20.
  const float contentHeight = EntryGap + boardCount * (EntryHeight + EntryGap);
  ScrollView* scroll = ui::CreateScrollView("Boards", box, {900, 1300}, true, contentHeight);
  RectOf(*scroll)->Place({0.5f, 0}, {0, 30}, {900, 1300});
  panel->scrollRect = scroll;
  for (int board = 1; board <= boardCount; ++board) {
    // The entries are appended in board order, so index i holds board i + 1.
    panel->boardObjects.push_back(BuildMapEntry(scroll->Content->GetGameObject(), board));
  }
  Ref<PersistentUIManager> hubRef(&hub);
  AddCloseButton(box, [hubRef] {
    if (hubRef) hubRef->CloseMapMenu();
  });
  object->SetActive(true);
  hub._mapMenuPanel = panel;
}

// The buttons get a canvas of their own that survives scene loads, apart from the hub's menus. The
// tier button's icon and bonus text are stored in the manager, which fills them whenever the tier
// changes; until then the icon has no sprite and the text is empty.
void BuildMainScreenButtons(BoardTierManager& tiers) {
  Canvas* canvas = ui::CreateCanvas("BoardTierAndMapButtons", MainScreenButtonsSortOrder);
  GameObject& root = canvas->GetGameObject();
  GameObject::DontDestroyOnLoad(&root);
  // The manager is still inactive when this runs, so the button keeps a Ref to the instance it was
  // given instead of looking up the singleton.
  Ref<BoardTierManager> tiersRef(&tiers);
  MenuButton* tier = ui::CreateMenuButton("BoardTierButton", root, "", ButtonTint,
                                          [tiersRef] {
                                            if (tiersRef) tiersRef->OnBoardTierMenuClicked();
                                          },
                                          ui::MenuRowButtonSize);
  ui::PlaceInMenuRow(*RectOf(*tier), ui::MenuRowSlot::BoardTier);
  Image* icon = ui::CreateImage("TierIcon", tier->GetGameObject(), Color::White(), nullptr, {48, 48});
  RectOf(*icon)->Place({0.5f, 1}, {0, -6}, {48, 48});
  icon->RaycastTarget = false;
  tiers.currentBoardTierIcon = icon;
  tiers.currentBoardTierBonusText = Label("Bonus", tier->GetGameObject(), "", 28, {0.5f, 0}, {0, 4}, {110, 40}, Gold);

  MenuButton* map = ui::CreateMenuButton("MapButton", root, "", ButtonTint,
                                         [] {
                                           if (MapManager* m = MapManager::Instance()) m->OpenMapMenuPanel();
                                         },
                                         ui::MenuRowButtonSize);
  ui::PlaceInMenuRow(*RectOf(*map), ui::MenuRowSlot::Map);
  // A grid for the boards: the header's word does not fit the row in every language.
  Label("Label", map->GetGameObject(), "\xE2\x96\xA6", 56, {0.5f, 0.5f}, {0, 0}, {110, 96});
}

}  // namespace

void CreateAwayRewardTiersAndMap(PersistentUIManager& hub, int boardCount) {
  GameObject* menus = hub.MenusRoot.Get();
  // Without a menus root the panels go directly under the hub's own object.
  if (!menus) menus = &hub.GetGameObject();
  BuildAfkReward(hub, *menus);
  BuildTierMenu(hub, *menus);
  BuildMap(hub, *menus, boardCount);

  GameObject* tierObject = GameObject::Create("BoardTierManager");
  GameObject::DontDestroyOnLoad(tierObject);
  // The manager needs its costs, badges and widgets before it starts loading a tier, since the
  // highest tier is derived from the number of badges. It is therefore filled while inactive and
  // switched on as the very last step.
  tierObject->SetActive(false);
  auto* tiers = tierObject->AddComponent<BoardTierManager>();
  tiers->boardTiersGemCosts = BoardTierManager::GemCostsFromSettings();
  // One badge is drawn per listed cost, which ties the highest tier to the price list: five costs
  // give tiers 0 to 4.
  tiers->boardTierSprites = BoardTierManager::DrawBadges(static_cast<int>(tiers->boardTiersGemCosts.size()));
  BuildMainScreenButtons(*tiers);
  tierObject->SetActive(true);
}

}  // namespace torvane
