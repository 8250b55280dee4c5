/*
 * Takes reminders from the manager through a local platform to a schedule that is saved to disk
 * and posts to a desktop notifier. Launch builds that chain with a chosen gear power, which
 * decides whether the manager asks for permission at start-up or waits for a higher power. A
 * manual wall clock decides what is due, engine time drives the polling, and a background writer
 * saves the schedule, so tests move or wait for each of the three separately. A second Launch
 * after Engine::Shutdown in the same folder plays the next run of the game.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/save_system.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/file_util.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/wall_clock.h"
#include "platform/data_folder.h"
#include "platform/local_notifications.h"
#include "platform/save_writer.h"
#include "platform/settings.h"
#include "services/notifications_manager.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

constexpr int64_t Now = 1'700'000'000;
constexpr double Step = 1.0 / 64;

// Records the titles it accepts. The vector belongs to the caller and is held by plain pointer, so
// it must outlive the service that owns this object; with works false it records nothing and
// reports failure.
struct RecordingDesktop : IDesktopNotifier {
  explicit RecordingDesktop(std::vector<std::string>* posts, bool works) : posts(posts), works(works) {}
  bool Post(const std::string& title, const std::string&) override {
    if (works) posts->push_back(title);
    return works;
  }
  std::vector<std::string>* posts;
  bool works;
};

class NotificationsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::Configure(TempDir() + "/data");
    ASSERT_TRUE(DataFolder::Ensure());
    Settings::Clear();
    clock = std::make_unique<ManualWallClock>(Now);
  }
  void TearDown() override {
    Engine::Shutdown();
    SaveWriter::WaitIdle();  // the schedule's last write, before its folder goes
    Settings::Clear();
    clock.reset();
    DataFolder::Configure();
    EngineTest::TearDown();
  }
  static std::string SchedulePath() { return DataFolder::File(PersistedNotificationService::FileName); }

  // The save system (for the highest gear power) and the manager with its local platform,
  // whose schedule posts to a recording desktop.
  NotificationsManager* Launch(int highestGearPower, bool desktopWorks = true) {
    GameObject* saves = GameObject::Create("SaveSystem");
    saves->AddComponent<SaveSystem>();
    // Saved before the manager's object wakes, as the power at start-up decides whether permission
    // is asked at once.
    SaveSystem::SaveHighestLevelGear(highestGearPower);
    GameObject* object = GameObject::Create("Notifications");
    // Inactive until the service and the platform are set, so the components wake with the
    // recording desktop in place.
    object->SetActive(false);
    platform = object->AddComponent<LocalPlatformNotifications>();
    platform->Service = std::make_unique<PersistedNotificationService>(
        SchedulePath(), std::make_unique<RecordingDesktop>(&posts, desktopWorks));
    NotificationsManager* manager = object->AddComponent<NotificationsManager>();
    manager->androidPlatformNotifications = platform;
    object->SetActive(true);
    return manager;
  }
  // The cast holds because Launch puts this very type in place. Use it after Launch, and drop
  // earlier references when launching again, since platform then points to a new component.
  PersistedNotificationService& Schedule() { return *static_cast<PersistedNotificationService*>(platform->Service.get()); }

  std::unique_ptr<ManualWallClock> clock;
  LocalPlatformNotifications* platform = nullptr;
  std::vector<std::string> posts;
};

TEST_F(NotificationsTest, ThePermissionWaitsForAGearAbovePowerSeven) {
  // Seven is the highest power that still doesn't ask: neither the saved value nor an event that
  // repeats it starts anything within 30 s.
  NotificationsManager* manager = Launch(7);
  Engine::RunFor(30, Step);
  EXPECT_FALSE(NotificationsManager::IsInitialized());
  Player::OnHighestGearPowerChanged.Raise(7);
  Engine::RunFor(30, Step);
  EXPECT_FALSE(NotificationsManager::IsInitialized());

  LogCapture log;
  Player::OnHighestGearPowerChanged.Raise(8);
  // The request follows the event by about six seconds: nothing at 5.9 s, done at 6.1 s.
  Engine::RunFor(5.9, Step);
  EXPECT_FALSE(NotificationsManager::IsInitialized());
  Engine::RunFor(0.2, Step);
  EXPECT_TRUE(NotificationsManager::IsInitialized());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Notification permission result: True"));
  // Later powers ask nothing more.
  Player::OnHighestGearPowerChanged.Raise(9);
  Engine::RunFor(7, Step);
  EXPECT_EQ(log.Count(LogLevel::Info), 1u);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(platform->NotificationChannels().size(), 2u);
  EXPECT_EQ(Schedule().Channels().at("AFKReward").Importance, 3);
}

TEST_F(NotificationsTest, SchedulesAreRefusedBeforeInitialisationForNegativeTimesAndWithoutAChannel) {
  NotificationsManager* manager = Launch(1);
  LogCapture log;
  manager->ScheduleNotification("AFKReward", "t", "x", 13);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NotificationsManager is not initialized yet."));

  Engine::Shutdown();
  // A saved power of 8 asks without the six-second wait, so 0.1 s is enough.
  manager = Launch(8);
  Engine::RunFor(0.1, Step);
  ASSERT_TRUE(NotificationsManager::IsInitialized());
  log.Clear();
  manager->ScheduleNotification("AFKReward", "t", "x", -1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot schedule notification for a negative time."));
  manager->ScheduleNotification("Elsewhere", "t", "x", 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No notification channel for \"Elsewhere\"; nothing is scheduled"));
  EXPECT_TRUE(Schedule().Notifications().empty());
  manager->ScheduleNotification("AFKReward", "t", "x", 0);
  ASSERT_EQ(Schedule().Notifications().size(), 1u);
  EXPECT_EQ(Schedule().Notifications()[0].Notification.FireTimeUnixSeconds, Now);
}

TEST_F(NotificationsTest, AReminderIsReplacedInPlaceAndSentAnewOnceDelivered) {
  NotificationsManager* manager = Launch(8);
  Engine::RunFor(0.1, Step);
  LogCapture log;
  manager->ScheduleNotification("AFKReward", "first", "x", 13);
  clock->Advance(600);
  // The same channel again, so the pending entry is rewritten with a fire time counted from the
  // new now: 600 + 13 * 3600 = 47400 s after the start. WOFSpin has its own entry, hence two and
  // not three.
  manager->ScheduleNotification("AFKReward", "second", "x", 13);
  manager->ScheduleNotification("WOFSpin", "spin", "x", 2);
  ASSERT_EQ(Schedule().Notifications().size(), 2u);
  const PersistedNotificationService::Entry afk = Schedule().Notifications()[0];
  EXPECT_EQ(afk.Notification.Title, "second");
  EXPECT_EQ(afk.Notification.SmallIcon, "small_icon");
  EXPECT_EQ(afk.Notification.FireTimeUnixSeconds, Now + 600 + 13 * 3600);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Replacing scheduled notification for " +
                                               LocalClockText(Now + 600 + 13 * 3600)));

  // Due: shown once on the desktop, then spent.
  clock->Advance(13 * 3600);
  Engine::RunFor(1.1, Step);
  Engine::RunFor(1.1, Step);
  EXPECT_EQ(posts, (std::vector<std::string>{"second", "spin"}));
  EXPECT_EQ(Schedule().CheckScheduledNotificationStatus(afk.Id), LocalNotificationStatus::Delivered);

  manager->ScheduleNotification("AFKReward", "third", "x", 13);
  // A delivered entry is spent, so its id isn't reused; the old one is dropped from the schedule
  // and reads as Unknown.
  const int fresh = platform->NotificationIds().at("AFKReward");
  EXPECT_NE(fresh, afk.Id);
  EXPECT_EQ(Schedule().CheckScheduledNotificationStatus(afk.Id), LocalNotificationStatus::Unknown);
  EXPECT_EQ(Schedule().CheckScheduledNotificationStatus(fresh), LocalNotificationStatus::Scheduled);
}

TEST_F(NotificationsTest, TheScheduleIsKeptUserOnlyAndANewRunCancelsWhatWasPending) {
  NotificationsManager* manager = Launch(8);
  Engine::RunFor(0.1, Step);
  manager->ScheduleNotification("AFKReward", "t", "x", 13);
  SaveWriter::WaitIdle();
  struct stat info {};
  ASSERT_EQ(stat(SchedulePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // What the file holds is what the next run reads.
  PersistedNotificationService reread(SchedulePath(), nullptr);
  ASSERT_EQ(reread.Notifications().size(), 1u);
  EXPECT_EQ(reread.Notifications()[0].Notification.FireTimeUnixSeconds, Now + 13 * 3600);
  EXPECT_TRUE(reread.HasPermission());

  Engine::Shutdown();
  Launch(8);
  Engine::RunFor(0.1, Step);
  EXPECT_TRUE(Schedule().Notifications().empty());
  EXPECT_TRUE(platform->NotificationIds().empty());
}

TEST_F(NotificationsTest, TheScheduleIsWrittenByTheSaveWriterNotTheCaller) {
  PersistedNotificationService schedule(SchedulePath(), nullptr);
  // The writer is kept busy until the calls below have returned.
  std::mutex mutex;
  std::condition_variable changed;
  bool holding = true;
  // Occupies the writer until holding is cleared. The lambda refers to locals of this test, so it
  // must finish before they go; the check before the release is an EXPECT because an early return
  // would leave the writer waiting on them. The predicate covers a release that comes before the
  // wait begins.
  SaveWriter::Post([&] {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return !holding; });
  });
  schedule.RegisterChannel({"AFKReward", "n", "d", 3, ""});
  const int id = schedule.SendNotification({"t", "x", "small_icon", Now}, "AFKReward");
  struct stat info {};
  // Both calls have returned while the writer is held, so a file found here would mean that the
  // caller wrote it.
  EXPECT_NE(stat(SchedulePath().c_str(), &info), 0);
  {
    std::lock_guard lock(mutex);
    holding = false;
  }
  changed.notify_all();
  // A new reader waits for the writes and finds the last of them.
  EXPECT_EQ(PersistedNotificationService(SchedulePath(), nullptr).CheckScheduledNotificationStatus(id),
            LocalNotificationStatus::Scheduled);
}

TEST_F(NotificationsTest, ThePermissionSettingAndADamagedFile) {
  Settings::SetBool(PersistedNotificationService::PermissionSettingKey, false);
  PersistedNotificationService refused(SchedulePath(), nullptr);
  refused.RequestPermission();
  EXPECT_FALSE(refused.HasPermission());

  SaveWriter::WaitIdle();  // the refusal's own write first
  ASSERT_TRUE(AtomicWriteFile(SchedulePath(), "{\"notifications\": [ {\"id\": "));
  LogCapture log;
  PersistedNotificationService damaged(SchedulePath(), nullptr);
  EXPECT_TRUE(damaged.Notifications().empty());
  EXPECT_FALSE(damaged.HasPermission());
  EXPECT_TRUE(log.ContainsSubstring("is damaged and reads as empty"));
  // It still schedules, and the next write replaces the damage.
  damaged.RegisterChannel({"AFKReward", "n", "d", 3, ""});
  const int id = damaged.SendNotification({"t", "x", "small_icon", Now}, "AFKReward");
  EXPECT_EQ(PersistedNotificationService(SchedulePath(), nullptr).CheckScheduledNotificationStatus(id),
            LocalNotificationStatus::Scheduled);
}

TEST_F(NotificationsTest, ADamagedScheduleIsWarnedReadAsEmptyAndWrittenOverAndTheGamePlaysOn) {
  // 300,000 open brackets: a recursive parser without a depth limit would use up its stack here.
  const std::string deep = "{\"groups\": " + std::string(300'000, '[') + std::string(300'000, ']') + "}";
  std::string oversized = "{\"notifications\": []}";
  // Valid JSON padded with spaces to one byte over the cap, so its size alone is what gets it
  // refused.
  oversized.resize(PersistedNotificationService::MaxFileBytes + 1, ' ');
  // Left without its closing brace so that the cases below can append their own id.
  const std::string entry = R"({"channel": "AFKReward", "title": "old", "fireTime": 0, "status": "scheduled")";
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  // An id at 2147483647 leaves no room for the next one, since adding 1 would overflow an int.
  // 1e300 fits no integer type, and converting it would be undefined behaviour; 1.5 is refused
  // rather than cut to 1. One bad number makes the whole file read as empty.
  const Case cases[] = {
      {"nested far too deep", deep},
      {"over the size cap", oversized},
      {"an id at the int's end", R"({"notifications": [)" + entry + R"(, "id": 2147483647}]})"},
      {"a next id at the int's end", R"({"nextId": 2147483647})"},
      {"an id past the int", R"({"notifications": [)" + entry + R"(, "id": 1e300}]})"},
      {"a fraction for an id", R"({"notifications": [)" + entry + R"(, "id": 1.5}]})"},
      {"a fire time past 64 bits", R"({"notifications": [{"id": 1, "fireTime": 1e300}]})"},
      {"an importance past the int", R"({"channels": [{"id": "AFKReward", "importance": 1e300}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine::Shutdown();
    // The last case's writes must be done first, or one could land on top of the damaged bytes.
    SaveWriter::WaitIdle();
    ASSERT_TRUE(AtomicWriteFile(SchedulePath(), c.Bytes));
    LogCapture log;
    // Power 7 keeps the manager from asking, so the sound file found below doesn't come from a
    // reminder or a permission request.
    NotificationsManager* manager = Launch(7);
    Engine::RunFor(0.1, Step);
    EXPECT_TRUE(log.ContainsSubstring("is damaged and reads as empty"));
    EXPECT_TRUE(Schedule().Notifications().empty());
    // Written over before any reminder asks: the next launch finds a sound file.
    SaveWriter::WaitIdle();
    log.Clear();
    EXPECT_TRUE(PersistedNotificationService(SchedulePath(), nullptr).Notifications().empty());
    EXPECT_FALSE(log.ContainsSubstring("is damaged"));

    Player::OnHighestGearPowerChanged.Raise(8);
    Engine::RunFor(6.2, Step);
    ASSERT_TRUE(NotificationsManager::IsInitialized());
    manager->ScheduleNotification("AFKReward", "fresh", "x", 0);
    EXPECT_EQ(platform->NotificationIds().at("AFKReward"), 1);
    posts.clear();
    Engine::RunFor(1.1, Step);
    EXPECT_EQ(posts, std::vector<std::string>{"fresh"});
  }
}

TEST_F(NotificationsTest, ThePermissionSettingHoldsOverAGrantKeptInTheFile) {
  Launch(8);
  Engine::RunFor(0.1, Step);
  ASSERT_TRUE(Schedule().HasPermission());
  Engine::Shutdown();

  // Changed between two runs on the same file, which still holds the grant; the setting is what
  // the new run obeys.
  Settings::SetBool(PersistedNotificationService::PermissionSettingKey, false);
  LogCapture log;
  NotificationsManager* manager = Launch(8);
  Engine::RunFor(0.1, Step);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Notification permission result: False"));
  EXPECT_FALSE(Schedule().HasPermission());
  manager->ScheduleNotification("AFKReward", "t", "x", 0);
  Engine::RunFor(1.1, Step);
  EXPECT_TRUE(posts.empty());
}

TEST_F(NotificationsTest, AReminderLeftFromAnEarlierRunIsNeverShown) {
  // This run's power: past 7 the run cancels the old reminders first; at 1 it never asks, and
  // the old reminders stay unseen.
  for (const int power : {8, 1}) {
    SCOPED_TRACE(power);
    Engine::Shutdown();
    NotificationsManager* manager = Launch(8);
    Engine::RunFor(0.1, Step);
    manager->ScheduleNotification("AFKReward", "old", "x", 1);
    Engine::Shutdown();

    // The reminder was due after one hour, so two hours on it is overdue when the next run starts.
    clock->Advance(2 * 3600);
    posts.clear();
    manager = Launch(power);
    Engine::RunFor(3, Step);
    EXPECT_TRUE(posts.empty());
    if (power > 7) {
      manager->ScheduleNotification("AFKReward", "new", "x", 0);
      Engine::RunFor(1.1, Step);
      EXPECT_EQ(posts, std::vector<std::string>{"new"});
    }
  }
}

TEST_F(NotificationsTest, WithoutADesktopServiceDueRemindersAreSpentWithOneWarning) {
  // A session bus address where nothing listens: libnotify must fail, never reach a real desktop.
  ASSERT_EQ(setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + TempDir() + "/no-bus").c_str(), 1), 0);
  struct Desktop {
    const char* Name;
    std::unique_ptr<IDesktopNotifier> Notifier;
  };
  Desktop desktops[2];
  desktops[0] = {"no bus", CreateDesktopNotifier("Torvane tests")};
  desktops[1] = {"no notifier", nullptr};
  for (Desktop& d : desktops) {
    SCOPED_TRACE(d.Name);
    // The schedule takes over the notifier, and each round has its own file, so no entries pass
    // between them.
    PersistedNotificationService schedule(TempDir() + "/" + d.Name + ".json", std::move(d.Notifier));
    schedule.RequestPermission();
    // One entry due a second ago and one due in 60 s: the calls at 0, 60 and 120 s deliver 1, 1
    // and 0, since a reminder that can't be shown is spent all the same.
    schedule.SendNotification({"a", "x", "small_icon", Now - 1}, "AFKReward");
    schedule.SendNotification({"b", "x", "small_icon", Now + 60}, "AFKReward");
    LogCapture log;
    EXPECT_EQ(schedule.DeliverDue(Now), 1);
    EXPECT_EQ(schedule.DeliverDue(Now + 60), 1);
    EXPECT_EQ(schedule.DeliverDue(Now + 120), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No desktop notification service; due notifications are marked delivered unseen"));
    size_t warnings = 0;
    // rfind at position 0 is a starts-with test; the two unseen deliveries together log a single
    // such warning.
    for (const LogEntry& e : log.Entries()) warnings += e.Text.rfind("No desktop", 0) == 0;
    EXPECT_EQ(warnings, 1u);
    for (const auto& e : schedule.Notifications()) EXPECT_EQ(e.Status, LocalNotificationStatus::Delivered);
  }
}

}  // namespace
}  // namespace torvane
