// Boards 4 to 6 played with their blockers by taps: a tile next to a blocker that it does not
// lock takes a gear, gives it back and does not buy the blocker; then each blocker opens its own
// way: coins at its board's share, gems, and a gear power that already stands on the board.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "board/blocker.h"
#include "board/gear_properties.h"
#include "board/tile.h"
#include "core/big_integer_utils.h"
#include "core/save_system.h"
#include "economy/level_manager.h"
#include "economy/map_manager.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/renderer_sprite.h"
#include "engine/scene_manager.h"
#include "platform/data_folder.h"
#include "support/game_scenario.h"
#include "ui/blocker_view.h"
#include "ui/persistent_ui_manager.h"

namespace torvane::testing {
namespace {

// Board 4 costs a million at this base, its coin blocker half of that.
constexpr int64_t BaseCost = 1000;

// On each board: a tile that its blocker's corner used to cover, with a gear put there and
// taken away to a tile further off; another such tile, left empty, to tap; a locked tile, whose
// tap reaches the blocker.
struct BoardProbe {
  int Index;
  const char* Corner;
  const char* Away;
  const char* EmptyCorner;
  const char* Locked;
};
const BoardProbe Probes[] = {
    {3, "tile_04", "tile_03", "tile_06", "tile_09"},
    {4, "tile_11", "tile_07", "tile_13", "tile_12"},
    {5, "tile_05", "tile_04", "tile_07", "tile_06"},
};

class BlockersBoardsScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    std::ofstream(DataFolder::File("settings.json")) << R"({"board_unlock_base_cost": )" << BaseCost << "}";
    // The store's reminder of free items stays away, so it covers nothing.
    FixStoreReminderDraw(0.99);
  }

  static Vector3 At(const std::string& name) { return Engine::Find(name)->GetTransform().Position(); }
  static Blocker* TheBlocker(const std::string& name = "blocker_1") {
    GameObject* object = Engine::Find(name);
    return object && !object->IsPendingDestroy() ? object->GetComponent<Blocker>() : nullptr;
  }
  // The next-board button, once its first second is over.
  void TapNext(int toIndex) {
    Run(1.1);
    TapElement("NextBoardButton");
    ASSERT_TRUE(RunUntil([toIndex] { return SceneManager::ActiveSceneIndex() == toIndex && TheBlocker(); }, 3));
    Run(1);  // the board's gears fly in and the board is announced
  }
  void TravelTo(int index) {
    LevelManager::LoadLevel(index);
    ASSERT_TRUE(RunUntil([index] { return SceneManager::ActiveSceneIndex() == index && TheBlocker(); }, 3));
    Run(0.5);
  }
  // A tap that reaches nothing of the blocker: no purchase, no warning.
  void TapMissesTheBlocker(Vector3 where) {
    const BigInteger coins = ThePlayer().GetCoins(), gems = ThePlayer().GetGems();
    const int toasts = Hub().LastToastIndex();
    Tap(OnScreen(where));
    Run(0.5);
    EXPECT_NE(TheBlocker(), nullptr) << "still locked";
    EXPECT_EQ(ThePlayer().GetCoins(), coins);
    EXPECT_EQ(ThePlayer().GetGems(), gems);
    EXPECT_EQ(Hub().LastToastIndex(), toasts) << "a warning showed";
  }
  // Whether a picture of the blocker is drawn over that point of the board.
  static bool DrawnOver(Vector3 point) {
    std::vector<SpriteRenderer*> pictures;
    Engine::Find("blocker_1")->GetComponentsInChildren<SpriteRenderer>(pictures, false);
    for (const SpriteRenderer* picture : pictures) {
      const Vector3 centre = picture->GetTransform().Position();
      if (std::fabs(centre.X - point.X) < picture->Size.X / 2 && std::fabs(centre.Y - point.Y) < picture->Size.Y / 2) {
        return true;
      }
    }
    return false;
  }
  void ProbeTheCover(const BoardProbe& probe) {
    SCOPED_TRACE(probe.Corner);
    ASSERT_EQ(PowerOn("stall_1"), 2);
    Drag("stall_1", probe.Corner);
    ASSERT_EQ(PowerOn(probe.Corner), 2) << "dropped next to the blocker";
    EXPECT_FALSE(DrawnOver(At(probe.Corner))) << "the gear there stays in view";
    EXPECT_TRUE(DrawnOver(At(probe.Locked)));
    Drag(probe.Corner, probe.Away);
    EXPECT_EQ(PowerOn(probe.Corner), 0) << "taken away again";
    EXPECT_EQ(PowerOn(probe.Away), 2);
    TapMissesTheBlocker(At(probe.EmptyCorner));
  }
  void TapTheBlocker(const std::string& where) {
    Tap(OnScreen(At(where)));
    Run(0.5);
    CloseAdCard();
  }
  static const std::string& CostText(const std::string& blocker) {
    return Engine::Find(blocker)->GetComponent<BlockerView>()->unlockCostText->Value;
  }
};

TEST_F(BlockersBoardsScenario, TilesBesideABlockerStayInPlayAndEachBlockerOpensItsOwnWay) {
  constexpr int64_t Coins = 600'000;
  PrepareSave([] {
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    SaveSystem::SaveUnlockedLevels({0, 1, 2, 3, 4, 5});
    SaveSystem::SavePlayerCoins(Coins);
    SaveSystem::SavePlayerGems(60);
    SaveSystem::SaveHighestLevelGear(12);
    for (const BoardProbe& probe : Probes) {
      SaveSystem::LevelChanged(probe.Index);
      SaveSystem::SaveGear(GearProperties::Asset().GetGearProperty(2), "stall_1");
    }
    // Board 6's power: a 12 already standing there.
    SaveSystem::SaveGear(GearProperties::Asset().GetGearProperty(12), "tile_01");
    SaveSystem::LevelChanged(0);
  });
  Launch();
  ASSERT_GT(Hub()._errors.size(), 1u) << "a warning moves the toast index";

  // Board 4: coins, half of what the board cost.
  ASSERT_NO_FATAL_FAILURE(TravelTo(3));
  ProbeTheCover(Probes[0]);
  ASSERT_EQ(ThePlayer().GetCoins(), BigInteger(Coins));
  EXPECT_EQ(CostText("blocker_1"), BigIntegerUtils::bigIntegerToString(BigInteger(500'000)));
  TapTheBlocker(Probes[0].Locked);
  EXPECT_EQ(TheBlocker(), nullptr);
  EXPECT_EQ(ThePlayer().GetCoins(), BigInteger(Coins - 500'000));
  EXPECT_FALSE(Engine::Find(Probes[0].Locked)->GetComponent<Tile>()->IsTileBlocked);

  // Board 5: gems.
  ASSERT_NO_FATAL_FAILURE(TapNext(4));
  ProbeTheCover(Probes[1]);
  TapTheBlocker("main_gear_2");
  EXPECT_EQ(TheBlocker(), nullptr);
  EXPECT_EQ(ThePlayer().GetGems(), BigInteger(10));

  // Board 6: the power asked for stands on the board; the tint says so and the tap agrees.
  ASSERT_NO_FATAL_FAILURE(TapNext(5));
  ASSERT_EQ(PowerOn("tile_01"), 12);
  BlockerView* view = Engine::Find("blocker_1")->GetComponent<BlockerView>();
  EXPECT_EQ(view->blockerMenuButton->RestColor(), view->canAffordColor);
  ProbeTheCover(Probes[2]);
  const int toasts = Hub().LastToastIndex();
  TapTheBlocker(Probes[2].Locked);
  EXPECT_EQ(TheBlocker(), nullptr);
  EXPECT_EQ(Hub().LastToastIndex(), toasts) << "refused with: " << LastWarning();
  EXPECT_EQ(ThePlayer().GetCoins(), BigInteger(Coins - 500'000));
  EXPECT_EQ(ThePlayer().GetGems(), BigInteger(10));
}

// Every coin blocker costs the same share of its own board on every board, as the board costs
// follow the installation's base: half a board for the first blocker, half more for each next.
TEST_F(BlockersBoardsScenario, EveryCoinBlockerCostsItsShareOfItsBoard) {
  PrepareSave([] {
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    SaveSystem::SaveUnlockedLevels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  });
  Launch();
  int coinBlockers = 0;
  for (int index = 3; index < SceneManager::SceneCount(); ++index) {
    SCOPED_TRACE(SceneManager::SceneName(index));
    ASSERT_NO_FATAL_FAILURE(TravelTo(index));
    const BigInteger boardCost = MapManager::Instance()->GetBoardLevelUnlockCost(index + 1);
    for (int number = 1; Engine::Find("blocker_" + std::to_string(number)); ++number) {
      const Blocker* blocker = TheBlocker("blocker_" + std::to_string(number));
      if (blocker->Kind() != BlockerKind::Coins) continue;
      ++coinBlockers;
      EXPECT_EQ(blocker->UnlockCost() * BigInteger(2), boardCost * BigInteger(number)) << blocker->CostText();
      EXPECT_EQ(CostText("blocker_" + std::to_string(number)),
                BigIntegerUtils::bigIntegerToString(blocker->UnlockCost()));
    }
  }
  EXPECT_GE(coinBlockers, 8);
}

}  // namespace
}  // namespace torvane::testing
