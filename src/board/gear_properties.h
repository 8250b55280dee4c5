#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/big_integer.h"
#include "core/save_records.h"
#include "engine/gear_sprite.h"

namespace torvane {

// The gear catalogue: the look of every power, the earnings per turn of each power and the
// power draws of the market. Entry i describes power i + 1; the number of entries is the
// highest power there is. The looks come from assets/boards/gears.json.
class GearProperties {
 public:
  // The (lower, upper) powers a draw may give, both included.
  using PowerRange = std::pair<int, int>;

  // At least one entry; entry i is taken as power i + 1 whatever its own power says.
  explicit GearProperties(std::vector<GearProperty> entries);

  // Reads a catalogue file. On a fault: nullptr, and error names the file and the fault.
  static std::unique_ptr<GearProperties> LoadFile(const std::string& path, std::string& error);
  // The game's catalogue, read from the assets on first use. A catalogue that cannot be read
  // is logged and replaced by plain grey looks of the same curve, so the board still plays.
  static const GearProperties& Asset();
  static std::string AssetPath();

  // A copy of the entry for power clamped to 1..count, with the curve's earnings.
  GearProperty GetGearProperty(int power) const;
  // The curve value for power 1..count; throws std::out_of_range outside it.
  const BigInteger& GetGearEarnPerRotation(int power) const;
  // Clamped to 1..count.
  int GetGearPower(int power) const;
  int GetMaxGearPower() const { return static_cast<int>(gearProperties.size()); }

  // For the player's all-time highest power.
  static PowerRange GetLowerUpperGearsPossibleForCoinPurchase(int highestPower);
  static PowerRange GetLowerUpperGearsPossibleForHustlePurchase(int highestPower);
  static PowerRange GetLowerUpperGearsPossibleForBoostPurchase(int highestPower);

  // One power in lower..upper, skewed toward lower for a complexity above 1.
  static int GetRandomIndex(int upper, int lower, float complexity);
  int GetRandomGearForCoinPurchase(int highestPower) const;
  int GetRandomGearForHustlePurchase(int highestPower) const;

  // How a gear of this design is drawn.
  static GearLook LookOf(const GearDesign& design, int toothCount);

 private:
  void BuildCurve() const;

  std::vector<GearProperty> gearProperties;
  // Built on first use, then kept.
  mutable std::vector<BigInteger> gearEarnPerRotation;
};

}  // namespace torvane
