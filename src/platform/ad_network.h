#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"

namespace torvane {

// What the mediation service tells about one ad; any part may be unknown.
struct AdInfo {
  std::optional<std::string> AdUnit;
  std::optional<std::string> AdNetwork;
  std::optional<std::string> InstanceName;
  std::optional<double> Revenue;
};

enum class AdUnit { Interstitial, RewardedVideo };

// The ad mediation service, reached through its one shared agent. Every notification is
// raised on the main thread, never from inside the call that caused it. Contract the game
// relies on:
//   - a show is accepted only while the matching readiness query answers true, and an
//     accepted show always ends in an open and (for rewarded videos) a close;
//   - both readiness queries answer false while any ad is on screen;
//   - a rewarded video's reward, when earned, comes before its close, at most once.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // The agent in use: the one set, else the simulated service of this build. Valid until
  // the next SetAgent.
  static AdNetwork& Agent();
  // Installs an agent (nullptr: back to the built-in one); it must outlive its use.
  static void SetAgent(AdNetwork* agent);

  virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(const std::string& placementName) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placementName) = 0;
  virtual void InitAdQuality(const std::string& appKey) = 0;
  // Whether an ad covers the screen now (it has the player's attention, not the game).
  virtual bool IsShowingAd() const { return false; }

  // The service's notifications; only the agent raises them.
  Event<> OnSdkInitializationCompleted;
  Event<AdInfo> OnInterstitialReady;
  Event<AdInfo> OnInterstitialOpened;
  Event<AdInfo> OnRewardedVideoAvailable;
  Event<> OnRewardedVideoUnavailable;
  Event<std::string, AdInfo> OnRewardedVideoRewarded;  // the placement name shown with
  Event<AdInfo> OnRewardedVideoOpened;
  Event<AdInfo> OnRewardedVideoClosed;
};

}  // namespace torvane
