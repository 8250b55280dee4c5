// Player: the level, its experience requirement and reward, and the level-up claim.
#include "core/big_integer_utils.h"
#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/ads_link.h"
#include "economy/analytics_link.h"
#include "economy/player.h"

namespace torvane {

void Player::CalculateNextLevelSpecs() {
  // Each level grows the requirement by a factor that itself shrinks by the decay.
  BigInteger exp = 100;
  double multiplier = GameConfiguration::LevelUpExpMultiplier();
  const double decay = GameConfiguration::LevelUpExpMultiplierDecay();
  for (int i = 1; i < currentLevel; ++i) {
    exp = exp + BigIntegerUtils::multiply(exp, multiplier);
    multiplier = decay * multiplier;
  }
  _nextLevelExp = exp;
  _nextLevelUpReward = BigIntegerUtils::multiply(exp, _nextLevelUpExpToRewardRatio);
}

void Player::AddExperience(BigInteger amount) {
  _currentLevelExp += amount;
  SaveSystem::SavePlayerLevelProgress(_currentLevelExp);
  OnLevelProgressChanged.RaiseCatching("Player.OnLevelProgressChanged handler failed",
                                       BigIntegerUtils::divide(_currentLevelExp, _nextLevelExp));
}

void Player::LevelUp(int multiplier) {
  if (!CanLevelUp()) return;
  const BigInteger reward = BigIntegerUtils::multiply(_nextLevelUpReward, static_cast<float>(multiplier));
  AddCoins(reward, true, true, false);

  // Experience beyond the requirement is dropped.
  _currentLevelExp = 0;
  currentLevel += 1;
  CalculateNextLevelSpecs();
  // The emptied experience goes into the cache first, so the critical write of the level
  // carries both (and the reward's coins) to disk at once: a kill after it cannot leave the
  // new level with the old experience, which would pay the claim a second time.
  SaveSystem::SavePlayerLevelProgress(0);
  SaveSystem::SavePlayerLevel(currentLevel);

  OnLevelChanged.RaiseCatching("Player.OnLevelChanged handler failed", currentLevel);
  OnLevelProgressChanged.RaiseCatching("Player.OnLevelProgressChanged handler failed", 0.0);
  // The doubled and fourfold claims came from an ad or gems already.
  if (multiplier == 1) {
    if (IInterstitialAds* ads = InterstitialAds::Get()) ads->InterstitialAdOpportunity();
  }
  if (IProgressAnalytics* analytics = ProgressAnalytics::Get()) analytics->LevelUpEvent(currentLevel);
}

}  // namespace torvane
