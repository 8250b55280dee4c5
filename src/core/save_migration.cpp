#include <algorithm>
#include <cstdint>

#include "core/big_integer_utils.h"
#include "core/save_migration.h"
#include "core/save_system.h"
#include "engine/log.h"

namespace torvane {
namespace {

constexpr int64_t SumOfGearNumbers(int64_t first, int64_t last) {  // (first + 1) + ... + (last + 1)
  return (last + 1) * (last + 2) / 2 - first * (first + 1) / 2;
}

}  // namespace

// Layout 12 keeps the market price itself; older layouts kept only the number of gears
// bought, so the price is rebuilt from it. The increment only changes every 60 to 240 gears,
// so each run of gears at one increment is added at once.
BigInteger MarketPriceForGearsBought(int64_t gearsBought) {
  const int64_t n = std::min(gearsBought, MaxReplayedGearsBought);
  if (n <= 0) return 5;
  // The first gear is priced with the starting increment, which then changes at once.
  BigInteger price = BigInteger(5) + BigInteger(5);
  BigInteger increment = BigIntegerUtils::multiply(BigInteger(5), 1.15f);
  int64_t lastStep = 0;
  int64_t period = 62;
  while (lastStep < n - 1) {
    // Gears lastStep + 1 up to the next change (that gear included) use this increment.
    const int64_t nextStep = lastStep + period;
    const int64_t last = std::min(nextStep, n - 1);
    price += increment * BigInteger(SumOfGearNumbers(lastStep + 1, last));
    if (last < nextStep) break;
    increment = BigIntegerUtils::multiply(increment, 1.15f);
    lastStep = nextStep;
    period = std::min<int64_t>(period + 2, 240);
  }
  return price;
}

void SaveSystem::ValidateSaveFileVersion() {
  int version = GetSaveFileVersion();
  // There never were versions below 0; a negative number is damage, treated as the oldest.
  if (version < 0) version = 0;
  while (version < SaveFileVersion) {
    if (version <= 7) {
      // Too old to convert: start over from the backups (or from nothing).
      DeleteAllSaves();
      BuildAllCache();
    } else if (version == 8) {
      MarketplaceState market = LoadMarketplace();
      SaveMarketplace(market.NextBuyPrice / BigInteger(4), market.ItemPriceInflation);
    } else if (version == 10) {
      SaveFreeIAPAllowanceRemaining("free_coin", 3);
      SaveFreeIAPAllowanceRemaining("free_gem", 5);
    } else if (version == 11) {
      const int64_t gearsBought = LoadPurchasedGearCount();
      if (gearsBought > MaxReplayedGearsBought) {
        Log::Warning("Saved gear count " + std::to_string(gearsBought) + " is beyond any real game; priced as " +
                     std::to_string(MaxReplayedGearsBought));
      }
      SaveCurrentMarketGearPrice(MarketPriceForGearsBought(gearsBought));
      SaveTotalPlayedDays(LoadAchievementCompletedCount("DailyLogin"));
    }
    Log::Info("Save file version updated from " + std::to_string(version) + " to " + std::to_string(version + 1));
    ++version;
    SaveSaveFileVersion(version);
  }
}

}  // namespace torvane
