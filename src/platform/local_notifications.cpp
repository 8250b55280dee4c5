#include "platform/local_notifications.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/file_util.h"
#include "engine/log.h"
#include "platform/save_writer.h"
#include "platform/settings.h"

namespace torvane {
namespace {

using nlohmann::json;

const char* StatusName(LocalNotificationStatus status) {
  return status == LocalNotificationStatus::Delivered ? "delivered" : "scheduled";
}

}  // namespace

std::string LocalClockText(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

PersistedNotificationService::PersistedNotificationService(std::string path, std::unique_ptr<IDesktopNotifier> desktop)
    : path(std::move(path)), desktop(std::move(desktop)) {
  Load();
}

void PersistedNotificationService::Load() {
  SaveWriter::WaitIdle();  // a schedule still on its way to the disk
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return;
  try {
    const json root = json::parse(*bytes);
    permissionGranted = root.value("permission", false);
    nextId = std::max(1, root.value("nextId", 1));
    const json savedGroups = root.value("groups", json::object());
    const json savedChannels = root.value("channels", json::array());
    const json savedNotifications = root.value("notifications", json::array());
    for (const auto& [id, name] : savedGroups.items()) groups[id] = name.get<std::string>();
    for (const json& c : savedChannels) {
      NotificationChannel channel{c.at("id").get<std::string>(), c.value("name", ""), c.value("description", ""),
                                  c.value("importance", 3), c.value("group", "")};
      channels[channel.Id] = channel;
    }
    for (const json& n : savedNotifications) {
      Entry entry;
      entry.Id = n.at("id").get<int>();
      entry.ChannelId = n.value("channel", "");
      entry.Notification = {n.value("title", ""), n.value("text", ""), n.value("smallIcon", ""),
                            n.value("fireTime", int64_t{0})};
      entry.Status = n.value("status", "") == "delivered" ? LocalNotificationStatus::Delivered
                                                          : LocalNotificationStatus::Scheduled;
      nextId = std::max(nextId, entry.Id + 1);
      notifications.push_back(std::move(entry));
    }
  } catch (const std::exception& e) {
    Log::Warning("The notification schedule " + path + " is damaged and reads as empty: " + e.what());
    permissionGranted = false;
    nextId = 1;
    groups.clear();
    channels.clear();
    notifications.clear();
  }
}

void PersistedNotificationService::Store() const {
  json root;
  root["permission"] = permissionGranted;
  root["nextId"] = nextId;
  root["groups"] = json::object();
  for (const auto& [id, name] : groups) root["groups"][id] = name;
  root["channels"] = json::array();
  for (const auto& [id, c] : channels) {
    root["channels"].push_back(
        {{"id", c.Id}, {"name", c.Name}, {"description", c.Description}, {"importance", c.Importance}, {"group", c.Group}});
  }
  root["notifications"] = json::array();
  for (const Entry& e : notifications) {
    root["notifications"].push_back({{"id", e.Id},
                                     {"channel", e.ChannelId},
                                     {"title", e.Notification.Title},
                                     {"text", e.Notification.Text},
                                     {"smallIcon", e.Notification.SmallIcon},
                                     {"fireTime", e.Notification.FireTimeUnixSeconds},
                                     {"status", StatusName(e.Status)}});
  }
  // The writer keeps the fsyncs out of the frame; its jobs run in order, so the last schedule
  // posted is the one left on disk.
  SaveWriter::Post([path = path, bytes = root.dump(2) + "\n"] { AtomicWriteFile(path, bytes); });
}

void PersistedNotificationService::RequestPermission() {
  permissionGranted = Settings::GetBool(PermissionSettingKey, true);
  Store();
}

void PersistedNotificationService::RegisterChannelGroup(const std::string& id, const std::string& name) {
  groups[id] = name;
  Store();
}

void PersistedNotificationService::RegisterChannel(const NotificationChannel& channel) {
  channels[channel.Id] = channel;
  Store();
}

void PersistedNotificationService::Initialize() { initialized = true; }

PersistedNotificationService::Entry* PersistedNotificationService::Find(int id) {
  auto it = std::find_if(notifications.begin(), notifications.end(), [id](const Entry& e) { return e.Id == id; });
  return it == notifications.end() ? nullptr : &*it;
}

int PersistedNotificationService::SendNotification(const LocalNotification& notification,
                                                   const std::string& channelId) {
  Entry entry;
  entry.Id = nextId++;
  entry.ChannelId = channelId;
  entry.Notification = notification;
  notifications.push_back(std::move(entry));
  Store();
  return notifications.back().Id;
}

LocalNotificationStatus PersistedNotificationService::CheckScheduledNotificationStatus(int id) const {
  for (const Entry& e : notifications) {
    if (e.Id == id) return e.Status;
  }
  return LocalNotificationStatus::Unknown;
}

void PersistedNotificationService::UpdateScheduledNotification(int id, const LocalNotification& notification,
                                                               const std::string& channelId) {
  Entry* entry = Find(id);
  if (!entry) return;
  entry->Notification = notification;
  entry->ChannelId = channelId;
  entry->Status = LocalNotificationStatus::Scheduled;
  Store();
}

void PersistedNotificationService::CancelNotification(int id) {
  std::erase_if(notifications, [id](const Entry& e) { return e.Id == id; });
  Store();
}

void PersistedNotificationService::CancelAllNotifications() {
  notifications.clear();
  Store();
}

int PersistedNotificationService::DeliverDue(int64_t nowUnixSeconds) {
  int delivered = 0;
  for (Entry& e : notifications) {
    if (e.Status != LocalNotificationStatus::Scheduled || e.Notification.FireTimeUnixSeconds > nowUnixSeconds) continue;
    // Only a permitted notification reaches the desktop; either way it is spent.
    const bool shown = permissionGranted && desktop && desktop->Post(e.Notification.Title, e.Notification.Text);
    if (!shown && permissionGranted && !warnedNoDesktop) {
      warnedNoDesktop = true;
      Log::Warning("No desktop notification service; due notifications are marked delivered unseen");
    }
    e.Status = LocalNotificationStatus::Delivered;
    ++delivered;
  }
  if (delivered > 0) Store();
  return delivered;
}

}  // namespace torvane
