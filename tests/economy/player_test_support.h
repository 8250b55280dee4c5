#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_configuration.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "core/save_system.h"
#include "economy/ads_link.h"
#include "economy/analytics_link.h"
#include "economy/away_reward_links.h"
#include "economy/boost_links.h"
#include "economy/currency_presentation.h"
#include "economy/gear_links.h"
#include "economy/player.h"
#include "economy/upgrade_links.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui_text.h"
#include "engine/wall_clock.h"
#include "platform/data_folder.h"
#include "platform/save_store.h"
#include "platform/settings.h"
#include "support/engine_fixture.h"

namespace torvane::testing {

// Stand-ins for the player's neighbours, each registered while it lives. They record what the
// player asked of them; none of them pretends to be the real neighbour.
struct FakeNetwork : IGearNetworkEarnings {
  FakeNetwork() { GearNetworkEarnings::Set(this); }
  ~FakeNetwork() override { GearNetworkEarnings::Clear(this); }
  BigInteger GetMoneyEarnedPerSecond() const override { return PerSecond; }
  BigInteger PerSecond;
};

struct FakeBoosts : IBoostEffects {
  FakeBoosts() { BoostEffects::Set(this); }
  ~FakeBoosts() override { BoostEffects::Clear(this); }
  float GetIncomeBoostEffect() const override { return Income; }
  float GetRotationSpeedBoostEffect() const override { return RotationSpeed; }
  float Income = 1;
  float RotationSpeed = 1;
};

// The four upgrade records of one build, told apart by identity as the real manager does.
struct FakeUpgrades : IUpgradeEffects {
  FakeUpgrades() {
    UpgradeEffects::Set(this);
    Income.Name = "Income";
    GearSpeed.Name = "Gear Speed";
    AFKEarn.Name = "AFK Earn";
    Luck.Name = "Luck";
  }
  ~FakeUpgrades() override { UpgradeEffects::Clear(this); }
  bool IsIncomeUpgrade(const Upgrade& u) const override { return &u == &Income; }
  bool IsGearSpeedUpgrade(const Upgrade& u) const override { return &u == &GearSpeed; }
  bool IsAFKEarnUpgrade(const Upgrade& u) const override { return &u == &AFKEarn; }
  float GetAFKEarnUpgradeEffect() const override { return AFKEarnEffect; }
  Upgrade Income, GearSpeed, AFKEarn, Luck;
  float AFKEarnEffect = 0;
};

struct Popup {
  std::string Text;
  bool Positive = false;
  bool operator==(const Popup&) const = default;
};

inline void PrintTo(const Popup& p, std::ostream* out) { *out << "{\"" << p.Text << "\", " << p.Positive << "}"; }

struct RecordingPopups : ICurrencyPopups {
  RecordingPopups() { CurrencyPopups::Set(this); }
  ~RecordingPopups() override { CurrencyPopups::Clear(this); }
  void ShowCoinsPeakNHideSubMenu(const std::string& text, bool positive) override { Coins.push_back({text, positive}); }
  void ShowGemsPeakNHideSubMenu(const std::string& text, bool positive) override { Gems.push_back({text, positive}); }
  std::vector<Popup> Coins, Gems;
};

// Keeps the latest arrival callbacks so a test can land the icons when it likes.
struct RecordingFlyIn : ICurrencyFlyIn {
  RecordingFlyIn() { CurrencyFlyIn::Set(this); }
  ~RecordingFlyIn() override { CurrencyFlyIn::Clear(this); }
  int MoneyEarned(std::function<void()> onArrival) override {
    ++MoneyFlights;
    MoneyArrival = std::move(onArrival);
    return 5;
  }
  int GemsEarned(std::function<void()> onArrival) override {
    ++GemFlights;
    GemArrival = std::move(onArrival);
    return 5;
  }
  int MoneyFlights = 0, GemFlights = 0;
  std::function<void()> MoneyArrival, GemArrival;
};

// Both write into one shared journal, so a test can check the order of a level-up's effects.
struct RecordingAds : IInterstitialAds {
  explicit RecordingAds(std::vector<std::string>* journal = nullptr) : journal(journal) { InterstitialAds::Set(this); }
  ~RecordingAds() override { InterstitialAds::Clear(this); }
  void InterstitialAdOpportunity() override {
    ++Opportunities;
    if (journal) journal->push_back("interstitial");
  }
  int Opportunities = 0;
  std::vector<std::string>* journal;
};

struct RecordingAnalytics : IProgressAnalytics {
  explicit RecordingAnalytics(std::vector<std::string>* journal = nullptr) : journal(journal) {
    ProgressAnalytics::Set(this);
  }
  ~RecordingAnalytics() override { ProgressAnalytics::Clear(this); }
  void LevelUpEvent(int64_t newLevel) override {
    Levels.push_back(newLevel);
    if (journal) journal->push_back("analytics " + std::to_string(newLevel));
  }
  std::vector<int64_t> Levels;
  std::vector<std::string>* journal;
};

struct RecordingReminders : IReminderNotifications {
  RecordingReminders() { ReminderNotifications::Set(this); }
  ~RecordingReminders() override { ReminderNotifications::Clear(this); }
  void ScheduleNotification(const std::string& id, const std::string& title, const std::string& text,
                            int hours) override {
    Reminders.push_back({Time::GameTime(), hours});
    Ids.push_back(id);
    Texts.push_back(title + " / " + text);
  }
  std::vector<std::pair<double, int>> Reminders;  // when, hours ahead
  std::vector<std::string> Ids, Texts;
};

// The dialog as the player sees it: what it offers, and whether it still waits for a claim.
struct RecordingAfkDialog : IAfkRewardDialog {
  RecordingAfkDialog() { AfkRewardDialog::Set(this); }
  ~RecordingAfkDialog() override { AfkRewardDialog::Clear(this); }
  struct Offer {
    BigInteger Amount, Hustle;
    int Minutes = 0, MaxMinutes = 0;
  };
  void ShowAfkRewardMenu(const BigInteger& amount, const BigInteger& hustle, int minutes, int maxMinutes) override {
    Offers.push_back({amount, hustle, minutes, maxMinutes});
    Pending = true;
  }
  bool IsAfkRewardPending() const override { return Pending; }
  std::vector<Offer> Offers;
  bool Pending = false;
};

struct FakeAdReadiness : IRewardedAdReadiness {
  FakeAdReadiness() { RewardedAdReadiness::Set(this); }
  ~FakeAdReadiness() override { RewardedAdReadiness::Clear(this); }
  bool IsRewardedAdReady() const override { return Ready; }
  bool Ready = true;
};

struct FixedTexts : ILocalizedTextSource {
  FixedTexts() { LocalizedText::SetSource(this); }
  ~FixedTexts() override { LocalizedText::ClearSource(this); }
  std::string GetLocalizedText(const std::string& key) override {
    return key == LocalizationKeys::SecondAbbreviation ? "s" : key;
  }
};

// A data folder of its own, a wall clock that moves only when told, the configuration on its
// defaults, and launches of the save system and the player as the game makes them.
class PlayerTest : public EngineTest {
 public:
  static constexpr int64_t Now = 1'700'000'000;  // 2023-11-14 22:13:20 UTC, day 19675
  static constexpr double Step = 1.0 / 64;      // exact in binary, so timed waits end on the frame they name

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::Configure(TempDir() + "/data");
    GameConfiguration::Reset();
    Settings::Clear();
    clock.emplace(Now);
  }
  void TearDown() override {
    Engine::Shutdown();
    GameConfiguration::Reset();
    Settings::Clear();
    clock.reset();
    DataFolder::Configure();
    EngineTest::TearDown();
  }

  // The save system first, as in the persistent scene, so the player starts on built caches.
  Player* Launch() {
    GameObject* saves = GameObject::Create("SaveSystem");
    GameObject::DontDestroyOnLoad(saves);
    saves->AddComponent<SaveSystem>();
    return AddPlayer();
  }
  // The player with its three widgets; it starts with the next frame.
  Player* AddPlayer() {
    GameObject* object = GameObject::Create("Player");
    Player* player = object->AddComponent<Player>();
    player->coinsText = GameObject::Create("CoinsText", object)->AddComponent<Text>();
    player->gemsText = GameObject::Create("GemsText", object)->AddComponent<Text>();
    player->earningPerSecondText = GameObject::Create("EarningsText", object)->AddComponent<Text>();
    return player;
  }
  Player* LaunchAndStart() {
    Player* player = Launch();
    Engine::Step(Step);
    return player;
  }
  // Ends the run without quit or pause, as a kill would.
  Player* Relaunch() {
    Engine::Shutdown();
    return LaunchAndStart();
  }
  static void RunFor(double seconds) { Engine::RunFor(seconds, Step); }

  // Leaves the save files as an earlier run would have, with its tutorial finished.
  static void WriteEarlierRun(const std::vector<std::pair<std::string, SaveValue>>& game,
                              const std::vector<std::pair<std::string, SaveValue>>& board = {}) {
    ASSERT_TRUE(DataFolder::Ensure());
    SaveStore gameFile(DataFolder::File(SaveSystem::GameSaveName));
    gameFile.Set(SaveKeys::TutorialState, SaveConversions::FromTutorialState(TutorialState::Finished));
    for (const auto& [key, value] : game) gameFile.Set(key, value);
    ASSERT_TRUE(gameFile.Store(false));
    SaveStore boardFile(DataFolder::File(SaveSystem::SaveName));
    for (const auto& [key, value] : board) boardFile.Set(key, value);
    ASSERT_TRUE(boardFile.Store(false));
  }
  static SaveValue Amount(int64_t value) { return SaveConversions::FromBigInteger(value); }

  // A value of the game file as it is on disk now.
  static std::optional<SaveValue> OnDisk(const std::string& key) {
    SaveReadResult read = SaveStore::ReadFile(DataFolder::File(SaveSystem::GameSaveName));
    if (!read.Entries) return std::nullopt;
    auto it = read.Entries->find(key);
    if (it == read.Entries->end()) return std::nullopt;
    return it->second;
  }
  static std::optional<BigInteger> DiskAmount(const std::string& key) {
    std::optional<SaveValue> value = OnDisk(key);
    return value ? SaveConversions::ToBigInteger(*value) : std::nullopt;
  }
  static std::optional<int32_t> DiskInt(const std::string& key) {
    std::optional<SaveValue> value = OnDisk(key);
    if (!value || !value->AsInt32()) return std::nullopt;
    return *value->AsInt32();
  }

  std::optional<ManualWallClock> clock;
  FixedTexts texts;
};

}  // namespace torvane::testing
