// A new game played headless on the test clocks along the main road: buy gears until the stalls
// are full, place and merge them up to power 5, take a free gear for a rewarded ad, earn the
// next board, travel there and back; then quit and launch again and find everything kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/game_bootstrap.h"
#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/map_manager.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "platform/data_folder.h"
#include "services/ad_manager.h"
#include "support/game_scenario.h"
#include "ui/market_manager.h"

namespace torvane::testing {
namespace {

// Board 2 costs ten times this: a few minutes of play with a gear of power 5.
constexpr int64_t BaseCost = 1000;

// Board 1's tiles, those on the main gear first, and its stalls.
const std::vector<std::string> Tiles = {"tile_02", "tile_04", "tile_05", "tile_06", "tile_01", "tile_03"};
const std::vector<std::string> Stalls = {"stall_1", "stall_2", "stall_3"};

class MainRoadScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    std::ofstream(DataFolder::File("settings.json")) << R"({"board_unlock_base_cost": )" << BaseCost << "}";
    PreparePastTutorialSave();
  }

  static std::map<std::string, int> Board() {
    std::map<std::string, int> powers;
    for (const auto* names : {&Tiles, &Stalls}) {
      for (const std::string& name : *names) powers[name] = PowerOn(name);
    }
    return powers;
  }
  static int HighestOnBoard() {
    int highest = 0;
    for (const auto& [name, power] : Board()) highest = std::max(highest, power);
    return highest;
  }
  static bool StallsFull() {
    for (const std::string& s : Stalls) {
      if (PowerOn(s) == 0) return false;
    }
    return true;
  }
  // One move of a simple player: merge a pair of equal gears, else put a stall's gear on a
  // free tile; false when there is neither.
  bool MergeOrPlace() {
    const std::map<std::string, int> board = Board();
    for (const std::string& s : Stalls) {
      if (board.at(s) == 0) continue;
      for (const std::string& t : Tiles) {
        if (board.at(t) == board.at(s)) {
          Drag(s, t);
          return true;
        }
      }
    }
    for (size_t i = 0; i < Tiles.size(); ++i) {
      for (size_t j = i + 1; j < Tiles.size(); ++j) {
        if (board.at(Tiles[i]) != 0 && board.at(Tiles[i]) == board.at(Tiles[j])) {
          Drag(Tiles[j], Tiles[i]);
          return true;
        }
      }
    }
    for (size_t i = 0; i < Stalls.size(); ++i) {
      for (size_t j = i + 1; j < Stalls.size(); ++j) {
        if (board.at(Stalls[i]) != 0 && board.at(Stalls[i]) == board.at(Stalls[j])) {
          Drag(Stalls[j], Stalls[i]);
          return true;
        }
      }
    }
    for (const std::string& s : Stalls) {
      if (board.at(s) == 0) continue;
      for (const std::string& t : Tiles) {
        if (board.at(t) == 0) {
          Drag(s, t);
          return true;
        }
      }
    }
    return false;
  }
};

TEST_F(MainRoadScenario, ANewGameBuysMergesWatchesAnAdUnlocksBoardTwoTravelsAndComesBackToItAll) {
  Launch();
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
  EXPECT_EQ(ThePlayer().GetCoins(), BigInteger(100));
  EXPECT_EQ(SaveSystem::GetCurrentMarketGearPrice(), BigInteger(2));

  // Buy until the stalls are full (a gear on a tile earns the coins the stalls' last gears
  // cost); the next tap is refused with the stalls' warning.
  int bought = 0;
  while (!StallsFull()) {
    ASSERT_LT(Time::GameTime(), 1800);
    if (CloseAdCard()) continue;
    if (ThePlayer().CanAfford(Market().GetGearBuyPrice())) {
      TapElement("BuyButton");
      ++bought;
    } else if (PowerOn(Tiles[0]) == 0) {
      Drag("stall_1", Tiles[0]);
    } else {
      Run(1);
    }
  }
  EXPECT_GE(bought, 3);
  EXPECT_EQ(SaveSystem::LoadPurchasedGearCount(), bought);
  ASSERT_TRUE(RunUntil([] { return ThePlayer().CanAfford(Market().GetGearBuyPrice()); }, 600));
  const int64_t purchases = SaveSystem::LoadPurchasedGearCount();
  const BigInteger price = Market().NextBuyPrice;
  TapElement("BuyButton");
  EXPECT_EQ(LastWarning(), "All market stalls are full.");
  EXPECT_EQ(SaveSystem::LoadPurchasedGearCount(), purchases);
  EXPECT_EQ(Market().NextBuyPrice, price);

  // Place and merge, buying more as the coins come, up to a gear of power 5.
  while (HighestOnBoard() < 5) {
    ASSERT_LT(Time::GameTime(), 3600) << "stuck at power " << HighestOnBoard();
    if (CloseAdCard() || MergeOrPlace()) continue;
    if (!StallsFull() && ThePlayer().CanAfford(Market().GetGearBuyPrice())) {
      TapElement("BuyButton");
      continue;
    }
    Run(1);
  }
  EXPECT_GE(Player::GetHighestGearPower(), 5);
  EXPECT_GT(SaveSystem::LoadPurchasedGearCount(), 10);

  // A free gear for a rewarded ad, once the offer is up and a video is loaded.
  while (CloseAdCard() || MergeOrPlace()) {
  }
  ASSERT_FALSE(StallsFull());
  ASSERT_TRUE(
      RunUntil([] { return Market().IsHustleOfferActive() && AdManager::Instance()->IsRewardedAdReady(); }, 300));
  const std::map<std::string, int> beforeAd = Board();
  const int promised = Market().hustleableGearPower;
  const BigInteger coinsBeforeAd = ThePlayer().GetCoins();
  TapElement("FreeGearButton");
  EXPECT_TRUE(GameConfiguration::GamePaused) << "the video is on";
  ASSERT_TRUE(CloseAdCard());
  Run(0.5);
  EXPECT_EQ(Engine::Find("AdCard"), nullptr);
  EXPECT_FALSE(GameConfiguration::GamePaused);
  EXPECT_FALSE(Market().IsHustleOfferActive());
  int newGears = 0;
  for (const std::string& s : Stalls) {
    if (beforeAd.at(s) == 0 && PowerOn(s) == promised) ++newGears;
  }
  EXPECT_EQ(newGears, 1) << "the promised gear in a free stall";
  EXPECT_GE(ThePlayer().GetCoins(), coinsBeforeAd) << "for nothing";

  // Earn board 2, then buy it with the next-board button.
  const BigInteger cost = MapManager::Instance()->GetBoardLevelUnlockCost(2);
  EXPECT_EQ(cost, BigInteger(10 * BaseCost));
  ASSERT_TRUE(RunUntil([&] { return ThePlayer().CanAfford(cost); }, 1200));
  const std::map<std::string, int> boardOne = Board();
  const BigInteger before = ThePlayer().GetCoins();
  TapElement("NextBoardButton");
  EXPECT_LE(ThePlayer().GetCoins(), before - cost + BigInteger(1000)) << "paid (plus a few turns' earnings)";
  Run(1);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_THAT(SaveSystem::LoadUnlockedLevels(), ::testing::ElementsAre(0, 1));
  EXPECT_NE(Engine::Find("tile_09"), nullptr) << "board 2's own layout";
  EXPECT_EQ(PowerOn("tile_02"), 0) << "a new board starts empty";

  // Back to board 1: every gear where it was.
  Run(1);
  TapElement("PrevBoardButton");
  Run(1);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
  EXPECT_EQ(Board(), boardOne);

  // Quit and launch again: the same wallet, gears and unlocked boards.
  Run(2);
  const std::map<std::string, int> atQuit = Board();
  const BigInteger coinsAtQuit = ThePlayer().GetCoins();
  const BigInteger gemsAtQuit = ThePlayer().GetGems();
  const BigInteger lifetimeAtQuit = ThePlayer().GetLifetimeCoins();
  const BigInteger priceAtQuit = Market().NextBuyPrice;
  Quit();
  clock->Advance(60);
  Launch();
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
  EXPECT_EQ(ThePlayer().GetCoins(), coinsAtQuit);
  EXPECT_EQ(ThePlayer().GetGems(), gemsAtQuit);
  EXPECT_EQ(ThePlayer().GetLifetimeCoins(), lifetimeAtQuit);
  EXPECT_EQ(Market().NextBuyPrice, priceAtQuit);
  EXPECT_THAT(SaveSystem::LoadUnlockedLevels(), ::testing::ElementsAre(0, 1));
  EXPECT_EQ(Board(), atQuit);
  EXPECT_GE(Player::GetHighestGearPower(), 5);
  // And board 2 is open: the next-board button travels there without a charge.
  Run(1.5);
  const BigInteger coinsBefore = ThePlayer().GetCoins();
  TapElement("NextBoardButton");
  Run(1);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_GE(ThePlayer().GetCoins(), coinsBefore);
}

TEST_F(MainRoadScenario, ABoardCostBelowOneInTheSettingsIsRefused) {
  std::ofstream(DataFolder::File("settings.json")) << R"({"board_unlock_base_cost": -5})";
  Launch();
  EXPECT_EQ(MapManager::Instance()->BaseNextlevelCost, GameBootstrapSettings::DefaultBoardUnlockBaseCost);
  EXPECT_EQ(MapManager::Instance()->GetBoardLevelUnlockCost(2), BigInteger(100'000'000));
}

}  // namespace
}  // namespace torvane::testing
