#pragma once

#include "economy/away_reward_links.h"
#include "engine/component.h"

namespace torvane {

// Hands the player the ads' readiness and the happy click, which live above it, for as long
// as it lives.
class PlayerServiceLinks : public Component, public IRewardedAdReadiness, public IRewardSounds {
 public:
  bool IsRewardedAdReady() const override;
  void PlayHappyButtonClickSound() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace torvane
