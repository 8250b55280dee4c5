// PersistentUIManager: the upgrade menu and the level-up dialog.
#include "economy/player.h"
#include "economy/upgrade_manager.h"
#include "ui/persistent_ui_manager.h"
#include "ui/player_level_menu_panel.h"
#include "ui/upgrade_menu_panel.h"

namespace torvane {

void PersistentUIManager::OpenUpgradeMenu() {
  CloseAllMenus(false);
  // Told before the panel opens, so figures it sends through the Populate operations during this
  // call are in place when the menu appears.
  if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->OnUpgradePanelOpen();
  if (UpgradeMenuPanel* panel = UpgradePanelUI.Get()) panel->MenuOpen();
}

void PersistentUIManager::CloseUpgradeMenu(bool instant) {
  if (UpgradeMenuPanel* panel = UpgradePanelUI.Get()) panel->MenuClose(instant);
}

// Like the three operations after it, passes ready-made text and the cost to one tab. Nothing is
// stored here, so values sent while there is no panel are lost and have to be sent again.
void PersistentUIManager::PopulateUpgradeMenuIncomeTab(const std::string& currentEffectPercentageVal,
                                                       const BigInteger& cost) {
  if (UpgradeMenuPanel* panel = UpgradePanelUI.Get()) panel->PopulateIncome(currentEffectPercentageVal, cost);
}

void PersistentUIManager::PopulateUpgradeMenuGearSpeedTab(const std::string& currentEffectPercentageVal,
                                                          const BigInteger& cost) {
  if (UpgradeMenuPanel* panel = UpgradePanelUI.Get()) panel->PopulateGearSpeed(currentEffectPercentageVal, cost);
}

void PersistentUIManager::PopulateUpgradeMenuAFKEarnTab(const std::string& currentLevelEarnPerH,
                                                        const BigInteger& cost) {
  if (UpgradeMenuPanel* panel = UpgradePanelUI.Get()) panel->PopulateAFKEarn(currentLevelEarnPerH, cost);
}

void PersistentUIManager::PopulateUpgradeMenuLuckTab(const std::string& currentEffectPercentageVal,
                                                     const BigInteger& cost) {
  if (UpgradeMenuPanel* panel = UpgradePanelUI.Get()) panel->PopulateLuck(currentEffectPercentageVal, cost);
}

void PersistentUIManager::UpgradeMenuAffordability(bool canAffordIncome, bool canAffordGearSpeed, bool canAffordAFKEarn,
                                                   bool canAffordLuck) {
  if (UpgradeMenuPanel* panel = UpgradePanelUI.Get()) {
    // Four flags of the same type in a row: the order income, gear speed, AFK earnings, luck must
    // match the panel's, as the compiler would not notice a swap.
    panel->UpgradeMenuAffordability(canAffordIncome, canAffordGearSpeed, canAffordAFKEarn, canAffordLuck);
  }
}

void PersistentUIManager::UpgradeMenuGemAffordability(bool canAfford) {
  // Affordability in gems is a single flag, sent separately from the four above.
  if (UpgradeMenuPanel* panel = UpgradePanelUI.Get()) panel->UpgradeMenuGemAffordability(canAfford);
}

void PersistentUIManager::OpenPlayerLevelUpMenu() {
  // Has to come before the reward is read. Closing a level-up dialog that is still open and
  // unclaimed pays its plain reward through LevelUp(1), which can change what GetLevelUpReward
  // returns.
  CloseAllMenus(false);
  const Player* player = Player::Instance();
  PlayerLevelMenuPanel* panel = PlayerLevelPanelUI.Get();
  // Without a player there is no reward to show, so the dialog stays closed although the other
  // menus have been closed.
  if (player && panel) panel->MenuOpen(player->GetLevelUpReward());
}

void PersistentUIManager::ClosePlayerLevelUpMenu() {
  // More than hiding: the panel's MenuClose pays the plain reward if nothing was claimed yet.
  if (PlayerLevelMenuPanel* panel = PlayerLevelPanelUI.Get()) panel->MenuClose(false);
}

}  // namespace torvane
