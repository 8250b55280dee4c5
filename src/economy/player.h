#pragma once

#include <cstdint>
#include <string>

#include "core/big_integer.h"
#include "core/game_events.h"
#include "core/save_records.h"
#include "economy/boost_type.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/tween.h"
#include "engine/ui_text.h"

namespace torvane {

// The player's wallet (coins and gems with their lifetime totals), the earnings per second of
// every board, the player level with its experience, and the play-time clock. One scene object
// that survives board loads; every payment and reward of the game goes through it. Main thread.
//
// Before the first frame it loads the wallet and the level, then starts the one-second income
// tick and the play-time clock. Handlers of its events may throw: each throw is logged and the
// other handlers still run.
class Player : public Singleton<Player> {
 public:
  using CoinAmountChanged = Event<BigInteger>;  // the new balance
  using GemAmountChanged = Event<BigInteger>;
  using HighestGearPowerChanged = Event<int>;
  using LocalHighestGearPowerChanged = Event<int>;
  using PlayerLevelChanged = Event<int64_t>;
  using PlayerLevelProgressChanged = Event<double>;  // experience over requirement; 1 or more: claimable
  using MinutePlayed = Event<>;
  using DayPlayed = Event<>;

  static inline PlayerLevelProgressChanged OnLevelProgressChanged;
  static inline PlayerLevelChanged OnLevelChanged;
  static inline CoinAmountChanged OnCoinsChanged;
  static inline GemAmountChanged OnGemsChanged;
  static inline HighestGearPowerChanged OnHighestGearPowerChanged;            // ever
  static inline LocalHighestGearPowerChanged OnLocalHighestGearPowerChanged;  // on this board since it loaded
  // Counted by the save system, which sits below the player.
  static inline MinutePlayed& OnMinutePlayed = GameEvents::OnMinutePlayed;
  static inline DayPlayed& OnDayPlayed = GameEvents::OnDayPlayed;

  // Scene: the coin counter, the gem counter and the earnings-per-second label; any may be empty.
  Ref<Text> coinsText;
  Ref<Text> gemsText;
  Ref<Text> earningPerSecondText;
  // The interface calls this after setting the counter texts, so that the punch and the
  // shake play on those widgets, whenever they arrive.
  void CounterTextsHandedOver();

  // The reward for time away. Scene settings: the cap of rewarded minutes, and the minutes that
  // earn nothing.
  BigInteger afkRewardAmountPerMinute = 1;  // before the AFK Earn upgrade
  int afkRewardMaxMinutes = 720;
  int afkRewardStartAfterMinutes = 10;

  // Gem price of the fourfold level-up reward.
  static inline int levelUpCashMultiplierGemCost = 20;

  // Earnings per second. The market, the store and the wheel read MoneyEarnedPerSecondAllLevels.
  BigInteger MoneyEarnedPerSecondAllLevels;               // all boards, before boosts
  BigInteger MoneyEarnedInLastSecondCurrentLevel;         // the board on screen, before boosts
  BigInteger MoneyEarnedInLastSecondCurrentLevelActual;   // the board on screen, with boosts
  BigInteger MoneyEarnedInLastSecondInOtherLevelsActual;  // the other boards, with boosts: what the tick pays
  BigInteger AllEarningsPerSecond;                        // both "actual" values: what the label shows
  BigInteger MoneyEarnedInLastSecondInOtherLevels;        // the other boards as last saved, before boosts

  // --- Wallet ---
  // The one coin mutator. Zero changes nothing. Spending passes false for the lifetime total;
  // only a positive amount with countAsExperience is experience.
  // Amounts are taken by value: a caller may pass a balance of this very player.
  void AddCoins(BigInteger amount, bool effectsLifetimeEarnings, bool runMoneyEarnedEffect, bool countAsExperience);
  // Callers check CanAfford first; the balance is not checked here.
  void RemoveCoins(BigInteger amount);
  // A gear's earnings for one turn: lifetime and experience, no fly-in.
  void AddGearEarns(BigInteger amount);
  // While one is open, gear earnings add up and are paid when the last one closes: a turn
  // of a chain pays every gear in it in the same frame, and one payment saves and announces
  // once, where one per gear cost a frame its budget.
  class GearEarningsBatch {
   public:
    GearEarningsBatch();
    ~GearEarningsBatch();
    GearEarningsBatch(const GearEarningsBatch&) = delete;
    GearEarningsBatch& operator=(const GearEarningsBatch&) = delete;

   private:
    Ref<Player> player;
  };
  bool CanAfford(const BigInteger& amount) const { return coins >= amount; }
  // The one gem mutator; a negative amount spends and lowers the lifetime total too.
  void AddGems(BigInteger amount);
  void AddGems(int64_t amount) { AddGems(BigInteger(amount)); }
  bool CanAffordWithGems(const BigInteger& amount) const { return gems >= amount; }
  const BigInteger& GetCoins() const { return coins; }  // valid until the next change
  const BigInteger& GetGems() const { return gems; }
  const BigInteger& GetLifetimeCoins() const { return lifetimeCoins; }
  const BigInteger& GetLifetimeGems() const { return lifetimeGems; }
  std::string GetCoinsString() const;
  // Applies a loaded balance.
  void SetCoins(BigInteger amount);
  void SetGems(BigInteger amount);
  // Arrivals of the fly-in: refresh the counter and animate it.
  void OnMoneyObjectsHit();
  void OnGemObjectsHit();
  void EarnedCoinAnimate();
  void DestroyThyself();

  // --- Earnings ---
  void UpdateEarnings();
  // Sums the saved earnings per second of every unlocked board but the current one.
  void CalculateMoneyEarnedInLastSecondInUnlockedLevels();
  BigInteger GetMoneyEarnedPerSecondCurrentLevel() const;
  const BigInteger& GetMoneyEarnedPerSecondAllLevelsBase() const { return MoneyEarnedPerSecondAllLevels; }
  const BigInteger& GetMoneyEarnedPerSecondAllLevelsFull() const { return AllEarningsPerSecond; }
  // The highest gear power ever, as saved (0 before the save is loaded).
  static int GetHighestGearPower();
  // Both raise the value only when it is higher, and then announce it.
  void SetHighestGearPower(int value);
  int HighestGearPowerInMap() const { return _highestGearPowerInMap; }
  void SetLocalHighestGearPower(int value);
  // The active board scene's build index.
  static int GetGameCurrentBoardIndex();

  // --- Away reward amounts ---
  // amount is the earnings of a minute at the all-boards rate; time away pays a fifth of it.
  void SetAfkRewardPerMin(const BigInteger& amount) { afkRewardAmountPerMinute = amount / 5; }
  BigInteger GetAfkRewardPerMin(bool withAfkEarnUpgrade) const;
  BigInteger OneHourAfkReward(bool withAfkEarnUpgrade) const { return GetAfkRewardPerMin(withAfkEarnUpgrade) * 60; }

  // --- Away reward ---
  // The check for time away, at start and on each return to the foreground: offers what the
  // boards earned meanwhile through the dialog. A check that starts while one runs does
  // nothing: the running one counts from the start it loaded.
  void CheckAfkReward();
  // The dialog's claims: pays the pending amount (four times it when boosted) and restarts the
  // count of time away. Nothing is pending after it.
  void GrantAfkReward(bool boosted);
  // The reminder to come back, replacing the pending one.
  void ScheduleAFKRewardReminderNotification(int scheduleHoursInTheFuture);
  const BigInteger& PendingAfkReward() const { return _afkRewardAmount; }
  const BigInteger& PendingHustleAfkReward() const { return _hustleAfkRewardAmount; }

  // --- Level ---
  // The requirement and reward of the current level, from the configuration in force.
  void CalculateNextLevelSpecs();
  void AddExperience(BigInteger amount);
  int64_t GetLevel() const { return currentLevel; }
  bool CanLevelUp() const { return _currentLevelExp >= _nextLevelExp; }
  const BigInteger& GetLevelUpReward() const { return _nextLevelUpReward; }
  const BigInteger& GetNextLevelExp() const { return _nextLevelExp; }
  const BigInteger& GetCurrentLevelExp() const { return _currentLevelExp; }
  // Claims the level-up paying multiplier times the reward (1, 2 or 4); nothing without the
  // experience.
  void LevelUp(int multiplier);

  // --- Play time ---
  static int64_t GetUnixTimeSeconds();
  static BigInteger GetDaysSinceEpoch();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  Routine RunMoneyEarnedEffect();
  Routine UpdateEarningsAfterStart();
  // The earnings label in the current language.
  void WriteEarningsPerSecondText();
  Routine GivePerSecondEarnings();
  Routine OnGameLevelChangedRoutine(int newLevel);
  Routine TrackPerMinute();
  Routine CheckAfkRewardRoutine(AfkRewardStart afk);

  void GearNetworkUpdated();
  void BoostActivated(BoostType type);
  void UpgradePurchased(const Upgrade& upgrade);
  void OnGearCreated(int value);
  void OnGearDestroyed(int value);
  void OnGameLevelChanged(int newLevel);
  void OnSceneLoaded();

  void BuildCounterAnimations();
  void RefreshCoinsText();
  void RefreshGemsText();
  void StartAfkRewardCheck();
  void ScheduleAfkRewardReminder();

  int currentLevel = 1;
  BigInteger _nextLevelExp = 100;
  BigInteger _currentLevelExp;
  BigInteger _nextLevelUpReward = 75;
  float _nextLevelUpExpToRewardRatio = 0.75f;
  int _highestGearPowerInMap = 0;
  bool _afkPrizeIsBeingChecked = false;
  BigInteger coins = 100;
  BigInteger gems = 50;
  BigInteger lifetimeCoins;
  BigInteger lifetimeGems;
  int64_t afkRewardPlayerLeftAt = 0;
  BigInteger _afkRewardAmount;
  // The minutes _afkRewardAmount pays.
  int _afkRewardMinutes = 0;
  BigInteger _hustleAfkRewardAmount;
  bool started = false;
  int gearEarningsBatches = 0;
  BigInteger batchedGearEarnings;
  Tween coinsTextPunchScaleTween;
  Tween gemsTextShakePositionTween;

  Subscription boardLoaded;
  Subscription sceneLoaded;
  Subscription gearCreated;
  Subscription gearDestroyed;
  Subscription configurationReady;
  Subscription upgradePurchased;
  Subscription boostActivated;
  Subscription gearNetworkUpdated;
  Subscription localeChanged;
};

}  // namespace torvane
