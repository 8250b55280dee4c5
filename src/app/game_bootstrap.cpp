#include "app/game_bootstrap.h"

#include <string>

#include "app/game_scenes.h"
#include "board/board_layout.h"
#include "board/gear_looks_ahead.h"
#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/level_manager.h"
#include "economy/level_manager_persistent_objects.h"
#include "economy/map_manager.h"
#include "economy/map_manager_links.h"
#include "economy/player.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "platform/settings.h"
#include "services/analytics_manager.h"
#include "services/analytics_startup.h"
#include "services/audio_manager.h"
#include "services/game_update_manager.h"
#include "services/localization_language_manager.h"
#include "services/rate_review_manager.h"
#include "ui/gems_popping_up_and_flying.h"
#include "ui/interface_hub.h"
#include "ui/market_builder.h"
#include "ui/persistent_ui_manager.h"
#include "ui/service_menus.h"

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
  // The game has no first-run tutorial to lead a new player through, so the reset above runs
  // once: later runs keep their progress.
  SaveSystem::SaveTutorialState(TutorialState::Finished);
  components->AddComponent<GameConfiguration>();
  // Analytics, then the configuration fetch, then the ads.
  CreatePlatformServices();
  if (!LocalizationLanguageManager::IsInitialized()) LocalizationLanguageManager::Initialize();
  components->AddComponent<AudioManager>();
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

  GameObject::Create("Player")->AddComponent<Player>();
  // Gear looks are drawn on a worker ahead of need: no frame draws one.
  PrepareGearLooksAhead();
  CreateInterfaceHub();
  CreateMarket();
  CreateCurrencyFlyIn();
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) CreateServiceMenus(*hub);

  SceneManager::SetBuildList(GameBoardScenes(boards.Boards));
  SceneManager::LoadSceneImmediately(0);
  return true;
}

}  // namespace torvane
