#pragma once

#include <string>

#include "economy/service_link.h"

namespace torvane {

// Seam: the local notifications register as WheelReminders (none: no reminder is scheduled).
class IWheelReminders {
 public:
  virtual ~IWheelReminders() = default;
  // Replaces a pending notification of the same id; it comes hoursLater from now.
  virtual void ScheduleNotification(const std::string& notificationId, const std::string& title,
                                    const std::string& text, int hoursLater) = 0;
};

using WheelReminders = ServiceLink<IWheelReminders>;

}  // namespace torvane
