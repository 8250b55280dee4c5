/*
 * Runs three achievement rows and the main-screen marker, and builds their widgets. A row takes
 * its progress and goal from AchievementRules, colours itself by whether the goal is reached, and
 * reports that to the manager, which shows the marker while at least one row can be claimed. A
 * click sends the claim through the manager to AchievementRules, then the row refreshes itself.
 * CreateAchievements builds the menu under an inactive root, fills the references and only then
 * activates it, since the rows use them as they wake and start.
 */
#include "ui/achievement_manager.h"

#include <string>

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "economy/map_manager.h"
#include "economy/player.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_builder.h"
#include "services/audio_manager.h"
#include "ui/attention_effects.h"
#include "ui/market_builder.h"
#include "ui/persistent_ui_manager.h"
#include "ui/ui_widgets.h"

namespace torvane {
namespace {

constexpr double SecondCheckSeconds = 6;

// Without a hub the text is dropped.
void Warn(const std::string& text) {
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) hub->ShowMessageWarningToUser(text, 0);
}

}  // namespace

// --- Rows ---

void AchievementEntry::Awake() {
  // The row shows as not claimable until the check in Start sets the real colour.
  if (Image* panel = _achievementPanel.Get()) panel->Tint = _achievementImpossibleColor;
}

void AchievementEntry::Start() {
  CheckAchievementStatus();
  StartRoutine(CheckAgainLater());
}

// The daily row subscribes to no event, so progress that changes soon after the start would
// otherwise stay unseen until something else refreshes the row.
Routine AchievementEntry::CheckAgainLater() {
  co_await WaitForSeconds(SecondCheckSeconds);
  CheckAchievementStatus();
}

// The goal is looked up by the completed count, not by progress, so a player who is ahead claims
// goals one click at a time.
int64_t AchievementEntry::GetNextGoal() const {
  return AchievementRules::NextGoal(_achievementType, AchievementRules::CompletedCount(_achievementType));
}

// Compares progress with the goal through the virtual getters, so each row type is judged by its
// own progress. The labels are left alone; OnPanelActive writes them.
void AchievementEntry::CheckAchievementStatus() {
  _achievementNextReward = AchievementManager::GetAchievementNextReward(_achievementType);
  const bool claimable = CanUnlockAchievement(GetLastCompletedLevel(), GetNextGoal());
  const Color colour = claimable ? _achievementPossibleColor : _achievementImpossibleColor;
  if (Image* panel = _achievementPanel.Get()) {
    panel->Tint = colour;
    if (MenuButton* button = _achievementButton.Get()) button->SetButtonUnpressedColor(colour, true);
  }
  if (MenuButton* button = _achievementButton.Get()) button->OnButtonActiveStatusChanged(claimable);
  if (AchievementManager* manager = AchievementManager::Instance()) manager->SetAttentionScalerGuy(_achievementType, claimable);
}

// The check comes first because it refreshes _achievementNextReward, which the reward label
// prints. The level label is progress plus one: with progress 6 it reads 7.
void AchievementEntry::OnPanelActive() {
  CheckAchievementStatus();
  if (Text* reward = _achievementRewardText.Get()) reward->Value = std::to_string(_achievementNextReward);
  if (Text* level = _achievementLevelText.Get()) level->Value = std::to_string(GetLastCompletedLevel() + 1);
}

// Claimability is worked out afresh at the click, since the button takes clicks even when nothing
// can be claimed. The amount passed on is the one the last check stored.
void AchievementEntry::UnlockAchievement() {
  if (CanUnlockAchievement(GetLastCompletedLevel(), GetNextGoal())) {
    if (AchievementManager* manager = AchievementManager::Instance()) {
      manager->AchievementUnlocked(_achievementType, _achievementNextReward);
    }
  } else {
    Warn(LocalizedText::Get(LocalizationKeys::WarningAchievementCannotClaimYet));
  }
  // Calls the row's own override, so after a claim the labels, colours and stored reward are
  // worked out again. If progress already covers the following goal, the row stays claimable.
  OnPanelActive();
}

int64_t DailyAchievementEntry::GetLastCompletedLevel() const {
  return AchievementRules::Progress(AchievementType::DailyLogin);
}

void DailyAchievementEntry::OnPanelActive() {
  AchievementEntry::OnPanelActive();
  // Right after a claim this judges the following goal, so the label goes from completed to
  // tomorrow unless progress covers that goal too.
  const bool claimable = IsClaimable();
  if (Text* day = _currentDayText.Get()) {
    day->Value = LocalizedText::Get(LocalizationKeys::AchievementMenu1Detail, std::to_string(GetNextGoal()));
  }
  if (Text* goal = _goalDayText.Get()) {
    goal->Value = LocalizedText::Get(claimable ? LocalizationKeys::CompletedText : LocalizationKeys::TomorrowText);
  }
}

void GearLevelAchievementEntry::Awake() {
  AchievementEntry::Awake();
  if (GearHandler* gear = _nextGearLevelImage.Get()) gear->SetGearState(GearState::Showcase);
  // The power in the event is ignored; the check reads progress from AchievementRules. Only the
  // colours, the button and the marker follow at once, while the labels and the gear picture wait
  // for OnPanelActive.
  highestPower = Player::OnHighestGearPowerChanged.Subscribe([this](int) { CheckAchievementStatus(); });
}

int64_t GearLevelAchievementEntry::GetLastCompletedLevel() const {
  return AchievementRules::Progress(AchievementType::GearLevel);
}

void GearLevelAchievementEntry::OnPanelActive() {
  AchievementEntry::OnPanelActive();
  // The picture is of the goal, not of the highest gear so far.
  if (GearHandler* gear = _nextGearLevelImage.Get()) gear->SetGearProperty(static_cast<int>(GetNextGoal()), false, true);
}

void UnlockedMapAchievementEntry::Awake() {
  AchievementEntry::Awake();
  // Lets the marker appear on the main screen as soon as a board is unlocked, without the menu
  // being opened.
  boardUnlocked = MapManager::OnBoardUnlocked.Subscribe([this](int) { CheckAchievementStatus(); });
}

int64_t UnlockedMapAchievementEntry::GetLastCompletedLevel() const {
  return AchievementRules::Progress(AchievementType::UnlockedMap);
}

void UnlockedMapAchievementEntry::OnPanelActive() {
  AchievementEntry::OnPanelActive();
  if (Text* goal = _goalMapText.Get()) {
    goal->Value = LocalizedText::Get(LocalizationKeys::AchievementMenu3Detail, std::to_string(GetNextGoal()));
  }
  CheckAchievementStatus();
}

// --- Manager ---

void AchievementManager::RefreshAchievements() {
  // Lighter than OnPanelActive: the colours, buttons and marker are brought up to date, but the
  // labels stay as they were.
  if (AchievementEntry* row = _dailyAchievementEntry.Get()) row->CheckAchievementStatus();
  if (AchievementEntry* row = _gearLevelAchievementEntry.Get()) row->CheckAchievementStatus();
  if (AchievementEntry* row = _unlockedMapAchievementEntry.Get()) row->CheckAchievementStatus();
}

void AchievementManager::OnPanelActive() {
  if (AchievementEntry* row = _dailyAchievementEntry.Get()) row->OnPanelActive();
  if (AchievementEntry* row = _gearLevelAchievementEntry.Get()) row->OnPanelActive();
  if (AchievementEntry* row = _unlockedMapAchievementEntry.Get()) row->OnPanelActive();
}

int64_t AchievementManager::GetAchievementCompletedLevel(AchievementType achievementType) {
  return AchievementRules::CompletedCount(achievementType);
}

// The completed count selects the reward, so a value kept by a row is stale after a claim until
// its next check.
int64_t AchievementManager::GetAchievementNextReward(AchievementType achievementType) {
  return AchievementRules::NextReward(achievementType, AchievementRules::CompletedCount(achievementType));
}

// Neither tests the goal nor refreshes the row; UnlockAchievement does the first before this call
// and the second after it.
void AchievementManager::AchievementUnlocked(AchievementType achievementType, int64_t reward) {
  AchievementRules::Complete(achievementType, reward);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayHappyButtonClickSound();
}

// One answer is kept per type, so a row that stops being claimable does not hide the marker for
// another: with daily false and gear true it stays shown. The answer must be stored before
// WantsAttention reads the map.
void AchievementManager::SetAttentionScalerGuy(AchievementType type, bool active) {
  _achievementWantsAttention[type] = active;
  if (GameObject* marker = _mainScreenAttentionScalerGuy.Get()) marker->SetActive(WantsAttention());
}

// False while no row has reported yet, as the map is then empty.
bool AchievementManager::WantsAttention() const {
  for (const auto& [type, wants] : _achievementWantsAttention) {
    if (wants) return true;
  }
  return false;
}

// --- Building ---

namespace {

const Color PanelTint(0.12f, 0.15f, 0.22f, 0.97f);
const Color GemTint(0.35f, 0.85f, 1.0f, 1);
const Color ButtonTint(0.85f, 0.55f, 0.15f, 1);

// The callers here dereference the result unchecked, so pass only components whose object has a
// RectTransform.
RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

Text* Label(const std::string& name, GameObject& parent, float size, Vector2 anchor, Vector2 position, Vector2 box,
            TextAlignment alignment = TextAlignment::Left) {
  Text* text = ui::CreateText(name, parent, "", size, Color::White(), alignment);
  RectOf(*text)->Place(anchor, position, box);
  return text;
}

// A row: its background, the level, the detail, the reward and the claim button. The row's
// component is added asleep and wakes with the row.
template <typename Row>
Row* BuildRow(const std::string& name, GameObject& box, float y, AchievementType type, const std::string& title) {
  Image* background = ui::CreateImage(name, box, Color::White(), nullptr, {900, 300});
  RectOf(*background)->Place({0.5f, 1}, {0, y}, {900, 300});
  GameObject& object = background->GetGameObject();
  // Must come before the component is added: Awake and Start read fields that are filled further
  // down and, for those of a single row type, by CreateAchievements after this returns.
  object.SetActive(false);
  Text* heading = Label("Title", object, 50, {0, 1}, {230, -24}, {80, 70});
  heading->Value = title;
  Text* level = Label("Level", object, 50, {0, 1}, {320, -24}, {300, 70});
  // The reward is gems: their mark after the number.
  Text* gem = Label("GemMark", object, 56, {1, 1}, {-40, -30}, {50, 70}, TextAlignment::Center);
  gem->Value = "\xE2\x99\xA6";
  gem->Tint = GemTint;
  Text* reward = Label("Reward", object, 56, {1, 1}, {-95, -30}, {230, 70}, TextAlignment::Right);
  reward->Tint = GemTint;
  MenuButton* claim = ui::CreateMenuButton("ClaimButton", object, "\xE2\x9C\x94", ButtonTint, nullptr, {230, 110});
  // A tap before the goal is reached explains why nothing is paid.
  claim->_clickAlwaysActive = true;
  RectOf(*claim)->Place({1, 0}, {-40, 30}, {230, 110});
  Row* row = object.AddComponent<Row>();
  row->_achievementType = type;
  row->_achievementPanel = background;
  row->_achievementLevelText = level;
  row->_achievementRewardText = reward;
  row->_achievementButton = claim;
  // The listener holds a Ref and looks the row up at each click, so a click after the row is gone
  // does nothing.
  Ref<Row> self(row);
  claim->AddListener([self] {
    if (Row* r = self.Get()) r->UnlockAchievement();
  });
  return row;
}

}  // namespace

AchievementManager* CreateAchievements(PersistentUIManager& hub) {
  // Without a menus root the menu hangs directly under the hub.
  GameObject* parent = hub.MenusRoot.Get() ? hub.MenusRoot.Get() : &hub.GetGameObject();
  GameObject* root = GameObject::Create("Achievements", parent);
  // Kept inactive until the end, so that nothing below wakes half wired. The manager, too, claims
  // its instance only on waking.
  root->SetActive(false);
  root->AddComponent<RectTransform>()->StretchToParent();
  AchievementManager* manager = root->AddComponent<AchievementManager>();

  Image* dim = ui::CreateImage("AchievementMenu", *root, Color(0, 0, 0, 0.6f));
  RectOf(*dim)->StretchToParent();
  GameObject& panelObject = dim->GetGameObject();
  auto* panel = panelObject.AddComponent<AchievementMenuPanel>();
  panel->menuCanvasGroup = ui::AddCanvasGroup(panelObject, 0, false, false);
  Image* box = ui::CreateImage("Box", panelObject, PanelTint, nullptr, {960, 1200});
  GameObject& boxObject = box->GetGameObject();
  Ref<PersistentUIManager> owner(&hub);
  MenuButton* close = ui::CreateMenuButton("CloseButton", boxObject, "\xE2\x9C\x96", Color(0.8f, 0.3f, 0.25f, 1), [owner] {
    if (owner) owner->CloseAchievementsMenu(false);
  }, {120, 120});
  RectOf(*close)->Place({1, 1}, {-20, -20}, {120, 120});

  // The rows are 300 high and their offsets step by 340 (-160, -500, -840), which leaves 40
  // between them. A change of the row height needs new offsets here.
  auto* daily = BuildRow<DailyAchievementEntry>("DailyRow", boxObject, -160, AchievementType::DailyLogin, "\xE2\x98\x80");
  daily->_currentDayText = Label("Detail", daily->GetGameObject(), 38, {0, 1}, {230, -100}, {620, 60});
  daily->_currentDayText->SetOneLine();
  daily->_goalDayText = Label("Goal", daily->GetGameObject(), 38, {0, 1}, {230, -170}, {400, 60});
  auto* gear = BuildRow<GearLevelAchievementEntry>("GearLevelRow", boxObject, -500, AchievementType::GearLevel, "\xE2\x9A\x99");
  gear->_nextGearLevelImage = CreateGearShowcase("GoalGear", gear->GetGameObject());
  auto* map = BuildRow<UnlockedMapAchievementEntry>("BoardRow", boxObject, -840, AchievementType::UnlockedMap, "\xE2\x96\xA6");
  map->_goalMapText = Label("Detail", map->GetGameObject(), 38, {0, 1}, {230, -100}, {620, 60});
  map->_goalMapText->SetOneLine();
  manager->_dailyAchievementEntry = daily;
  manager->_gearLevelAchievementEntry = gear;
  manager->_unlockedMapAchievementEntry = map;

  // On the main screen, in the menu row; a crown, so it is not taken for the wheel's star.
  MenuButton* open = ui::CreateMenuButton("AchievementsButton", hub.GetGameObject(), "\xE2\x99\x9B",
                                          Color(0.55f, 0.35f, 0.75f, 1), [owner] {
                                            if (owner) owner->OpenAchievementsMenu();
                                          },
                                          ui::MenuRowButtonSize);
  ui::PlaceInMenuRow(*RectOf(*open), ui::MenuRowSlot::Achievements);
  // Under the menus, the dialog and the toasts, as the row's other buttons on the hub are.
  if (GameObject* menus = hub.MenusRoot.Get()) {
    open->GetTransform().SetSiblingIndex(menus->GetTransform().GetSiblingIndex());
  }
  Image* mark = ui::CreateImage("AchievementsAttention", open->GetGameObject(), Color(1, 0.3f, 0.25f, 1),
                                Sprite::SoftCircle(), {40, 40});
  // The mark overlaps the button's corner; as it takes no raycasts, a tap on it still reaches the
  // button.
  mark->RaycastTarget = false;
  RectOf(*mark)->Place({1, 1}, {6, 6}, {40, 40});
  mark->GetGameObject().AddComponent<AttentionScalerGuy>();
  // Hidden until a row reports something to claim through SetAttentionScalerGuy.
  mark->GetGameObject().SetActive(false);
  manager->_mainScreenAttentionScalerGuy = &mark->GetGameObject();

  hub.AchievementMenuPanelUI = panel;
  Ref<PersistentUIManager> hubRef(&hub);
  hub.RegisterMainMenu({MainMenu::Achievements, panel, [hubRef](bool instant) {
                          if (hubRef) hubRef->CloseAchievementsMenu(instant);
                        }});

  // The rows are switched on while the root is still inactive, so they wake together with the
  // manager at the root's activation, when the references are complete.
  for (AchievementEntry* row : std::initializer_list<AchievementEntry*>{daily, gear, map}) row->GetGameObject().SetActive(true);
  root->SetActive(true);
  // Asks for the claimed instance instead of returning the local pointer, since the new manager is
  // in charge only if its claim in Awake succeeded.
  return AchievementManager::Instance();
}

}  // namespace torvane
