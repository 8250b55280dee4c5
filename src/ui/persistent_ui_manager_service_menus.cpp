// The hub's settings, update-available and rate-our-game menus.
#include "engine/routine.h"
#include "services/service_menu_links.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {
namespace {

// Takes the Ref by value so that it lives in the coroutine for the whole wait. A panel destroyed
// during the delay is then found missing and nothing opens.
Routine OpenMenuWithDelay(Ref<MenuPanel> menuPanel, float delay) {
  co_await WaitForSeconds(delay);
  if (MenuPanel* panel = menuPanel.Get()) panel->MenuOpen();
}

bool IsOpen(const MenuPanel* panel) { return panel && panel->IsMenuOpen(); }

}  // namespace

void PersistentUIManager::OpenSettingsMenu() {
  // With no settings panel the other menus are left open, since the closing happens inside
  // OpenMenuClosingOthers.
  if (SettingsMenuPanel* panel = _settingsMenuPanel.Get()) OpenMenuClosingOthers(*panel);
}

void PersistentUIManager::CloseSettingsMenu(bool instant) {
  if (SettingsMenuPanel* panel = _settingsMenuPanel.Get()) panel->MenuClose(instant);
}

bool PersistentUIManager::IsSettingsMenuOpen() const { return IsOpen(_settingsMenuPanel.Get()); }

void PersistentUIManager::OpenUpdateAvailableMenu() {
  if (UpdateAvailableMenuPanel* panel = _updateAvailableMenuPanel.Get()) panel->MenuOpen();
}

void PersistentUIManager::CloseUpdateAvailableMenu(bool instant) {
  UpdateAvailableMenuPanel* panel = _updateAvailableMenuPanel.Get();
  // Read before MenuClose, which may change the state. The event is thus raised for a menu that
  // was open, and a second close in a row does not raise it again.
  const bool wasOpen = IsOpen(panel);
  if (panel) panel->MenuClose(instant);
  if (wasOpen) ServiceMenuEvents::OnUpdateAvailableMenuClosed.Raise();
}

bool PersistentUIManager::IsUpdateAvailableMenuOpen() const { return IsOpen(_updateAvailableMenuPanel.Get()); }

void PersistentUIManager::OpenRateOurGameMenu(float delay) {
  // Returns at once; the panel opens later from the routine, and the other menus are not closed
  // for it.
  StartRoutine(OpenMenuWithDelay(Ref<MenuPanel>(_rateOurGameMenuPanel.Get()), delay));
}

void PersistentUIManager::CloseRateOurGameMenu(bool instant) {
  if (RateOurGameMenuPanel* panel = _rateOurGameMenuPanel.Get()) panel->MenuClose(instant);
}

bool PersistentUIManager::IsRateOurGameMenuOpen() const { return IsOpen(_rateOurGameMenuPanel.Get()); }

}  // namespace torvane
