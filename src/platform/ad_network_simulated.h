#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "platform/ad_network.h"

namespace torvane {

// The ad network of this build: a local mediation service with one rewarded and one
// interstitial unit. After Init it completes its start, then keeps a rewarded video
// loaded (loading again after each show, and retrying after a load that found no ad);
// interstitials load when asked. A shown ad is a full-screen card with a countdown and a
// close button: a rewarded video pays its reward when the countdown ends, and closing it
// earlier pays nothing.
//
// It runs on its own clock of unscaled frame time, which stands still while the
// application is paused. An engine shutdown ends its run: everything starts over, as in
// a new process.
//
// Settings (read when used): "ad_network_fill_rate" (share of loads that find an ad,
// 0..1, default 1), "ad_network_init_seconds" (1), "ad_network_load_seconds" (2),
// "ad_network_retry_seconds" (wait after a load without an ad, 10),
// "ad_network_rewarded_seconds" (countdown of a rewarded video, 5),
// "ad_network_interstitial_seconds" (countdown of an interstitial, 3),
// "ad_network_revenue" (reported revenue of one ad, 0.01).
class SimulatedAdNetwork : public AdNetwork {
 public:
  static constexpr const char* NetworkName = "local_house_ads";

  SimulatedAdNetwork();
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
  void ShouldTrackNetworkState(bool track) override;
  void OnApplicationPause(bool paused) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override;
  void ShowInterstitial(const std::string& placementName) override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo(const std::string& placementName) override;
  void InitAdQuality(const std::string& appKey) override;
  bool IsShowingAd() const override { return ShowingAd().has_value(); }

  // What the card's close button does: closes the ad on screen, if any.
  void CloseAd();

  bool IsInitialized() const;
  // The kind of ad on screen, if any.
  std::optional<AdUnit> ShowingAd() const;
  // The countdown of the ad on screen; 0 when none shows or it has run out.
  double SecondsLeft() const;
  // The card of the ad on screen; empty when none shows.
  Ref<GameObject> Card() const;

  struct State;

 private:
  std::shared_ptr<State> state;
};

}  // namespace torvane
