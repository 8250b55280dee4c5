/*
 * Builds the leaderboard's object tree in code: the server client, the rank button on the main
 * screen, the ranking and rename menus, and the hosted leaderboard. The helpers create each menu
 * inactive and fill in its component fields; CreateLeaderboards then links them and switches them
 * on. The order matters, as rows need the rename menu, and the hosted manager needs the rank
 * button's label. Menus go under the persistent UI hub when there is one, otherwise on a canvas of
 * their own.
 */
#include "leaderboard/leaderboard_builder.h"

#include <string>

#include "core/localization_keys.h"
#include "engine/ui_builder.h"
#include "leaderboard/grpc_leaderboard_manager.h"
#include "leaderboard/leaderboard_manager.h"
#include "leaderboard/leaderboard_menu_panel.h"
#include "services/localization_text_component.h"
#include "ui/persistent_ui_manager.h"
#include "ui/ui_widgets.h"

namespace torvane {
namespace {

constexpr int RankButtonSortOrder = 60;
// The distance from one row's top to the next; the row itself is 10 shorter, which leaves the gap.
constexpr float RowHeight = 110;
const Color PanelTint(0.12f, 0.15f, 0.22f, 0.96f);
const Color TabTint(0.25f, 0.45f, 0.8f, 1);

RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

// A tab's label in the current language.
void LocalizeLabel(MenuButton& button, const char* key) {
  // The label is used without a check, so the button must already have a Text below it.
  Text* label = button.GetGameObject().GetComponentInChildren<Text>(true);
  label->GetGameObject().AddComponent<LocalizedTextComponent>()->Bind(
      key, [label](const std::string& text) { label->Value = text; });
}

// Builds one row with placeholder texts and leaves it inactive. Its place follows from the index
// alone, so rows must be numbered from 0 without gaps.
LeaderboardEntryUI* BuildRow(GameObject& content, int index) {
  Image* background = ui::CreateImage("Entry" + std::to_string(index), content, Color(0.22f, 0.24f, 0.3f, 1));
  GameObject& object = background->GetGameObject();
  RectTransform* rect = RectOf(*background);
  // Anchored across the top edge of the content, so the width follows the parent, less 20, and the
  // height stays fixed.
  rect->SetAnchors({0, 1}, {1, 1});
  rect->Pivot = {0.5f, 1};
  rect->SizeDelta = {-20, RowHeight - 10};
  // Rows run downwards: index 0 sits at 0 and index 3 at -330.
  rect->SetAnchoredPosition({0, -index * RowHeight});
  object.SetActive(false);
  MenuButton* button = object.AddComponent<MenuButton>();
  button->button = &object;
  button->buttonImage = background;
  LeaderboardEntryUI* row = object.AddComponent<LeaderboardEntryUI>();
  row->backgroundSprite = background;
  row->entryButton = button;
  // Rank, name, rename mark and level side by side, apart; the longest name shrinks into its place.
  Text* rank = ui::CreateText("Rank", object, "??", 44, Color::White(), TextAlignment::Left);
  RectOf(*rank)->Place({0, 0.5f}, {24, 0}, {130, 80});
  rank->SetOneLine();
  Text* name = ui::CreateText("Name", object, "Loading...", 44, Color::White(), TextAlignment::Left);
  name->SetOneLine();
  // The offsets depend on each other: rank starts at 24 and is 130 wide, so with a gap of 10 the
  // name starts at 164. The name is 480 wide and a gap of 6 puts the mark at 650. Widening one
  // means moving those after it.
  RectOf(*name)->Place({0, 0.5f}, {164, 0}, {480, 80});
  Text* score = ui::CreateText("Score", object, "0000", 44, Color::White(), TextAlignment::Right);
  RectOf(*score)->Place({1, 0.5f}, {-24, 0}, {170, 80});
  score->SetOneLine();
  Text* marker = ui::CreateText("NameChangeIcon", object, "\xE2\x9C\x8E", 44);
  RectOf(*marker)->Place({0, 0.5f}, {650, 0}, {56, 80});
  // Hidden at first; the row keeps the object in nameChangeIcon so that it can be shown.
  marker->GetGameObject().SetActive(false);
  row->rankText = rank;
  row->nameText = name;
  row->scoreText = score;
  row->nameChangeIcon = &marker->GetGameObject();
  // The row's button takes the tap first.
  Ref<LeaderboardEntryUI> tapped(row);
  // The listener holds a Ref and tests it, so a tap does nothing once the Ref is empty.
  button->AddListener([tapped] {
    if (tapped) tapped->OnRowTapped();
  });
  return row;
}

// Builds the ranking menu with a fixed set of rowCount rows. It stays inactive until
// CreateLeaderboards has linked the rows to the rename menu.
LeaderboardMenuPanel* BuildMenu(GameObject& parent, int rowCount) {
  Image* dim = ui::CreateImage("LeaderboardMenu", parent, Color(0, 0, 0, 0.6f));
  GameObject& object = dim->GetGameObject();
  RectOf(*dim)->StretchToParent();
  object.SetActive(false);
  LeaderboardMenuPanel* menu = object.AddComponent<LeaderboardMenuPanel>();
  // The group starts at zero with both flags false, so activating the object later does not by
  // itself open the menu.
  menu->menuCanvasGroup = ui::AddCanvasGroup(object, 0, false, false);

  Image* box = ui::CreateImage("Box", object, PanelTint, nullptr, {980, 1560});
  GameObject& boxObject = box->GetGameObject();
  Ref<LeaderboardMenuPanel> owner(menu);
  // Created with an empty label; LocalizeLabel fills it below and binds it to its key.
  MenuButton* player = ui::CreateMenuButton("PlayerRankings", boxObject, "", TabTint, [owner] {
    if (owner) owner->OnClickLeaderboardPlayerRankings();
  });
  // The tabs keep to the left of the close button.
  RectOf(*player)->Place({0.5f, 1}, {-220, -90}, {280, 120});
  MenuButton* global = ui::CreateMenuButton("GlobalRankings", boxObject, "", TabTint, [owner] {
    if (owner) owner->OnClickLeaderboardGlobalRankings();
  });
  // The tab centres are 310 apart and each is 280 wide, which leaves 30 between them.
  RectOf(*global)->Place({0.5f, 1}, {90, -90}, {280, 120});
  LocalizeLabel(*player, LocalizationKeys::LeaderboardPlayerTab);
  LocalizeLabel(*global, LocalizationKeys::LeaderboardTopTab);
  MenuButton* close = ui::CreateMenuButton("Close", boxObject, "\xE2\x9C\x96", Color(0.8f, 0.3f, 0.25f, 1),
                                           [owner] {
                                             if (owner) owner->MenuClose(false);
                                           },
                                           {120, 120});
  RectOf(*close)->Place({1, 1}, {-40, -90}, {120, 120});
  // A tab button shows which tab is open; the other one still takes the tap.
  player->_clickAlwaysActive = true;
  global->_clickAlwaysActive = true;
  menu->_leaderboardMenuPlayerRankingButton = player;
  menu->_leaderboardMenuGlobalRankingButton = global;

  // The content height is fixed here from the row count: 20 rows give 2200, which scrolls inside
  // the 1300 view.
  ScrollView* scroller =
      ui::CreateScrollView("Scroller", boxObject, {920, 1300}, true, static_cast<float>(rowCount) * RowHeight);
  // Under the tabs, from the box's bottom edge.
  RectOf(*scroller)->Place({0.5f, 0}, {0, 20}, {920, 1300});
  menu->_leaderboardMenuScroller = scroller;
  GameObject& content = scroller->Content->GetGameObject();
  // Entries are stored in the order they are drawn, so the list index is also the position on
  // screen.
  for (int i = 0; i < rowCount; ++i) menu->_leaderboardEntries.emplace_back(BuildRow(content, i));
  return menu;
}

// Builds the rename dialog as a sibling of the ranking menu, under the same parent. It keeps a
// pointer to that menu, so the menu has to be built first.
LeaderboardNameChangeMenuPanel* BuildRename(GameObject& parent, LeaderboardMenuPanel& menu) {
  Image* dim = ui::CreateImage("LeaderboardNameChangeMenu", parent, Color(0, 0, 0, 0.6f));
  GameObject& object = dim->GetGameObject();
  RectOf(*dim)->StretchToParent();
  object.SetActive(false);
  LeaderboardNameChangeMenuPanel* panel = object.AddComponent<LeaderboardNameChangeMenuPanel>();
  panel->menuCanvasGroup = ui::AddCanvasGroup(object, 0, false, false);
  panel->leaderboardMenu = &menu;

  Image* box = ui::CreateImage("Box", object, PanelTint, nullptr, {920, 640});
  GameObject& boxObject = box->GetGameObject();
  Text* current = ui::CreateText("CurrentName", boxObject, "", 52);
  RectOf(*current)->Place({0.5f, 1}, {0, -90}, {820, 90});
  current->SetOneLine();
  panel->currentPlayerNameText = current;

  Image* field = ui::CreateImage("NewName", boxObject, Color(0.95f, 0.95f, 0.95f, 1), nullptr, {820, 110});
  RectOf(*field)->Place({0.5f, 0.5f}, {0, 20}, {820, 110});
  InputField* input = field->GetGameObject().AddComponent<InputField>();
  Text* typed = ui::CreateText("Text", field->GetGameObject(), "", 52, Color(0.1f, 0.1f, 0.1f, 1), TextAlignment::Left);
  // A typed name stays on one line instead of breaking inside the field.
  typed->Wrap = false;
  RectOf(*typed)->StretchToParent(24, 0, 24, 0);
  // The input field has no text of its own; it works through this child.
  input->TextComponent = typed;
  panel->newPlayerNameInput = input;

  Ref<LeaderboardNameChangeMenuPanel> owner(panel);
  MenuButton* submit = ui::CreateMenuButton("Submit", boxObject, "\xE2\x96\xB6", Color(0.2f, 0.65f, 0.35f, 1), [owner] {
    if (owner) owner->OnClickSubmit();
  });
  RectOf(*submit)->Place({0.5f, 0}, {-200, 60}, {340, 130});
  MenuButton* cancel = ui::CreateMenuButton("Cancel", boxObject, "\xE2\x9C\x96", Color(0.8f, 0.3f, 0.25f, 1), [owner] {
    if (owner) owner->MenuClose(false);
  });
  RectOf(*cancel)->Place({0.5f, 0}, {200, 60}, {340, 130});
  return panel;
}

}  // namespace

// Creates everything once and returns pointers to the main parts. The roots it creates itself are
// marked to survive scene loads. The services are moved into the hosted manager, so the local
// pointer is not to be used after that.
Leaderboards CreateLeaderboards(std::shared_ptr<HostedServices> services, int rowCount) {
  Leaderboards built;
  GameObject* clients = GameObject::Create("Leaderboards");
  GameObject::DontDestroyOnLoad(clients);
  built.Server = clients->AddComponent<GRPCLeaderboardManager>();

  // The main screen's rank, which also opens the menu.
  GameObject* screen = GameObject::Create("LeaderboardButton");
  // Kept inactive while the canvas and button are put together; switched on near the end.
  screen->SetActive(false);
  GameObject::DontDestroyOnLoad(screen);
  screen->AddComponent<RectTransform>();
  screen->AddComponent<Canvas>()->SortOrder = RankButtonSortOrder;

  PersistentUIManager* hub = PersistentUIManager::Instance();
  GameObject* menusRoot = hub ? hub->MenusRoot.Get() : nullptr;
  GameObject* menuParent = menusRoot;
  // No hub, or a hub without a menu root: the menus get their own canvas, sorted at 61 so that it
  // draws above the rank button's 60.
  if (!menuParent) {
    menuParent = GameObject::Create("LeaderboardMenus");
    GameObject::DontDestroyOnLoad(menuParent);
    menuParent->AddComponent<RectTransform>();
    menuParent->AddComponent<Canvas>()->SortOrder = RankButtonSortOrder + 1;
  }
  built.Menu = BuildMenu(*menuParent, rowCount);
  built.Rename = BuildRename(*menuParent, *built.Menu);
  Ref<LeaderboardMenuPanel> menu(built.Menu);
  Ref<LeaderboardNameChangeMenuPanel> rename(built.Rename);
  for (const Ref<LeaderboardEntryUI>& row : built.Menu->_leaderboardEntries) {
    // Set here and not in BuildRow, because the rename menu does not exist yet when the rows are
    // built.
    row->OpenNameChange = [rename] {
      if (rename) rename->MenuOpen();
    };
  }
  MenuButton* open = ui::CreateMenuButton("OpenLeaderboard", *screen, "...", Color(0.25f, 0.3f, 0.45f, 1),
                                          [menu] {
                                            if (!menu) return;
                                            // The hub is looked up at each tap, so one that
                                            // appears or goes away after building is respected.
                                            // Without it the menu opens directly and no other menu
                                            // is closed.
                                            if (PersistentUIManager* h = PersistentUIManager::Instance()) {
                                              h->OpenMenuClosingOthers(*menu.Get());
                                            } else {
                                              menu->MenuOpen();
                                            }
                                          },
                                          ui::MenuRowButtonSize);
  ui::PlaceInMenuRow(*RectOf(*open), ui::MenuRowSlot::Leaderboard);
  // The player's rank ("#12345") fits the row's narrow button.
  if (Text* label = open->GetGameObject().GetComponentInChildren<Text>(true)) {
    label->FontSize = 26;
    label->SetOneLine();
  }

  GameObject* hosted = GameObject::Create("HostedLeaderboard");
  GameObject::DontDestroyOnLoad(hosted);
  // Inactive before the component is added, so the manager has its services and rank text by the
  // time the object is switched on.
  hosted->SetActive(false);
  built.Hosted = hosted->AddComponent<LeaderboardManager>();
  built.Hosted->Services = std::move(services);
  // The manager writes to the open button's own label, which shows "..." to begin with.
  built.Hosted->_mainScreenPlayerRankText = open->GetGameObject().GetComponentInChildren<Text>(true);
  hosted->SetActive(true);

  // Activated only now, when the rows, buttons and cross links are all in place.
  built.Menu->GetGameObject().SetActive(true);
  built.Rename->GetGameObject().SetActive(true);
  screen->SetActive(true);
  // Registration needs the hub; without one the menus still exist and open through their own
  // MenuOpen.
  if (hub) {
    hub->RegisterMainMenu({MainMenu::Leaderboard, built.Menu, {}, false});
    hub->RegisterMainMenu({MainMenu::LeaderboardNameChange, built.Rename, {}, false});
  }
  return built;
}

}  // namespace torvane
