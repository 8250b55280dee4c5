#include <memory>
#include <string>

#include "engine/module.h"
#include "platform/local_notifications.h"
#include "platform/notify/notify_module.h"

namespace torvane {
namespace {

// Stands in for the libnotify notifier until the first notification, which loads it.
class LoadingNotifier : public IDesktopNotifier {
 public:
  explicit LoadingNotifier(std::string appName) : appName(std::move(appName)) {}
  bool Post(const std::string& title, const std::string& text) override {
    if (!loaded) {
      loaded = true;
      const NotifyModule* module =
          LoadModule<NotifyModule>(TorvaneNotifyModule, TORVANE_NOTIFY_MODULE_FILE, TORVANE_NOTIFY_MODULE_SYMBOL);
      if (module) notifier.reset(module->Create(appName));
    }
    return notifier && notifier->Post(title, text);
  }

 private:
  std::string appName;
  bool loaded = false;
  std::unique_ptr<IDesktopNotifier> notifier;
};

}  // namespace

std::unique_ptr<IDesktopNotifier> CreateDesktopNotifier(const std::string& appName) {
  return std::make_unique<LoadingNotifier>(appName);
}

}  // namespace torvane
