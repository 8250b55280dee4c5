#pragma once

#include <string>

#include "core/big_integer.h"
#include "core/save_records.h"
#include "economy/service_link.h"
#include "engine/event.h"

namespace torvane {

// Seam: UpgradeManager registers (none: all at level 0) and exposes OnUpgradePurchased as its own.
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

// Seam: the effects the board reads; UpgradeManager registers (none: no upgrade bought, every effect 0).
class IGearUpgradeEffects {
 public:
  virtual ~IGearUpgradeEffects() = default;
  virtual float GetIncomeUpgradeEffect() const = 0;
  virtual float GetGearSpeedUpgradeEffect() const = 0;
  virtual float GetLuckUpgradeEffect() const = 0;
};
using GearUpgradeEffects = ServiceLink<IGearUpgradeEffects>;

// Seam: the upgrade menu's side of the interface, through the hub (none: nothing is shown or heard).
class IUpgradeMenu {
 public:
  virtual ~IUpgradeMenu() = default;
  virtual void PopulateUpgradeMenuIncomeTab(const std::string& currentEffectPercentageVal, const BigInteger& cost) = 0;
  virtual void PopulateUpgradeMenuGearSpeedTab(const std::string& currentEffectPercentageVal,
                                               const BigInteger& cost) = 0;
  virtual void PopulateUpgradeMenuAFKEarnTab(const std::string& currentLevelEarnPerH, const BigInteger& cost) = 0;
  virtual void PopulateUpgradeMenuLuckTab(const std::string& currentEffectPercentageVal, const BigInteger& cost) = 0;
  virtual void UpgradeMenuAffordability(bool canAffordIncome, bool canAffordGearSpeed, bool canAffordAFKEarn,
                                        bool canAffordLuck) = 0;
  // An already localized message (none: logged).
  virtual void ShowMessageWarningToUser(const std::string& message, float durationExtension) = 0;
  virtual void PlayHappyButtonClickSound() = 0;
};
using UpgradeMenu = ServiceLink<IUpgradeMenu>;

struct UpgradeEvents {
  // A level of an upgrade was bought; the record is valid for the call.
  static inline Event<const Upgrade&> OnUpgradePurchased;
};

}  // namespace torvane
