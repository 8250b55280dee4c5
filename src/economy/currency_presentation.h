#pragma once

#include <functional>
#include <string>

#include "economy/service_link.h"

namespace torvane {

// Seam: the hub registers as CurrencyPopups (none: no pop-up), the fly-in as CurrencyFlyIn (none: nothing flies).
class ICurrencyPopups {
 public:
  virtual ~ICurrencyPopups() = default;
  // Slides the small panel in with the text, tinted as a gain or a loss, then out again.
  virtual void ShowCoinsPeakNHideSubMenu(const std::string& text, bool positive) = 0;
  virtual void ShowGemsPeakNHideSubMenu(const std::string& text, bool positive) = 0;
};

class ICurrencyFlyIn {
 public:
  virtual ~ICurrencyFlyIn() = default;
  // Flies a few icons to the counter and calls onArrival on each arrival (the latest callback
  // receives every later arrival); returns the size of the icon pool.
  virtual int MoneyEarned(std::function<void()> onArrival) = 0;
  virtual int GemsEarned(std::function<void()> onArrival) = 0;
};

using CurrencyPopups = ServiceLink<ICurrencyPopups>;
using CurrencyFlyIn = ServiceLink<ICurrencyFlyIn>;

}  // namespace torvane
