// The hub: the away-reward dialog, the board-tier menu and the board map.
#include "ui/afk_reward_menu.h"
#include "ui/map_menu_panel.h"
#include "ui/map_wide_multiplier_menu_panel.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {

// Closes a single menu by the same rule as CloseAllMenus: its own Close if it has one, otherwise
// the panel's MenuClose. A menu that is not registered is left alone.
void PersistentUIManager::CloseRegisteredMenu(MainMenu menu, bool instant) {
  // Loops over a copy, because a Close may register a menu and so move or erase the elements of
  // mainMenus during the loop.
  for (const MainMenuRegistration& m : std::vector<MainMenuRegistration>(mainMenus)) {
    if (m.Menu != menu) continue;
    if (m.Close) {
      m.Close(instant);
    } else if (MenuPanel* panel = m.Panel.Get()) {
      panel->MenuClose(instant);
    }
  }
}

void PersistentUIManager::OpenAfkRewardMenu(const std::string& earnedAmountText, const std::string& hustleAmountText,
                                            const std::string& afkTimeText) {
  // The Ref is taken before the closing and resolved after it, so a panel destroyed by another
  // menu's close is not opened.
  Ref<AfkRewardMenuPanel> panel = AfkRewardPanelUI;
  CloseAllMenus(false);
  if (AfkRewardMenuPanel* p = panel.Get()) p->MenuOpen(earnedAmountText, hustleAmountText, afkTimeText);
}

void PersistentUIManager::CloseAfkRewardMenu() {
  if (AfkRewardMenuPanel* p = AfkRewardPanelUI.Get()) p->MenuClose(false);
}

bool PersistentUIManager::IsAfkRewardMenuOpen() const {
  // A missing panel counts as closed, so callers need no test of their own.
  const AfkRewardMenuPanel* p = AfkRewardPanelUI.Get();
  return p && p->IsMenuOpen();
}

void PersistentUIManager::OpenMapWideMultiplierMenu(int currentBoardTierBonusPercentage, int bonusPercentagePerTier,
                                                    SpritePtr currentBoardTierSprite, int currentBoardTier,
                                                    SpritePtr nextBoardTierSprite, int nextBoardTierGemCost) {
  Ref<MapWideMultiplierMenuPanel> panel = _mapWideMultiplierMenuPanel;
  // Runs before the panel opens; the other way round, it would close the new dialog again if that
  // is registered.
  CloseAllMenus(false);
  if (MapWideMultiplierMenuPanel* p = panel.Get()) {
    // The sprites came in by value, so moving them passes on this call's own pointers and leaves
    // the caller's untouched.
    p->MenuOpen(currentBoardTierBonusPercentage, bonusPercentagePerTier, std::move(currentBoardTierSprite),
                currentBoardTier, std::move(nextBoardTierSprite), nextBoardTierGemCost);
  }
}

void PersistentUIManager::CloseMapWideMultiplierMenu() {
  if (MapWideMultiplierMenuPanel* p = _mapWideMultiplierMenuPanel.Get()) p->MenuClose(false);
}

bool PersistentUIManager::IsMapWideMultiplierMenuOpen() const {
  const MapWideMultiplierMenuPanel* p = _mapWideMultiplierMenuPanel.Get();
  return p && p->IsMenuOpen();
}

void PersistentUIManager::OpenMapMenu() {
  // Opens without CloseAllMenus, unlike the two dialogs above, so menus already open stay as they
  // are.
  if (MapMenuPanel* p = _mapMenuPanel.Get()) p->MenuOpen();
}

void PersistentUIManager::CloseMapMenu() {
  if (MapMenuPanel* p = _mapMenuPanel.Get()) p->MenuClose(false);
}

bool PersistentUIManager::IsMapMenuOpen() const {
  const MapMenuPanel* p = _mapMenuPanel.Get();
  return p && p->IsMenuOpen();
}

}  // namespace torvane
