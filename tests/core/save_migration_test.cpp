/*
 * Writes saves that carry old, missing or impossible version numbers, launches the game on them
 * and checks the result. The evidence is of two kinds: the log lines that the steps leave,
 * gathered by VersionLines, and the values then loaded or found on disk. The market price has a
 * second check, in which MarketPriceForGearsBought is compared with a plain replay that walks gear
 * by gear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/big_integer_utils.h"
#include "core/save_conversions.h"
#include "core/save_migration.h"
#include "core/save_system.h"
#include "engine/log.h"
#include "save_test_fixture.h"

namespace torvane {
namespace {

using SaveMigrationTest = testing::SaveTest;

// A finished tutorial keeps the first-run reset away, which would empty the board and return coins
// and market prices to their defaults before a test could check them.
SaveValue Finished() { return SaveConversions::FromTutorialState(TutorialState::Finished); }

std::vector<std::string> VersionLines(const LogCapture& log) {
  std::vector<std::string> lines;
  for (const LogEntry& e : log.Entries()) {
    // With a start position of 0, rfind tries only the beginning of the text, so this is a prefix
    // test.
    if (e.Text.rfind("Save file version updated from ", 0) == 0) lines.push_back(e.Text);
  }
  return lines;
}

TEST_F(SaveMigrationTest, CurrentOrNewerSavesRunNoStep) {
  struct Case {
    const char* name;
    std::optional<int> version;
  } cases[] = {{"no version key", std::nullopt}, {"current", 12}, {"from a newer game", 99}};
  for (const Case& c : cases) {
    SaveEntries game{{"gems", BigValue(5)}, {"tutorialState", Finished()}};
    // Without a version the key is left out of the file altogether; such a save counts as current
    // and not as the oldest.
    if (c.version) game["saveFileVersion"] = SaveValue::Int32(*c.version);
    WriteSave(GamePath(), game);
    LogCapture log;
    Relaunch();
    EXPECT_TRUE(VersionLines(log).empty()) << c.name;
    EXPECT_EQ(DiskValue(GamePath(), "saveFileVersion"), SaveValue::Int32(12)) << c.name;
    EXPECT_EQ(SaveSystem::LoadPlayerGems(), 5) << c.name;
  }
}

TEST_F(SaveMigrationTest, VersionEightRunsEveryLaterStep) {
  // One of the steps cuts nextBuyPrice to a quarter: 1001 gives 250, the fraction dropped. The
  // stored inflation of 0.25 is not the source of that factor, as 400 gives 100 in the version
  // seven test, where none is stored.
  WriteSave(GamePath(), {{"saveFileVersion", SaveValue::Int32(8)},
                         {"nextBuyPrice", BigValue(1001)},
                         {"itemPriceInflation", SaveValue::Float(0.25f)},
                         {"purchasedGearCount", SaveValue::Int64(3)},
                         {"achievementCompletedCountDailyLogin", SaveValue::Int32(7)},
                         {"tutorialState", Finished()}});
  LogCapture log;
  Launch();
  EXPECT_EQ(VersionLines(log), (std::vector<std::string>{"Save file version updated from 8 to 9",
                                                         "Save file version updated from 9 to 10",
                                                         "Save file version updated from 10 to 11",
                                                         "Save file version updated from 11 to 12"}));
  // Deferred step writes ride on the critical version write of their step.
  EXPECT_EQ(DiskValue(GamePath(), "nextBuyPrice"), BigValue(250));
  EXPECT_EQ(DiskValue(GamePath(), "itemPriceInflation"), SaveValue::Float(0.25f));
  EXPECT_EQ(DiskValue(GamePath(), "freeIAPAllowanceRemainingfree_coin"), SaveValue::Int32(3));
  EXPECT_EQ(DiskValue(GamePath(), "freeIAPAllowanceRemainingfree_gem"), SaveValue::Int32(5));
  // Three gears bought give a price of 40, as traced at the table of the next test.
  EXPECT_EQ(DiskValue(GamePath(), "cmgp"), BigValue(40));
  // The login count of 7 becomes the played days, widened from int32 to int64.
  EXPECT_EQ(DiskValue(GamePath(), "totalPlayedDays"), SaveValue::Int64(7));
  EXPECT_EQ(DiskValue(GamePath(), "saveFileVersion"), SaveValue::Int32(12));
}

TEST_F(SaveMigrationTest, VersionElevenRebuildsTheMarketPriceFromGearsBought) {
  // The price starts at 5, and gear n adds n times the increment, which is 5 at first. Gear 1
  // gives 5 + 5 = 10 and raises the increment to 6 (5.75 rounded), so gear 2 gives 10 + 12 = 22
  // and gear 3 gives 22 + 18 = 40. The next rise comes with gear 63: it still adds 63 x 6 to
  // 11722, giving 12100, and gear 64 adds 64 x 7, giving 12548.
  struct Case {
    int64_t gearsBought;
    int64_t price;
  } cases[] = {{0, 5},       {1, 10},      {2, 22},      {3, 40},     {10, 334},
               {62, 11722},  {63, 12100},  {64, 12548},  {100, 33338}};
  for (const Case& c : cases) {
    WriteSave(GamePath(), {{"saveFileVersion", SaveValue::Int32(11)},
                           {"purchasedGearCount", SaveValue::Int64(c.gearsBought)},
                           {"tutorialState", Finished()}});
    Relaunch();
    EXPECT_EQ(SaveSystem::GetCurrentMarketGearPrice(), c.price) << c.gearsBought << " gears bought";
    EXPECT_EQ(SaveSystem::LoadTotalPlayedDays(), 0);
  }
}

TEST_F(SaveMigrationTest, VersionSevenStartsOverFromTheBackups) {
  SaveStore game(GamePath());
  SaveStore board(BoardPath());
  WriteSave(game.BackupPath(), {{"saveFileVersion", SaveValue::Int32(7)},
                                {"gems", BigValue(55)},
                                {"nextBuyPrice", BigValue(400)},
                                {"tutorialState", Finished()}});
  WriteSave(board.BackupPath(), {{"level0_tile1", SaveConversions::FromGear(GearProperty{4, 125, {}})}});
  // The live game file differs from its backup in gems, 1 against 55, and the live board is empty,
  // so the values checked below must come from the backups.
  WriteSave(GamePath(), {{"saveFileVersion", SaveValue::Int32(7)}, {"gems", BigValue(1)}, {"tutorialState", Finished()}});
  WriteSave(BoardPath(), {});

  LogCapture log;
  Launch();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Game save file not found. Restoring from backup."));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Save file not found. Restoring from backup."));
  EXPECT_EQ(VersionLines(log).size(), 5u);  // 7 to 8 ... 11 to 12
  EXPECT_EQ(SaveSystem::LoadPlayerGems(), 55);
  EXPECT_EQ(SaveSystem::LoadGear("tile1").GearPower, 4);
  EXPECT_EQ(SaveSystem::LoadMarketplace().NextBuyPrice, 100);  // step 8 ran on the restored data
  EXPECT_EQ(DiskValue(GamePath(), "saveFileVersion"), SaveValue::Int32(12));
}

TEST_F(SaveMigrationTest, OldVersionsWithoutBackupsStartFromAnEmptySave) {
  struct Case {
    int version;
    size_t lines;
  } cases[] = {{5, 7}, {0, 12}, {-40, 12}};  // a negative version is damage and counts as the oldest
  for (const Case& c : cases) {
    Engine::Shutdown();
    SaveStore(GamePath()).DeleteFile();
    // A backup left by the round before would be restored and bring its values in.
    std::filesystem::remove(SaveStore(GamePath()).BackupPath());
    std::filesystem::remove(SaveStore(BoardPath()).BackupPath());
    WriteSave(GamePath(), {{"saveFileVersion", SaveValue::Int32(c.version)}, {"gems", BigValue(9)}});
    LogCapture log;
    Launch();
    EXPECT_EQ(VersionLines(log).size(), c.lines) << c.version;
    EXPECT_EQ(SaveSystem::LoadPlayerGems(), 100) << c.version;
    EXPECT_EQ(DiskValue(GamePath(), "saveFileVersion"), SaveValue::Int32(12)) << c.version;
  }
}

// The price after each number of gears bought, up to count, as the old layout defined it:
// one step per gear.
std::vector<BigInteger> ReplayedMarketPrices(int64_t count) {
  // The index is the number of gears bought, so entry 0 is the price before any purchase.
  std::vector<BigInteger> prices{5};
  BigInteger price = 5, increment = 5;
  int64_t lastStep = 0, period = 60;
  for (int64_t i = 0; i < count; ++i) {
    BigInteger newPrice = price + increment * BigInteger(i + 1);
    // The increment rises after the price is computed, so it counts from the next gear on. With i
    // = 0 it rises at once, and then after gaps of 62, 64, 66 and so on, up to 240.
    if ((i - lastStep) % period == 0) {
      increment = BigIntegerUtils::multiply(increment, 1.15f);
      lastStep = i;
      period = std::min<int64_t>(period + 2, 240);
    }
    price = newPrice;
    prices.push_back(price);
  }
  return prices;
}

TEST_F(SaveMigrationTest, MarketPriceFromGearsBoughtMatchesTheReplayWithoutAStepPerGear) {
  const std::vector<BigInteger> replayed = ReplayedMarketPrices(40000);
  // Every count through the first few dozen increment changes, where the period still grows.
  for (int64_t n = 0; n <= 3000; ++n) ASSERT_EQ(MarketPriceForGearsBought(n), replayed[n]) << n;
  for (int64_t n : {12345, 21299, 21300, 21301, 40000}) EXPECT_EQ(MarketPriceForGearsBought(n), replayed[n]) << n;
  EXPECT_EQ(MarketPriceForGearsBought(-3), BigInteger(5));
}

TEST_F(SaveMigrationTest, AHugeSavedGearCountMigratesAtTheBound) {
  WriteSave(GamePath(), {{"saveFileVersion", SaveValue::Int32(11)},
                         {"purchasedGearCount", SaveValue::Int64(1'000'000'000'000)},
                         {"tutorialState", Finished()}});
  LogCapture log;
  Relaunch();
  EXPECT_EQ(SaveSystem::GetCurrentMarketGearPrice(), MarketPriceForGearsBought(MaxReplayedGearsBought));
  // The price still climbs at the bound, so the saved count was cut to the bound itself and not to
  // a lower number.
  EXPECT_GT(SaveSystem::GetCurrentMarketGearPrice(), MarketPriceForGearsBought(MaxReplayedGearsBought - 1));
  EXPECT_TRUE(log.ContainsSubstring("Saved gear count 1000000000000 is beyond any real game"));
  EXPECT_EQ(DiskValue(GamePath(), "saveFileVersion"), SaveValue::Int32(12));
}

}  // namespace
}  // namespace torvane
