#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/time.h"
#include "engine/vector3.h"
#include "engine/wall_clock.h"
#include "support/engine_fixture.h"

namespace torvane {
class GameObject;
class IPlayableLocation;
class MarketManager;
class PersistentUIManager;
class Player;
}  // namespace torvane

namespace torvane::testing {

// What a clean quit or a kill leaves behind: nothing of the run, no settings.
void EndRun();

// The whole game played headless as the program runs it, on a data folder of its own and a
// wall clock that moves only with game time; driven by taps and drags on the screen.
class GameScenarioTest : public EngineTest {
 protected:
  static constexpr int64_t Now = 1'700'000'000;

  explicit GameScenarioTest(double step = 1.0 / 32) : Step(step) {}
  void SetUp() override;
  void TearDown() override;

  // A save written before the game starts, as an earlier run left it: the game file and the
  // board file, or the game file alone.
  static void PrepareSave(const std::function<void()>& write);
  static void PrepareGameSave(const std::function<void()>& write);
  // A new game of a player past the first-run tutorial (whose guided steps hide the market).
  static void PreparePastTutorialSave();
  // The network seen as always up.
  static void AlwaysOnline();
  // The store's reminder of free items drawn at this value on each launch.
  static void FixStoreReminderDraw(double draw);

  // As the game program does it.
  void Launch();
  // The clean quit: every component saves, then everything goes.
  void Quit();

  // Game time and the wall clock go on together.
  void Run(double seconds);
  template <typename Predicate>
  bool RunUntil(Predicate done, double limit) {
    const double end = Time::GameTime() + limit;
    while (!done()) {
      if (Time::GameTime() > end) return false;
      Run(Step);
    }
    return true;
  }
  // Called after each frame that Run steps.
  virtual void OnFrame() {}

  static Vector2 OnScreen(Vector3 world);
  static Vector2 CentreOf(const GameObject& element);
  static Vector2 CentreOf(const std::string& name);
  void Tap(Vector2 screen);
  void TapElement(const std::string& name);
  void TapElement(GameObject* object);
  // Down at a board location, ten moves to the other, up there; then the settling time.
  void Drag(const std::string& from, const std::string& to, double settle = 0.8);
  // Closes the ad on screen once `wait` has run out, as a player would; false when none shows.
  bool CloseAdCard(double wait = 5.5);
  // Watches the video on screen to its end and taps its close button, which takes it away.
  void WatchAdCard();
  // Plays on until a rewarded video has loaded (a minute at the most).
  void UntilAdReady();
  static Vector2 AdCloseButton(const GameObject& card);

  // A menu and how a player opens it.
  struct MenuOpening {
    const char* Name;
    std::function<void()> Open;
  };
  // The menus that every screen check walks, each opened by its button or as the game opens
  // it; the delete question drags the gear on `gearTile` to the trash can.
  std::vector<MenuOpening> MenuOpenings(const std::string& gearTile);
  // Takes away whatever menu, question, map or wheel is open, declining a question.
  static void CloseEveryMenu();

  static IPlayableLocation* Location(const std::string& name);
  static int PowerOn(const std::string& name);
  static std::string LastWarning();
  static Player& ThePlayer();
  static MarketManager& Market();
  static PersistentUIManager& Hub();

  const double Step;
  std::optional<ManualWallClock> clock;
};

}  // namespace torvane::testing
