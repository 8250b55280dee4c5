#pragma once

#include "core/save_records.h"
#include "economy/service_link.h"
#include "engine/event.h"

namespace torvane {

// Seam: UpgradeManager registers as UpgradeEffects (none: all at level 0) and exposes OnUpgradePurchased as its own.
class IUpgradeEffects {
 public:
  virtual ~IUpgradeEffects() = default;
  // Whether it is that very record of the current build (identity, not name).
  virtual bool IsIncomeUpgrade(const Upgrade& upgrade) const = 0;
  virtual bool IsGearSpeedUpgrade(const Upgrade& upgrade) const = 0;
  virtual bool IsAFKEarnUpgrade(const Upgrade& upgrade) const = 0;
  virtual float GetAFKEarnUpgradeEffect() const = 0;
};

using UpgradeEffects = ServiceLink<IUpgradeEffects>;

struct UpgradeEvents {
  // A level of an upgrade was bought; the record is valid for the call.
  static inline Event<const Upgrade&> OnUpgradePurchased;
};

}  // namespace torvane
