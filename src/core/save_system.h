#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/big_integer.h"
#include "core/save_records.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/wall_clock.h"

namespace torvane {

class SaveStore;

// Everything the player owns, in two save files held in memory: the board file (values of
// every board, each key starting with its board's prefix "level<index>_") and the game file
// (player-wide values). A save writes the cache at once and is either critical (its file
// goes to disk before the call returns) or deferred (the file is marked dirty and written
// by the store tick, every HardSaveAfterSeconds of game time). Every fourth tick (with the
// defaults: every 12 s) both files are also copied to their backups. Pause, focus changes
// and quit write both files.
//
// One scene component; all state and operations are static so that game code calls them
// without holding the instance. Main thread only. Loads read the cache only and return
// their default for an absent key; nothing is written to disk before start-up has built
// the caches.
class SaveSystem : public Singleton<SaveSystem> {
 public:
  explicit SaveSystem(float hardSaveAfterSeconds = 3, float backupSaveAfterSeconds = 10)
      : HardSaveAfterSeconds(hardSaveAfterSeconds), BackupSaveAfterSeconds(backupSaveAfterSeconds) {}

  // Scene fields: the store period, and the time from which the backup cadence is derived
  // (BackupSaveAfterSeconds / HardSaveAfterSeconds ticks, plus one).
  float HardSaveAfterSeconds = 3;
  float BackupSaveAfterSeconds = 10;

  static constexpr const char* SaveName = "nx_l_hndlr";        // board file
  static constexpr const char* GameSaveName = "nx_l_hndlr_g";  // game file
  static constexpr int SaveFileVersion = 12;

  // --- Machinery ---
  static const std::string& CurrentLevelKey() { return currentLevelKey; }
  static bool IsLoaded() { return isLoaded; }
  static bool SaveRequired() { return saveRequired; }
  static bool GameSaveRequired() { return gameSaveRequired; }

  // Keeps the critical writes made while one lives for its end, so that a purchase's payment
  // and what it bought reach each file in one write: when the outermost one ends, the board
  // file (where a bought tier, an opened blocker or a stall's gear lives) is written before
  // the game file (the wallet). A kill then leaves both, neither, or what was bought without
  // its payment. Nests; main thread only.
  class Purchase {
   public:
    Purchase() { ++purchaseDepth; }
    ~Purchase();
    Purchase(const Purchase&) = delete;
    Purchase& operator=(const Purchase&) = delete;
  };

  // The board file changed: critical writes it now, otherwise it is marked dirty.
  static void Save(bool critical);
  // The game file changed: marked dirty, and critical writes it now. A critical write takes a
  // dirty board file to disk first: what a payment in this file bought may wait there.
  static void GameSave(bool critical);
  // Write a file's cache to disk and clear its dirty flag. A failed write (full disk) keeps
  // the flag, so the next tick tries again.
  static void SaveRegularToDisk();
  static void SaveGameToDisk();
  // Builds both caches; a file that is missing or cannot be decoded is restored from its
  // backup first.
  static void BuildAllCache();
  // Loads the board file into its cache, with no restore.
  static void BuildCache();
  static void DeleteSave();
  static void DeleteAllSaves();
  static std::string CreateCurrentLevelKey(int level);
  static void LevelChanged(int newLevel);
  // The saved tutorial state: anything but Prep reads as Finished; Prep empties the board
  // file and removes the first-run keys of the game file first.
  static TutorialState GetTutorialState();
  // Brings an older save up to SaveFileVersion, one version at a time.
  static void ValidateSaveFileVersion();

  // --- Game file ---
  static int GetSaveFileVersion();
  static void SaveSaveFileVersion(int version);
  static WallClock::TimePoint LoadFirstLoginDate();  // TimePoint::min() when never set
  static void SaveFirstLoginDate(WallClock::TimePoint date);
  static void SaveTutorialState(TutorialState state);

  static BigInteger LoadPlayerCoins();
  static void SavePlayerCoins(const BigInteger& coins);
  static BigInteger LoadPlayerLifetimeCoins();
  static void SavePlayerLifetimeCoins(const BigInteger& coins);
  static BigInteger LoadPlayerGems();
  static void SavePlayerGems(const BigInteger& gems);
  static BigInteger LoadPlayerLifetimeGems();
  static void SavePlayerLifetimeGems(const BigInteger& gems);
  static BigInteger LoadPlayerLifetimeSpentGems();
  static void SavePlayerLifetimeSpentGems(const BigInteger& gems);
  static void OnGemIAPPurchased(const std::string& productId, int64_t gemCost);

  static void SavePlayerAFKStarted(int64_t playerLeftAt, const BigInteger& earnPerMinute);
  static AfkRewardStart LoadPlayerAFKStarted();  // left at: now when never saved

  static int LoadPlayerLevel();
  static void SavePlayerLevel(int level);
  static BigInteger LoadPlayerLevelProgress();
  static void SavePlayerLevelProgress(const BigInteger& progress);
  static int GetHighestLevelGear();  // 0 until the caches are built
  static void SaveHighestLevelGear(int power);

  static std::vector<int32_t> LoadUnlockedLevels();
  static void SaveUnlockedLevels(const std::vector<int32_t>& levels);
  // Adds the board when it is new, then writes both files whether or not it was.
  static void UnlockLevel(int level);

  static BigInteger GetCurrentMarketGearPrice();
  static void SaveCurrentMarketGearPrice(const BigInteger& price);
  static int64_t LoadPurchasedGearCount();
  static void IncreasePurchasedGearCount(int64_t amount);
  static void SetPurchaseGearCount(int64_t count);
  static int64_t LoadTotalGearCount();
  static void IncreaseTotalGearCount(int64_t amount);
  static void SetTotalGearCount(int64_t count);
  static int64_t LoadNextHustleGearReadyTimestamp();
  static void SaveNextHustleGearReadyTimestamp(int64_t timestamp);

  static void SaveUpgrade(const Upgrade& upgrade);
  static std::optional<Upgrade> LoadUpgrade(const std::string& upgradeName);

  static int GetTotalBoostsUsed();
  static void SaveTotalBoostsUsed(int count);
  static bool GetAudioState();
  static void SaveAudioState(bool on);
  static int LoadBackgroundIndex();
  static void SaveBackgroundIndex(int index);
  static int LoadShopReminderShownCount();
  static void SaveShopReminderShownCount(int count);

  static int LoadFreeIAPAllowanceRemaining(const std::string& productId, int defaultAllowance);
  static void SaveFreeIAPAllowanceRemaining(const std::string& productId, int remaining);
  static int64_t LoadFreeIAPLastClaimedTime(const std::string& productId);
  static void SaveFreeIAPLastClaimedTime(const std::string& productId, int64_t timestamp);
  static int64_t LoadFreeIAPAllowanceLastResetDay(const std::string& productId);
  static void SaveFreeIAPAllowanceLastResetDay(const std::string& productId, int64_t day);

  static int64_t LoadTotalPlayedMinutes();
  static void SaveTotalPlayedMinutes(int64_t minutes);
  static void TotalMinutePlayedIncrement();
  static int64_t LoadTotalPlayedDays();
  static void SaveTotalPlayedDays(int64_t days);
  // Counts today as played: the day is stored first, then the count, critical, so both
  // reach the disk in one write and a kill cannot count a day twice.
  static void TotalDaysPlayedUpdate();
  static int64_t LoadLastPlayedDay();
  static void SaveLastPlayedDay(int64_t day);

  static int LoadGigaMergeMasterConfigurationSelected();
  static void SaveGigaMergeMasterConfigurationSelected(int configuration);
  static int LoadAchievementCompletedCount(const std::string& achievementName);
  static void SaveAchievementCompletedCount(const std::string& achievementName, int count);

  // The queue of gears waiting for room, one entry per gear power in first-added order, each
  // with one board index per waiting gear.
  static void AddPurchasedGearWaitingPlacement(const GearProperty& gear);
  // The first queued gear waiting on that board, or the all-zero gear.
  static GearProperty GetPurchasedGearWaitingPlacementAtLevel(int level);
  // Takes one such gear off the queue. The board file also notes the placement, so that a
  // kill between the two files' writes (the stall's gear written, the queue not yet) does not
  // place the gear a second time: the next start takes it off the queue then.
  static void PlacePurchasedGearWaitingPlacementAtLevel(const GearProperty& gear, int level);

  static int64_t GetWheelOfFortuneBonusFreeLastSpinTS();
  static void SaveWheelOfFortuneBonusFreeLastSpinTS(int64_t timestamp);
  static int64_t GetWheelOfFortuneFreeDailyLastSpinTS();
  static void SaveWheelOfFortuneFreeDailyLastSpinTS(int64_t timestamp);
  static int LoadWheelOfFortuneTotalSpinCount();
  static void SaveWheelOfFortuneTotalSpinCount(int count);
  static BigInteger LoadWheelOfFortuneTotalGemSpent();
  static void SaveWheelOfFortuneTotalGemSpent(const BigInteger& gems);
  // The prize of a spin that has started and not yet paid (slot type and amount), if any.
  static std::optional<WheelPrize> LoadWheelOfFortunePendingPrize();
  static void SaveWheelOfFortunePendingPrize(const WheelPrize& prize);
  static void DeleteWheelOfFortunePendingPrize();

  static int GameLaunchCount();
  static void SaveGameLaunchCount(int count);
  static bool GetRateReviewPopupShown();
  static void SaveRateReviewPopupShown(bool shown);
  static int64_t LoadLeaderboardLastNameChangeTS();
  static void SaveLeaderboardLastNameChangeTS(int64_t timestamp);
  static int64_t LoadLeaderboardLastRefreshTS();
  static void SaveLeaderboardLastRefreshTS(int64_t timestamp);

  static MarketplaceState LoadMarketplace();
  static void SaveMarketplace(const BigInteger& nextBuyPrice, float itemPriceInflation);

  // --- Board file (keys under the current board's prefix unless a board is given) ---
  // A board's tier lives under that board's own prefix, whichever board is current.
  static void SaveGear(const GearProperty& gear, const std::string& stallName);
  static GearProperty LoadGear(const std::string& stallName);  // the all-zero gear when empty
  static void DeleteGear(const std::string& stallName);
  static void SaveEarningsPerSecond(const BigInteger& earnings);
  static BigInteger LoadEarningsPerSecond(int level);
  static void SaveBoardTier(int boardIdx, int tier);
  static int LoadBoardTier(int boardIdx);
  static void SaveBlockerActiveStatus(const std::string& blockerName, bool active);
  static bool LoadBlockerActiveStatus(const std::string& blockerName);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  Routine SaveToDisk();
  void WriteBothNow();
  // The critical write of the game file, the board file first when it is dirty.
  static void WriteGameCritically(bool changesTheFile);
  // Finishes placements that the board file noted and the game file's queue does not show.
  static void FinishNotedPlacements();
  static SaveStore& BoardFile();
  static SaveStore& GameFile();

  static inline std::string currentLevelKey = "level0_";
  static inline bool saveRequired = false;
  static inline bool gameSaveRequired = false;
  static inline bool _settingsInitialized = false;
  static inline bool isLoaded = false;
  static inline float _hardSaveAfterSeconds = 3;
  static inline int purchaseDepth = 0;
  static inline bool boardWriteHeld = false;
  static inline bool gameWriteHeld = false;
  static inline bool heldGameChanged = false;

  Subscription levelChanging;
  Subscription gemPurchased;
  Subscription minutePlayed;
  Subscription dayPlayed;
};

}  // namespace torvane
