#pragma once

#include "economy/service_link.h"

namespace torvane {

// Seam: the reward for time away registers as AwayReward (none: no check runs and no reminder is scheduled).
class IAwayReward {
 public:
  virtual ~IAwayReward() = default;
  // At start and each time the application returns to the foreground.
  virtual void CheckAfkReward() = 0;
  // On leaving the foreground and from the play-time clock; replaces the pending reminder.
  virtual void ScheduleAFKRewardReminderNotification(int scheduleHoursInTheFuture) = 0;
};

using AwayReward = ServiceLink<IAwayReward>;

}  // namespace torvane
