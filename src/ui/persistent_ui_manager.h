#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/currency_presentation.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/ui_text.h"
#include "ui/confirmation_menu_panel.h"
#include "ui/menu_panel.h"
#include "ui/peak_n_hide_sub_menu_panel.h"
#include "ui/slide_up_and_fade.h"

namespace torvane {

class Player;

// The main menus, in the order CloseAllMenus closes them. Only menus that have registered
// with the hub are closed and counted.
enum class MainMenu {
  Upgrades,
  AfkReward,
  PlayerLevelUp,
  Settings,
  Leaderboard,
  LeaderboardNameChange,
  Store,
  GigaMergeMaster,
  ReminderForStore,
  UpdateAvailable,
  RateOurGame,
  Achievements,
  DeleteGear,
  MapWideMultiplier,
  BoostHustler,
};

// How a main menu takes part in the hub's rules.
struct MainMenuRegistration {
  MainMenu Menu = MainMenu::Upgrades;
  Ref<MenuPanel> Panel;
  // The hub's close of the menu, which CloseAllMenus runs; empty: the panel's MenuClose.
  std::function<void(bool instant)> Close;
  // Parked while the confirmation dialog is open over it (the store under a purchase question).
  bool ParkedUnderConfirmation = false;
};

// The interface hub: the one place through which the game opens, closes and asks about its
// menus, shows warning toasts, pops up coin and gem changes, holds the coin and gem counters
// and marks the store button. One object that survives board loads; a second hub removes
// itself at creation. Main thread.
//
// A menu joins the hub's rules by registering (RegisterMainMenu) and gets its own open,
// close and query operations here. Panels must live as long as the hub.
class PersistentUIManager : public Singleton<PersistentUIManager>, public ICurrencyPopups {
 public:
  // Scene.
  Ref<PeakNHideSubMenuPanel> _gemsPeakNHideSubMenu;
  Ref<PeakNHideSubMenuPanel> _coinsPeakNHideSubMenu;
  Ref<GameObject> _shopAttentionExclamationMark;
  // The toast pool, used in turn.
  std::vector<Ref<SlideUpAndFade>> _errors;
  Ref<ConfirmationMenuPanel> _confirmationMenuPanel;
  // The player's counters and earnings label, handed to the player when it is there.
  Ref<Text> CoinsCounterText;
  Ref<Text> GemsCounterText;
  Ref<Text> EarningsPerSecondText;
  // Where the hub's menus are put: under the confirmation dialog and the toasts.
  Ref<GameObject> MenusRoot;

  // --- Main menus ---
  // Replaces an earlier registration of the same menu.
  void RegisterMainMenu(MainMenuRegistration registration);
  // Closes every registered main menu in the order of MainMenu, each by its own close (an
  // open panel plays its close sound and runs its close rules).
  void CloseAllMenus(bool instant);
  bool IsAnyMenuOpen() const;
  // For menus whose open closes the others first.
  void OpenMenuClosingOthers(MenuPanel& panel);

  // --- Settings, update available and rate the game ---
  Ref<SettingsMenuPanel> _settingsMenuPanel;
  Ref<UpdateAvailableMenuPanel> _updateAvailableMenuPanel;
  Ref<RateOurGameMenuPanel> _rateOurGameMenuPanel;
  void OpenSettingsMenu();  // closes the others
  void CloseSettingsMenu(bool instant);
  bool IsSettingsMenuOpen() const;
  void OpenUpdateAvailableMenu();
  // Raises ServiceMenuEvents::OnUpdateAvailableMenuClosed.
  void CloseUpdateAvailableMenu(bool instant);
  bool IsUpdateAvailableMenuOpen() const;
  // Opens the dialog after that many seconds of game time.
  void OpenRateOurGameMenu(float delay);
  void CloseRateOurGameMenu(bool instant);
  bool IsRateOurGameMenuOpen() const;

  // --- Confirmation dialog (not a main menu) ---
  // Parks the menus registered for it, then opens the dialog with the question and its action.
  void OpenConfirmationMenu(const std::string& confirmationDescription, std::function<void()> action);
  void CloseConfirmationMenu();
  bool IsConfirmationMenuOpen() const;
  // The dialog's buttons: the answer, then the dialog closes.
  void OnClickAcceptConfirmation();
  void OnClickDeclineConfirmation();

  // --- Messages and pop-ups ---
  // An already localized message on the next toast of the pool; nothing with an empty pool.
  void ShowMessageWarningToUser(const std::string& message, float durationExtension);
  void ShowCoinsPeakNHideSubMenu(const std::string& coins, bool positive) override;
  void ShowGemsPeakNHideSubMenu(const std::string& gems, bool positive) override;
  // The store-button mark: shown while any store entry wants attention.
  void OnIAPAttentionStatusChange(bool needAttention);
  int StoreNeedsAttentionCount() const { return _storeNeedsAttentionCount; }
  int LastToastIndex() const { return _errorsIndex; }

  // The quit of the back key and of the quit question: writes both save files, then asks the
  // engine to stop after this frame.
  static void QuitApplication();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Hands the counters to the player (again when a new player appears).
  void ConnectPlayer();

  std::vector<MainMenuRegistration> mainMenus;  // sorted by Menu
  int _storeNeedsAttentionCount = 0;
  int _errorsIndex = 0;
  Ref<Player> connectedPlayer;
};

}  // namespace torvane
