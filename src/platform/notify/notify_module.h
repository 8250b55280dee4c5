#pragma once

#include <string>

namespace torvane {

class IDesktopNotifier;

// The desktop notifications as a module: libnotify and the GLib behind it are loaded only
// when a reminder first reaches the desktop.
struct NotifyModule {
  IDesktopNotifier* (*Create)(const std::string& appName);  // given back by delete
};

}  // namespace torvane

#define TORVANE_NOTIFY_MODULE_FILE "libtorvane_notify.so"
#define TORVANE_NOTIFY_MODULE_SYMBOL "TorvaneNotifyModule"
extern "C" const torvane::NotifyModule* TorvaneNotifyModule() __attribute__((weak));
