// A board played headless on the test clock: a main gear turns a chain of two gears for a
// minute, a drag merges two gears, and a relaunch brings the board back from its save file.
#include <gtest/gtest.h>

#include "board/board_test_support.h"
#include "engine/scene_manager.h"
#include "support/engine_fixture.h"

namespace torvane::testing {
namespace {

// main - tile_a - tile_b, and a stall for a third gear.
const char* ChainBoard = R"({
  "name": "Chain",
  "mainGears": [{"name": "main", "position": [0, 0], "radius": 0.9, "toothCount": 12, "direction": 1, "speed": 10}],
  "tiles": [
    {"name": "tile_a", "position": [1.5, 0], "order": 0, "neighbours": ["tile_b"], "mainGear": "main"},
    {"name": "tile_b", "position": [3, 0], "order": 1, "neighbours": ["tile_a"]}
  ],
  "stalls": [{"name": "stall_1", "position": [3, -2]}],
  "trashCan": {"name": "trash_can", "position": [0, -3]}
})";

class BoardChainScenario : public BoardTest {
 protected:
  void Launch() {
    player = LaunchPlayer();
    SceneManager::SetBuildList(BoardScenes({Layout(ChainBoard)}));
    SceneManager::LoadScene(0);
    Engine::Step(1.0 / 60);
  }
  static void DragAndDrop(Vector3 from, Vector3 to) {
    DragFinger(from, to, [] { Engine::Step(1.0 / 60); });
    Engine::Step(1.0 / 60);
  }

  Player* player = nullptr;
};

TEST_F(BoardChainScenario, TurnsPayWhatTheBackgroundSaysAndTheBoardComesBack) {
  // A player past the first-run tutorial (whose start empties the board file).
  SaveSystem::SaveTutorialState(TutorialState::Finished);
  SaveGearAt("tile_a", 3);
  SaveGearAt("tile_b", 2);
  SaveGearAt("stall_1", 2);
  Launch();
  Run(1.5);

  // (25 + 5) coins per tooth contact, a third of a contact per second.
  GearSyncer* network = GearSyncer::Instance();
  EXPECT_EQ(network->GetMoneyEarnedPerSecond(), BigInteger(10));
  EXPECT_EQ(player->MoneyEarnedInLastSecondCurrentLevel, BigInteger(10));
  EXPECT_EQ(player->AllEarningsPerSecond, BigInteger(10));
  EXPECT_EQ(SaveSystem::LoadEarningsPerSecond(0), BigInteger(10));

  // A minute is twenty contact periods: the turns pay exactly the background rate.
  const BigInteger before = player->GetCoins();
  const BigInteger lifetimeBefore = player->GetLifetimeCoins();
  Run(60);
  EXPECT_EQ(player->GetCoins() - before, BigInteger(600));
  EXPECT_EQ(player->GetLifetimeCoins() - lifetimeBefore, BigInteger(600));
  EXPECT_EQ(GearOn("tile_a")->GearEarnText.Get(), TileNamed("tile_a")->GetGearEarnText());

  // The stall's gear onto the gear of its power: one gear of the next power, the stall empty.
  GearHandler* dragged = GearOn("stall_1");
  DragAndDrop(Vector3(3, -2, 0), Vector3(3, -0.2f, 0));
  Run(1);
  EXPECT_EQ(GearOn("tile_b"), dragged);
  EXPECT_EQ(dragged->GetGearPower(), 3);
  EXPECT_EQ(GearOn("stall_1"), nullptr);
  EXPECT_EQ(SavedPower("stall_1"), 0);
  EXPECT_EQ(SavedPower("tile_b"), 3);
  EXPECT_EQ(network->GetMoneyEarnedPerSecond(), BigInteger(17));  // 50 x 1/3, rounded
  EXPECT_EQ(player->MoneyEarnedInLastSecondCurrentLevel, BigInteger(17));

  // The store tick writes the board file; then the game is killed and launched again.
  Run(4);
  Relaunch();
  Launch();
  Run(1);
  EXPECT_EQ(GearOn("tile_a")->GetGearPower(), 3);
  EXPECT_EQ(GearOn("tile_b")->GetGearPower(), 3);
  EXPECT_EQ(GearOn("stall_1"), nullptr);
  EXPECT_EQ(Engine::Find("Gears")->GetTransform().ChildCount(), 2u);
  EXPECT_EQ(GearSyncer::Instance()->GetMoneyEarnedPerSecond(), BigInteger(17));
  const BigInteger relaunched = player->GetCoins();
  EXPECT_GE(relaunched, before + 600);  // the coins came back too (up to the last store)
  Run(60.0);
  EXPECT_EQ(player->GetCoins() - relaunched, BigInteger(1000));  // 50 coins a contact, 20 contacts
}

}  // namespace
}  // namespace torvane::testing
