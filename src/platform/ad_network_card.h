#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "platform/ad_network.h"

namespace torvane {

// The full-screen card of the simulated ad network: over every menu, taking every touch,
// with a countdown and a close button. It survives board loads.
struct AdCardView {
  Ref<GameObject> Root;
  Ref<Text> Countdown;
  Ref<Button> Close;
};

AdCardView BuildAdCard(AdUnit unit, const std::string& placementName, std::function<void()> onClose);
// Shows the seconds left, or that the ad is over (and a rewarded video's reward earned).
void ShowAdCardCountdown(const AdCardView& card, AdUnit unit, double secondsLeft);

}  // namespace torvane
