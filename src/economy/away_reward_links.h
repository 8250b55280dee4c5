#pragma once

#include <string>

#include "core/big_integer.h"
#include "economy/service_link.h"

namespace torvane {

// Seams from the reward for time away to its neighbours above the economy, each set by its
// owner while it lives.

// Seam: the ads' readiness for a rewarded video (none: no video is ever ready).
class IRewardedAdReadiness {
 public:
  virtual ~IRewardedAdReadiness() = default;
  virtual bool IsRewardedAdReady() const = 0;
};
using RewardedAdReadiness = ServiceLink<IRewardedAdReadiness>;

// Seam: AfkRewardHandler, the dialog that offers the reward (none: nothing is offered, so
// nothing is paid and the time away keeps counting).
class IAfkRewardDialog {
 public:
  virtual ~IAfkRewardDialog() = default;
  virtual void ShowAfkRewardMenu(const BigInteger& afkRewardAmount, const BigInteger& hustleRewardAmount,
                                 int rewardedMinutes, int maxAllowedMinutes) = 0;
  // While the dialog waits for a free screen or is open: a reward is pending.
  virtual bool IsAfkRewardPending() const = 0;
};
using AfkRewardDialog = ServiceLink<IAfkRewardDialog>;

// Seam: NotificationsManager (none: no reminder is scheduled).
class IReminderNotifications {
 public:
  virtual ~IReminderNotifications() = default;
  // A reminder of that id replaces the pending one.
  virtual void ScheduleNotification(const std::string& notificationId, const std::string& title,
                                    const std::string& text, int hoursLater) = 0;
};
using ReminderNotifications = ServiceLink<IReminderNotifications>;

// Seam: AudioManager's happy click (none: silent).
class IRewardSounds {
 public:
  virtual ~IRewardSounds() = default;
  virtual void PlayHappyButtonClickSound() = 0;
};
using RewardSounds = ServiceLink<IRewardSounds>;

}  // namespace torvane
