#include "app/game_bootstrap.h"

#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "board/board_layout.h"
#include "board/gear_looks_ahead.h"
#include "board/tile.h"
#include "board/trash_can.h"
#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/boost_controller.h"
#include "economy/level_manager.h"
#include "economy/level_manager_persistent_objects.h"
#include "economy/map_manager.h"
#include "economy/map_manager_links.h"
#include "economy/player.h"
#include "economy/upgrade_manager.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "leaderboard/leaderboard_builder.h"
#include "platform/settings.h"
#include "services/analytics_manager.h"
#include "services/analytics_startup.h"
#include "services/audio_manager.h"
#include "services/game_update_manager.h"
#include "services/localization_language_manager.h"
#include "services/notifications_manager.h"
#include "services/player_service_links.h"
#include "services/rate_review_manager.h"
#include "ui/achievement_manager.h"
#include "ui/blocker_view.h"
#include "ui/board_menus_builder.h"
#include "ui/boost_hustler_menu_panel.h"
#include "ui/boost_neighbours.h"
#include "ui/gems_popping_up_and_flying.h"
#include "ui/interface_hub.h"
#include "ui/market_builder.h"
#include "ui/persistent_ui_manager.h"
#include "ui/player_level_menu_panel.h"
#include "ui/service_menus.h"
#include "ui/store_builder.h"
#include "ui/tutorial_builder.h"
#include "ui/upgrade_menu_panel.h"

namespace torvane {
namespace {

// Hands the board map's warnings and reports to the interface hub and the analytics, which
// sit above it, for as long as the run lasts.
class GameLinks : public Component, public IWarningToasts, public IBoardAnalytics {
 public:
  void ShowMessageWarningToUser(const std::string& message, float durationExtension) override {
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
      hub->ShowMessageWarningToUser(message, durationExtension);
    } else {
      Log::Info("Warning for the player: " + message);
    }
  }
  void BoardUnlockedEvent(int boardNumber) override { AnalyticsManager::BoardUnlockedEvent(boardNumber); }

 protected:
  void Awake() override {
    WarningToasts::Set(this);
    BoardAnalytics::Set(this);
  }
  void OnDestroy() override {
    WarningToasts::Clear(this);
    BoardAnalytics::Clear(this);
  }
};

// A whole number of minutes of 0 or more from the settings, else the default (logged).
int MinutesSetting(const char* key, int defaultValue) {
  const long long minutes = Settings::GetInt(key, defaultValue);
  if (minutes >= 0 && minutes <= 1'000'000) return static_cast<int>(minutes);
  Log::Warning(std::string("Setting ") + key + " must be between 0 and 1000000 minutes; the default applies");
  return defaultValue;
}

// The tutorial of a new game (or, on every later launch, its quick end): on the first board, by
// a tile its main gear turns, with the main screen's buttons out of the way meanwhile.
void StartTutorial(const BoardLayout& firstBoard) {
  Tile* tile = nullptr;
  for (const TileLayout& t : firstBoard.Tiles) {
    GameObject* object = t.MainGear.empty() ? nullptr : Engine::Find(t.Name);
    if (object && (tile = object->GetComponent<Tile>())) break;
  }
  std::vector<GameObject*> guided;
  for (const char* name : {"BuyButton", "FreeGearButton", "NextBoardButton", "PrevBoardButton", "UpgradeButton",
                           "StoreButton", "WheelButton", "MapButton", "BoardTierButton", "OpenLeaderboard",
                           "SettingsButton", "GigaMergeButton", "GigaMergeOptionsButton"}) {
    if (GameObject* object = Engine::Find(name)) guided.push_back(object);
  }
  // The trash can takes no gear while its image is hidden: the tutorial's gears stay on the board.
  for (TrashCan* trash : Engine::FindObjectsOfType<TrashCan>()) {
    if (SpriteRenderer* image = trash->trashCanSpriteRenderer.Get()) guided.push_back(&image->GetGameObject());
  }
  CreateTutorial(tile, guided, {Engine::Find("AchievementsButton")});
}

}  // namespace

bool StartGame() {
  BoardLayoutList boards = LoadBoardLayouts();
  if (boards.Boards.empty()) {
    Log::Error("No board could be read; the game cannot start");
    return false;
  }

  GameObject* components = GameObject::Create("PersistentComponents");
  components->AddComponent<PersistentComponents>();
  // Its creation builds the caches, brings the save up to date and runs the first-run reset.
  components->AddComponent<SaveSystem>();
  components->AddComponent<GameConfiguration>();
  // Analytics, then the configuration fetch, then the ads.
  CreatePlatformServices();
  if (!LocalizationLanguageManager::IsInitialized()) LocalizationLanguageManager::Initialize();
  components->AddComponent<AudioManager>();
  components->AddComponent<UpgradeManager>();
  components->AddComponent<LevelManager>();
  MapManager* map = components->AddComponent<MapManager>();
  const long long baseCost = Settings::GetInt(GameBootstrapSettings::BoardUnlockBaseCostKey,
                                              GameBootstrapSettings::DefaultBoardUnlockBaseCost);
  if (baseCost >= 1) {
    map->BaseNextlevelCost = baseCost;
  } else {
    // A cost below one would pay the player for every board.
    Log::Warning(std::string("Setting ") + GameBootstrapSettings::BoardUnlockBaseCostKey +
                 " must be at least 1; the default applies");
    map->BaseNextlevelCost = GameBootstrapSettings::DefaultBoardUnlockBaseCost;
  }
  components->AddComponent<GameLinks>();
  // The review prompt (it counts the launches before the first frame) and the update check.
  components->AddComponent<RateReviewManager>();
  components->AddComponent<GameUpdateManager>();
  components->AddComponent<BlockerServicesLink>();

  components->AddComponent<PlayerServiceLinks>();
  GameObject* notifications = GameObject::Create("NotificationsManager");
  GameObject::DontDestroyOnLoad(notifications);
  notifications->SetActive(false);
  notifications->AddComponent<NotificationsManager>()->androidPlatformNotifications =
      notifications->AddComponent<LocalPlatformNotifications>();
  notifications->SetActive(true);

  Player* player = GameObject::Create("Player")->AddComponent<Player>();
  player->afkRewardMaxMinutes = MinutesSetting(GameBootstrapSettings::AfkRewardMaxMinutesKey, 720);
  player->afkRewardStartAfterMinutes = MinutesSetting(GameBootstrapSettings::AfkRewardStartAfterMinutesKey, 10);
  // Gear looks are drawn on a worker ahead of need: no frame draws one.
  PrepareGearLooksAhead();
  if (PersistentUIManager* hub = CreateInterfaceHub()) {
    CreateUpgradeMenu(*hub);
    CreatePlayerLevelMenu(*hub);
    CreateAwayRewardTiersAndMap(*hub, static_cast<int>(boards.Boards.size()));
    // The store with its reminder, the wheel, and the board's automatic-merge and delete-gear menus.
    CreateStoreMenus(*hub);
    CreateAchievements(*hub);
  }
  CreateMarket();
  CreateCurrencyFlyIn();
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) CreateServiceMenus(*hub);
  // The boosts: their links up to the market and the hub, the controller, the boost menu.
  components->AddComponent<BoostNeighboursLink>();
  components->AddComponent<BoostController>();
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) CreateBoostHustlerMenu(*hub);
  // Both leaderboards; the server client stays off without an address in the settings.
  CreateLeaderboards();

  SceneManager::SetBuildList(GameBoardScenes(boards.Boards));
  SceneManager::LoadSceneImmediately(0);
  StartTutorial(boards.Boards.front());
  return true;
}

}  // namespace torvane
