/*
 * Schedules reminder notifications once the player has come far enough to be asked for permission.
 * NotificationsManager decides when to ask and turns reminders away until that step has finished.
 * The platform component does the work through its Service: it asks, registers the channels,
 * remembers the number of each reminder and, once earlier reminders are cancelled, delivers what
 * is due. The order is permission, channels, cancel, ready event, and only then scheduling.
 */
#include "services/notifications_manager.h"

#include <string>
#include <utility>

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "economy/player.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/wall_clock.h"
#include "platform/data_folder.h"

namespace torvane {
namespace {

// Compared with >, so a gear power of 7 still waits and 8 asks.
constexpr int PermissionAfterGearPower = 7;
constexpr double PermissionDelaySeconds = 6;
constexpr double DeliveryCheckSeconds = 1;
constexpr const char* SmallIcon = "small_icon";

struct ChannelKeys {
  const char* Id;
  const char* Name;
  const char* Description;
};
// ScheduleNotification finds its channel by these ids; a reminder with an id not listed here is
// dropped with a warning.
constexpr ChannelKeys Channels[] = {
    {NotificationsManager::NotificationIdAFKReward, LocalizationKeys::NotificationAFKRewardChannelName,
     LocalizationKeys::NotificationAFKRewardChannelDescription},
    {NotificationsManager::NotificationIdWOFSpin, LocalizationKeys::NotificationWOFSpinCooldownChannelName,
     LocalizationKeys::NotificationWOFSpinCooldownChannelDescription},
};

}  // namespace

// --- LocalPlatformNotifications ---

void LocalPlatformNotifications::Awake() {
  // A Service set beforehand is kept, and no desktop notifier is then created.
  if (Service) return;
  std::unique_ptr<IDesktopNotifier> desktop;
  if (DesktopDelivery) desktop = CreateDesktopNotifier("Torvane");
  Service = std::make_unique<PersistedNotificationService>(DataFolder::File(PersistedNotificationService::FileName),
                                                           std::move(desktop));
}

void LocalPlatformNotifications::Update() {
  // What is pending before this run's cancel belongs to an earlier run and is never shown.
  if (!earlierRunsCancelled) return;
  // Once a second is soon enough for a reminder hours ahead; also while minimized.
  if (Time::UnscaledTime() < nextDeliveryCheck) return;
  // Counted from now and not from the last due time, so a long gap leads to one check instead of a
  // burst.
  nextDeliveryCheck = Time::UnscaledTime() + DeliveryCheckSeconds;
  if (auto* persisted = dynamic_cast<PersistedNotificationService*>(Service.get())) {
    persisted->DeliverDue(WallClock::UnixSeconds());
  }
}

Routine LocalPlatformNotifications::RequestAuthorization(std::function<void()> callback) {
  if (Service) {
    if (!Service->HasPermission()) Service->RequestPermission();
    Log::Info(std::string("Notification permission result: ") + (Service->HasPermission() ? "True" : "False"));
    // Registered whether or not the permission was granted.
    RegisterChannels();
  }
  // The callback waits for the next frame and runs even without a Service, so the manager becomes
  // ready in either case.
  co_await NextFrame();
  if (callback) callback();
}

void LocalPlatformNotifications::RegisterChannels() {
  Service->RegisterChannelGroup("Main", "Main notifications");
  for (const ChannelKeys& keys : Channels) {
    // Name and description are looked up in the locale of this moment; a later locale change does
    // not run this again.
    NotificationChannel channel{keys.Id, LocalizedText::Get(keys.Name), LocalizedText::Get(keys.Description), 3, ""};
    notificationChannels[keys.Id] = channel;
    Service->RegisterChannel(channel);
  }
  Service->Initialize();
}

void LocalPlatformNotifications::ScheduleNotification(const std::string& notificationId, const std::string& title,
                                                      const std::string& text, int hoursLater) {
  if (!Service) return;
  // Widened to 64 bits before multiplying; 8 hours become 28800 seconds.
  const int64_t fireTime = WallClock::UnixSeconds() + int64_t{hoursLater} * 3600;
  const LocalNotification notification{title, text, SmallIcon, fireTime};
  const auto channel = notificationChannels.find(notificationId);
  if (channel == notificationChannels.end()) {
    Log::Warning("No notification channel for \"" + notificationId + "\"; nothing is scheduled");
    return;
  }
  const std::string fireText = LocalClockText(fireTime);
  // Keeps one reminder per notificationId: a pending one is updated under its number, while one no
  // longer pending is cancelled and sent anew, with the new number stored.
  if (auto known = notificationIds.find(notificationId); known != notificationIds.end()) {
    if (Service->CheckScheduledNotificationStatus(known->second) == LocalNotificationStatus::Scheduled) {
      Log::Info("Replacing scheduled notification for " + fireText);
      Service->UpdateScheduledNotification(known->second, notification, channel->first);
    } else {
      Service->CancelNotification(known->second);
      known->second = Service->SendNotification(notification, channel->first);
    }
  } else {
    notificationIds[notificationId] = Service->SendNotification(notification, channel->first);
  }
  Log::Info("Scheduled notification for " + fireText);
}

void LocalPlatformNotifications::CancelAllNotifications() {
  if (Service) Service->CancelAllNotifications();
  earlierRunsCancelled = true;
}

// --- NotificationsManager ---

void NotificationsManager::Awake() {
  if (!ClaimInstance()) return;
  // A run starts uninitialized, also a relaunch in the same process.
  isInitialized = false;
  // An assigned androidPlatformNotifications wins; otherwise the component on this game object
  // serves.
  platformSpecificNotifications = androidPlatformNotifications;
  if (!platformSpecificNotifications) {
    platformSpecificNotifications = GetGameObject().GetComponent<LocalPlatformNotifications>();
  }
  ReminderNotifications::Set(this);
  WheelReminders::Set(this);
}

void NotificationsManager::Start() {
  if (!IsInstance()) return;
  if (Player::GetHighestGearPower() > PermissionAfterGearPower) {
    RequestAuthorization();
    return;
  }
  // Unsubscribes at the first power above the limit, so further rises start no second request.
  highestGearPowerChanged = Player::OnHighestGearPowerChanged.Subscribe([this](int power) {
    if (power <= PermissionAfterGearPower) return;
    highestGearPowerChanged.Reset();
    StartRoutine(RequestAuthorizationLater());
  });
}

void NotificationsManager::OnDestroy() {
  ReminderNotifications::Clear(this);
  WheelReminders::Clear(this);
  ReleaseInstance();
}

Routine NotificationsManager::RequestAuthorizationLater() {
  co_await WaitForSeconds(PermissionDelaySeconds);
  RequestAuthorization();
}

void NotificationsManager::RequestAuthorization() {
  PlatformNotifications* platform = platformSpecificNotifications.Get();
  if (!platform) {
    Log::Warning("No platform notifications; reminders stay off");
    return;
  }
  // The routine belongs to the platform component and may finish after this manager is gone, so
  // the callback holds a Ref and checks it.
  Ref<NotificationsManager> self(this);
  platform->StartRoutine(platform->RequestAuthorization([self] {
    if (self) self->RequestAuthorizationComplete();
  }));
}

// Order matters: the flag is set before the event so that handlers can schedule, and the cancel
// comes before it too, or it would wipe what they have just scheduled.
void NotificationsManager::RequestAuthorizationComplete() {
  isInitialized = true;
  // Reminders left from earlier runs go once per run.
  if (PlatformNotifications* platform = platformSpecificNotifications.Get()) platform->CancelAllNotifications();
  OnNotificationManagerReady.RaiseCatching("NotificationsManager.OnNotificationManagerReady handler failed");
}

void NotificationsManager::ScheduleNotification(const std::string& notificationId, const std::string& title,
                                                const std::string& text, int hoursLater) {
  if (!isInitialized) {
    Log::Warning("NotificationsManager is not initialized yet.");
    return;
  }
  // 0 passes and gives a reminder that is due at once.
  if (hoursLater < 0) {
    Log::Warning("Cannot schedule notification for a negative time.");
    return;
  }
  if (PlatformNotifications* platform = platformSpecificNotifications.Get()) {
    platform->ScheduleNotification(notificationId, title, text, hoursLater);
  }
}

}  // namespace torvane
