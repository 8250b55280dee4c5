/*
 * Keeps the notification schedule in memory and mirrors it to a JSON file. The constructor loads
 * the file; after that the lists in memory are what counts, and methods that change them pass a
 * full copy to the save writer through Store. Nothing here runs on a timer: a reminder goes out
 * only when DeliverDue is called with a time at or past its fire time. Permission is checked at
 * that moment, not when the reminder is scheduled.
 */
#include "platform/local_notifications.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/file_util.h"
#include "engine/json_text.h"
#include "engine/log.h"
#include "platform/save_writer.h"
#include "platform/settings.h"

namespace torvane {
namespace {

using nlohmann::json;

// The schedule's deepest value is a field of a notification, three levels down.
constexpr size_t MaxNesting = 8;
// Far above any id this game hands out, and far enough below the int's end that counting on
// from it cannot overflow.
constexpr int64_t MaxStoredId = 1'000'000'000;

// The member key of object, or null when it has none.
const json* Member(const json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// A whole number in [low, high]; anything else (a fraction, 1e300, text) throws. A missing key
// reads as fallback, or throws when there is none.
int64_t IntegerAt(const json& object, const char* key, std::optional<int64_t> fallback, int64_t low, int64_t high) {
  const json* value = object.is_object() ? Member(object, key) : nullptr;
  if (!value) {
    // The fallback covers only a missing key; an item that is not an object at all throws even
    // when there is one.
    if (!object.is_object() || !fallback) throw std::runtime_error(std::string("\"") + key + "\" is missing");
    return *fallback;
  }
  bool inRange = false;
  int64_t number = 0;
  if (value->is_number_unsigned()) {
    const uint64_t u = value->get<uint64_t>();
    // The parser stores non-negative numbers as unsigned, so most values come this way. A negative
    // low must not be cast: INT32_MIN would turn into a huge unsigned number and refuse nearly
    // everything. Any unsigned value is above it anyway, so only high matters then.
    inRange = u <= static_cast<uint64_t>(high) && (low <= 0 || u >= static_cast<uint64_t>(low));
    number = inRange ? static_cast<int64_t>(u) : 0;
  } else if (value->is_number_integer()) {
    number = value->get<int64_t>();
    inRange = number >= low && number <= high;
  }
  if (!inRange) throw std::runtime_error(std::string("\"") + key + "\" is not a whole number in range");
  return number;
}

// These words are part of the file format; Load compares against "delivered", so the two must
// change together.
const char* StatusName(LocalNotificationStatus status) {
  return status == LocalNotificationStatus::Delivered ? "delivered" : "scheduled";
}

}  // namespace

// A date with a four-digit year takes 19 characters plus the terminator, well within the buffer.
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
  // Without the wait, a service created soon after another one stored could read the older file.
  SaveWriter::WaitIdle();  // a schedule still on its way to the disk
  bool tooLarge = false;
  const std::optional<std::string> bytes = ReadWholeFile(path, MaxFileBytes, &tooLarge);
  std::error_code error;
  // No file is the normal first run: the members keep their initial values, and nothing is logged
  // or written. A file that exists but cannot be read goes on to the damage handling below.
  if (!bytes && !tooLarge && std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found) {
    return;
  }
  try {
    if (tooLarge) throw std::runtime_error("larger than " + std::to_string(MaxFileBytes) + " bytes");
    if (!bytes) throw std::runtime_error("cannot be read");
    // Checked on the raw text, before the parser builds a tree from it.
    if (JsonNestsDeeperThan(*bytes, MaxNesting)) throw std::runtime_error("nested too deep");
    const json root = json::parse(*bytes);
    if (!root.is_object()) throw std::runtime_error("not an object");
    permissionGranted = root.value("permission", false);
    // The upper bound is one past the highest id, because a schedule holding id 1,000,000,000
    // stores 1,000,000,001 as its next id and must be able to read it back.
    nextId = static_cast<int>(IntegerAt(root, "nextId", 1, 1, MaxStoredId + 1));
    if (const json* saved = Member(root, "groups")) {
      for (const auto& [id, name] : saved->items()) groups[id] = name.get<std::string>();
    }
    if (const json* saved = Member(root, "channels")) {
      for (const json& c : *saved) {
        const int importance = static_cast<int>(IntegerAt(c, "importance", 3, INT32_MIN, INT32_MAX));
        // A channel without an id throws and so spoils the whole file; the other texts may be
        // missing and read as empty.
        NotificationChannel channel{c.at("id").get<std::string>(), c.value("name", ""), c.value("description", ""),
                                    importance, c.value("group", "")};
        channels[channel.Id] = channel;
      }
    }
    if (const json* saved = Member(root, "notifications")) {
      for (const json& n : *saved) {
        Entry entry;
        entry.Id = static_cast<int>(IntegerAt(n, "id", std::nullopt, 1, MaxStoredId));
        entry.ChannelId = n.value("channel", "");
        entry.Notification = {n.value("title", ""), n.value("text", ""), n.value("smallIcon", ""),
                              IntegerAt(n, "fireTime", 0, INT64_MIN, INT64_MAX)};
        // A missing or unfamiliar status counts as scheduled, so such a reminder can still be
        // delivered.
        entry.Status = n.value("status", "") == "delivered" ? LocalNotificationStatus::Delivered
                                                            : LocalNotificationStatus::Scheduled;
        // Keeps new ids clear of the loaded ones even when the stored counter lags: with nextId 3
        // and an entry 7, the next id given out is 8.
        nextId = std::max(nextId, entry.Id + 1);
        notifications.push_back(std::move(entry));
      }
    }
  } catch (const std::exception& e) {
    Log::Warning("The notification schedule " + path + " is damaged and reads as empty: " + e.what());
    // The loading above fills the members directly, so an error in the third notification leaves
    // two already in the list. All that was loaded goes back to its initial value, so that no
    // half-read schedule remains. A new member read by Load needs its reset here too.
    permissionGranted = false;
    nextId = 1;
    groups.clear();
    channels.clear();
    notifications.clear();
    Store();  // the damage goes now, not at the first reminder of some later run
  }
}

void PersistedNotificationService::Store() const {
  json root;
  root["permission"] = permissionGranted;
  root["nextId"] = nextId;
  // Set explicitly so that a schedule without groups is written as an empty object, not as null;
  // the two arrays below are set up for the same reason.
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

bool PersistedNotificationService::HasPermission() const {
  // The setting is read on each call, so switching it off takes effect at once without touching
  // the stored grant.
  return permissionGranted && Settings::GetBool(PermissionSettingKey, true);
}

void PersistedNotificationService::RequestPermission() {
  // The answer is known immediately here. Asking again while the setting is off also withdraws a
  // grant given earlier.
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

// The pointer leads into the vector, so adding or erasing an entry can leave it dangling; use it
// before any such change. Null when the id is not in the schedule.
PersistedNotificationService::Entry* PersistedNotificationService::Find(int id) {
  auto it = std::find_if(notifications.begin(), notifications.end(), [id](const Entry& e) { return e.Id == id; });
  return it == notifications.end() ? nullptr : &*it;
}

// Neither the permission nor the channel is checked here; a reminder for an unregistered channel
// is stored like any other. The id is used up for good, since the raised counter is stored along
// with the entry.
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
  // Cancelled ids end up here as well, since cancelling removes the entry.
  return LocalNotificationStatus::Unknown;
}

void PersistedNotificationService::UpdateScheduledNotification(int id, const LocalNotification& notification,
                                                               const std::string& channelId) {
  Entry* entry = Find(id);
  if (!entry) return;
  entry->Notification = notification;
  entry->ChannelId = channelId;
  // Updating a delivered reminder arms it again; if its new fire time has already passed, the next
  // DeliverDue sends it.
  entry->Status = LocalNotificationStatus::Scheduled;
  Store();
}

void PersistedNotificationService::CancelNotification(int id) {
  std::erase_if(notifications, [id](const Entry& e) { return e.Id == id; });
  Store();
}

void PersistedNotificationService::CancelAllNotifications() {
  // nextId is left alone, so an old id held by a caller reads as Unknown and does not point at a
  // newer reminder.
  notifications.clear();
  Store();
}

// Delivered entries stay in the list with their new status until they are cancelled or updated,
// which is how a later status check can still find them. The count includes reminders that were
// not shown.
int PersistedNotificationService::DeliverDue(int64_t nowUnixSeconds) {
  int delivered = 0;
  const bool permitted = HasPermission();
  for (Entry& e : notifications) {
    // A fire time equal to now is due: with both at 1000 the comparison is false and the entry is
    // delivered.
    if (e.Status != LocalNotificationStatus::Scheduled || e.Notification.FireTimeUnixSeconds > nowUnixSeconds) continue;
    // Only a permitted notification reaches the desktop; either way it is spent.
    const bool shown = permitted && desktop && desktop->Post(e.Notification.Title, e.Notification.Text);
    // Without permission nothing was attempted, so that case stays silent and does not use up the
    // one warning.
    if (!shown && permitted && !warnedNoDesktop) {
      warnedNoDesktop = true;
      Log::Warning("No desktop notification service; due notifications are marked delivered unseen");
    }
    e.Status = LocalNotificationStatus::Delivered;
    ++delivered;
  }
  // One write covers all the entries of this pass, and a pass with nothing due leaves the disk
  // alone.
  if (delivered > 0) Store();
  return delivered;
}

}  // namespace torvane
