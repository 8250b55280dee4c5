/*
 * Drives SaveSystem through its public calls, engine time and game events, and checks both what it
 * reads back and what has reached the disk. Values go first into caches: a critical save writes
 * the game file at once if the value changed, while a deferred one marks its file dirty until the
 * next 3 s tick. Every fourth tick also makes the backups. Most tests therefore launch, save, let
 * time run or send an engine event, and then look at DiskValue or relaunch. The GameQueries hooks
 * are shared, so tests that replace them put the original back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>

#include "core/game_events.h"
#include "core/save_conversions.h"
#include "core/save_system.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/save_writer.h"
#include "save_test_fixture.h"

namespace torvane {
namespace {

using SaveSystemTest = testing::SaveTest;

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Colour and offsets keep their defaults; a test that needs them sets them on the returned gear.
GearProperty Gear(int power, int64_t earn, const std::string& sprite = "") {
  GearProperty gear;
  gear.GearPower = power;
  gear.GearEarnPerRotation = earn;
  gear.GearDesign.GearMaterialSprite = sprite;
  return gear;
}

TEST_F(SaveSystemTest, FreshGameReadsTheDefaults) {
  LogCapture log;
  Launch();
  EXPECT_TRUE(SaveSystem::IsLoaded());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Game save file not found. Restoring from backup."));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Save file not found. Restoring from backup."));
  // The start itself writes the game file, so the version is on disk before anything is saved.
  EXPECT_EQ(DiskValue(GamePath(), "saveFileVersion"), SaveValue::Int32(12));
  struct stat info {};
  ASSERT_EQ(::stat(DataFolder::Path().c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0700u);  // readable by the user only, as are the files
  ASSERT_EQ(::stat(GamePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  EXPECT_EQ(SaveSystem::LoadPlayerCoins(), 100);
  EXPECT_EQ(SaveSystem::LoadPlayerLifetimeCoins(), 100);
  EXPECT_EQ(SaveSystem::LoadPlayerGems(), 100);
  EXPECT_EQ(SaveSystem::LoadPlayerLifetimeGems(), 200);
  EXPECT_EQ(SaveSystem::LoadPlayerLifetimeSpentGems(), 0);
  EXPECT_EQ(SaveSystem::LoadPlayerLevel(), 1);
  EXPECT_EQ(SaveSystem::LoadPlayerLevelProgress(), 0);
  EXPECT_EQ(SaveSystem::GetHighestLevelGear(), 0);
  EXPECT_EQ(SaveSystem::LoadUnlockedLevels(), std::vector<int32_t>{0});
  // A new save begins at version 12 and runs no migration step, so this is the plain default of 2
  // and not the 5 that migration computes for zero gears bought.
  EXPECT_EQ(SaveSystem::GetCurrentMarketGearPrice(), 2);
  EXPECT_TRUE(SaveSystem::GetAudioState());
  EXPECT_EQ(SaveSystem::LoadBackgroundIndex(), 1);
  EXPECT_EQ(SaveSystem::LoadGigaMergeMasterConfigurationSelected(), 2);
  EXPECT_TRUE(SaveSystem::LoadBlockerActiveStatus("blocker_a"));
  EXPECT_TRUE(SaveSystem::LoadGear("tile3").IsEmpty());
  EXPECT_EQ(SaveSystem::LoadEarningsPerSecond(4), 0);
  EXPECT_EQ(SaveSystem::LoadBoardTier(0), 0);
  EXPECT_FALSE(SaveSystem::LoadUpgrade("Income").has_value());
  // The default here is the caller's second argument, handed back because nothing is stored for
  // that product.
  EXPECT_EQ(SaveSystem::LoadFreeIAPAllowanceRemaining("free_gem", 9), 9);
  EXPECT_EQ(SaveSystem::GetSaveFileVersion(), 12);
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 0);
  EXPECT_FALSE(SaveSystem::GetRateReviewPopupShown());
  // An empty queue answers with a gear of power 0, which is how callers can tell that nothing
  // waits.
  EXPECT_EQ(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(0).GearPower, 0);
  // With nothing saved the absence begins now and earns nothing, so a new player has no reward to
  // collect.
  AfkRewardStart afk = SaveSystem::LoadPlayerAFKStarted();
  EXPECT_EQ(afk.PlayerLeftAt, Now);
  EXPECT_EQ(afk.EarnPerMinute, 0);
  MarketplaceState market = SaveSystem::LoadMarketplace();
  EXPECT_EQ(market.NextBuyPrice, 2);
  EXPECT_EQ(market.ItemPriceInflation, 0.0015f);
  // Set once, at the first start, to the current time.
  EXPECT_EQ(SaveSystem::LoadFirstLoginDate(), WallClock::TimePoint(std::chrono::seconds(Now)));
}

TEST_F(SaveSystemTest, EveryValueTypeSurvivesARelaunch) {
  Launch();
  // 10^60 + 7 is far beyond 64 bits, and the final 7 would be lost if the amount passed through a
  // floating-point number.
  BigInteger huge = BigInteger::Pow(10, 60) + 7;
  // The odd microseconds show up any rounding of the date to milliseconds or seconds.
  auto login = WallClock::TimePoint(std::chrono::microseconds(1'600'000'000'123'456));
  Upgrade upgrade;
  upgrade.Name = "Gear Speed";
  upgrade.CurrentLevel = 17;
  upgrade.UpgradeLevelThresholdsForLevelEffectIncrease = {0, 150, 300};
  upgrade.LevelEffectIncrease = {0, 0.005f, 0.001f, 0.0005f};
  upgrade.BaseNextLevelCost = 5000;
  upgrade.BaseNextLevelCostIncrease = huge;
  upgrade.NextLevelCostIncreaseInflation = 0.25f;
  upgrade.CurrentLevelEffect = 0.085f;
  upgrade.NextLevelEffect = 0.09f;
  upgrade.NextLevelCost = -huge;
  GearProperty gear = Gear(9, 390625, "gear_brass");
  gear.GearDesign.GearColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
  gear.GearDesign.X_Offset = 0.25f;
  gear.GearDesign.Y_Offset = -0.75f;

  SaveSystem::SavePlayerCoins(huge);
  SaveSystem::SavePlayerLifetimeSpentGems(-huge);
  SaveSystem::SaveFirstLoginDate(login);
  // Leaving Prep matters for the rest of the test: a relaunch at Prep would run the first-run
  // reset and wipe the coins, the unlocked boards and the gear saved here.
  SaveSystem::SaveTutorialState(TutorialState::Step3);
  SaveSystem::SaveUpgrade(upgrade);
  SaveSystem::SaveUnlockedLevels({0, 4, 2});
  SaveSystem::SaveAudioState(false);
  // 2^40 does not fit in 32 bits, so a count narrowed on its way to the file would come back
  // wrong.
  SaveSystem::SetTotalGearCount(int64_t{1} << 40);
  SaveSystem::SaveMarketplace(BigInteger(3), 0.0015f);
  SaveSystem::SaveGear(gear, "stall2");
  SaveSystem::SaveBlockerActiveStatus("blocker_b", false);
  SaveSystem::SaveBoardTier(0, 3);
  // Several of these saves are deferred; quitting writes both files, so nothing is lost with the
  // cache when the game is relaunched.
  Engine::SendApplicationQuit();

  Relaunch();
  EXPECT_EQ(SaveSystem::LoadPlayerCoins(), huge);
  EXPECT_EQ(SaveSystem::LoadPlayerLifetimeSpentGems(), -huge);
  EXPECT_EQ(SaveSystem::LoadFirstLoginDate(), login);
  // The loaded state and the stored one differ on purpose: a tutorial left at Step3 reads as
  // Finished, while the file still holds Step3.
  EXPECT_EQ(SaveSystem::GetTutorialState(), TutorialState::Finished);
  EXPECT_EQ(DiskValue(GamePath(), "tutorialState"), SaveConversions::FromTutorialState(TutorialState::Step3));
  EXPECT_EQ(SaveSystem::LoadUnlockedLevels(), (std::vector<int32_t>{0, 4, 2}));
  EXPECT_FALSE(SaveSystem::GetAudioState());
  EXPECT_EQ(SaveSystem::LoadTotalGearCount(), int64_t{1} << 40);
  EXPECT_EQ(SaveSystem::LoadMarketplace().ItemPriceInflation, 0.0015f);
  EXPECT_FALSE(SaveSystem::LoadBlockerActiveStatus("blocker_b"));
  EXPECT_EQ(SaveSystem::LoadBoardTier(0), 3);

  std::optional<Upgrade> loaded = SaveSystem::LoadUpgrade("Gear Speed");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Name, upgrade.Name);
  EXPECT_EQ(loaded->CurrentLevel, 17);
  EXPECT_EQ(loaded->UpgradeLevelThresholdsForLevelEffectIncrease, upgrade.UpgradeLevelThresholdsForLevelEffectIncrease);
  EXPECT_EQ(loaded->LevelEffectIncrease, upgrade.LevelEffectIncrease);
  EXPECT_EQ(loaded->BaseNextLevelCost, 5000);
  EXPECT_EQ(loaded->BaseNextLevelCostIncrease, huge);
  EXPECT_EQ(loaded->NextLevelCostIncreaseInflation, 0.25f);
  EXPECT_EQ(loaded->CurrentLevelEffect, 0.085f);
  EXPECT_EQ(loaded->NextLevelEffect, 0.09f);
  EXPECT_EQ(loaded->NextLevelCost, -huge);

  GearProperty back = SaveSystem::LoadGear("stall2");
  EXPECT_EQ(back.GearPower, 9);
  EXPECT_EQ(back.GearEarnPerRotation, 390625);
  EXPECT_EQ(back.GearDesign.GearColor, gear.GearDesign.GearColor);
  EXPECT_EQ(back.GearDesign.GearMaterialSprite, "gear_brass");
  EXPECT_EQ(back.GearDesign.X_Offset, 0.25f);
  EXPECT_EQ(back.GearDesign.Y_Offset, -0.75f);
}

TEST_F(SaveSystemTest, CriticalWritesAreOnDiskAtOnceAndDeferredOnesWithinOnePeriod) {
  Launch();
  SaveSystem::SavePlayerGems(55);
  EXPECT_EQ(DiskValue(GamePath(), "gems"), BigValue(55));

  // The coins are saved after the gems. In the other order the critical gem write would take them
  // along, as it stores the whole cache, and there would be nothing deferred to observe.
  SaveSystem::SavePlayerCoins(777);
  SaveSystem::SaveEarningsPerSecond(12);
  EXPECT_TRUE(SaveSystem::GameSaveRequired());
  // Each file has its own dirty flag: the coins set the game file's and the earnings set the board
  // file's.
  EXPECT_TRUE(SaveSystem::SaveRequired());
  EXPECT_FALSE(DiskValue(GamePath(), "coins"));
  // The board file does not exist until something of the board is first written.
  EXPECT_FALSE(Exists(BoardPath()));

  // 2.9 s stays just short of the tick at 3 s, and the next 0.2 s steps over it to 3.1 s.
  Engine::RunFor(2.9);
  EXPECT_FALSE(DiskValue(GamePath(), "coins"));
  Engine::RunFor(0.2);  // the first tick, 3 s after the routine began
  EXPECT_EQ(DiskValue(GamePath(), "coins"), BigValue(777));
  EXPECT_EQ(DiskValue(BoardPath(), "level0_earningsPerSecond"), BigValue(12));
  EXPECT_FALSE(SaveSystem::GameSaveRequired());
  EXPECT_FALSE(SaveSystem::SaveRequired());
}

TEST_F(SaveSystemTest, BackupsComeOnTheFourthTickAndEveryFourthAfter) {
  Launch();
  SaveSystem::SaveEarningsPerSecond(1);
  SaveSystem::SavePlayerGems(1);
  SaveStore game(GamePath());
  SaveStore board(BoardPath());

  // The ticks at 3, 6 and 9 s write the files but make no backup.
  Engine::RunFor(11.9);  // three ticks
  EXPECT_FALSE(game.BackupExists());
  EXPECT_FALSE(board.BackupExists());
  Engine::RunFor(0.2);  // the fourth, at 12 s
  ASSERT_TRUE(game.BackupExists());
  ASSERT_TRUE(board.BackupExists());
  EXPECT_EQ(*SaveStore::ReadFile(game.BackupPath()).Entries->at("gems").AsBigInteger(), SaveBigInteger{"1"});

  SaveSystem::SavePlayerGems(2);  // a backup is a copy of the file, so it trails until the next one
  // 12.1 s have passed, so this runs to 23.9 s, just before the eighth tick; the copy still holds
  // the value from 12 s.
  Engine::RunFor(11.8);
  EXPECT_EQ(*SaveStore::ReadFile(game.BackupPath()).Entries->at("gems").AsBigInteger(), SaveBigInteger{"1"});
  Engine::RunFor(0.2);  // 24 s
  EXPECT_EQ(*SaveStore::ReadFile(game.BackupPath()).Entries->at("gems").AsBigInteger(), SaveBigInteger{"2"});
}

TEST_F(SaveSystemTest, BackupIntervalsOutsideTheIntRangeOrNotANumberAreSafe) {
  // The huge intervals are accepted without a warning and simply put the backup out of reach. NaN
  // and a negative interval draw the warning and get the default cadence, a backup at 12 s.
  struct Case {
    float backupSeconds;
    bool backupByTwelveSeconds;  // the default cadence
    bool warns;
  } cases[] = {{1e30f, false, false},
               {std::numeric_limits<float>::infinity(), false, false},
               {std::numeric_limits<float>::quiet_NaN(), true, true},
               {-5, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backupSeconds);
    Engine::Shutdown();
    // A backup left by the case before would make BackupExists true whatever this interval does.
    std::filesystem::remove_all(DataFolder::Path());
    EnsureFolder();
    LogCapture log;
    GameObject* object = GameObject::Create("SaveSystem");
    // The object is inactive while the component is added, so start-up waits until it is activated
    // with its intervals in place.
    object->SetActive(false);
    object->AddComponent<SaveSystem>(3.0f, c.backupSeconds);
    object->SetActive(true);
    SaveSystem::SavePlayerGems(1);
    Engine::RunFor(12.1);
    EXPECT_EQ(SaveStore(GamePath()).BackupExists(), c.backupByTwelveSeconds);
    // At 72.1 s the huge intervals must still have made no backup, which shows that they did not
    // end up as some small number of ticks.
    Engine::RunFor(60);
    EXPECT_EQ(SaveStore(GamePath()).BackupExists(), c.backupByTwelveSeconds);
    EXPECT_EQ(log.ContainsSubstring("BackupSaveAfterSeconds must not be negative"), c.warns);
  }
}

TEST_F(SaveSystemTest, ANonPositiveStorePeriodFallsBackToThreeSeconds) {
  GameObject* object = GameObject::Create("SaveSystem");
  object->SetActive(false);
  // The period can be set after AddComponent because the object is inactive and the component has
  // not started yet.
  object->AddComponent<SaveSystem>()->HardSaveAfterSeconds = 0;
  object->SetActive(true);
  LogCapture log;
  // One frame is enough for the store routine to begin and report the bad period.
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(log.ContainsSubstring("HardSaveAfterSeconds must be positive"));
  SaveSystem::SavePlayerCoins(5);
  // With the frame above this is about 2.92 s, still before the fallback tick at 3 s; the next 0.2
  // s crosses it.
  Engine::RunFor(2.9);
  EXPECT_FALSE(DiskValue(GamePath(), "coins"));  // not written every frame
  Engine::RunFor(0.2);
  EXPECT_EQ(DiskValue(GamePath(), "coins"), BigValue(5));
}

TEST_F(SaveSystemTest, PauseFocusAndQuitWriteBothFilesEvenWithNothingDirty) {
  struct Case {
    const char* name;
    // None of the lambdas captures anything, so each converts to a plain function pointer.
    void (*send)();
  } cases[] = {
      {"pause", [] { Engine::SendApplicationPause(true); }},
      {"resume", [] { Engine::SendApplicationPause(false); }},
      {"focus lost", [] { Engine::SendApplicationFocus(false); }},
      {"focus gained", [] { Engine::SendApplicationFocus(true); }},
      {"quit", [] { Engine::SendApplicationQuit(); }},
  };
  for (const Case& c : cases) {
    Relaunch();
    // The start has already written the game file. With both files removed, their presence
    // afterwards can come only from the event.
    std::filesystem::remove(GamePath());
    std::filesystem::remove(BoardPath());
    // The clean flag is a precondition: it shows that the event writes without regard to whether
    // anything changed.
    ASSERT_FALSE(SaveSystem::GameSaveRequired());
    c.send();
    EXPECT_TRUE(Exists(GamePath())) << c.name;
    EXPECT_TRUE(Exists(BoardPath())) << c.name;
  }
}

// A critical save of a value the file already holds (the start stores what it loaded) does
// not write the file: what is waiting in the cache goes with the tick. A changed value, or a
// file gone from the disk, is written at once.
TEST_F(SaveSystemTest, ACriticalSaveOfWhatTheFileHoldsWaitsForTheTick) {
  Launch();
  SaveSystem::SavePlayerGems(9);
  // The tick settles whatever is still waiting, so the dirty flag seen later belongs to the launch
  // count.
  Engine::RunFor(3.1);
  ASSERT_FALSE(SaveSystem::GameSaveRequired());
  SaveSystem::SaveGameLaunchCount(5);  // deferred
  SaveSystem::SavePlayerGems(9);
  // A write stores the whole cache, so the missing launch count proves that the repeated gem save
  // wrote nothing.
  EXPECT_EQ(DiskValue(GamePath(), "gameLaunchCount"), std::nullopt);
  EXPECT_TRUE(SaveSystem::GameSaveRequired());
  Engine::RunFor(3.1);
  EXPECT_EQ(DiskValue(GamePath(), "gameLaunchCount"), SaveValue::Int32(5));

  SaveSystem::SaveGameLaunchCount(6);
  // The new gem value forces a write at once, and the waiting launch count goes with it.
  SaveSystem::SavePlayerGems(10);
  EXPECT_EQ(DiskValue(GamePath(), "gems"), BigValue(10));
  EXPECT_EQ(DiskValue(GamePath(), "gameLaunchCount"), SaveValue::Int32(6));

  // The cache still holds 10, but the file that held it is gone, so an equal value must be written
  // again.
  std::filesystem::remove(GamePath());
  SaveSystem::SavePlayerGems(10);
  EXPECT_EQ(DiskValue(GamePath(), "gems"), BigValue(10));
}

TEST_F(SaveSystemTest, AFailedWriteStaysDirtyAndIsRetriedByTheNextTick) {
  Launch();
  std::filesystem::create_directory(GamePath() + ".tmp");  // the write cannot start, as on a full disk
  SaveSystem::SavePlayerGems(9);
  // A critical save that fails must leave the flag set, as this is what makes the next tick try
  // again.
  EXPECT_TRUE(SaveSystem::GameSaveRequired());
  EXPECT_EQ(DiskValue(GamePath(), "gems"), std::nullopt);

  std::filesystem::remove(GamePath() + ".tmp");
  Engine::RunFor(3.1);
  EXPECT_EQ(DiskValue(GamePath(), "gems"), BigValue(9));
  EXPECT_FALSE(SaveSystem::GameSaveRequired());
}

TEST_F(SaveSystemTest, NothingReachesTheDiskBeforeStartUp) {
  SaveSystem::SavePlayerGems(5);  // critical, but the caches are not built yet
  EXPECT_FALSE(Exists(GamePath()));
  Launch();
  // The early value is dropped and not kept for later: after the start the gems read as the
  // default.
  EXPECT_EQ(SaveSystem::LoadPlayerGems(), 100);
}

TEST_F(SaveSystemTest, ASecondCopyDestroysItselfAndLeavesTheCachesAlone) {
  SaveSystem* first = Launch();
  SaveSystem::SavePlayerCoins(321);  // deferred: only in the cache
  // This makes a second SaveSystem while the first one is running.
  Launch();
  // The step gives the engine a frame in which to finish destroying the copy.
  Engine::Step(1.0 / 60);
  EXPECT_EQ(SaveSystem::Instance(), first);
  EXPECT_EQ(Engine::FindObjectsOfType<SaveSystem>().size(), 1u);
  // 321 exists only in memory, so caches rebuilt from disk by the second copy would answer 100
  // here.
  EXPECT_EQ(SaveSystem::LoadPlayerCoins(), 321);
}

TEST_F(SaveSystemTest, DeletedGameFileComesBackFromItsBackup) {
  Launch();
  SaveSystem::SavePlayerGems(7);
  // 12.2 s takes in the fourth tick, the first one that makes a backup.
  Engine::RunFor(12.2);
  SaveWriter::WaitIdle();  // the tick's backup is made on the save writer
  std::filesystem::remove(GamePath());

  LogCapture log;
  Relaunch();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Game save file not found. Restoring from backup."));
  EXPECT_EQ(SaveSystem::LoadPlayerGems(), 7);
}

TEST_F(SaveSystemTest, TutorialLeftAtAnyStepCountsAsFinishedAndWipesNothing) {
  Launch();
  // This differs from the reset test below in the tutorial state: there it is still Prep, and the
  // same kind of data is wiped.
  SaveSystem::SaveTutorialState(TutorialState::Step3);
  SaveSystem::SavePlayerCoins(500);
  SaveSystem::SaveGear(Gear(4, 125), "tile1");
  Engine::SendApplicationQuit();

  Relaunch();
  EXPECT_EQ(SaveSystem::GetTutorialState(), TutorialState::Finished);
  EXPECT_EQ(SaveSystem::LoadPlayerCoins(), 500);
  EXPECT_EQ(SaveSystem::LoadGear("tile1").GearPower, 4);
}

TEST_F(SaveSystemTest, FirstRunResetEmptiesTheBoardAndTheFirstRunKeysButKeepsGems) {
  Launch();  // tutorial still at Prep
  SaveSystem::SavePlayerCoins(500);
  SaveSystem::SavePlayerLifetimeCoins(900);
  SaveSystem::SavePlayerAFKStarted(Now - 60, 40);
  SaveSystem::SaveUnlockedLevels({0, 1});
  SaveSystem::SaveMarketplace(1000, 0.5f);
  SaveSystem::SaveTotalBoostsUsed(3);
  // From here to the audio state come the values that must outlive the reset; those above, and the
  // gear below, must not.
  SaveSystem::SavePlayerGems(42);
  SaveSystem::SavePlayerLifetimeGems(420);
  SaveSystem::SavePlayerLevel(7);
  SaveSystem::SaveGameLaunchCount(5);
  SaveSystem::SaveAudioState(false);
  SaveSystem::SaveGear(Gear(4, 125), "tile1");
  // Everything has to be on disk first, or the relaunch would find nothing to reset.
  Engine::SendApplicationQuit();
  ASSERT_TRUE(Exists(BoardPath()));

  Relaunch();
  EXPECT_EQ(SaveSystem::GetTutorialState(), TutorialState::Prep);
  // The board file is deleted during the start itself, whereas the keys removed from the game file
  // are still on disk until its next write.
  EXPECT_FALSE(Exists(BoardPath()));
  EXPECT_TRUE(SaveSystem::LoadGear("tile1").IsEmpty());
  EXPECT_EQ(SaveSystem::LoadPlayerCoins(), 100);
  EXPECT_EQ(SaveSystem::LoadPlayerLifetimeCoins(), 100);
  EXPECT_EQ(SaveSystem::LoadPlayerAFKStarted().EarnPerMinute, 0);
  EXPECT_EQ(SaveSystem::LoadUnlockedLevels(), std::vector<int32_t>{0});
  EXPECT_EQ(SaveSystem::LoadMarketplace().NextBuyPrice, 2);
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 0);
  EXPECT_EQ(SaveSystem::LoadPlayerGems(), 42);
  EXPECT_EQ(SaveSystem::LoadPlayerLifetimeGems(), 420);
  EXPECT_EQ(SaveSystem::LoadPlayerLevel(), 7);
  EXPECT_EQ(SaveSystem::GameLaunchCount(), 5);
  EXPECT_FALSE(SaveSystem::GetAudioState());

  // The removals ride on the next write of the game file.
  EXPECT_TRUE(DiskValue(GamePath(), "coins"));
  // A pause writes both files whatever their state, and this write carries the removals out.
  Engine::SendApplicationPause(true);
  EXPECT_FALSE(DiskValue(GamePath(), "coins"));
  EXPECT_EQ(DiskValue(GamePath(), "gems"), BigValue(42));
}

TEST_F(SaveSystemTest, BoardKeysFollowTheBoardAboutToLoad) {
  auto original = GameQueries::CurrentBoardIndex;
  // The hook answers 3 for the whole first half of the test, so the later change to board 2 can
  // come only from the event.
  GameQueries::CurrentBoardIndex = [] { return 3; };
  Launch();
  EXPECT_EQ(SaveSystem::CurrentLevelKey(), "level3_");
  SaveSystem::SaveEarningsPerSecond(33);

  // The event alone moves the key prefix. The saves that follow must land under level2_ although
  // the query still says 3.
  GameEvents::OnLevelChanging.Raise(2);
  EXPECT_EQ(SaveSystem::CurrentLevelKey(), "level2_");
  SaveSystem::SaveGear(Gear(5, 625), "tile7");
  SaveSystem::SaveBoardTier(2, 1);
  SaveSystem::SaveEarningsPerSecond(22);
  Engine::SendApplicationQuit();
  EXPECT_EQ(DiskValue(BoardPath(), "level2_tile7"), SaveConversions::FromGear(Gear(5, 625)));
  EXPECT_EQ(DiskValue(BoardPath(), "level2_board2"), SaveValue::Int32(1));
  // Reading with a board number reaches that board's own key, so 33 saved for board 3 is untouched
  // by the 22 saved for board 2.
  EXPECT_EQ(SaveSystem::LoadEarningsPerSecond(3), 33);
  EXPECT_EQ(SaveSystem::LoadEarningsPerSecond(2), 22);

  // The same tile name on board 0 is another key, level0_tile7, and holds no gear.
  GameEvents::OnLevelChanging.Raise(0);
  EXPECT_TRUE(SaveSystem::LoadGear("tile7").IsEmpty());

  // No board known at start-up: board 0.
  GameQueries::CurrentBoardIndex = []() -> int { throw std::runtime_error("no board scene"); };
  Relaunch();
  EXPECT_EQ(SaveSystem::CurrentLevelKey(), "level0_");
  GameQueries::CurrentBoardIndex = original;
}

TEST_F(SaveSystemTest, DeleteGearLeavesTheAllZeroGear) {
  Launch();
  SaveSystem::SaveGear(Gear(6, 3125, "gear_x"), "tile2");
  SaveSystem::DeleteGear("tile2");
  GearProperty gear = SaveSystem::LoadGear("tile2");
  EXPECT_EQ(gear.GearPower, 0);
  EXPECT_EQ(gear.GearEarnPerRotation, 0);
  EXPECT_EQ(gear.GearDesign.GearMaterialSprite, "");
}

TEST_F(SaveSystemTest, UnlockLevelAddsOnlyNewBoardsAndAlwaysWritesBothFiles) {
  Launch();
  std::filesystem::remove(GamePath());
  std::filesystem::remove(BoardPath());
  // Board 0 is unlocked from the beginning, so the list does not change, yet both removed files
  // must come back.
  SaveSystem::UnlockLevel(0);
  EXPECT_TRUE(Exists(GamePath()));
  EXPECT_TRUE(Exists(BoardPath()));
  EXPECT_EQ(SaveSystem::LoadUnlockedLevels(), std::vector<int32_t>{0});

  SaveSystem::UnlockLevel(3);
  // The repeat must not add a second 3; the list stays {0, 3}.
  SaveSystem::UnlockLevel(3);
  EXPECT_EQ(DiskValue(GamePath(), "unlockedLevels"), SaveValue::IntList({0, 3}));
}

// Reduces the stored map to pairs of gear power and board numbers, in file order. Each number in a
// list stands for one gear waiting on that board. A missing key and a value that is not a map both
// give an empty result.
std::vector<std::pair<int, std::vector<int32_t>>> QueueOnDisk(const std::string& path) {
  std::vector<std::pair<int, std::vector<int32_t>>> queue;
  std::optional<SaveValue> value = testing::SaveTest::DiskValue(path, "purchasedGearsWaitingPlacementAtScene");
  if (!value || !value->AsMap()) return queue;
  for (const SaveMapEntry& e : value->AsMap()->Entries) {
    queue.emplace_back(SaveConversions::ToGear(e.Key)->GearPower, *e.Value.AsIntList());
  }
  return queue;
}

TEST_F(SaveSystemTest, WaitingGearsShareOneEntryPerPowerAndKeepTheirOrder) {
  using Queue = std::vector<std::pair<int, std::vector<int32_t>>>;
  int board = 0;
  auto original = GameQueries::CurrentBoardIndex;
  // The lambda reads the local variable by reference, so assigning to board changes which board
  // the next purchases are queued for.
  GameQueries::CurrentBoardIndex = [&] { return board; };
  Launch();

  SaveSystem::AddPurchasedGearWaitingPlacement(Gear(7, 15625));
  SaveSystem::AddPurchasedGearWaitingPlacement(Gear(5, 625));
  // Its earnings differ, but only the power decides: it joins the entry of power 5 and adds one
  // more 0 to its list.
  SaveSystem::AddPurchasedGearWaitingPlacement(Gear(5, 1));  // the same gear: equal power
  board = 1;
  SaveSystem::AddPurchasedGearWaitingPlacement(Gear(5, 625));
  SaveSystem::AddPurchasedGearWaitingPlacement(Gear(3, 25));
  // On board 0 the powers 7, 5 and 5 were added, then 5 and 3 on board 1. Power 5 therefore has
  // the list {0, 0, 1} and keeps its place before 3.
  EXPECT_EQ(QueueOnDisk(GamePath()), (Queue{{7, {0}}, {5, {0, 0, 1}}, {3, {1}}}));  // critical

  Relaunch();  // the order is the order of first adding, after a reload too
  EXPECT_EQ(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(0).GearPower, 7);
  // The entries are searched in order for one that names the board. 7 waits only on board 0, so
  // board 1 gets 5, the next in line.
  EXPECT_EQ(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(1).GearPower, 5);
  // The entry keeps the gear it was created with, so the earnings are 625 and not the 1 of the
  // gear that joined later.
  EXPECT_EQ(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(1).GearEarnPerRotation, 625);
  EXPECT_EQ(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(2).GearPower, 0);

  // The gear is matched by power despite its earnings of 0, and one placement removes one board
  // number: {0, 0, 1} becomes {0, 1}.
  SaveSystem::PlacePurchasedGearWaitingPlacementAtLevel(Gear(5, 0), 0);
  SaveSystem::PlacePurchasedGearWaitingPlacementAtLevel(Gear(7, 0), 0);
  EXPECT_EQ(QueueOnDisk(GamePath()), (Queue{{7, {}}, {5, {0, 1}}, {3, {1}}}));  // emptied entries stay
  // The entry for 7 is still there but empty, so the search passes over it to 5.
  EXPECT_EQ(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(0).GearPower, 5);

  LogCapture log;
  // Power 3 waits on board 1 only. Placing it on board 0 is logged and must leave the queue as it
  // was.
  SaveSystem::PlacePurchasedGearWaitingPlacementAtLevel(Gear(3, 25), 0);
  EXPECT_TRUE(log.ContainsSubstring("Gear property not found in purchased gears waiting placement."));
  EXPECT_EQ(QueueOnDisk(GamePath()), (Queue{{7, {}}, {5, {0, 1}}, {3, {1}}}));
  GameQueries::CurrentBoardIndex = original;
}

TEST_F(SaveSystemTest, PlayedTimeEventsUpdateTheirCounters) {
  Launch();
  GameEvents::OnDayPlayed.Raise();
  // One write carries both, so a kill right after cannot count the same day again.
  EXPECT_EQ(DiskValue(GamePath(), "totalPlayedDays"), SaveValue::Int64(1));
  // The integer division turns the time in seconds into a whole day number.
  EXPECT_EQ(DiskValue(GamePath(), "lastPlayedDay"), SaveValue::Int64(Now / 86400));

  GameEvents::OnMinutePlayed.Raise();
  GameEvents::OnMinutePlayed.Raise();
  EXPECT_EQ(SaveSystem::LoadTotalPlayedMinutes(), 2);
  // The minutes are deferred: they are counted in the cache and only mark the game file dirty.
  EXPECT_TRUE(SaveSystem::GameSaveRequired());

  GameEvents::OnGemIAPPurchased.Raise("gem_pack_small", 30);
  GameEvents::OnGemIAPPurchased.Raise("gem_pack_large", 120);
  // Both purchases add their gems to this one counter, 30 + 120.
  EXPECT_EQ(SaveSystem::LoadPlayerLifetimeSpentGems(), 150);
}

TEST_F(SaveSystemTest, FirstLoginDateIsKeptOnLaterStarts) {
  Launch();
  // Three days later a date taken afresh at start-up would differ from the first one.
  clock->Advance(86400 * 3);
  Relaunch();
  EXPECT_EQ(SaveSystem::LoadFirstLoginDate(), WallClock::TimePoint(std::chrono::seconds(Now)));
}

// A crafted or damaged file with values no game reaches: each reads as its bound with one
// warning, the counts and times the game adds to stay clear of overflow, and the queue a
// placement walks and rewrites is cut to its bound.
TEST_F(SaveSystemTest, SavedValuesBeyondAnyRealGameReadAsTheirBounds) {
  constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();
  constexpr int64_t int64Max = std::numeric_limits<int64_t>::max(), int64Min = std::numeric_limits<int64_t>::min();
  const std::string hugeAmount(1500, '9');
  // The largest amount that is kept has 1000 digits, all nines. The saved one has 1500 and is
  // replaced by this bound, with its sign kept.
  const BigInteger largestAmount = BigInteger::Pow(10, 1000) - 1;
  // The queue holds 2 + 20000 + 1 gears against a bound of 10000. The first entry stays whole, the
  // second is cut to 9998 and the third falls away.
  SaveMap queue;
  queue.Entries.push_back({SaveConversions::FromGear(Gear(3, 25)), SaveValue::IntList({0, 1})});
  queue.Entries.push_back({SaveConversions::FromGear(Gear(5, 625)), SaveValue::IntList(std::vector<int32_t>(20000, 0))});
  queue.Entries.push_back({SaveConversions::FromGear(Gear(7, 15625)), SaveValue::IntList({0})});
  WriteSave(GamePath(), {{"tutorialState", SaveConversions::FromTutorialState(TutorialState::Finished)},
                         {"playerLevel", SaveValue::Int32(int32Max)},
                         {"unlockedLevels", SaveValue::IntList(std::vector<int32_t>(3000, 2))},
                         {"purchasedGearsWaitingPlacementAtScene", SaveValue::Map(std::move(queue))},
                         {"coins", SaveValue::BigInteger(SaveBigInteger{hugeAmount})},
                         {"gems", SaveValue::BigInteger(SaveBigInteger{"-" + hugeAmount})},
                         {"woftsc", SaveValue::Int32(int32Max)},
                         {"gameLaunchCount", SaveValue::Int32(-int32Max)},
                         {"achievementCompletedCountDailyLogin", SaveValue::Int32(int32Max)},
                         {"totalPlayedMinutes", SaveValue::Int64(int64Max)},
                         {"totalGearCount", SaveValue::Int64(int64Max)},
                         {"freeIAPLastClaimedTimefree_gem", SaveValue::Int64(int64Min)},
                         {"woffdlcts", SaveValue::Int64(int64Max)},
                         {"llrts", SaveValue::Int64(int64Min)}});
  // Capturing begins before the launch, so a warning counts whether it is given during start-up or
  // at a later read.
  LogCapture log;
  Launch();
  struct Case {
    const char* Key;
    // Each reader is widened to int64_t, so that one table can cover 32-bit counts, 64-bit times
    // and a list size.
    std::function<int64_t()> Read;
    int64_t Bound;
  };
  const Case cases[] = {
      {"playerLevel", [] { return SaveSystem::LoadPlayerLevel(); }, 100'000},
      {"unlockedLevels", [] { return static_cast<int64_t>(SaveSystem::LoadUnlockedLevels().size()); }, 1000},
      {"woftsc", [] { return SaveSystem::LoadWheelOfFortuneTotalSpinCount(); }, 1'000'000'000},
      {"gameLaunchCount", [] { return SaveSystem::GameLaunchCount(); }, -1'000'000'000},
      {"achievementCompletedCountDailyLogin", [] { return SaveSystem::LoadAchievementCompletedCount("DailyLogin"); },
       1'000'000'000},
      {"totalPlayedMinutes", [] { return SaveSystem::LoadTotalPlayedMinutes(); }, 1'000'000'000'000'000},
      {"totalGearCount", [] { return SaveSystem::LoadTotalGearCount(); }, 1'000'000'000'000'000},
      {"freeIAPLastClaimedTimefree_gem", [] { return SaveSystem::LoadFreeIAPLastClaimedTime("free_gem"); },
       -1'000'000'000'000},
      {"woffdlcts", [] { return SaveSystem::GetWheelOfFortuneFreeDailyLastSpinTS(); }, 1'000'000'000'000},
      {"llrts", [] { return SaveSystem::LoadLeaderboardLastRefreshTS(); }, -1'000'000'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    EXPECT_EQ(c.Read(), c.Bound);
    // The second read must give the same bound without adding a warning, as the count below
    // expects exactly one.
    EXPECT_EQ(c.Read(), c.Bound);
    // The quotes around the key are part of the search, so one key cannot match inside a longer
    // one.
    const std::string warning = std::string("of \"") + c.Key + "\" is beyond any real game";
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [&](const LogEntry& e) { return e.Text.find(warning) != std::string::npos; }),
              1);
  }
  EXPECT_EQ(SaveSystem::LoadPlayerCoins(), largestAmount);
  EXPECT_EQ(SaveSystem::LoadPlayerGems(), -largestAmount);
  EXPECT_TRUE(log.ContainsSubstring("Saved amount of 1500 digits of \"coins\" is beyond any real game"));

  // A minute played and a gear bought at the bound add one without overflow.
  SaveSystem::TotalMinutePlayedIncrement();
  SaveSystem::IncreaseTotalGearCount(1);
  // Both increases are deferred, so the file is written here and not left to the tick. The minutes
  // end one above the bound, which limits what is read from the file and not what play adds to it.
  SaveSystem::SaveGameToDisk();
  EXPECT_EQ(DiskValue(GamePath(), "totalPlayedMinutes"), SaveValue::Int64(1'000'000'000'000'001));

  // The queue keeps its first 10000 gears in order; a placement writes that back.
  EXPECT_EQ(SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(0).GearPower, 3);
  SaveSystem::PlacePurchasedGearWaitingPlacementAtLevel(Gear(3, 25), 0);
  const auto onDisk = QueueOnDisk(GamePath());
  // The third entry, power 7, is gone from the disk as well, since the placement wrote back the
  // shortened queue.
  ASSERT_EQ(onDisk.size(), 2u);
  // Placing one gear on board 0 took the 0 out of {0, 1}.
  EXPECT_EQ(onDisk[0], (std::pair<int, std::vector<int32_t>>{3, {1}}));
  EXPECT_EQ(onDisk[1].first, 5);
  EXPECT_EQ(onDisk[1].second.size(), 9998u);
}

}  // namespace
}  // namespace torvane
