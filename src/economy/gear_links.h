#pragma once

#include "core/big_integer.h"
#include "economy/service_link.h"
#include "engine/event.h"

namespace torvane {

// Seam: Playground and GearSyncer expose these events as their own; the network is GearNetworkEarnings (none: 0/s).
struct GearEvents {
  // A gear was made or removed: its power, its earnings per turn without the income boost,
  // and whether it came with the board as it loaded.
  static inline Event<int, BigInteger, bool> OnGearCreated;
  static inline Event<int, BigInteger, bool> OnGearDestroyed;
  // The links between the current board's gears changed.
  static inline Event<> OnGearNetworkUpdated;
};

class IGearNetworkEarnings {
 public:
  virtual ~IGearNetworkEarnings() = default;
  // The current board's coins per second while nobody watches it, before boosts.
  virtual BigInteger GetMoneyEarnedPerSecond() const = 0;
};

using GearNetworkEarnings = ServiceLink<IGearNetworkEarnings>;

}  // namespace torvane
