#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "economy/away_reward_links.h"
#include "economy/wheel_reminder_link.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "platform/local_notifications.h"

namespace torvane {

// The base of the platform implementations of local notifications.
class PlatformNotifications : public Component {
 public:
  // Handles the permission over a few frames, then calls callback.
  virtual Routine RequestAuthorization(std::function<void()> callback) = 0;
  virtual void ScheduleNotification(const std::string& notificationId, const std::string& title,
                                    const std::string& text, int hoursLater) = 0;
  virtual void CancelAllNotifications() = 0;
};

// The implementation over the device's local notification service: one channel per reminder
// kind, and at most one pending reminder of each kind, replaced in place while still scheduled.
// On the desktop the service is the persisted schedule in the data folder; a due reminder is
// delivered from Update while the game runs, once the first cancel of the run has removed
// the reminders of earlier runs.
class LocalPlatformNotifications : public PlatformNotifications {
 public:
  // Set by a windowed run: due reminders then go to the desktop's notification service.
  static inline bool DesktopDelivery = false;

  // The service in use; made over the data folder's schedule at creation unless set before.
  std::unique_ptr<ILocalNotificationService> Service;

  Routine RequestAuthorization(std::function<void()> callback) override;
  void ScheduleNotification(const std::string& notificationId, const std::string& title, const std::string& text,
                            int hoursLater) override;
  void CancelAllNotifications() override;

  // Valid until the next change.
  const std::map<std::string, int>& NotificationIds() const { return notificationIds; }
  const std::map<std::string, NotificationChannel>& NotificationChannels() const { return notificationChannels; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void RegisterChannels();

  std::map<std::string, int> notificationIds;
  std::map<std::string, NotificationChannel> notificationChannels;
  double nextDeliveryCheck = 0;
  bool earlierRunsCancelled = false;
};

// The game's door to local reminders: asks for the permission once the player has made some
// progress (a gear above power 7), then schedules through the platform implementation. Until
// then every schedule is refused with a warning and not remembered. Main thread.
class NotificationsManager : public Singleton<NotificationsManager>,
                             public IReminderNotifications,
                             public IWheelReminders {
 public:
  using NotificationManagerReady = Event<>;
  static inline NotificationManagerReady OnNotificationManagerReady;
  static constexpr const char* NotificationIdAFKReward = "AFKReward";
  static constexpr const char* NotificationIdWOFSpin = "WOFSpin";

  // Scene: the two platform slots; this build always uses the first.
  Ref<PlatformNotifications> androidPlatformNotifications;
  Ref<PlatformNotifications> iOSPlatformNotifications;

  void ScheduleNotification(const std::string& notificationId, const std::string& title, const std::string& text,
                            int hoursLater) override;
  static bool IsInitialized() { return isInitialized; }
  PlatformNotifications* Platform() const { return platformSpecificNotifications.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RequestAuthorization();
  void RequestAuthorizationComplete();
  Routine RequestAuthorizationLater();

  Ref<PlatformNotifications> platformSpecificNotifications;
  Subscription highestGearPowerChanged;
  static inline bool isInitialized = false;
};

}  // namespace torvane
