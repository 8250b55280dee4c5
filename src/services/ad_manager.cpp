/*
 * Turns the ad service's events into ready flags, game-wide events and reward payments, and
 * decides when an interstitial may show. Awake waits for two independent signals: the
 * configuration, which sets adsEnabled, and the tracking answer, which starts the service. A
 * rewarded video lives in rewardRequest from ShowRewardedAd through its reward event to its close
 * event, which also lifts the pause. Both kinds of ad write _lastInterstitialAdTime when they
 * open, so either one starts the interstitial interval afresh.
 */
#include "services/ad_manager.h"

#include <exception>

#include "core/game_configuration.h"
#include "core/save_system.h"
#include "engine/log.h"
#include "engine/time.h"
#include "platform/settings.h"
#include "services/analytics_manager.h"
#include "services/analytics_tracking_consent.h"

namespace torvane {

std::string AdManager::AndroidAppKey() { return Settings::GetString("ad_app_key_android", "5e0c3b9a1"); }

std::string AdManager::IosAppKey() { return Settings::GetString("ad_app_key_ios", "8d27f4c60"); }

void AdManager::Awake() {
  if (!ClaimInstance()) return;
  InterstitialAds::Set(this);
  // Cleared before subscribing, because the configuration handler is what sets the real value; the
  // field itself starts as true.
  adsEnabled = false;
  configurationReady = GameConfiguration::OnConfigurationReady([this] { OnConfigurationReady(); });
  if (TrackingPrivacySecurity::IsInitialized()) {
    InitAdManager();
  } else {
    trackingAuth = TrackingPrivacySecurity::OnTrackingAuthReceived.Subscribe([this] {
      trackingAuth.Reset();  // the service starts once
      InitAdManager();
    });
  }
}

void AdManager::Start() {
  // The first interval counts from here: with 90 seconds and a start at game time 5,
  // InterstitialAdOpportunity shows nothing before 95.
  _lastInterstitialAdTime = Time::GameTime();
  _interstitialIntervalSeconds = GameConfiguration::InterstitialAdInterval();
}

void AdManager::OnDestroy() {
  // A duplicate that lost the claim in Awake must not clear the registration of the instance in
  // use.
  if (!IsInstance()) return;
  InterstitialAds::Clear(this);
  ReleaseInstance();
}

void AdManager::OnApplicationPause(bool paused) { AdNetwork::Agent().OnApplicationPause(paused); }

void AdManager::InitAdManager() {
  // Every handler is subscribed before Init, so events raised while the service starts are not
  // missed.
  AdNetwork& service = AdNetwork::Agent();
  network.clear();
  network.push_back(service.OnSdkInitializationCompleted.Subscribe([this] { SdkInitializationCompletedEvent(); }));
  network.push_back(service.OnInterstitialReady.Subscribe([this](const AdInfo& info) { InterstitialOnAdReadyEvent(info); }));
  network.push_back(
      service.OnInterstitialOpened.Subscribe([this](const AdInfo& info) { InterstitialOnAdOpenedEvent(info); }));
  network.push_back(
      service.OnRewardedVideoAvailable.Subscribe([this](const AdInfo& info) { RewardedVideoAdAvailableEvent(&info); }));
  network.push_back(service.OnRewardedVideoUnavailable.Subscribe([this] { RewardedVideoAdUnavailableEvent(); }));
  network.push_back(service.OnRewardedVideoRewarded.Subscribe(
      [this](const std::string& placement, const AdInfo& info) { RewardedVideoAdRewardedEvent(placement, info); }));
  network.push_back(
      service.OnRewardedVideoOpened.Subscribe([this](const AdInfo& info) { RewardedVideoAdOpenedEvent(info); }));
  network.push_back(
      service.OnRewardedVideoClosed.Subscribe([this](const AdInfo& info) { RewardedVideoAdClosedEvent(info); }));
  service.ShouldTrackNetworkState(true);
  std::string appKey = AndroidAppKey();
  service.Init(appKey, {AdUnit::Interstitial, AdUnit::RewardedVideo});
  service.InitAdQuality(appKey);
}

void AdManager::OnConfigurationReady() {
  _interstitialIntervalSeconds = GameConfiguration::InterstitialAdInterval();
  _interstitialGracePeriodMinutes = GameConfiguration::InterstitialGracePeriod();
  // A build newer than the published one never shows ads.
  adsEnabled = !GameConfiguration::IsApplicationInDevelopment();
  configurationReady.Reset();
}

void AdManager::SdkInitializationCompletedEvent() {
  AdNetwork::Agent().LoadInterstitial();
  if (IsRewardedAdReady()) {
    RewardedVideoAdAvailableEvent(nullptr);
  } else {
    RewardedVideoAdUnavailableEvent();
  }
  if (IsInterstitialAdLoaded()) interstitialAdReady = true;
}

void AdManager::InterstitialOnAdReadyEvent(const AdInfo&) { interstitialAdReady = true; }

void AdManager::InterstitialOnAdOpenedEvent(const AdInfo& adInfo) {
  // The loaded ad is now used up: until the next ready event, an opportunity loads an ad instead
  // of showing one.
  interstitialAdReady = false;
  _lastInterstitialAdTime = Time::GameTime();
  AnalyticsManager::AdRevenueEvent(&adInfo);
}

void AdManager::RewardedVideoAdAvailableEvent(const AdInfo*) {
  // The flag changes before the event is raised, so a handler that calls IsRewardedAdReady sees
  // the new state.
  rewardedAdReady = true;
  OnRewardedAdAvailabilityChanged.Raise(true);
}

void AdManager::RewardedVideoAdUnavailableEvent() {
  rewardedAdReady = false;
  OnRewardedAdAvailabilityChanged.Raise(false);
}

void AdManager::RewardedVideoAdRewardedEvent(const std::string& placementName, const AdInfo& adInfo) {
  // Only the request on screen is paid, and only once.
  if (!rewardRequest || !rewardRequest->OnRewarded || placementName != AdPlacementName(rewardRequest->Placement)) {
    Log::Warning("A rewarded video reward for \"" + placementName + "\" matches no open request; nothing is paid");
    return;
  }
  // The handler is taken out before it runs, so a repeated reward event, even one raised from
  // inside it, finds nothing left to pay.
  std::function<void()> pay = std::move(rewardRequest->OnRewarded);
  rewardRequest->OnRewarded = nullptr;
  // An exception from the handler stops here: the observers and the revenue event still follow,
  // and the reward is not tried again.
  try {
    pay();
  } catch (const std::exception& e) {
    Log::Error(std::string("Rewarded video reward failed: ") + e.what());
  }
  OnRewardedAdRewarded.RaiseCatching("OnRewardedAdRewarded handler failed");
  // The handler or an observer may have led to the close event, which empties rewardRequest; the
  // placement then falls back to the default.
  AnalyticsManager::AdRevenueEvent(rewardRequest ? rewardRequest->Placement : AdPlacement::DefaultRewardedVideo,
                                   &adInfo);
}

// A rewarded video counts for the pacing too: one opened at 200 with a 90 second interval holds
// interstitials back until 290.
void AdManager::RewardedVideoAdOpenedEvent(const AdInfo&) { _lastInterstitialAdTime = Time::GameTime(); }

void AdManager::RewardedVideoAdClosedEvent(const AdInfo&) {
  GameConfiguration::HoldPause(GameConfiguration::PauseHolder::RewardedVideo, false);
  // Emptied before OnRewardedAdClosed is raised, so an observer can already ask for the next
  // video.
  rewardRequest.reset();  // an unpaid handler goes with its video
  OnRewardedAdClosed.Raise();
}

bool AdManager::IsRewardedAdReady() const {
  return adsEnabled && rewardedAdReady && AdNetwork::Agent().IsRewardedVideoAvailable();
}

void AdManager::ShowRewardedAd(AdPlacement placement, std::function<void()> onRewarded) {
  if (!adsEnabled) return;
  if (rewardRequest) {
    Log::Warning(std::string("A rewarded video is already on; no video for ") + AdPlacementName(placement));
    return;
  }
  AdNetwork& service = AdNetwork::Agent();
  if (!service.IsRewardedVideoAvailable()) {
    rewardedAdReady = false;
    return;
  }
  // The pause and the request are in place before the service is called, so an event raised during
  // ShowRewardedVideo finds both. The close event undoes them.
  GameConfiguration::HoldPause(GameConfiguration::PauseHolder::RewardedVideo, true);
  rewardRequest = RewardRequest{placement, std::move(onRewarded)};
  service.ShowRewardedVideo(AdPlacementName(placement));
}

void AdManager::InterstitialAdOpportunity() {
  if (InGracePeriod()) return;
  // A moment with nothing loaded is spent on loading and leaves the interval clock alone.
  if (!IsInterstitialAdLoaded()) {
    AdNetwork::Agent().LoadInterstitial();
    return;
  }
  double now = Time::GameTime();
  if (now - _lastInterstitialAdTime < static_cast<float>(_interstitialIntervalSeconds)) return;
  // Set at the request and not only when the ad opens, so a second opportunity in between is still
  // held back.
  _lastInterstitialAdTime = now;
  ShowInterstitialAd(AdPlacement::GameInterstitial);
}

void AdManager::ShowInterstitialAd(AdPlacement placement) {
  if (!adsEnabled) return;
  AdNetwork::Agent().ShowInterstitial(AdPlacementName(placement));
}

bool AdManager::IsInterstitialAdLoaded() const {
  return adsEnabled && interstitialAdReady && AdNetwork::Agent().IsInterstitialReady();
}

// With a grace period of 10, a saved total of 9 minutes is inside it and 10 is not.
bool AdManager::InGracePeriod() const { return SaveSystem::LoadTotalPlayedMinutes() < _interstitialGracePeriodMinutes; }

}  // namespace torvane
