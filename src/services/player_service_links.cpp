/*
 * Registers itself as the player's source of ad readiness and the click sound on waking, and
 * withdraws on destruction; each call asks the manager's current instance, and without one reports
 * not ready or plays nothing.
 */
#include "services/player_service_links.h"

#include "services/ad_manager.h"
#include "services/audio_manager.h"

namespace torvane {

void PlayerServiceLinks::Awake() {
  RewardedAdReadiness::Set(this);
  RewardSounds::Set(this);
}

void PlayerServiceLinks::OnDestroy() {
  RewardedAdReadiness::Clear(this);
  RewardSounds::Clear(this);
}

bool PlayerServiceLinks::IsRewardedAdReady() const {
  const AdManager* ads = AdManager::Instance();
  return ads && ads->IsRewardedAdReady();
}

void PlayerServiceLinks::PlayHappyButtonClickSound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayHappyButtonClickSound();
}

}  // namespace torvane
