#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/big_integer.h"
#include "engine/color.h"

namespace torvane {

// The plain records the save files hold for other subsystems. They carry data (an upgrade also
// its own curves); the subsystems that own them add behaviour around them.

enum class TutorialState : int32_t {
  Prep = 0,
  Step1 = 1,
  Step2 = 2,
  Step25 = 3,
  Step3 = 4,
  Step4 = 5,
  Step5 = 6,
  Step6 = 7,
  WaitForWarmup = 8,
  Achievements = 9,
  Finished = 10,
};

// The look of a gear. Default: the empty look of the all-zero gear.
struct GearDesign {
  Color GearColor{0, 0, 0, 0};
  std::string GearMaterialSprite;  // name of the image
  float X_Offset = 0;
  float Y_Offset = 0;
};

// One gear power's entry. A saved record of power 0 means no gear is there. Two records
// are the same gear when their powers are equal, whatever their other fields.
struct GearProperty {
  int32_t GearPower = 0;
  BigInteger GearEarnPerRotation;
  torvane::GearDesign GearDesign;

  bool IsEmpty() const { return GearPower == 0; }
  friend bool operator==(const GearProperty& a, const GearProperty& b) { return a.GearPower == b.GearPower; }
  std::string ToString() const;
};

// One upgrade as it is saved whole under its name, with its effect and price curves.
struct Upgrade {
  Upgrade() = default;
  // Stores the curves, then the effects at currentLevel and the one after, and the price of the next level.
  Upgrade(std::string name, int32_t currentLevel, std::vector<int32_t> thresholds, std::vector<float> fractions,
          BigInteger baseNextLevelCost, BigInteger baseNextLevelCostIncrease, float nextLevelCostIncreaseInflation);

  // The effect fraction at a level, in single precision.
  float GetLevelEffect(int level) const;
  // The coin price of the level after `level`.
  BigInteger GetLevelUpgradeCost(int level) const;
  const BigInteger& GetNextLevelCost() const { return NextLevelCost; }
  bool CanUpgrade(const BigInteger& currentMoney) const { return currentMoney >= NextLevelCost; }
  // One level more, saved at once; the coin price follows only when increasePurchasePrice.
  void BuyUpgrade(bool increasePurchasePrice);
  // Critical write under its name.
  void SaveUpgrade() const;
  float GetCurrentEffect() const { return CurrentLevelEffect; }
  float GetNextLevelEffect() const { return NextLevelEffect; }

  std::string Name;
  int32_t CurrentLevel = 0;
  std::vector<int32_t> UpgradeLevelThresholdsForLevelEffectIncrease;
  std::vector<float> LevelEffectIncrease;
  BigInteger BaseNextLevelCost;
  BigInteger BaseNextLevelCostIncrease;
  float NextLevelCostIncreaseInflation = 0;
  float CurrentLevelEffect = 0;
  float NextLevelEffect = 0;
  BigInteger NextLevelCost;
};

// When the player left and what a minute away earns, saved together.
struct AfkRewardStart {
  int64_t PlayerLeftAt = 0;  // Unix seconds
  BigInteger EarnPerMinute;
};

// A wheel prize decided at the start of its spin: the slot's type (gems, coins, gear) and its
// amount (gems, minutes of income, or the gear's power).
struct WheelPrize {
  int32_t SlotType = 0;
  int32_t Amount = 0;
};

// The market values of older save layouts, read by the migration.
struct MarketplaceState {
  BigInteger NextBuyPrice;
  float ItemPriceInflation = 0;
};

}  // namespace torvane

template <>
struct std::hash<torvane::GearProperty> {
  std::size_t operator()(const torvane::GearProperty& gear) const noexcept {
    return static_cast<std::size_t>(gear.GearPower);
  }
};
