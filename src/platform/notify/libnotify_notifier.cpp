/*
 * Shows notifications through libnotify and exports a table whose function creates the notifier.
 * The library's initialised state is shared by the whole process, so the notifier shuts it down
 * only if it was the one to start it.
 */
#include <libnotify/notify.h>

#include <string>

#include "engine/log.h"
#include "platform/local_notifications.h"
#include "platform/notify/notify_module.h"

namespace torvane {

class LibnotifyNotifier : public IDesktopNotifier {
 public:
  explicit LibnotifyNotifier(const std::string& appName) {
    // A failed start leaves ownsInit false, and Post then returns false without trying to show
    // anything.
    if (!notify_is_initted()) ownsInit = notify_init(appName.c_str());
  }
  ~LibnotifyNotifier() override {
    if (ownsInit) notify_uninit();
  }
  bool Post(const std::string& title, const std::string& text) override {
    if (!notify_is_initted()) return false;
    NotifyNotification* notification = notify_notification_new(title.c_str(), text.c_str(), nullptr);
    // GLib expects the error to start as null and sets it only on failure; it is then ours to
    // free.
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    if (error) {
      Log::Warning(std::string("The desktop notification service refused: ") + error->message);
      g_error_free(error);
    }
    // Showing does not take over our reference, so it is dropped on success and failure alike.
    g_object_unref(G_OBJECT(notification));
    return shown;
  }

 private:
  bool ownsInit = false;
};

}  // namespace torvane

extern "C" const torvane::NotifyModule* TorvaneNotifyModule() {
  static const torvane::NotifyModule table{
      [](const std::string& appName) -> torvane::IDesktopNotifier* { return new torvane::LibnotifyNotifier(appName); }};
  return &table;
}
