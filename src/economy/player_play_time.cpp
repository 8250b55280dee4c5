// Player: the play-time clock.
#include "core/save_system.h"
#include "core/time_utils.h"
#include "economy/player.h"

namespace torvane {

int64_t Player::GetUnixTimeSeconds() { return TimeUtils::GetSecondsSinceEpoch(); }

BigInteger Player::GetDaysSinceEpoch() { return BigInteger(GetUnixTimeSeconds() / TimeUtils::SecondsPerDay); }

Routine Player::TrackPerMinute() {
  co_await WaitForSeconds(3);
  int minutesUntilReminder = 0;
  // Once per start: a run that spans midnight counts the new day at the next start.
  if (TimeUtils::GetDayNumberSinceEpoch() > SaveSystem::LoadLastPlayedDay()) {
    OnDayPlayed.RaiseCatching("Player.OnDayPlayed handler failed");
  }
  for (;;) {
    // Time away is counted from the last tick before the player left.
    SaveSystem::SavePlayerAFKStarted(GetUnixTimeSeconds(), GetAfkRewardPerMin(true));
    if (minutesUntilReminder <= 0) {
      minutesUntilReminder = 15;
      ScheduleAfkRewardReminder();
    } else {
      --minutesUntilReminder;
    }
    co_await WaitForSeconds(60);
    OnMinutePlayed.RaiseCatching("Player.OnMinutePlayed handler failed");
  }
}

}  // namespace torvane
