#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace torvane {

// What a local notification carries. The fire time is in seconds since 1970 (UTC); the local
// clock time of it is what the player is told.
struct LocalNotification {
  std::string Title;
  std::string Text;
  std::string SmallIcon;
  int64_t FireTimeUnixSeconds = 0;
};

struct NotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  int Importance = 3;  // the service's default importance
  std::string Group;   // empty: none
};

enum class LocalNotificationStatus { Unknown, Scheduled, Delivered };

// The device's local notification service, as the game uses it.
class ILocalNotificationService {
 public:
  virtual ~ILocalNotificationService() = default;
  virtual bool HasPermission() const = 0;
  // Asks for the permission to post; the answer may come later (HasPermission).
  virtual void RequestPermission() = 0;
  virtual void RegisterChannelGroup(const std::string& id, const std::string& name) = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Initialize() = 0;
  // The service's identifier of the new notification.
  virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual LocalNotificationStatus CheckScheduledNotificationStatus(int id) const = 0;
  virtual void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                           const std::string& channelId) = 0;
  virtual void CancelNotification(int id) = 0;
  virtual void CancelAllNotifications() = 0;
};

// Shows a notification on the desktop now; false when nothing could show it.
class IDesktopNotifier {
 public:
  virtual ~IDesktopNotifier() = default;
  virtual bool Post(const std::string& title, const std::string& text) = 0;
};

// The desktop's notification service over the session bus (libnotify). Posting fails, and says
// so, when there is no bus or no service on it.
std::unique_ptr<IDesktopNotifier> CreateDesktopNotifier(const std::string& appName);

// The local stand-in: the schedule kept in a file of the data folder (written whole and
// atomically, user-only, by the save writer), so it survives the game. Due notifications go
// once to the desktop notifier when there is one; without one, or when it fails, they are
// marked delivered all the same, with one warning per run. Main thread.
class PersistedNotificationService : public ILocalNotificationService {
 public:
  static constexpr const char* FileName = "notifications.json";
  static constexpr const char* PermissionSettingKey = "notifications_permission_granted";
  // A schedule holds a few reminders; a file past this is not one the game wrote.
  static constexpr size_t MaxFileBytes = 1u << 20;

  // Reads the schedule; a damaged file (too large, too deeply nested, not a schedule, an id
  // out of range) reads as empty, is logged and is written over at once.
  PersistedNotificationService(std::string path, std::unique_ptr<IDesktopNotifier> desktop);

  // The setting is the device's switch: once off, a grant kept in the file no longer counts.
  bool HasPermission() const override;
  // Granted unless the setting says otherwise.
  void RequestPermission() override;
  void RegisterChannelGroup(const std::string& id, const std::string& name) override;
  void RegisterChannel(const NotificationChannel& channel) override;
  void Initialize() override;
  int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
  LocalNotificationStatus CheckScheduledNotificationStatus(int id) const override;
  void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                   const std::string& channelId) override;
  void CancelNotification(int id) override;
  void CancelAllNotifications() override;

  // Delivers every scheduled notification due by then; returns how many.
  int DeliverDue(int64_t nowUnixSeconds);

  struct Entry {
    int Id = 0;
    std::string ChannelId;
    LocalNotification Notification;
    LocalNotificationStatus Status = LocalNotificationStatus::Scheduled;
  };
  // Valid until the next change.
  const std::vector<Entry>& Notifications() const { return notifications; }
  const std::map<std::string, NotificationChannel>& Channels() const { return channels; }

 private:
  void Load();
  void Store() const;
  Entry* Find(int id);

  std::string path;
  std::unique_ptr<IDesktopNotifier> desktop;
  bool permissionGranted = false;
  bool initialized = false;
  bool warnedNoDesktop = false;
  int nextId = 1;
  std::map<std::string, std::string> groups;
  std::map<std::string, NotificationChannel> channels;
  std::vector<Entry> notifications;
};

// "2026-12-30 21:40:00" in the machine's local time.
std::string LocalClockText(int64_t unixSeconds);

}  // namespace torvane
