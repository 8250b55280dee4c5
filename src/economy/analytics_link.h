#pragma once

#include <cstdint>

#include "economy/service_link.h"

namespace torvane {

// Seam: AnalyticsManager registers as ProgressAnalytics (none: nothing is reported).
class IProgressAnalytics {
 public:
  virtual ~IProgressAnalytics() = default;
  virtual void LevelUpEvent(int64_t newLevel) = 0;
};

using ProgressAnalytics = ServiceLink<IProgressAnalytics>;

}  // namespace torvane
