#pragma once

#include "engine/event.h"

namespace torvane {

// The tracking-consent step: marks consent as handled, tells the social platform that
// advertiser tracking is enabled, and releases the services that wait for it (the social
// platform, the ads). On this platform there is nothing to ask, so it completes at once.
// Main thread.
class TrackingPrivacySecurity {
 public:
  using TrackingAuthReceived = Event<>;
  static inline TrackingAuthReceived OnTrackingAuthReceived;

  static bool IsInitialized() { return isInitialized; }
  static void TrackingAuth();

 private:
  static inline bool isInitialized = false;
};

}  // namespace torvane
