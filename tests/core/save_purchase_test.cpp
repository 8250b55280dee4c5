#include <gtest/gtest.h>

#include <filesystem>

#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "core/save_system.h"
#include "engine/engine.h"
#include "save_test_fixture.h"

namespace torvane {
namespace {

using SavePurchaseTest = testing::SaveTest;

// A file whose write cannot start, as on a full disk: its temporary name is taken by a folder.
void BlockWrites(const std::string& path) { std::filesystem::create_directory(path + ".tmp"); }
void AllowWrites(const std::string& path) { std::filesystem::remove(path + ".tmp"); }

SaveValue QueueOf(int32_t power, std::vector<int32_t> boards) {
  SaveMap map;
  map.Entries.push_back({SaveConversions::FromGear(GearProperty{power, 0, {}}), SaveValue::IntList(std::move(boards))});
  return SaveValue::Map(std::move(map));
}

TEST_F(SavePurchaseTest, APurchaseWritesNothingBeforeItEndsThenTheBoardFileFirst) {
  Launch();
  {
    SaveSystem::Purchase purchase;
    SaveSystem::SavePlayerGems(40);  // critical, held
    SaveSystem::SaveBoardTier(0, 2);
    EXPECT_EQ(DiskValue(GamePath(), "gems"), std::nullopt) << "held until the purchase ends";
  }
  EXPECT_EQ(DiskValue(GamePath(), "gems"), BigValue(40));
  EXPECT_EQ(DiskValue(BoardPath(), "level0_board0"), SaveValue::Int32(2)) << "the item went with its payment";

  // The game file cannot be written: what was bought is on disk without its payment.
  BlockWrites(GamePath());
  {
    SaveSystem::Purchase purchase;
    SaveSystem::SavePlayerGems(30);
    SaveSystem::SaveBoardTier(0, 3);
  }
  EXPECT_EQ(DiskValue(BoardPath(), "level0_board0"), SaveValue::Int32(3));
  EXPECT_EQ(DiskValue(GamePath(), "gems"), BigValue(40));
  AllowWrites(GamePath());

  // The board file cannot be written: the payment waits with it, and both go at the next tick.
  BlockWrites(BoardPath());
  {
    SaveSystem::Purchase purchase;
    SaveSystem::SavePlayerGems(20);
    SaveSystem::SaveBoardTier(0, 4);
  }
  EXPECT_EQ(DiskValue(GamePath(), "gems"), BigValue(40)) << "never the payment without its item";
  AllowWrites(BoardPath());
  Engine::RunFor(3.1);
  EXPECT_EQ(DiskValue(BoardPath(), "level0_board0"), SaveValue::Int32(4));
  EXPECT_EQ(DiskValue(GamePath(), "gems"), BigValue(20));
}

TEST_F(SavePurchaseTest, ACriticalGameWriteTakesTheDirtyBoardFileFirst) {
  // A coin-bought blocker is two deferred writes; any later critical write must not take the
  // coins to disk without the opening.
  Launch();
  SaveSystem::SavePlayerCoins(5);
  SaveSystem::SaveBlockerActiveStatus("blocker_1", false);
  SaveSystem::SavePlayerLevel(4);
  EXPECT_EQ(DiskValue(GamePath(), "coins"), BigValue(5));
  EXPECT_EQ(DiskValue(BoardPath(), "level0_blocker_1"), SaveValue::Bool(false));
}

TEST_F(SavePurchaseTest, APlacementCutBetweenTheFilesLeavesTheQueueOnceAtTheNextStart) {
  WriteSave(GamePath(), {{"tutorialState", SaveConversions::FromTutorialState(TutorialState::Finished)},
                         {SaveKeys::PurchasedGearsWaitingPlacement, QueueOf(8, {0, 0})}});
  Launch();
  // The stall's gear and the note reach the disk; the game file's write does not (the kill).
  SaveSystem::SaveGear(GearProperty{8, 0, {}}, "stall_1");
  BlockWrites(GamePath());
  SaveSystem::PlacePurchasedGearWaitingPlacementAtLevel(GearProperty{8, 0, {}}, 0);
  AllowWrites(GamePath());
  EXPECT_EQ(*DiskValue(GamePath(), SaveKeys::PurchasedGearsWaitingPlacement), QueueOf(8, {0, 0}));

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    Relaunch();
    EXPECT_EQ(*DiskValue(GamePath(), SaveKeys::PurchasedGearsWaitingPlacement), QueueOf(8, {0}))
        << "one gear placed, one still waiting, however often the game starts";
    EXPECT_EQ(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(0).GearPower, 8);
  }
  // A placement that reached both files leaves the queue alone at the next start.
  SaveSystem::PlacePurchasedGearWaitingPlacementAtLevel(GearProperty{8, 0, {}}, 0);
  Relaunch();
  EXPECT_EQ(*DiskValue(GamePath(), SaveKeys::PurchasedGearsWaitingPlacement), QueueOf(8, {}));
}

}  // namespace
}  // namespace torvane
