#pragma once

#include "board/giga_merge_master.h"
#include "engine/component.h"

namespace torvane {

// Hands the market's operations to the automatic merge while it lives.
class GigaMergeMarketLink : public Component, public market::IGigaMergeMarket {
 public:
  BigInteger GetGearBuyPrice() const override;
  bool HaveEmptyStallSpace() const override;
  bool BuyItemWithCoinsIfSuccess() override;
  std::vector<GearHandler*> GetStallGears() const override;

 protected:
  void Awake() override { market::GigaMergeMarket::Set(this); }
  void OnDestroy() override { market::GigaMergeMarket::Clear(this); }
};

}  // namespace torvane
