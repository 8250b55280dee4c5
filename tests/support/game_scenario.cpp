/*
 * Plays the whole game from a test: it prepares saves, launches, steps frames, and finds objects
 * by name to tap or drag them. Input is queued as screen points and takes effect in the frames
 * that Run steps, which also moves the manual wall clock. A test writes any save before Launch,
 * since the helpers that prepare one shut the engine down afterwards. Quit or TearDown then ends
 * the run through EndRun.
 */
#include "support/game_scenario.h"

#include "app/game_bootstrap.h"
#include "board/gear_handler.h"
#include "board/playable_location.h"
#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/renderer.h"
#include "engine/ui_button.h"
#include "engine/ui_rect_transform.h"
#include "platform/data_folder.h"
#include "platform/network_reachability.h"
#include "platform/settings.h"
#include "services/ad_manager.h"
#include "services/localization_language_manager.h"
#include "ui/market_manager.h"
#include "ui/persistent_ui_manager.h"
#include "ui/store_reminder.h"

namespace torvane::testing {

// Objects go first, while the services and settings they may use still exist. After Quit this runs
// again from TearDown, so each call here has to tolerate repetition.
void EndRun() {
  Engine::Shutdown();
  LocalizationLanguageManager::Shutdown();
  GameConfiguration::Reset();
  Preferences::Close();
  Settings::Clear();
}

void GameScenarioTest::SetUp() {
  EngineTest::SetUp();
  // The data folder is set before anything can save or load, so each scenario keeps its files
  // inside its own temporary folder.
  DataFolder::Configure(TempDir() + "/data");
  ASSERT_TRUE(DataFolder::Ensure());
  clock.emplace(Now);
  Screen::SetSize(540, 960);
}

void GameScenarioTest::TearDown() {
  EndRun();
  // The hooks a scenario may have set go back to the real ones once nothing runs.
  StoreReminder::SetRandomSource({});
  NetworkReachability::SetSource({});
  clock.reset();
  DataFolder::Configure();
  EngineTest::TearDown();
}

// The save system must exist before `write` runs, and the file is written before the shutdown
// discards it. Launch then starts without the temporary object.
void GameScenarioTest::PrepareGameSave(const std::function<void()>& write) {
  GameObject::Create("Saves")->AddComponent<SaveSystem>();
  write();
  SaveSystem::SaveGameToDisk();
  Engine::Shutdown();
}

void GameScenarioTest::PrepareSave(const std::function<void()>& write) {
  GameObject::Create("Saves")->AddComponent<SaveSystem>();
  write();
  SaveSystem::SaveGameToDisk();
  SaveSystem::SaveRegularToDisk();
  Engine::Shutdown();
}

void GameScenarioTest::PreparePastTutorialSave() {
  PrepareGameSave([] { SaveSystem::SaveTutorialState(TutorialState::Finished); });
}

void GameScenarioTest::AlwaysOnline() {
  NetworkReachability::SetSource([] { return true; });
}

void GameScenarioTest::FixStoreReminderDraw(double draw) {
  // The draw is captured by value because the source is called long after this function returns.
  StoreReminder::SetRandomSource([draw] { return draw; });
}

void GameScenarioTest::Launch() {
  Settings::Load(DataFolder::File("settings.json"));
  Preferences::Open(DataFolder::File("preferences.json"));
  ASSERT_TRUE(StartGame());
  // This first frame bypasses Run, so it neither advances the wall clock nor calls OnFrame.
  Engine::Step(Step);
}

void GameScenarioTest::Quit() {
  Engine::SendApplicationQuit();
  EndRun();
}

void GameScenarioTest::Run(double seconds) {
  const double end = Time::GameTime() + seconds;
  // The tolerance stops a rounding error from adding a frame. With a step of 1/32 and game time
  // moving by one step a frame, 0.5 seconds takes 16 frames and 0.8 takes 26, as a part frame is
  // rounded up.
  while (Time::GameTime() < end - 1e-9) {
    Engine::Step(Step);
    clock->Advance(Step);
    OnFrame();
  }
}

Vector2 GameScenarioTest::OnScreen(Vector3 world) { return Camera::Main()->WorldToScreenPoint(world).XY(); }

Vector2 GameScenarioTest::CentreOf(const GameObject& element) {
  return element.GetComponent<RectTransform>()->ScreenBounds().Center();
}

Vector2 GameScenarioTest::CentreOf(const std::string& name) {
  GameObject* object = Engine::Find(name);
  EXPECT_NE(object, nullptr) << name;
  // A missing element fails the test without stopping it, so a default point is returned instead
  // of following null.
  return object ? CentreOf(*object) : Vector2{};
}

// Press and release are both queued before the single frame, so the element gets the whole tap in
// one step.
void GameScenarioTest::Tap(Vector2 screen) {
  Input::PushPointerDown(0, screen);
  Input::PushPointerUp(0, screen);
  Run(Step);
}

void GameScenarioTest::TapElement(const std::string& name) {
  GameObject* object = Engine::Find(name);
  ASSERT_NE(object, nullptr) << name;
  Tap(CentreOf(*object));
}

void GameScenarioTest::TapElement(GameObject* object) {
  ASSERT_NE(object, nullptr);
  Tap(CentreOf(*object));
}

void GameScenarioTest::Drag(const std::string& from, const std::string& to, double settle) {
  // Each drag frame goes through Run, so the wall clock and OnFrame keep pace. The release is
  // handled only in the settling run, so `settle` must be above zero.
  DragFinger(Location(from)->GetPosition(), Location(to)->GetPosition(), [this] { Run(Step); });
  Run(settle);  // the flight and the settling after it
}

Vector2 GameScenarioTest::AdCloseButton(const GameObject& card) {
  return CentreOf(card.GetComponentInChildren<Button>()->GetGameObject());
}

bool GameScenarioTest::CloseAdCard(double wait) {
  if (!Engine::Find("AdCard")) return false;
  Run(wait);
  GameObject* card = Engine::Find("AdCard");
  // The card may go away by itself during the wait; that counts as closed.
  if (!card) return true;
  Tap(AdCloseButton(*card));
  Run(0.5);
  return true;
}

// Stricter than CloseAdCard: the card must still be there after 5.5 seconds and be gone half a
// second after the tap.
void GameScenarioTest::WatchAdCard() {
  ASSERT_NE(Engine::Find("AdCard"), nullptr);
  Run(5.5);
  GameObject* card = Engine::Find("AdCard");
  ASSERT_NE(card, nullptr);
  Tap(AdCloseButton(*card));
  Run(0.5);
  ASSERT_EQ(Engine::Find("AdCard"), nullptr);
}

void GameScenarioTest::UntilAdReady() {
  ASSERT_TRUE(RunUntil([] { return AdManager::Instance()->IsRewardedAdReady(); }, 60));
}

IPlayableLocation* GameScenarioTest::Location(const std::string& name) {
  GameObject* object = Engine::Find(name);
  return object ? object->GetComponent<IPlayableLocation>() : nullptr;
}

// Gives 0 both for an unknown location and for one without a gear.
int GameScenarioTest::PowerOn(const std::string& name) {
  IPlayableLocation* location = Location(name);
  GearHandler* gear = location ? location->GetGear() : nullptr;
  return gear ? gear->GetGearPower() : 0;
}

std::string GameScenarioTest::LastWarning() {
  PersistentUIManager* hub = PersistentUIManager::Instance();
  return hub->_errors.at(hub->LastToastIndex())->messageText->Value;
}

Player& GameScenarioTest::ThePlayer() { return *Player::Instance(); }
MarketManager& GameScenarioTest::Market() { return *MarketManager::Instance(); }
PersistentUIManager& GameScenarioTest::Hub() { return *PersistentUIManager::Instance(); }

// The entries hold `this` and their own copy of `gearTile`, so the list may outlive the argument
// but not the fixture. Nothing opens until an entry's Open is called.
std::vector<GameScenarioTest::MenuOpening> GameScenarioTest::MenuOpenings(const std::string& gearTile) {
  return {
      {"settings", [this] { TapElement("SettingsButton"); }},
      {"achievements", [this] { TapElement("AchievementsButton"); }},
      {"store", [this] { TapElement("StoreButton"); }},
      {"wheel", [this] { TapElement("WheelButton"); }},
      {"board map", [this] { TapElement("MapButton"); }},
      {"board tier", [this] { TapElement("BoardTierButton"); }},
      {"leaderboard", [this] { TapElement("OpenLeaderboard"); }},
      {"automatic-merge options", [this] { TapElement("GigaMergeOptionsButton"); }},
      {"upgrades", [this] { TapElement("UpgradeButton"); }},
      {"level-up", [] { Hub().OpenPlayerLevelUpMenu(); }},
      {"rate the game", [] { Hub().OpenRateOurGameMenu(0); }},
      {"update available", [] { Hub().OpenUpdateAvailableMenu(); }},
      {"store reminder", [] { Hub().OpenReminderForStoreMenu(); }},
      {"delete gear", [this, gearTile] { Drag(gearTile, "trash_can"); }},
  };
}

// Questions, map and wheel are closed through their own calls first, each only if open. The
// general close then runs in every case and takes whatever is left.
void GameScenarioTest::CloseEveryMenu() {
  PersistentUIManager& hub = Hub();
  if (hub.IsConfirmationMenuOpen()) hub.OnClickDeclineConfirmation();
  if (hub.IsDeleteGearMenuOpen()) hub.CloseDeleteGearMenu(false);
  if (hub.IsMapMenuOpen()) hub.CloseMapMenu();
  if (hub.IsWheelOfFortuneMenuOpen()) hub.CloseWheelOfFortuneMenu();
  hub.CloseAllMenus(false);
}

}  // namespace torvane::testing
