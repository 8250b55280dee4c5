#pragma once

#include "economy/service_link.h"
#include "engine/event.h"

namespace torvane {

// Seam: the interface hub's review and update dialogs, for the services below it (none: no
// dialog opens; the update counts as closed at once).
class IServiceMenus {
 public:
  virtual ~IServiceMenus() = default;
  // Opens the rate-our-game dialog after that many seconds of game time.
  virtual void OpenRateOurGameMenu(float delaySeconds) = 0;
  virtual void OpenUpdateAvailableMenu() = 0;
};
using ServiceMenus = ServiceLink<IServiceMenus>;

// Raised by the hub's close of the update dialog.
struct ServiceMenuEvents {
  static inline Event<> OnUpdateAvailableMenuClosed;
};

}  // namespace torvane
