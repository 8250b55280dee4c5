#pragma once

#include <string>
#include <vector>

#include "economy/level_manager.h"
#include "economy/map_manager.h"
#include "economy/map_manager_links.h"
#include "economy/player_test_support.h"
#include "engine/scene_manager.h"

namespace torvane::testing {

// Stand-ins for the board map's neighbours. They write into one journal, so a test can check
// the order of an unlock's effects.
struct RecordingWarnings : IWarningToasts {
  explicit RecordingWarnings(std::vector<std::string>* journal) : journal(journal) { WarningToasts::Set(this); }
  ~RecordingWarnings() override { WarningToasts::Clear(this); }
  void ShowMessageWarningToUser(const std::string& message, float) override { journal->push_back("warn " + message); }
  std::vector<std::string>* journal;
};

struct RecordingMapNeighbours : IMapMenu, IReviewPrompt, IBoardAnalytics {
  explicit RecordingMapNeighbours(std::vector<std::string>* journal) : journal(journal) {
    MapMenu::Set(this);
    ReviewPrompt::Set(this);
    BoardAnalytics::Set(this);
  }
  ~RecordingMapNeighbours() override {
    MapMenu::Clear(this);
    ReviewPrompt::Clear(this);
    BoardAnalytics::Clear(this);
  }
  void OpenMapMenu() override { journal->push_back("open map"); }
  void CloseMapMenu() override { journal->push_back("close map"); }
  bool IsMapMenuOpen() const override { return false; }
  void ShowRequestReviewPopup(float delay) override { journal->push_back("review " + std::to_string(int(delay))); }
  void BoardUnlockedEvent(int board) override { journal->push_back("analytics " + std::to_string(board)); }
  std::vector<std::string>* journal;
};

// A game of plain board scenes (each a named object, built into the journal), the save system,
// the player, and the board loader and map on an object that survives loads.
class LevelTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    changed = LevelManager::OnLevelChanged.Subscribe(
        [this](int level) { journal.push_back("changed " + std::to_string(level)); });
    unlocked = MapManager::OnBoardUnlocked.Subscribe([this](int board) {
      journal.push_back("unlocked " + std::to_string(board) + " on " +
                        std::to_string(SceneManager::ActiveSceneIndex()));
    });
  }

  // Boards built by build (after the journal's "build <index>"), or plain ones.
  void SetBoards(int count, std::function<void(int)> build = nullptr) {
    std::vector<SceneDefinition> scenes;
    for (int i = 0; i < count; ++i) {
      scenes.push_back({"Board" + std::to_string(i + 1), [this, i, build] {
                          journal.push_back("build " + std::to_string(i));
                          GameObject::Create("Board" + std::to_string(i + 1));
                          if (build) build(i);
                        }});
    }
    SceneManager::SetBuildList(std::move(scenes));
  }

  // The launch: persistent objects first, then the board, then the first frame.
  Player* LaunchGame(int boards, int64_t coins = 100, std::function<void(int)> build = nullptr) {
    WriteEarlierRun({{SaveKeys::Coins, Amount(coins)}});
    SetBoards(boards, std::move(build));
    GameObject* persistent = GameObject::Create("PersistentComponents");
    GameObject::DontDestroyOnLoad(persistent);
    persistent->AddComponent<SaveSystem>();
    // After the save system, as in the game, so the prefix it switches is seen here.
    changing = LevelManager::OnLevelChanging.Subscribe([this](int level) {
      journal.push_back("changing " + std::to_string(level) + " " + SaveSystem::CurrentLevelKey() + " on " +
                        std::to_string(SceneManager::ActiveSceneIndex()));
    });
    levels = persistent->AddComponent<LevelManager>();
    map = persistent->AddComponent<MapManager>();
    Player* player = AddPlayer();
    SceneManager::LoadSceneImmediately(0);
    Engine::Step(Step);
    journal.clear();
    return player;
  }
  void OpenBoards(std::vector<int32_t> indices) { SaveSystem::SaveUnlockedLevels(indices); }
  // Frames until the journal holds the text, at most limit.
  int FramesUntil(const std::string& text, int limit = 10) {
    for (int frames = 1; frames <= limit; ++frames) {
      Engine::Step(Step);
      for (const std::string& entry : journal) {
        if (entry == text) return frames;
      }
    }
    return -1;
  }

  std::vector<std::string> journal;
  LevelManager* levels = nullptr;
  MapManager* map = nullptr;
  Subscription changing, changed, unlocked;
};

}  // namespace torvane::testing
