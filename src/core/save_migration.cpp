#include <algorithm>
#include <cstdint>

#include "core/big_integer_utils.h"
#include "core/save_system.h"
#include "engine/log.h"

namespace torvane {
namespace {

// Layout 12 keeps the market price itself; older layouts kept only the number of gears
// bought, so the price is replayed from it.
BigInteger MarketPriceForGearsBought(int64_t gearsBought) {
  BigInteger price = 5;
  BigInteger increment = 5;
  int64_t lastStep = 0;
  int64_t period = 60;
  for (int64_t i = 0; i < gearsBought; ++i) {
    BigInteger newPrice = price + increment * BigInteger(i + 1);
    if ((i - lastStep) % period == 0) {
      increment = BigIntegerUtils::multiply(increment, 1.15f);
      lastStep = i;
      period = std::min<int64_t>(period + 2, 240);
    }
    price = newPrice;
  }
  return price;
}

}  // namespace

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
      SaveCurrentMarketGearPrice(MarketPriceForGearsBought(LoadPurchasedGearCount()));
      SaveTotalPlayedDays(LoadAchievementCompletedCount("DailyLogin"));
    }
    Log::Info("Save file version updated from " + std::to_string(version) + " to " + std::to_string(version + 1));
    ++version;
    SaveSaveFileVersion(version);
  }
}

}  // namespace torvane
