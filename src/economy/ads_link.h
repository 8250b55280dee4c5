#pragma once

#include "economy/service_link.h"

namespace torvane {

// Seam: AdManager registers as InterstitialAds (none: an opportunity shows nothing).
class IInterstitialAds {
 public:
  virtual ~IInterstitialAds() = default;
  // A moment where an interstitial may show; the ads alone apply their pacing rule.
  virtual void InterstitialAdOpportunity() = 0;
};

using InterstitialAds = ServiceLink<IInterstitialAds>;

}  // namespace torvane
