/*
 * Checks the configuration class from its compiled-in defaults to the values a remote fetch
 * activates, then version comparison, the pause flag and reachability. SetupDefaults registers the
 * defaults, Initialize starts the fetch, and later engine steps on the main thread activate the
 * result and raise the ready event. That state is static and one run fetches once, so the fixture
 * resets it around each test, and loops that fetch again call Reset first. kTable is the expected
 * side and must match kConfigurationKeys row by row.
 */
#include "core/configuration_ranges.h"
#include "core/game_configuration.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>
#include <variant>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/wall_clock.h"
#include "platform/loopback_http_server.h"
#include "platform/network_reachability.h"
#include "platform/settings.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using Config = GameConfiguration;
using Value = std::variant<int32_t, int64_t, float, double, bool, std::string>;

Value Owned(const ConfigurationDefault& registered) {
  return std::visit(
      [](const auto& v) -> Value {
        // std::string is not built implicitly from a std::string_view, so that alternative needs
        // its own branch; if constexpr keeps the other branch from being compiled for it.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) return std::string(v);
        else return v;
      },
      registered);
}

// The published table of keys, in registration order, with each property read back as
// the table's type.
struct Row {
  // Row i is compared with kConfigurationKeys[i], so a new key needs a row at the same position.
  const char* Key;
  // Variants are equal only when they hold the same alternative, so the type written in a row
  // counts as well as the number: int32_t{3} does not equal int64_t{3}, nor 0.25f a double 0.25.
  Value Default;
  std::function<Value()> Property;  // empty for the two keys without one
};

// Wraps the getter in a function so that it is read when a test runs, not when the table is built.
// The Value takes its alternative from the getter's return type, so a changed return type fails
// the comparison.
#define READ(property) [] { return Value(Config::property()); }
const Row kTable[] = {
    {"latest_version", std::string("1.11.2"), nullptr},
    {"update_required", true, nullptr},
    {"android_latest_version", std::string("1.11.2"), READ(LatestVersion)},
    {"android_latest_update_required", true, READ(LatestUpdateRequired)},
    {"gear_level_1_to_request_review", int32_t{8}, READ(GearLevel1ToRequestReview)},
    {"gear_level_2_to_request_review", int32_t{14}, READ(GearLevel2ToRequestReview)},
    {"milestone_money_reward_minutes", int32_t{3}, READ(MilestoneMoneyRewardMinutes)},
    {"milestone_gem_reward", int32_t{0}, READ(MilestoneGemReward)},
    {"level_up_money_reward_seconds", int32_t{180}, READ(LevelUpMoneyRewardSeconds)},
    {"level_up_gem_reward", int32_t{0}, READ(LevelUpGemReward)},
    {"level_up_next_level_requires_seconds_worth", int32_t{600}, READ(LevelUpNextLevelRequiresSecondsWorth)},
    {"torvane_level_up_exp_multiplier", 0.22, READ(LevelUpExpMultiplier)},
    {"torvane_level_up_exp_multiplier_decay", 0.9984, READ(LevelUpExpMultiplierDecay)},
    {"initial_upgrade_level_cost", int64_t{5000}, READ(InitialUpgradeLevelCost)},
    {"upgrade_next_level_cost_increase", int64_t{500000}, READ(UpgradeNextLevelCostIncrease)},
    {"upgrade_next_level_cost_increase_inflation", 0.25f, READ(UpgradeNextLevelCostIncreaseInflation)},
    {"upgrade_next_level_max_increase_percentage", 0.5f, READ(UpgradeNextLevelMaxIncreasePercentage)},
    {"gear_purchase_initial_price", int64_t{20}, READ(GearPurchaseInitialPrice)},
    {"gear_purchase_cost_multiplier", int32_t{2}, READ(GearPurchaseCostMultiplier)},
    {"gear_purchase_cost_multiplier_double_every_nth_purchase", int64_t{10},
     READ(GearPurchaseCostMultiplierDoubleEveryNthPurchase)},
    {"gear_purchase_cost_multiplier_doubling_period_max_amount", int64_t{300},
     READ(GearPurchaseCostMultiplierDoublingPeriodMaxAmount)},
    {"hustle_gear_availability_interval_seconds", int64_t{120}, READ(HustleGearAvailabilityIntervalSeconds)},
    {"hustle_gear_availability_interval_seconds_lower_bound", int64_t{120},
     READ(HustleGearAvailabilityIntervalSecondsLowerBound)},
    {"hustleable_gear_update_cooldown", 120.0f, READ(HustleableGearUpdateCooldown)},
    {"afk_reward_reduction_factor", 0.2f, READ(AFKRewardReductionFactor)},
    {"ad_buy_randomization_complexity", int32_t{4}, READ(AdBuyRandomizationComplexity)},
    {"coin_buy_randomization_complexity", int32_t{14}, READ(CoinBuyRandomizationComplexity)},
    {"high_level_gear_boost_randomization_complexity", int32_t{4}, READ(HighLevelGearBoostRandomizationComplexity)},
    {"torvane_market_inflation", 0.005f, READ(MarketInflation)},
    {"boost_refresh_per_seconds", int32_t{120}, READ(BoostRefreshPerSeconds)},
    {"boost_refresh_probability", 0.1f, READ(BoostRefreshProbability)},
    {"x_income_boost_likelihood", int32_t{30}, READ(XIncomeBoostLikelihood)},
    {"x_income_boost_effect", int32_t{3}, READ(XIncomeBoostEffect)},
    {"click_helper_boost_likelihood", int32_t{45}, READ(ClickHelperBoostLikelihood)},
    {"click_helper_boost_effect", 2.0f, READ(ClickHelperBoostEffect)},
    {"price_discount_boost_likelihood", int32_t{40}, READ(PriceDiscountBoostLikelihood)},
    {"price_discount_boost_effect", 0.2f, READ(PriceDiscountBoostEffect)},
    {"high_level_gear_boost_likelihood", int32_t{0}, READ(HighLevelGearBoostLikelihood)},
    {"touch_speed_boost_effect", 2.5f, READ(TouchSpeedBoostEffect)},
    {"interstitial_ad_interval", int32_t{90}, READ(InterstitialAdInterval)},
    {"velmora_interstitial_grace_period_minutes", int32_t{10}, READ(InterstitialGracePeriod)},
    {"free_hustle_at_every_xth_hustle", int32_t{10}, READ(FreeHustleAtEveryXthHustle)},
    {"free_hustle_starter_grace_at", int32_t{3}, READ(FreeHustleStarterGraceAt)},
    {"hustle_timeout_in_seconds", int32_t{15}, READ(HustleTimeoutInSeconds)},
};
#undef READ

class GameConfigurationTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Config::Reset();
    // A remote_config_url or timeout left by an earlier test would steer the next fetch.
    Settings::Clear();
  }
  void TearDown() override {
    Config::Reset();
    Settings::Clear();
    NetworkReachability::SetSource(nullptr);
    EngineTest::TearDown();
  }

  // Runs the start-up chain to its end: each step hands on through the main thread, and
  // the fetch waits for its worker.
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      // Waiting before the step means the frame finds the worker's result instead of racing it.
      // The loop repeats this because a step can hand the next one on to a later frame.
      Config::Source().WaitForWorker();
      Engine::Step(1.0 / 60);
    }
  }

  // Runs the one fetch of the run, from a file holding json, to its end.
  void FetchJson(const std::string& json) {
    std::string path = TempDir() + "/remote.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // fetch opens it.
    std::ofstream(path) << json;
    Settings::SetString("remote_config_url", "file://" + path);
    Config::SetupDefaults();
    Config::Initialize();
    Settle();
  }
};

TEST_F(GameConfigurationTest, EveryKeyIsRegisteredInOrderWithItsDefaultAndReadsItThroughItsProperty) {
  ASSERT_EQ(kConfigurationKeys.size(), std::size(kTable));
  for (size_t i = 0; i < std::size(kTable); ++i) {
    SCOPED_TRACE(kTable[i].Key);
    EXPECT_EQ(kConfigurationKeys[i].Key, kTable[i].Key);
    EXPECT_EQ(Owned(kConfigurationKeys[i].Default), kTable[i].Default);
    if (kTable[i].Property) {
      // This test has made no fetch and no SetupDefaults call, so the getters must already return
      // the compiled-in defaults.
      EXPECT_EQ(kTable[i].Property(), kTable[i].Default);
    }
  }
  EXPECT_EQ(Config::LatestVersion(), "1.11.2");
  EXPECT_EQ(Config::GameSettings::AndroidLatestVersion, "1.11.2");
  EXPECT_EQ(Config::BoostSettings::XIncomeBoostEffect, 3);
  EXPECT_EQ(Config::BoostSettings::ClickHelperBoostEffect, 2.0f);
  EXPECT_EQ(Config::MaxAvailableGearPowerInGame, 30);
  // An unknown key or a read as the wrong kind is a mistake in the calling code and throws, while
  // bad data from the server falls back to the default with a warning.
  EXPECT_THROW(Config::RemoteConfig::GetValueInt("no_such_key"), std::out_of_range);
  EXPECT_THROW(Config::RemoteConfig::GetValueBool("boost_refresh_per_seconds"), std::logic_error);
}

TEST_F(GameConfigurationTest, TheLoopbackFetchActivatesOnceAndRaisesTheReadyEventOnce) {
  testing::LoopbackHttpServer server;
  // Quoted numbers are accepted, so "300" reads as 300, and an unknown key passes without a
  // warning, as the count of 0 at the end shows.
  server.Serve("/config", R"({"boost_refresh_per_seconds": "300", "torvane_market_inflation": 0.01,
                              "x_income_boost_effect": 4, "android_latest_version": "1.12.0",
                              "unknown_key": 1})");
  Settings::SetString("remote_config_url", server.Url("/config"));
  // 1700000000 seconds after the epoch is 2023-11-14T22:13:20Z, the time the log line checked
  // below must show.
  ManualWallClock clock(1700000000);
  LogCapture log;
  int ready = 0;
  Subscription subscription = Config::OnConfigurationReady([&] { ++ready; });

  Config::SetupDefaults();
  EXPECT_EQ(Config::BoostRefreshPerSeconds(), 120);
  EXPECT_EQ(Config::MarketInflation(), 0.005f);
  Config::Initialize();
  Config::Initialize();  // one fetch per run
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Default values set."));
  // The defaults handed to the service are exactly the table.
  RemoteConfigSource::Values given = Config::Source().GetAll();
  // The same size, together with each row's key being present, means that no extra key was handed
  // over.
  EXPECT_EQ(given.size(), std::size(kTable));
  for (const Row& row : kTable) EXPECT_EQ(given.count(row.Key), 1u) << row.Key;
  EXPECT_EQ(given.at("hustle_timeout_in_seconds").AsLong(), 15);
  // One frame is enough to report the defaults but not to activate the fetched values.
  EXPECT_FALSE(Config::IsConfigurationReady());
  EXPECT_EQ(Config::BoostRefreshPerSeconds(), 120);

  Settle();
  // Ten more frames give a second event or a second request time to show up before the counts are
  // checked.
  Engine::RunFrames(10);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(server.Hits("/config"), 1);
  EXPECT_TRUE(Config::IsConfigurationReady());
  EXPECT_EQ(Config::BoostRefreshPerSeconds(), 300);
  EXPECT_EQ(Config::MarketInflation(), 0.01f);
  EXPECT_EQ(Config::XIncomeBoostEffect(), 4);
  EXPECT_EQ(Config::LatestVersion(), "1.12.0");
  EXPECT_EQ(Config::CoinBuyRandomizationComplexity(), 14) << "a key the server left out keeps its default";
  EXPECT_TRUE(
      log.Contains(LogLevel::Info, "Remote data loaded and ready for use. Last fetch time 2023-11-14T22:13:20Z."));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(GameConfigurationTest, InitializeOffTheMainThreadStillRaisesTheEventOnTheMainThread) {
  testing::LoopbackHttpServer server;
  server.Serve("/config", R"({"boost_refresh_per_seconds": 200})");
  Settings::SetString("remote_config_url", server.Url("/config"));
  std::thread::id mainThread = std::this_thread::get_id();
  // A default-constructed id matches no running thread, so the check below also fails if the event
  // is never raised.
  std::thread::id raisedOn;
  Subscription subscription = Config::OnConfigurationReady([&] { raisedOn = std::this_thread::get_id(); });

  std::thread platformCheck([] { Config::Initialize(); });  // registers the defaults itself
  // Joining first keeps the checks from racing the other thread. The event must then come from the
  // engine steps in Settle, which run on this thread.
  platformCheck.join();
  EXPECT_TRUE(Config::DefaultsSet());
  Settle();
  EXPECT_EQ(raisedOn, mainThread);
  EXPECT_EQ(Config::BoostRefreshPerSeconds(), 200);
}

TEST_F(GameConfigurationTest, AFailedFetchLogsAndRaisesNothing) {
  testing::LoopbackHttpServer server;
  server.Serve("/error", "{}", 503);
  server.Serve("/bad-json", R"({"boost_refresh_per_seconds": )");
  server.ServeSlowly("/slow", R"({"boost_refresh_per_seconds": 300})");
  // Three ways to fail: an HTTP error status, JSON cut off in the middle, and an answer slower
  // than the timeout. All must end in the same log text and leave the defaults in place.
  for (const char* path : {"/error", "/bad-json", "/slow"}) {
    SCOPED_TRACE(path);
    // Without the reset the second and third paths would start no fetch, as a run makes just one.
    Config::Reset();
    Settings::SetString("remote_config_url", server.Url(path));
    Settings::SetDouble("remote_config_timeout_seconds", 0.1);
    LogCapture log;
    int ready = 0;
    Subscription subscription = Config::OnConfigurationReady([&] { ++ready; });
    Config::SetupDefaults();
    Config::Initialize();
    Settle();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RemoteConfigFetchComplete was unsuccessful\nLastFetchStatus: Failure"));
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(Config::IsConfigurationReady());
    EXPECT_EQ(Config::BoostRefreshPerSeconds(), 120);
    EXPECT_FALSE(log.ContainsSubstring("Remote data loaded"));
  }
}

TEST_F(GameConfigurationTest, IntReadsKeepTheLow32BitsAndLongReadsTheWholeValue) {
  // 4294967301 is 2^32 + 5, so an int read keeps 5 while a long read gives the full number.
  // 2147483648 is 2^31, whose low 32 bits read as -2147483648.
  FetchJson(R"({"boost_refresh_per_seconds": 4294967301, "x_income_boost_likelihood": 2147483648,
                "click_helper_boost_likelihood": "17", "initial_upgrade_level_cost": 4294967301})");
  ASSERT_TRUE(Config::IsConfigurationReady());
  EXPECT_EQ(Config::BoostRefreshPerSeconds(), 5);
  // The range is checked on the low 32 bits, which are negative here: the default stays.
  EXPECT_EQ(Config::XIncomeBoostLikelihood(), 30);
  EXPECT_EQ(Config::RemoteConfig::GetValueInt("x_income_boost_likelihood"), 30);
  EXPECT_EQ(Config::ClickHelperBoostLikelihood(), 17);
  EXPECT_EQ(Config::InitialUpgradeLevelCost(), 4294967301);
  // An int read of a long key is allowed, unlike a bool read of an int key, and it too keeps the
  // low 32 bits.
  EXPECT_EQ(Config::RemoteConfig::GetValueInt("initial_upgrade_level_cost"), 5);
}

TEST_F(GameConfigurationTest, AValueOfTheWrongTypeOrOutOfRangeFallsBackToTheDefaultWithAWarning) {
  LogCapture log;
  // Seven of the eight values are rejected: text that is no number, a fraction for an int, 1e30
  // beyond 64 bits, 1e300 beyond a float, an array, text for a bool, and a number where text is
  // expected.
  FetchJson(R"({"boost_refresh_per_seconds": "soon", "gear_level_1_to_request_review": 2.5,
                "initial_upgrade_level_cost": 1e30, "boost_refresh_probability": 1e300,
                "torvane_level_up_exp_multiplier": [0.3], "android_latest_update_required": "yes",
                "android_latest_version": 1.12, "x_income_boost_effect": 7})");
  ASSERT_TRUE(Config::IsConfigurationReady());
  EXPECT_EQ(Config::BoostRefreshPerSeconds(), 120);
  EXPECT_EQ(Config::GearLevel1ToRequestReview(), 8);
  EXPECT_EQ(Config::InitialUpgradeLevelCost(), 5000);
  EXPECT_EQ(Config::BoostRefreshProbability(), 0.1f);
  EXPECT_EQ(Config::LevelUpExpMultiplier(), 0.22);
  EXPECT_TRUE(Config::LatestUpdateRequired());
  EXPECT_EQ(Config::LatestVersion(), "1.11.2");
  EXPECT_EQ(Config::XIncomeBoostEffect(), 7) << "good values next to bad ones still count";
  EXPECT_EQ(log.Count(LogLevel::Warning), 7u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Remote configuration value 1e+300 of \"boost_refresh_probability\" does not read as a "
                           "float; using the default"));
}

TEST_F(GameConfigurationTest, ANumericValueOutsideItsKeysRangeFallsBackToTheDefaultWithAWarning) {
  LogCapture log;
  // Nine values lie outside their ranges and the last three sit exactly on an edge. Zero is judged
  // key by key: inflation may be 0, while x_income_boost_effect and
  // free_hustle_at_every_xth_hustle may not.
  FetchJson(R"({"interstitial_ad_interval": -5, "coin_buy_randomization_complexity": -100,
                "ad_buy_randomization_complexity": 0, "boost_refresh_probability": 1.5,
                "x_income_boost_effect": 0, "click_helper_boost_effect": -2.5,
                "torvane_level_up_exp_multiplier": -0.3, "initial_upgrade_level_cost": -1,
                "free_hustle_at_every_xth_hustle": 0, "price_discount_boost_effect": 1,
                "boost_refresh_per_seconds": 1, "torvane_market_inflation": 0})");
  ASSERT_TRUE(Config::IsConfigurationReady());
  // Brings getters of different types into one struct. Widening a float to double is exact, so the
  // probability has to be compared with 0.1f; the double 0.1 is a different number.
  auto D = [](auto value) { return static_cast<double>(value); };
  struct Case {
    const char* name;
    double read;
    double expected;
  } cases[] = {
      {"interstitial interval", D(Config::InterstitialAdInterval()), 90},
      {"coin complexity", D(Config::CoinBuyRandomizationComplexity()), 14},
      {"ad complexity", D(Config::AdBuyRandomizationComplexity()), 4},
      {"probability", D(Config::BoostRefreshProbability()), 0.1f},
      {"income effect", D(Config::XIncomeBoostEffect()), 3},
      {"click effect", D(Config::ClickHelperBoostEffect()), 2},
      {"experience multiplier", D(Config::LevelUpExpMultiplier()), 0.22},
      {"upgrade cost", D(Config::InitialUpgradeLevelCost()), 5000},
      {"every n-th free gear", D(Config::FreeHustleAtEveryXthHustle()), 10},
      // At the edges of their ranges: taken.
      {"full discount", D(Config::PriceDiscountBoostEffect()), 1},
      {"refresh every second", D(Config::BoostRefreshPerSeconds()), 1},
      {"no inflation", D(Config::MarketInflation()), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read, c.expected) << c.name;
  EXPECT_EQ(log.Count(LogLevel::Warning), 9u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote configuration value -100 of \"coin_buy_randomization_complexity\" "
                                              "is not above 0; using the default"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Remote configuration value 1.5 of \"boost_refresh_probability\" is not from 0 to 1; using "
                           "the default"));
}

TEST_F(GameConfigurationTest, EveryNumericKeyHasARange) {
  for (const ConfigurationKey& key : kConfigurationKeys) {
    bool numeric = key.Type() != ConfigurationType::Bool && key.Type() != ConfigurationType::String;
    // Compares both ways: a numeric key without a range fails, and so does a bool or string key
    // that has one. A new numeric key therefore needs a range that FindConfigurationRange can
    // find.
    EXPECT_EQ(FindConfigurationRange(key.Key) != nullptr, numeric) << key.Key;
  }
}

TEST_F(GameConfigurationTest, OneThrowingReadyHandlerDoesNotStopTheOthers) {
  LogCapture log;
  std::vector<int> ran;
  Subscription first = Config::OnConfigurationReady([&] { ran.push_back(1); });
  Subscription second = Config::OnConfigurationReady([&] {
    ran.push_back(2);
    throw std::runtime_error("boom");
  });
  Subscription third = Config::OnConfigurationReady([&] { ran.push_back(3); });
  // An empty object is valid and still activates, so the handlers run although no value changes.
  FetchJson("{}");
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "OnConfigurationReady handler failed: boom"));
  EXPECT_TRUE(Config::IsConfigurationReady());
}

TEST_F(GameConfigurationTest, VersionTexts) {
  struct Case {
    const char* Text;
    std::optional<int64_t> Number;
  };
  // Parts are weighted 10000, 100 and 1: 1.11.2 becomes 10000 + 1100 + 2 = 11102. A fourth part is
  // ignored, while fewer than three, an empty part, a sign, a space, a trailing tag or a number
  // too large gives an empty result, written {} here.
  const Case cases[] = {{"1.11.2", 11102}, {"1.12.0", 11200}, {"0.0.0", 0},    {"1.11.2.7", 11102},
                        {"1.12", {}},      {"", {}},          {"x", {}},        {"1.x.2", {}},
                        {"1..2", {}},      {"1.11.", {}},     {"-1.2.3", {}},   {" 1.2.3", {}},
                        {"1.2.3-beta", {}}, {"99999999999.0.0", {}}};
  for (const Case& c : cases) EXPECT_EQ(Config::GameVersionToLong(c.Text), c.Number) << c.Text;

  // Against the published default "1.11.2".
  struct Build {
    const char* Version;
    bool InDevelopment;
    bool NewerPublished;
  };
  // Against 11102, build 1.12.0 is 11200 and counts as in development, 1.11.1 is 11101 and sees a
  // newer version, and the equal build gets false for both.
  for (Build b : {Build{"1.12.0", true, false}, Build{"1.11.2", false, false}, Build{"1.11.1", false, true}}) {
    Config::SetApplicationVersion(b.Version);
    EXPECT_EQ(Config::IsApplicationInDevelopment(), b.InDevelopment) << b.Version;
    EXPECT_EQ(Config::IsNewerVersionPublished(), b.NewerPublished) << b.Version;
  }
}

TEST_F(GameConfigurationTest, AMalformedPublishedVersionCountsAsNoDevelopmentAndNoUpdate) {
  for (const char* version : {"1.12", "", "x"}) {
    SCOPED_TRACE(version);
    Config::Reset();
    Config::SetApplicationVersion("1.0.0");  // older than any real published version
    LogCapture log;
    // Left empty until the handler runs, so the checks below fail if it never does: an empty
    // optional does not equal false.
    std::optional<bool> inDevelopment, updatePublished;
    Subscription subscription = Config::OnConfigurationReady([&] {
      inDevelopment = Config::IsApplicationInDevelopment();
      updatePublished = Config::IsNewerVersionPublished();
    });
    FetchJson(std::string(R"({"android_latest_version": ")") + version + "\"}");
    // A malformed version is still a string, so it is kept as it came; the comparison, not the
    // read, has to cope with it.
    EXPECT_EQ(Config::LatestVersion(), version);
    EXPECT_EQ(inDevelopment, false);
    EXPECT_EQ(updatePublished, false);
    // A handler that throws is caught and logged as an error, so a count of 0 shows that both
    // calls returned normally.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(log.ContainsSubstring(std::string("Version \"") + version + "\" is not major.minor.patch"));
  }
}

TEST_F(GameConfigurationTest, AFreshInstallActivatesTheBundledConfiguration) {
  int ready = 0;
  Subscription subscription = Config::OnConfigurationReady([&] { ++ready; });
  LogCapture log;
  Config::SetupDefaults();
  // SetUp has cleared Settings and no remote_config_url is set here, which is what makes the fetch
  // use the bundled file.
  Config::Initialize();
  Settle();
  ASSERT_EQ(ready, 1);
  // No warning means that no bundled value was rejected for its type or its range.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  // The bundled file publishes the compiled-in values and this build's version.
  for (const Row& row : kTable) {
    if (row.Property) {
      EXPECT_EQ(row.Property(), row.Default) << row.Key;
    }
  }
  // With a readable published version, both being false means it equals the build's own; raising
  // one without the other fails here.
  EXPECT_FALSE(Config::IsApplicationInDevelopment());
  EXPECT_FALSE(Config::IsNewerVersionPublished());
}

TEST_F(GameConfigurationTest, FocusAndPauseDriveThePauseFlag) {
  GameObject* object = GameObject::Create("configuration");
  auto* configuration = object->AddComponent<GameConfiguration>();
  GameObject::Create("copy")->AddComponent<GameConfiguration>();
  // A frame has to pass before the second copy can be expected to be gone.
  Engine::Step(1.0 / 60);
  EXPECT_EQ(Config::Instance(), configuration);
  EXPECT_EQ(Engine::FindObjectsOfType<GameConfiguration>().size(), 1u) << "a second copy destroys itself";

  EXPECT_FALSE(Config::GamePaused);
  // The two signals have opposite senses: focus false and pause true both set the flag.
  Engine::SendApplicationFocus(false);
  EXPECT_TRUE(Config::GamePaused);
  Engine::SendApplicationFocus(true);
  EXPECT_FALSE(Config::GamePaused);
  Engine::SendApplicationPause(true);
  EXPECT_TRUE(Config::GamePaused);
  Engine::SendApplicationPause(false);
  EXPECT_FALSE(Config::GamePaused);
}

TEST_F(GameConfigurationTest, InternetReachabilityIsReportedAndItsAbsenceLogged) {
  for (bool reachable : {true, false}) {
    // Captures by value, because the source stays installed after the loop variable is gone, until
    // TearDown removes it.
    NetworkReachability::SetSource([reachable] { return reachable; });
    LogCapture log;
    EXPECT_EQ(Config::IsConnectedToInternet(), reachable);
    // Comparing with !reachable also checks that no warning is logged while connected; the capture
    // is new on each pass.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "No internet connection"), !reachable);
  }
}

}  // namespace
}  // namespace torvane
