/*
 * Forwards the boost controller's requests to whichever market, hub or audio manager exists at the
 * moment of the call, looking each one up anew and doing nothing when it is absent.
 */
#include "ui/boost_neighbours.h"

#include "board/gear_properties.h"
#include "services/audio_manager.h"
#include "ui/market_manager.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {

void BoostNeighboursLink::UpdateNextBuyPriceUI() {
  if (MarketManager* market = MarketManager::Instance()) market->UpdateNextBuyPriceUI();
}

void BoostNeighboursLink::GiveBoostGear(int power) {
  if (MarketManager* market = MarketManager::Instance()) market->BuyItem(power, true, "boost", 0);
}

std::pair<int, int> BoostNeighboursLink::BoostGearRange(int highestPower) const {
  return GearProperties::GetLowerUpperGearsPossibleForBoostPurchase(highestPower);
}

// Only the listed menus count; the boost menu itself is not among them. Without a hub nothing can
// be open, so the answer is false.
bool BoostNeighboursLink::IsTouchBoostBlockingMenuOpen() const {
  const PersistentUIManager* hub = PersistentUIManager::Instance();
  if (!hub) return false;
  for (MainMenu menu : {MainMenu::Upgrades, MainMenu::AfkReward, MainMenu::Settings, MainMenu::Leaderboard,
                        MainMenu::Store}) {
    if (hub->IsMenuOpen(menu)) return true;
  }
  return false;
}

void BoostNeighboursLink::PlayBoostUsedSound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayBoostUsedSound();
}

}  // namespace torvane
