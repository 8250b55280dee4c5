#pragma once

#include <string>

#include "economy/service_link.h"

namespace torvane {

// Seams to the board map's neighbours in higher layers, each set by its owner while it lives.

// Seam: the interface hub's warning toast (none: the warning is logged).
class IWarningToasts {
 public:
  virtual ~IWarningToasts() = default;
  // An already localized message.
  virtual void ShowMessageWarningToUser(const std::string& message, float durationExtension) = 0;
};
using WarningToasts = ServiceLink<IWarningToasts>;

// Seam: the board map menu, through the hub (none: there is no map to open or close).
class IMapMenu {
 public:
  virtual ~IMapMenu() = default;
  virtual void OpenMapMenu() = 0;
  virtual void CloseMapMenu() = 0;
  virtual bool IsMapMenuOpen() const = 0;
};
using MapMenu = ServiceLink<IMapMenu>;

// Seam: the review prompt (none: nobody is asked).
class IReviewPrompt {
 public:
  virtual ~IReviewPrompt() = default;
  // Asks once per install, after the delay.
  virtual void ShowRequestReviewPopup(float delaySeconds) = 0;
};
using ReviewPrompt = ServiceLink<IReviewPrompt>;

// Seam: AnalyticsManager's board report (none: nothing is reported).
class IBoardAnalytics {
 public:
  virtual ~IBoardAnalytics() = default;
  // The board's number, counted from 1.
  virtual void BoardUnlockedEvent(int boardNumber) = 0;
};
using BoardAnalytics = ServiceLink<IBoardAnalytics>;

}  // namespace torvane
