#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/ads_link.h"
#include "engine/event.h"
#include "engine/singleton.h"
#include "platform/ad_network.h"
#include "services/ad_placement.h"

namespace torvane {

// The game's one door to the ad service (AdNetwork::Agent): rewarded videos that the
// player chooses to watch for a reward, and interstitials that the game offers at a few
// moments under a pacing rule. Ads stay off from its creation until the configuration is
// ready (and for the whole run when that never happens, or when this build is newer than
// the published one). Main thread.
//
// A rewarded video, for every feature that pays one:
//   if (!ads || !ads->IsRewardedAdReady()) { warn with WARNING_NO_AD_AVAILABLE; return; }
//   ads->ShowRewardedAd(AdPlacement::FreeGear, [this] { GrantFreeGear(); });
// The handler belongs to that one request: it runs at most once, only when the service
// grants that video's reward, and it is dropped unrun when the video closes without a
// reward or does not show at all. The game stays paused (GamePaused) from the request
// until the video closes.
//
// Interstitials: call InterstitialAdOpportunity() (also reachable below the services as
// InterstitialAds::Get()) where one may show; it alone applies the pacing rule.
class AdManager : public Singleton<AdManager>, public IInterstitialAds {
 public:
  using AdStatusChanged = Event<bool>;
  using RewardedAdRewarded = Event<>;
  using RewardedAdClosed = Event<>;

  // Whether a rewarded video is ready, each time the service's answer changes.
  static inline AdStatusChanged OnRewardedAdAvailabilityChanged;
  // After the requester of a rewarded video was paid. For observers: a reward is paid
  // through ShowRewardedAd's handler, never through this event.
  static inline RewardedAdRewarded OnRewardedAdRewarded;
  // A rewarded video closed, with or without its reward.
  static inline RewardedAdClosed OnRewardedAdClosed;

  // The service's app keys (9 lowercase hexadecimal characters), settings
  // "ad_app_key_android" and "ad_app_key_ios"; this build starts the service with the
  // Android one.
  static std::string AndroidAppKey();
  static std::string IosAppKey();

  bool IsRewardedAdReady() const;
  // Shows a rewarded video for the placement; onRewarded runs when its reward is granted
  // (see above). Nothing happens while ads are off, while another rewarded video is on,
  // or when the service has no video (which only marks rewarded videos as not ready).
  void ShowRewardedAd(AdPlacement placement, std::function<void()> onRewarded);
  // A moment where an interstitial may show; the pacing rule decides.
  void InterstitialAdOpportunity() override;
  // Asks the service for an interstitial now, past the pacing rule; nothing while ads are off.
  void ShowInterstitialAd(AdPlacement placement);
  bool IsInterstitialAdLoaded() const;
  // Fewer minutes played in total (as saved) than the grace period before interstitials.
  bool InGracePeriod() const;

  void EnableAds() { adsEnabled = true; }
  void DisableAds() { adsEnabled = false; }
  bool IsAdsEnabled() const { return adsEnabled; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void InitAdManager();
  void OnConfigurationReady();
  void SdkInitializationCompletedEvent();
  void InterstitialOnAdReadyEvent(const AdInfo& adInfo);
  void InterstitialOnAdOpenedEvent(const AdInfo& adInfo);
  void RewardedVideoAdAvailableEvent(const AdInfo* adInfo);
  void RewardedVideoAdUnavailableEvent();
  void RewardedVideoAdRewardedEvent(const std::string& placementName, const AdInfo& adInfo);
  void RewardedVideoAdOpenedEvent(const AdInfo& adInfo);
  void RewardedVideoAdClosedEvent(const AdInfo& adInfo);

  bool rewardedAdReady = false;
  int _interstitialIntervalSeconds = 90;
  double _lastInterstitialAdTime = 0;  // game time
  int _interstitialGracePeriodMinutes = 10;
  bool interstitialAdReady = false;
  bool adsEnabled = true;

  // The rewarded video asked for, from the request until it closes.
  struct RewardRequest {
    AdPlacement Placement = AdPlacement::DefaultRewardedVideo;
    std::function<void()> OnRewarded;  // emptied as it is paid
  };
  std::optional<RewardRequest> rewardRequest;

  Subscription configurationReady;
  Subscription trackingAuth;
  std::vector<Subscription> network;
};

}  // namespace torvane
