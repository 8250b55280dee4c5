/*
 * Sends game events through the analytics manager and reads the analytics and social logs back
 * from disk to see what was recorded. The base fixture resets the state shared by the process, the
 * next one adds a settled manager, and the parameterized one runs a table of events on top of
 * that. Time moves only when a test steps the engine, and events count from 5 s of game time, so
 * the tests that expect a record first advance to that point. The last tests block the files or
 * the data folder, and then run the whole start-up chain up to a paid ad.
 */
#include "services/analytics_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "board/board_links.h"
#include "core/game_configuration.h"
#include "core/game_events.h"
#include "economy/analytics_link.h"
#include "engine/engine.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/time.h"
#include "platform/ad_network_simulated.h"
#include "platform/analytics_sink.h"
#include "platform/analytics_sink_social.h"
#include "platform/crash_report.h"
#include "platform/data_folder.h"
#include "platform/settings.h"
#include "services/ad_manager.h"
#include "services/analytics_startup.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using nlohmann::json;

// A clean engine, configuration and data folder, and the simulated ad network, for the
// managers of the platform chain.
class AnalyticsTest : public testing::EngineTest {
 protected:
  static constexpr double Step = 1.0 / 64;  // exact, so the clock lands on the times asked

  void SetUp() override {
    // The base fixture comes first and the parts below are put on top of it; TearDown undoes them
    // and ends with the base.
    EngineTest::SetUp();
    Settings::Clear();
    GameConfiguration::Reset();
    DataFolder::Configure(TempDir() + "/data");
    AdNetwork::SetAgent(&network);
    // Another test of this process may have switched it on.
    CrashReport::SetReportUncaughtExceptionsAsFatal(false);
  }
  void TearDown() override {
    // The engine goes first, while the ad agent, the configuration and the data folder that its
    // objects may still use are in place.
    Engine::Shutdown();
    GameConfiguration::Reset();
    // The agent points at a member of this fixture, so it is unset before the fixture is
    // destroyed; otherwise the next test would start with a dangling pointer.
    AdNetwork::SetAgent(nullptr);
    Settings::Clear();
    DataFolder::Configure();
    EngineTest::TearDown();
  }

  // Runs the chain's hand-overs (the analytics check, the fetch, main-thread posts).
  static void Settle(int frames = 5) {
    // Both waits come before the frame, so that finished background work can be picked up in that
    // frame. One hand-over can start the next, which is why a single frame is not enough. Five
    // frames cost 5/64 = 0.078125 s of game time, far below the 5 s delay.
    for (int i = 0; i < frames; ++i) {
      AnalyticsSink::DefaultInstance().WaitForCheck();
      GameConfiguration::Source().WaitForWorker();
      Engine::Step(Step);
    }
  }
  // Frames up to the game time, the last one shortened to land on it exactly.
  static void AdvanceTo(double gameTime) {
    while (Time::GameTime() + Step <= gameTime) Engine::Step(Step);
    // From 0.03125 s, a target of 4.9 s takes whole steps up to 313/64 = 4.890625 s and then one
    // of about 0.0094 s. A target already reached runs no frame, so the clock never goes back.
    if (Time::GameTime() < gameTime) Engine::Step(gameTime - Time::GameTime());
  }

  // The recorded events with that name, in order.
  static std::vector<nlohmann::json> Events(const std::string& path, const std::string& name) {
    std::vector<nlohmann::json> found;
    auto content = ReadWholeFile(path);
    // A file that cannot be read gives an empty list instead of a failure, so a check for no
    // events also holds when nothing was ever written.
    if (!content) return found;
    std::istringstream lines(*content);
    for (std::string line; std::getline(lines, line);) {
      // The log holds one JSON object per line. A malformed line makes the parser throw, which
      // fails the test instead of hiding a broken record.
      auto event = nlohmann::json::parse(line);
      if (event["event"] == name) found.push_back(event);
    }
    return found;
  }
  static std::vector<nlohmann::json> AnalyticsEvents(const std::string& name) {
    return Events(AnalyticsSink::FilePath(), name);
  }
  static std::vector<nlohmann::json> SocialEvents(const std::string& name) {
    return Events(SocialAppEvents::FilePath(), name);
  }

  SimulatedAdNetwork network;
};


// The manager alone, created at game time 0 and settled, so its start delay ends at 5 s.
class AnalyticsManagerTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    // Two frames bring the clock to 0.03125 s. The assertions below are fatal, so if a service is
    // not ready the test body does not run at all.
    Settle(2);
    ASSERT_TRUE(AnalyticsManager::IsAnalyticsReady);
    ASSERT_TRUE(AnalyticsManager::IsSocialReady);
  }
};

// Tests both sides of the limit: level 3 at 4.9 s is lost and level 4 at exactly 5 s is recorded,
// so the limit itself already counts. Finding one record with level 4 also shows that the early
// event was not held back and sent later.
TEST_F(AnalyticsManagerTest, EventsOfTheFirstFiveSecondsAreDropped) {
  AdvanceTo(4.9);
  AnalyticsManager::LevelUpEvent(3);
  EXPECT_TRUE(AnalyticsEvents(AnalyticsSink::EventLevelUp).empty());
  EXPECT_TRUE(SocialEvents(SocialAppEvents::EventAchievedLevel).empty());
  AdvanceTo(5);
  AnalyticsManager::LevelUpEvent(4);
  auto analytics = AnalyticsEvents(AnalyticsSink::EventLevelUp);
  auto social = SocialEvents(SocialAppEvents::EventAchievedLevel);
  ASSERT_EQ(analytics.size(), 1u);
  ASSERT_EQ(social.size(), 1u);
  EXPECT_EQ(analytics[0]["parameters"]["level"], 4);
  EXPECT_EQ(social[0]["parameters"]["level"], 4);
}

// Needed because the JSON library compares numbers by value across types: 10 and 10.0 are equal to
// it, but here they give "integer" and "number".
const char* Kind(const json& value) {
  if (value.is_string()) return "text";
  if (value.is_boolean()) return "bool";
  if (value.is_null()) return "null";
  if (value.is_number_integer()) return "integer";
  if (value.is_number_float()) return "number";
  return "other";
}

// Same keys, values and kinds of value (an integer is not a number with a fraction).
void ExpectParameters(const json& actual, const json& expected) {
  EXPECT_EQ(actual, expected);
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    // The comparison above has already reported a missing key. Reading one from a const JSON
    // object is undefined, so it is skipped here.
    if (!actual.contains(it.key())) continue;
    EXPECT_STREQ(Kind(actual[it.key()]), Kind(it.value())) << it.key();
  }
}

// One row of the table. Send runs with the start delay over. When Sent is false, neither log may
// hold an event of the given names, and the expected parameters and value are not looked at.
struct EventCase {
  const char* Name;
  std::function<void()> Send;
  bool Sent;
  const char* AnalyticsEvent;
  // A braced list whose entries are all pairs starting with a string becomes a JSON object, so
  // {{"level", 7}} is an object with one key. A bare {} is null, not an empty object, and appears
  // only in rows that send nothing.
  json AnalyticsParameters;
  const char* SocialEvent;
  // Empty means that the social record must have no "value" key at all, which is different from a
  // value of 0.0.
  std::optional<double> SocialValue;
  json SocialParameters;
};

// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.Name; }

AdInfo FullAdInfo() {
  AdInfo info;
  info.AdUnit = "rewarded_video";
  info.AdNetwork = "local_house_ads";
  info.InstanceName = "card";
  info.Revenue = 0.02;
  return info;
}

// Leaves the network, the instance name and the revenue at their defaults, for the row that checks
// what is sent in their place.
AdInfo AdInfoWithUnitOnly() {
  AdInfo info;
  info.AdUnit = "interstitial";
  return info;
}

// The two services get different keys and types for the same event: a declined rating is the text
// "False" for analytics but the boolean false for social, and a gear's level is "level" in one and
// "gear_level" in the other. Gear creation is sent from level 10 on, so the rows use 9 and 10 to
// hold that limit.
std::vector<EventCase> EventCases() {
  return {
      {"RateDeclined", [] { AnalyticsManager::RateGameResponseEvent(false); }, true, "rate_game_response",
       {{"is_positive", "False"}}, "rated", std::nullopt, {{"max_rating_value", false}}},
      {"GearBelowLevelTen", [] { AnalyticsManager::GearCreateEvent(9, "merge", 1); }, false, "gear_create", {},
       "gear_create", std::nullopt, {}},
      {"GearLevelTenByMerge", [] { AnalyticsManager::GearCreateEvent(10, "merge", 2); }, true, "gear_create",
       {{"level", 10}, {"creation_type", "merge"}, {"scene_index", 2}}, "gear_create", std::nullopt,
       {{"gear_level", 10}, {"creation_type", "merge"}, {"scene_index", 2}}},
      {"GearFromTheBoard", [] { BoardLinks::GearCreateEvent(14, "market"); }, true, "gear_create",
       {{"level", 14}, {"creation_type", "market"}, {"scene_index", 0}}, "gear_create", std::nullopt,
       {{"gear_level", 14}, {"creation_type", "market"}, {"scene_index", 0}}},
      {"LevelUpFromThePlayer",
       [] {
         // With no analytics registered nothing is sent, and the row then fails on the record
         // count instead of crashing on a null pointer.
         if (IProgressAnalytics* analytics = ProgressAnalytics::Get()) analytics->LevelUpEvent(7);
       },
       true, "level_up", {{"level", 7}}, "achieved_level", std::nullopt, {{"level", 7}}},
      {"BoardUnlocked", [] { AnalyticsManager::BoardUnlockedEvent(2); }, true, "board_unlocked", {{"level", 2}},
       "unlocked_achievement", std::nullopt, {{"description", "board_unlocked"}, {"level", 2}}},
      {"GemsSpentInTheStore", [] { GameEvents::OnGemIAPPurchased.Raise("time_warp_4h", 40); }, true, "gem_spent",
       {{"item_name", "time_warp_4h"}, {"quantity", 40}}, "spent_credits", 40.0,
       {{"content_id", "time_warp_4h"}, {"content_type", "gem"}, {"num_items", 40}}},
      {"AdRevenue",
       [] {
         // The row expects 0.02 in analytics but the float 0.02f widened to double, about
         // 0.01999999955, in social. The comparison is exact, so swapping the two would fail.
         AdInfo info = FullAdInfo();
         AnalyticsManager::AdRevenueEvent(AdPlacement::FreeGear, &info);
       },
       true, "ad_impression",
       {{"ad_platform", "local_mediation"},
        {"ad_network", "local_house_ads"},
        {"ad_unit", "rewarded_video"},
        {"ad_format", "card"},
        {"currency", "USD"},
        {"value", 0.02}},
       "AdImpression", static_cast<double>(0.02f),
       {{"content_id", "rewarded_video"}, {"content_type", "local_house_ads"}, {"num_items", 1}, {"currency", "USD"}}},
      {"AdRevenueWithoutNetwork",
       [] {
         // A missing network becomes the text "unknown" for analytics but null for social. The
         // revenue of 0.0 is still sent as a social value.
         AdInfo info = AdInfoWithUnitOnly();
         AnalyticsManager::AdRevenueEvent(&info);
       },
       true, "ad_impression",
       {{"ad_platform", "local_mediation"},
        {"ad_network", "unknown"},
        {"ad_unit", "interstitial"},
        {"ad_format", "unknown"},
        {"currency", "USD"},
        {"value", 0.0}},
       "AdImpression", 0.0,
       {{"content_id", "interstitial"}, {"content_type", nullptr}, {"num_items", 1}, {"currency", "USD"}}},
      {"AdRevenueWithoutInfo", [] { AnalyticsManager::AdRevenueEvent(nullptr); }, false, "ad_impression", {},
       "AdImpression", std::nullopt, {}},
  };
}

class AnalyticsEventTest : public AnalyticsManagerTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEventTest, SendsOneEventToEachServiceWithItsNamesAndTypes) {
  const EventCase& c = GetParam();
  AdvanceTo(5);
  c.Send();
  auto analytics = AnalyticsEvents(c.AnalyticsEvent);
  auto social = SocialEvents(c.SocialEvent);
  if (!c.Sent) {
    EXPECT_TRUE(analytics.empty());
    EXPECT_TRUE(social.empty());
    return;
  }
  // Fatal, because the lines below index the first record. It also catches an event that is sent
  // twice.
  ASSERT_EQ(analytics.size(), 1u);
  ASSERT_EQ(social.size(), 1u);
  ExpectParameters(analytics[0]["parameters"], c.AnalyticsParameters);
  ExpectParameters(social[0]["parameters"], c.SocialParameters);
  if (c.SocialValue) {
    ASSERT_TRUE(social[0].contains("value"));
    EXPECT_EQ(social[0]["value"].get<double>(), *c.SocialValue);
  } else {
    EXPECT_FALSE(social[0].contains("value"));
  }
}

// GoogleTest allows only letters, digits and underscores in these names and needs them to be
// unique, which binds the Name of any new row.
INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsEventTest, ::testing::ValuesIn(EventCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnalyticsManagerTest, AFailedWriteNeverReachesTheGame) {
  AdvanceTo(5);
  // Folders where the files should be: neither can be written any more.
  for (const std::string& file : {AnalyticsSink::FilePath(), SocialAppEvents::FilePath()}) {
    // The file has to go first, since a folder cannot be created over it. The log capture starts
    // afterwards and so sees only what the event itself causes.
    std::filesystem::remove(file);
    ASSERT_TRUE(std::filesystem::create_directory(file));
  }
  LogCapture log;
  EXPECT_NO_THROW(AnalyticsManager::BoardUnlockedEvent(3));
  EXPECT_TRUE(log.ContainsSubstring("Social app event could not be logged: cannot append to "));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the analytics service's failure is swallowed";
}

TEST_F(AnalyticsTest, AnUnavailableAnalyticsServiceKeepsTheDefaultsAndTheAdsOff) {
  // A plain file stands where a parent folder is needed, so the data folder below it cannot be
  // created and the storage is unavailable from the start.
  std::ofstream(TempDir() + "/plain-file") << "x";
  DataFolder::Configure(TempDir() + "/plain-file/data");
  LogCapture log;
  CreatePlatformServices();
  Settle(10);
  // Goes past 5 s, so that the start delay cannot be what keeps things off.
  AdvanceTo(6);

  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not resolve all analytics dependencies: UnavailableStorage"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Failed to initialize the social platform"));
  EXPECT_FALSE(AnalyticsManager::IsAnalyticsReady);
  EXPECT_FALSE(AnalyticsManager::IsSocialReady);
  EXPECT_FALSE(CrashReport::ReportsUncaughtExceptionsAsFatal());
  EXPECT_FALSE(GameConfiguration::IsConfigurationReady()) << "the fetch never starts";
  // An ad is loaded, so the two checks below can only fail to find one ready because the manager
  // keeps ads off.
  ASSERT_TRUE(network.IsRewardedVideoAvailable());
  EXPECT_FALSE(AdManager::Instance()->IsAdsEnabled());
  EXPECT_FALSE(AdManager::Instance()->IsRewardedAdReady());
}

TEST_F(AnalyticsTest, TheStartUpChainRunsFromAnalyticsThroughTheConfigurationToTheAds) {
  CreatePlatformServices();
  Settle();
  EXPECT_TRUE(AnalyticsManager::IsAnalyticsReady);
  EXPECT_TRUE(AnalyticsManager::IsSocialReady);
  EXPECT_TRUE(CrashReport::ReportsUncaughtExceptionsAsFatal());
  EXPECT_TRUE(GameConfiguration::IsConfigurationReady());
  AdManager* ads = AdManager::Instance();
  ASSERT_TRUE(ads);
  EXPECT_TRUE(ads->IsAdsEnabled());

  AdvanceTo(5);
  ASSERT_TRUE(ads->IsRewardedAdReady());
  int paid = 0;
  ads->ShowRewardedAd(AdPlacement::FreeGear, [&] { ++paid; });
  // The ad opened at 5 s is closed at 10.015625 s, and one more frame runs before the reward is
  // counted. A count of exactly 1 rules out both a lost and a doubled reward.
  AdvanceTo(10 + Step);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_EQ(paid, 1);
  auto impressions = AnalyticsEvents(AnalyticsSink::EventAdImpression);
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0]["parameters"]["ad_unit"], "rewarded_video");
  EXPECT_EQ(impressions[0]["parameters"]["ad_network"], SimulatedAdNetwork::NetworkName);
  EXPECT_EQ(SocialEvents("AdImpression").size(), 1u);
}

}  // namespace
}  // namespace torvane
