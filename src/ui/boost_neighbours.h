#pragma once

#include <utility>

#include "economy/boost_controller_links.h"
#include "engine/component.h"

namespace torvane {

// Hands the boost controller's calls to the market, the hub and the sounds, which sit above it,
// for as long as the run lasts.
class BoostNeighboursLink : public Component, public IBoostNeighbours {
 public:
  void UpdateNextBuyPriceUI() override;
  void GiveBoostGear(int power) override;
  std::pair<int, int> BoostGearRange(int highestPower) const override;
  bool IsTouchBoostBlockingMenuOpen() const override;
  void PlayBoostUsedSound() override;

 protected:
  void Awake() override { BoostNeighbours::Set(this); }
  void OnDestroy() override { BoostNeighbours::Clear(this); }
};

}  // namespace torvane
