/*
 * Each report goes through two static gates, LogAnalyticsEvent and then LogSocialEvent, which drop
 * it during the start delay or while that service's ready flag is down. Awake installs the
 * defaults, starts the availability check and the social platform, and hands the Links adapter to
 * the layers below; OnDestroy undoes this in an order that lets the worker finish first. The
 * worker thread and the main thread share just the atomic app pointer and IsAnalyticsReady. The
 * event methods shape the same facts twice, since the two services take different names and value
 * types.
 */
#include "services/analytics_manager.h"

#include <exception>

#include "board/board_links.h"
#include "core/game_configuration.h"
#include "core/game_events.h"
#include "economy/analytics_link.h"
#include "engine/log.h"
#include "engine/time.h"
#include "platform/crash_report.h"
#include "services/analytics_tracking_consent.h"

namespace torvane {

// How the board and the player, which sit below the services, reach the reports.
struct AnalyticsManager::Links : IGearAnalytics, IProgressAnalytics {
  // The qualified call matters: inside Links the plain name would find this override and recurse
  // without end.
  void GearCreateEvent(int gearLevel, const std::string& creationType, int sceneIndex) override {
    AnalyticsManager::GearCreateEvent(gearLevel, creationType, sceneIndex);
  }
  void LevelUpEvent(int64_t newLevel) override { AnalyticsManager::LevelUpEvent(newLevel); }
};

namespace {

// Inclusive limit: a level 9 gear is dropped for both services, a level 10 gear is reported.
constexpr int kLowestReportedGearLevel = 10;

// Runs on the analytics service's worker thread: flags and the fetch's start only.
void OnDependencyStatus(AnalyticsDependencyStatus status, std::atomic<AnalyticsSink*>& app) {
  // The order serves readers on the main thread: the pointer is stored and collection enabled
  // before IsAnalyticsReady goes up, so whoever sees the flag also finds a sink. The app reference
  // is passed in because the member is private to AnalyticsManager and this is a free function.
  if (status == AnalyticsDependencyStatus::Available) {
    AnalyticsSink& sink = AnalyticsSink::DefaultInstance();
    app = &sink;
    sink.SetAnalyticsCollectionEnabled(true);
    AnalyticsManager::IsAnalyticsReady = true;
    CrashReport::SetReportUncaughtExceptionsAsFatal(true);
    GameConfiguration::Initialize();
  } else {
    AnalyticsManager::IsAnalyticsReady = false;
    Log::Error(std::string("Could not resolve all analytics dependencies: ") + AnalyticsDependencyStatusName(status));
  }
}

// Keeps a missing text distinct from an empty one: no value becomes monostate, while "" stays a
// string.
SocialParameterValue TextOrAbsent(const std::optional<std::string>& text) {
  if (text) return *text;
  return std::monostate{};
}

}  // namespace

// Both are defaulted here, not in the header, because unique_ptr<Links> needs the complete Links
// type to destroy it.
AnalyticsManager::AnalyticsManager() = default;
AnalyticsManager::~AnalyticsManager() = default;

int AnalyticsManager::AnalyticsStartDelay() {
  AnalyticsManager* manager = Instance();
  // Without a manager the answer is the field's own default, so keep the two fives equal.
  return manager ? manager->_analyticsStartDelay : 5;
}

void AnalyticsManager::Awake() {
  if (!ClaimInstance()) return;
  // The defaults must be in place before the check starts, because its completion may run on the
  // worker at once and begins the configuration fetch.
  GameConfiguration::SetupDefaults();
  AnalyticsSink::DefaultInstance().CheckAndFixDependenciesAsync(
      [](AnalyticsDependencyStatus status) { OnDependencyStatus(status, app); });
  InitSocialPlatform();
  trackingAuth = TrackingPrivacySecurity::OnTrackingAuthReceived.Subscribe(&AnalyticsManager::InitSocialPlatform);
  TrackingPrivacySecurity::TrackingAuth();
  gemSpent = GameEvents::OnGemIAPPurchased.Subscribe(
      [](const std::string& productId, int64_t amount) { GemSpentEvent(productId, amount); });
  // The two registries get a plain pointer that this object owns, so OnDestroy has to clear them
  // while links still exists.
  links = std::make_unique<Links>();
  GearAnalytics::Set(links.get());
  ProgressAnalytics::Set(links.get());
  AnalyticsStartTime = Time::GameTime();
}

void AnalyticsManager::OnDestroy() {
  // A duplicate that failed to claim the instance must not tear down the links and flags of the
  // real one.
  if (!IsInstance()) return;
  GearAnalytics::Clear(links.get());
  ProgressAnalytics::Clear(links.get());
  // Its completion reaches the configuration, which must not go before it does.
  AnalyticsSink::DefaultInstance().WaitForCheck();
  // A relaunch checks the services again.
  app = nullptr;
  // Lowered only after the wait above; a completion still running could otherwise raise the flag
  // again after this reset.
  IsAnalyticsReady = false;
  IsSocialReady = false;
  ReleaseInstance();
}

void AnalyticsManager::InitSocialPlatform() {
  SocialAppEvents& social = SocialAppEvents::Shared();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  social.Init(
      [] {
        SocialAppEvents& platform = SocialAppEvents::Shared();
        // Completion alone does not mean success, so the state is asked again before the ready
        // flag is raised.
        if (platform.IsInitialized()) {
          platform.ActivateApp();
          IsSocialReady = true;
        } else {
          Log::Info("Failed to initialize the social platform");
        }
      },
      // The platform covering the game stops it; getting it back lets it run again.
      [](bool isGameShown) { Time::SetTimeScale(isGameShown ? 1 : 0); });
}

// The end of the window is open: created at 2.0 with a delay of 5, an event at 6.9 is dropped and
// one at 7.0 passes.
bool AnalyticsManager::InStartDelay() { return Time::GameTime() < AnalyticsStartTime + AnalyticsStartDelay(); }

void AnalyticsManager::LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (InStartDelay() || !IsAnalyticsReady) return;
  // Loaded once, so the null check and the call use the same pointer.
  AnalyticsSink* sink = app;
  if (!sink) return;
  try {
    sink->LogEvent(name, parameters);
  } catch (...) {
    // Analytics never disturbs the game.
  }
}

void AnalyticsManager::LogSocialEvent(const std::string& name, std::optional<float> valueToSum,
                                      const SocialParameters& parameters) {
  if (InStartDelay() || !IsSocialReady) return;
  try {
    // The platform works on a copy, so the caller's parameters stay as passed; copying inside the
    // try also covers a failed allocation.
    SocialParameters copy = parameters;
    SocialAppEvents::Shared().LogAppEvent(name, valueToSum, copy);
  } catch (const std::exception& e) {
    Log::Error(std::string("Social app event could not be logged: ") + e.what());
  }
}

void AnalyticsManager::AdRevenueEvent(AdPlacement /*placement*/, const AdInfo* adInfo) { AdRevenueEvent(adInfo); }

void AnalyticsManager::AdRevenueEvent(const AdInfo* adInfo) {
  if (!adInfo) return;
  // A missing revenue is reported as 0, and the event still goes out. Missing texts differ by
  // service: "unknown" for analytics, an absent value for the social platform.
  double revenue = adInfo->Revenue.value_or(0.0);
  LogAnalyticsEvent(AnalyticsSink::EventAdImpression,
                    {{"ad_platform", std::string(AdPlatformName)},
                     {"ad_network", adInfo->AdNetwork.value_or("unknown")},
                     {"ad_unit", adInfo->AdUnit.value_or("unknown")},
                     {"ad_format", adInfo->InstanceName.value_or("unknown")},
                     {AnalyticsSink::ParameterCurrency, std::string("USD")},
                     {AnalyticsSink::ParameterValue, revenue}});
  LogSocialEvent("AdImpression", static_cast<float>(revenue),
                 {{SocialAppEvents::ParameterContentId, TextOrAbsent(adInfo->AdUnit)},
                  {SocialAppEvents::ParameterContentType, TextOrAbsent(adInfo->AdNetwork)},
                  {SocialAppEvents::ParameterNumItems, int32_t{1}},
                  {SocialAppEvents::ParameterCurrency, std::string("USD")}});
}

void AnalyticsManager::RateGameResponseEvent(bool isPositive) {
  LogAnalyticsEvent("rate_game_response", {{"is_positive", std::string(isPositive ? "True" : "False")}});
  LogSocialEvent(SocialAppEvents::EventRated, std::nullopt, {{SocialAppEvents::ParameterMaxRatingValue, isPositive}});
}

void AnalyticsManager::GearCreateEvent(int gearLevel, const std::string& creationType, int sceneIndex) {
  // Tested before either call, so both services see the same set of gears.
  if (gearLevel < kLowestReportedGearLevel) return;
  LogAnalyticsEvent("gear_create", {{AnalyticsSink::ParameterLevel, int64_t{gearLevel}},
                                    {"creation_type", creationType},
                                    {"scene_index", int64_t{sceneIndex}}});
  LogSocialEvent("gear_create", std::nullopt,
                 {{"gear_level", int32_t{gearLevel}}, {"creation_type", creationType}, {"scene_index", int32_t{sceneIndex}}});
}

void AnalyticsManager::LevelUpEvent(int64_t newLevel) {
  LogAnalyticsEvent(AnalyticsSink::EventLevelUp, {{AnalyticsSink::ParameterLevel, newLevel}});
  LogSocialEvent(SocialAppEvents::EventAchievedLevel, std::nullopt, {{SocialAppEvents::ParameterLevel, newLevel}});
}

void AnalyticsManager::BoardUnlockedEvent(int newLevel) {
  LogAnalyticsEvent("board_unlocked", {{AnalyticsSink::ParameterLevel, int64_t{newLevel}}});
  LogSocialEvent(SocialAppEvents::EventUnlockedAchievement, std::nullopt,
                 {{SocialAppEvents::ParameterDescription, std::string("board_unlocked")},
                  {SocialAppEvents::ParameterLevel, int32_t{newLevel}}});
}

void AnalyticsManager::GemSpentEvent(const std::string& productId, int64_t amount) {
  LogAnalyticsEvent("gem_spent",
                    {{AnalyticsSink::ParameterItemName, productId}, {AnalyticsSink::ParameterQuantity, amount}});
  // The amount goes out twice: as the float to sum, which is exact only up to 16,777,216
  // (16,777,217 would round down to it), and as the whole number in ParameterNumItems.
  LogSocialEvent(SocialAppEvents::EventSpentCredits, static_cast<float>(amount),
                 {{SocialAppEvents::ParameterContentId, productId},
                  {SocialAppEvents::ParameterContentType, std::string("gem")},
                  {SocialAppEvents::ParameterNumItems, amount}});
}

}  // namespace torvane
