#pragma once

namespace torvane {

// The keys of the save files. Their text is the file format: never change one.
struct SaveKeys {
  // Game file.
  static constexpr const char* SaveFileVersion = "saveFileVersion";
  static constexpr const char* FirstLoginDate = "firstLoginDate";
  static constexpr const char* TutorialState = "tutorialState";
  static constexpr const char* Coins = "coins";
  static constexpr const char* LifetimeCoins = "lifetimeCoins";
  static constexpr const char* Gems = "gems";
  static constexpr const char* LifetimeGems = "lifetimeGems";
  static constexpr const char* LifetimeSpentGems = "lifetimeSpentGems";
  static constexpr const char* AfkRewardPlayerLeftAt = "afkRewardPlayerLeftAt";
  static constexpr const char* AfkEarnPerMinute = "afkEarnPerMinute";
  static constexpr const char* PlayerLevel = "playerLevel";
  static constexpr const char* PlayerLevelProgress = "playerLevelProgress";
  static constexpr const char* HighestLevelGear = "highestLevelGear";
  static constexpr const char* UnlockedLevels = "unlockedLevels";
  static constexpr const char* CurrentMarketGearPrice = "cmgp";
  static constexpr const char* PurchasedGearCount = "purchasedGearCount";
  static constexpr const char* TotalGearCount = "totalGearCount";
  static constexpr const char* NextHustleGearReadyTimestamp = "nhgrt";
  static constexpr const char* TotalBoosts = "totalBoosts";
  static constexpr const char* AudioState = "audioState";
  static constexpr const char* BackgroundIndex = "backgroundIndex";
  static constexpr const char* ShopReminderShownCount = "shopReminderShownCount";
  static constexpr const char* FreeIAPAllowanceRemaining = "freeIAPAllowanceRemaining";  // + product id
  static constexpr const char* FreeIAPLastClaimedTime = "freeIAPLastClaimedTime";        // + product id
  static constexpr const char* FreeIAPAllowanceLastResetTime = "freeIAPAllowanceLastResetTime";  // + product id
  static constexpr const char* TotalPlayedMinutes = "totalPlayedMinutes";
  static constexpr const char* TotalPlayedDays = "totalPlayedDays";
  static constexpr const char* LastPlayedDay = "lastPlayedDay";
  static constexpr const char* GigaMergeMasterConfiguration = "gigaMergeMasterConfiguration";
  static constexpr const char* AchievementCompletedCount = "achievementCompletedCount";  // + achievement type
  static constexpr const char* PurchasedGearsWaitingPlacement = "purchasedGearsWaitingPlacementAtScene";
  static constexpr const char* WheelOfFortuneBonusFreeLastSpin = "woffelvslcts";
  static constexpr const char* WheelOfFortuneFreeDailyLastSpin = "woffdlcts";
  static constexpr const char* WheelOfFortuneTotalSpinCount = "woftsc";
  static constexpr const char* WheelOfFortuneTotalGemSpent = "woftgs";
  static constexpr const char* GameLaunchCount = "gameLaunchCount";
  static constexpr const char* RateReviewPopupShown = "rateReviewPopupShown";
  static constexpr const char* LeaderboardLastNameChange = "llncts";
  static constexpr const char* LeaderboardLastRefresh = "llrts";
  static constexpr const char* NextBuyPrice = "nextBuyPrice";
  static constexpr const char* ItemPriceInflation = "itemPriceInflation";
  static constexpr const char* InflationSlowdownFactor = "inflationSlowdownFactor";
  // How many queued gears have been placed in all, and the wheel's prize of a spin not yet paid.
  static constexpr const char* PlacedWaitingGearCount = "placedWaitingGearCount";
  static constexpr const char* WheelOfFortunePendingPrize = "wheelOfFortunePendingPrize";

  // Board file, after the board's prefix.
  static constexpr const char* EarningsPerSecond = "earningsPerSecond";
  static constexpr const char* BoardTier = "board";  // + board index
  // The last queued gear placed on the board: its place in the count above, and its power.
  static constexpr const char* LastPlacedWaitingGear = "lastPlacedWaitingGear";
};

}  // namespace torvane
