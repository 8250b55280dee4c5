// Player: the reward for time away and its reminder.
#include <algorithm>
#include <string>

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/away_reward_links.h"
#include "economy/boost_links.h"
#include "economy/player.h"
#include "engine/log.h"

namespace torvane {
namespace {

constexpr const char* AfkRewardNotificationId = "AFKReward";
constexpr double CheckDelaySeconds = 3;
constexpr int AdWaitRounds = 10;
constexpr double AdWaitSeconds = 1;

int64_t AfkEarnBoostEffect() {
  const IBoostEffects* boosts = BoostEffects::Get();
  return boosts ? boosts->GetAFKEarnBoostEffect() : 4;
}

bool RewardedAdReady() {
  const IRewardedAdReadiness* ads = RewardedAdReadiness::Get();
  return ads && ads->IsRewardedAdReady();
}

// Whole minutes, rounded down also before 1970 or when the clock went back.
int64_t FloorMinutes(int64_t seconds) { return seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60); }

}  // namespace

void Player::CheckAfkReward() {
  // The check under way keeps the start it loaded: the minute tick may have saved "now" since.
  if (_afkPrizeIsBeingChecked) return;
  _afkPrizeIsBeingChecked = true;
  const AfkRewardStart afk = SaveSystem::LoadPlayerAFKStarted();
  afkRewardPlayerLeftAt = afk.PlayerLeftAt;
  StartRoutine(CheckAfkRewardRoutine(afk));
}

Routine Player::CheckAfkRewardRoutine(AfkRewardStart afk) {
  co_await WaitForSeconds(CheckDelaySeconds);
  // So that the dialog can offer the video claim with a video loaded.
  for (int round = 0; round < AdWaitRounds && !RewardedAdReady(); ++round) co_await WaitForSeconds(AdWaitSeconds);

  // In whole numbers throughout: seconds near 1.7e9 lose whole minutes in single precision.
  const int64_t minutesAway = FloorMinutes(GetUnixTimeSeconds() - afk.PlayerLeftAt);
  const int maxMinutes = std::max(afkRewardMaxMinutes, 0);
  const int rewardedMinutes = static_cast<int>(std::clamp<int64_t>(minutesAway, 0, maxMinutes));
  int paidMinutes = rewardedMinutes > afkRewardStartAfterMinutes ? rewardedMinutes : 0;

  // A reward still on offer stays what its dialog shows; more time away adds to it, up to the cap.
  const IAfkRewardDialog* dialog = AfkRewardDialog::Get();
  if (!(dialog && dialog->IsAfkRewardPending())) {
    _afkRewardAmount = 0;
    _afkRewardMinutes = 0;
  }
  paidMinutes = std::min(paidMinutes, maxMinutes - _afkRewardMinutes);
  const BigInteger found = BigInteger(paidMinutes) * afk.EarnPerMinute;
  if (found.Sign() > 0) {
    _afkRewardAmount += found;
    _afkRewardMinutes += paidMinutes;
    _hustleAfkRewardAmount = _afkRewardAmount * BigInteger(AfkEarnBoostEffect());
    // The minutes now on offer are counted: a check before the next minute tick finds none.
    afkRewardPlayerLeftAt = GetUnixTimeSeconds();
    SaveSystem::SavePlayerAFKStarted(afkRewardPlayerLeftAt, GetAfkRewardPerMin(true));
    if (IAfkRewardDialog* show = AfkRewardDialog::Get()) {
      show->ShowAfkRewardMenu(_afkRewardAmount, _hustleAfkRewardAmount, _afkRewardMinutes, afkRewardMaxMinutes);
    }
  } else {
    SaveSystem::SavePlayerAFKStarted(afk.PlayerLeftAt, GetAfkRewardPerMin(true));
  }
  Log::Info("minutes passed: " + std::to_string(minutesAway) + " rewarded minutes: " +
            std::to_string(rewardedMinutes) + " coins to reward: " + _afkRewardAmount.ToString());
  _afkPrizeIsBeingChecked = false;
}

void Player::GrantAfkReward(bool boosted) {
  Log::Info("Granting afk reward " + _afkRewardAmount.ToString());
  if (boosted) _afkRewardAmount = _afkRewardAmount * BigInteger(AfkEarnBoostEffect());
  // A damaged save must not take coins away.
  if (_afkRewardAmount.Sign() > 0) AddCoins(_afkRewardAmount, true, true, true);
  afkRewardPlayerLeftAt = GetUnixTimeSeconds();
  SaveSystem::SavePlayerAFKStarted(afkRewardPlayerLeftAt, GetAfkRewardPerMin(true));
  _afkRewardAmount = 0;
  _afkRewardMinutes = 0;
  _hustleAfkRewardAmount = 0;
  if (IRewardSounds* sounds = RewardSounds::Get()) sounds->PlayHappyButtonClickSound();
}

void Player::ScheduleAFKRewardReminderNotification(int scheduleHoursInTheFuture) {
  IReminderNotifications* notifications = ReminderNotifications::Get();
  if (!notifications) return;
  notifications->ScheduleNotification(AfkRewardNotificationId,
                                      LocalizedText::Get(LocalizationKeys::NotificationAFKRewardTitle),
                                      LocalizedText::Get(LocalizationKeys::NotificationAFKRewardText),
                                      scheduleHoursInTheFuture);
}

}  // namespace torvane
