/*
 * Computes what an upgrade gives and costs purely from its level and its tuning numbers. The
 * constructor and BuyUpgrade both refresh the cached effects and price through the same two
 * functions, so the caches follow from CurrentLevel.
 */
#include <algorithm>
#include <utility>

#include "core/big_integer_utils.h"
#include "core/save_records.h"
#include "core/save_system.h"

namespace torvane {

Upgrade::Upgrade(std::string name, int32_t currentLevel, std::vector<int32_t> thresholds, std::vector<float> fractions,
                 BigInteger baseNextLevelCost, BigInteger baseNextLevelCostIncrease,
                 float nextLevelCostIncreaseInflation)
    : Name(std::move(name)),
      CurrentLevel(currentLevel),
      UpgradeLevelThresholdsForLevelEffectIncrease(std::move(thresholds)),
      LevelEffectIncrease(std::move(fractions)),
      BaseNextLevelCost(std::move(baseNextLevelCost)),
      BaseNextLevelCostIncrease(std::move(baseNextLevelCostIncrease)),
      NextLevelCostIncreaseInflation(nextLevelCostIncreaseInflation) {
  CurrentLevelEffect = GetLevelEffect(CurrentLevel);
  NextLevelEffect = GetLevelEffect(CurrentLevel + 1);
  NextLevelCost = GetLevelUpgradeCost(CurrentLevel);
}

// Walks the spans, using up levels as it goes. With thresholds 0, 10, 20 and fractions 0, 0.5,
// 0.25, level 12 takes 10 * 0.5 from the first span and 2 * 0.25 from the second: 5.5.
float Upgrade::GetLevelEffect(int level) const {
  const std::vector<int32_t>& thresholds = UpgradeLevelThresholdsForLevelEffectIncrease;
  const std::vector<float>& fractions = LevelEffectIncrease;
  // Fraction i belongs to the span that ends at threshold i; a short list simply ends the spans early.
  const size_t spans = std::min(thresholds.size(), fractions.size());
  float sum = 0;
  for (size_t i = 1; i < spans; ++i) {
    const int span = thresholds[i] - thresholds[i - 1];
    if (level <= span) return sum + fractions[i] * static_cast<float>(level);
    sum += fractions[i] * static_cast<float>(span);
    level -= span;
  }
  // Levels beyond the last span keep earning the last fraction, so the effect has no cap here.
  if (level >= 1 && !fractions.empty()) return sum + fractions.back() * static_cast<float>(level);
  return sum;
}

BigInteger Upgrade::GetLevelUpgradeCost(int level) const {
  BigInteger cost = BaseNextLevelCost;
  BigInteger increase = BaseNextLevelCostIncrease;
  for (int i = 0; i < level; ++i) {
    // The increase is added before it grows: base 100, increase 20 and inflation 0.5 cost 120 at
    // level 1 and 150 at level 2.
    cost += increase;
    increase += BigIntegerUtils::multiply(increase, NextLevelCostIncreaseInflation);
  }
  return cost;
}

// Takes no payment itself. The level must rise first, because the effects and the price are
// computed from it.
void Upgrade::BuyUpgrade(bool increasePurchasePrice) {
  CurrentLevel += 1;
  CurrentLevelEffect = GetLevelEffect(CurrentLevel);
  NextLevelEffect = GetLevelEffect(CurrentLevel + 1);
  if (increasePurchasePrice) NextLevelCost = GetLevelUpgradeCost(CurrentLevel);
  SaveUpgrade();
}

void Upgrade::SaveUpgrade() const { SaveSystem::SaveUpgrade(*this); }

}  // namespace torvane
