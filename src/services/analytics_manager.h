#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/singleton.h"
#include "platform/ad_network.h"
#include "platform/analytics_sink.h"
#include "platform/analytics_sink_social.h"
#include "services/ad_placement.h"

namespace torvane {

// Reports the game's events to the analytics service and to the social platform's
// app events, the analytics service first. It also heads the start-up chain: at its
// creation it registers the configuration defaults and starts the analytics service's
// availability check; once the service is available, crash reporting treats uncaught
// exceptions as fatal and the one remote configuration fetch starts.
//
// Events in the first AnalyticsStartDelay seconds of game time after its creation are
// dropped, not queued; so is every event a service is not ready for (each service on its
// own flag). No event operation reports failure. Main thread, except the availability
// check's completion, which runs on the service's worker thread and only sets flags and
// starts the fetch.
class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  // Scene field: seconds after creation during which every event is dropped.
  int _analyticsStartDelay = 5;

  AnalyticsManager();
  ~AnalyticsManager() override;

  static int AnalyticsStartDelay();
  // Game time at the end of the manager's creation.
  static inline double AnalyticsStartTime = 0;
  static inline std::atomic<bool> IsAnalyticsReady{false};
  static inline std::atomic<bool> IsSocialReady{false};

  // Nothing is sent without ad information; the placement is not reported.
  static void AdRevenueEvent(AdPlacement placement, const AdInfo* adInfo);
  static void AdRevenueEvent(const AdInfo* adInfo);
  static void RateGameResponseEvent(bool isPositive);
  // Gears below level 10 are not reported. creationType: "merge", "market" or "iap".
  static void GearCreateEvent(int gearLevel, const std::string& creationType, int sceneIndex);
  static void LevelUpEvent(int64_t newLevel);
  // newLevel is the board's number counted from 1.
  static void BoardUnlockedEvent(int newLevel);
  static void GemSpentEvent(const std::string& productId, int64_t amount);

  static void LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  static void LogSocialEvent(const std::string& name, std::optional<float> valueToSum,
                             const SocialParameters& parameters);

  // The mediation platform named in ad revenue reports.
  static constexpr const char* AdPlatformName = "local_mediation";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void InitSocialPlatform();
  static bool InStartDelay();

  // The analytics service's default application, once it is available.
  static inline std::atomic<AnalyticsSink*> app{nullptr};

  struct Links;
  std::unique_ptr<Links> links;
  Subscription trackingAuth;
  Subscription gemSpent;
};

}  // namespace torvane
