/*
 * Forwards each call to the MarketManager instance found at that moment. Without one it answers
 * like a market that sells nothing: price 0, no empty stall, a failed purchase and no gears, so
 * callers need no null check.
 */
#include "ui/giga_merge_market_link.h"

#include "ui/market_manager.h"

namespace torvane {

BigInteger GigaMergeMarketLink::GetGearBuyPrice() const {
  const MarketManager* market = MarketManager::Instance();
  return market ? market->GetGearBuyPrice() : BigInteger(0);
}

bool GigaMergeMarketLink::HaveEmptyStallSpace() const {
  const MarketManager* market = MarketManager::Instance();
  return market && market->HaveEmptyStallSpace();
}

bool GigaMergeMarketLink::BuyItemWithCoinsIfSuccess() {
  MarketManager* market = MarketManager::Instance();
  return market && market->BuyItemWithCoinsIfSuccess();
}

std::vector<GearHandler*> GigaMergeMarketLink::GetStallGears() const {
  const MarketManager* market = MarketManager::Instance();
  return market ? market->GetStallGears() : std::vector<GearHandler*>{};
}

}  // namespace torvane
