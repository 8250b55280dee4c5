/*
 * The flag is set first and the event raised last, so listeners find consent handled; a logged
 * platform exception does not hold them back.
 */
#include "services/analytics_tracking_consent.h"

#include <exception>

#include "engine/log.h"
#include "platform/analytics_sink_social.h"

namespace torvane {

void TrackingPrivacySecurity::TrackingAuth() {
  isInitialized = true;
  try {
    SocialAppEvents::Shared().SetAdvertiserTrackingEnabled(true);
  } catch (const std::exception& e) {
    Log::Error(std::string("Advertiser tracking could not be set: ") + e.what());
  }
  OnTrackingAuthReceived.Raise();
}

}  // namespace torvane
