#pragma once

#include <memory>
#include <string>
#include <utility>

#include "economy/boost.h"
#include "economy/service_link.h"

namespace torvane {

// Seam: the board's pop-up manager (SceneBoostPopupsManager) registers as the one on screen; the
// boost controller tells it what to show. None: nothing is shown and no offer counts as shown.
class IBoostPopups {
 public:
  virtual ~IBoostPopups() = default;
  // The boost stays valid while the caller holds it.
  virtual void DisplayBoostPopup(const std::shared_ptr<Boost>& boost, bool transferred) = 0;
  // Shows the boost as taken and starts its countdown.
  virtual void ActivateBoost(const std::shared_ptr<Boost>& boost) = 0;
  virtual void ClearBoost1() = 0;
  virtual void ClearBoost2() = 0;
  virtual bool IsBoost1PopupActive() const = 0;
  virtual bool IsBoost2PopupActive() const = 0;
  virtual void SlideCountdownsOut() = 0;
};
using BoostPopups = ServiceLink<IBoostPopups>;

// Seam: the boosts' neighbours above the economy (market, hub, sounds), registered for the run.
// None: prices and menus are left alone and a high-level gear goes nowhere.
class IBoostNeighbours {
 public:
  virtual ~IBoostNeighbours() = default;
  virtual void UpdateNextBuyPriceUI() = 0;
  // A free gear of that power into a free stall, or the board's queue when none is free.
  virtual void GiveBoostGear(int power) = 0;
  // The (lower, upper) powers of a high-level gear for the highest power ever.
  virtual std::pair<int, int> BoostGearRange(int highestPower) const = 0;
  // One of the menus that switch the touch boost off is open.
  virtual bool IsTouchBoostBlockingMenuOpen() const = 0;
  virtual void PlayBoostUsedSound() = 0;
};
using BoostNeighbours = ServiceLink<IBoostNeighbours>;

}  // namespace torvane
