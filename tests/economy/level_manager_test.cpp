/*
 * Checks how one board replaces another and what survives the change. Loading a board announces
 * the change at once, swaps the scene on the next frame and reports the new board three frames
 * later. The tests read this order from the fixture's journal, which the event subscriptions, the
 * board builders and a probe on each board write into. Frame counts are exact, so a test must step
 * the engine itself and clear old entries before it waits for the same text again.
 */
#include "economy/level_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/level_manager_persistent_objects.h"
#include "economy/level_test_support.h"
#include "engine/camera.h"
#include "engine/log.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;

// A component of a board that notes when it wakes and starts.
struct BoardProbe : Component {
  std::vector<std::string>* journal = nullptr;
  int board = 0;
  void Start() override { journal->push_back("start " + std::to_string(board)); }
};

class LevelManagerTest : public LevelTest {
 protected:
  Player* LaunchProbedGame(int boards) {
    // The build list keeps this function and runs it at each board load, long after this call has
    // returned, so it captures the fixture and no locals.
    return LaunchGame(boards, 100, [this](int i) {
      GameObject* object = GameObject::Create("Probe");
      // Kept inactive until both fields are set, because Start writes through the journal pointer.
      object->SetActive(false);
      auto* probe = object->AddComponent<BoardProbe>();
      probe->journal = &journal;
      probe->board = i;
      object->SetActive(true);
    });
  }
};

TEST_F(LevelManagerTest, ABoardChangeSwitchesTheSavePrefixFirstAndAnnouncesTheNewBoardThreeFramesAfterItStarted) {
  LaunchProbedGame(3);
  EXPECT_TRUE(journal.empty()) << "the launch board announces nothing";

  LevelManager::LoadLevel(2);
  // The prefix has switched while the old board is still on screen.
  EXPECT_THAT(journal, ElementsAre("changing 2 level2_ on 0"));
  EXPECT_EQ(SaveSystem::CurrentLevelKey(), "level2_");
  // This one frame builds and starts the board. "changed 2" must still be missing from the journal
  // after it.
  Engine::Step(Step);
  EXPECT_THAT(journal, ElementsAre("changing 2 level2_ on 0", "build 2", "start 2"));
  EXPECT_EQ(Engine::Find("Board1"), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
  EXPECT_EQ(FramesUntil("changed 2"), 3);

  // The board on screen reloads the same way.
  journal.clear();
  // The journal was cleared first because FramesUntil searches all of it: the earlier "changed 2"
  // would end the wait after one frame.
  LevelManager::LoadLevel(2);
  Engine::Step(Step);
  EXPECT_EQ(FramesUntil("changed 2"), 3);
  EXPECT_THAT(journal, ElementsAre("changing 2 level2_ on 2", "build 2", "start 2", "changed 2"));
}

TEST_F(LevelManagerTest, ABoardThatIsNotInTheBuildListIsRefusedBeforeAnythingIsAnnounced) {
  LaunchProbedGame(2);
  LogCapture log;
  // With two boards the valid indices are 0 and 1, so these are one below, the first past the end
  // and one far past it.
  for (int level : {-1, 2, 7}) {
    SCOPED_TRACE(level);
    LevelManager::LoadLevel(level);
    EXPECT_TRUE(log.ContainsSubstring("No board with index " + std::to_string(level)));
  }
  // A change takes four frames from request to report, so five would reveal a late one.
  Engine::RunFrames(5, Step);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(SaveSystem::CurrentLevelKey(), "level0_");
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
  EXPECT_NE(Engine::Find("Board1"), nullptr);
}

TEST_F(LevelManagerTest, PersistentObjectsOutliveBoardLoadsAndACopyABoardBringsRemovesItself) {
  LaunchProbedGame(2);
  GameObject* components = Engine::Find("PersistentComponents");
  auto* first = components->AddComponent<PersistentComponents>();
  GameObject* background = GameObject::Create("Background");
  background->AddComponent<PersistentBackground>();
  GameObject* cameraHolder = GameObject::Create("PersistentCamera");
  cameraHolder->SetActive(false);
  GameObject* cameraObject = GameObject::Create("InterfaceCamera", cameraHolder);
  // Switched off by hand, so that finding it on below proves the persistent camera did it when its
  // holder woke.
  cameraObject->SetActive(false);
  auto* persistentCamera = cameraHolder->AddComponent<PersistentCamera>();
  persistentCamera->uiCamera = cameraObject->AddComponent<Camera>();
  cameraHolder->SetActive(true);
  EXPECT_TRUE(cameraObject->ActiveSelf()) << "the interface camera is switched on";

  // The next board brings copies of all three.
  SetBoards(2, [](int) {
    // The builder ignores the board index. It is installed only after the launch, so the originals
    // register first and these are the late copies.
    GameObject::Create("ComponentsCopy")->AddComponent<PersistentComponents>();
    GameObject::Create("BackgroundCopy")->AddComponent<PersistentBackground>();
    GameObject::Create("CameraCopy")->AddComponent<PersistentCamera>();
  });
  // The first of the two frames below replaces the board, which would take the background and
  // camera holder with it if they did not keep themselves alive.
  LevelManager::LoadLevel(1);
  Engine::RunFrames(2, Step);
  EXPECT_EQ(PersistentComponents::Instance(), first);
  EXPECT_EQ(PersistentBackground::Instance(), background->GetComponent<PersistentBackground>());
  EXPECT_EQ(PersistentCamera::Instance(), persistentCamera);
  EXPECT_EQ(persistentCamera->GetUICamera(), cameraObject->GetComponent<Camera>());
  EXPECT_EQ(Engine::Find("ComponentsCopy"), nullptr);
  EXPECT_EQ(Engine::Find("BackgroundCopy"), nullptr);
  EXPECT_EQ(Engine::Find("CameraCopy"), nullptr);
  EXPECT_NE(Engine::Find("Background"), nullptr);
  EXPECT_NE(Engine::Find("PersistentCamera"), nullptr);
  // The player outlives the load too, still with the coins it was launched with.
  EXPECT_EQ(Player::Instance()->GetCoins(), BigInteger(100));
}

}  // namespace
}  // namespace torvane::testing
