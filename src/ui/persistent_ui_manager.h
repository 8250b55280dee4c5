#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_links.h"
#include "board/trash_can.h"
#include "core/big_integer.h"
#include "economy/currency_presentation.h"
#include "economy/map_manager_links.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/renderer_bitmap.h"
#include "engine/singleton.h"
#include "engine/ui_text.h"
#include "ui/board_menu_panels.h"
#include "ui/confirmation_menu_panel.h"
#include "ui/menu_panel.h"
#include "ui/peak_n_hide_sub_menu_panel.h"
#include "ui/slide_up_and_fade.h"
#include "ui/store_menu_panel.h"
#include "ui/wheel_of_fortune_menu_panel.h"

namespace torvane {

class Player;
class PlayerLevelMenuPanel;
class UpgradeMenuPanel;
class AfkRewardMenuPanel;
class MapWideMultiplierMenuPanel;
class MapMenuPanel;
class BoostHandler;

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
class PersistentUIManager : public Singleton<PersistentUIManager>, public ICurrencyPopups, public IMapMenu {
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
  // Whether that main menu is registered and open; a menu that has not registered counts as closed.
  bool IsMenuOpen(MainMenu menu) const;
  // For menus whose open closes the others first.
  void OpenMenuClosingOthers(MenuPanel& panel);

  // --- Boost menu (registered as MainMenu::BoostHustler) ---
  // Closes the other menus, then opens the boost menu on the offer.
  void OpenBoostHustlerMenu(BoostHandler& boostHandler, std::shared_ptr<const Sprite> boostIcon,
                            const std::string& title, const std::string& description);
  void CloseBoostHustlerMenu();
  bool IsBoostHustlerMenuOpen() const { return IsMenuOpen(MainMenu::BoostHustler); }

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
  // --- Achievements menu ---
  Ref<MenuPanel> AchievementMenuPanelUI;
  // Refused offline with the no-internet warning; otherwise it opens over whatever is open and
  // the rows refresh.
  void OpenAchievementsMenu();
  void CloseAchievementsMenu(bool instant);
  bool IsAchievementsMenuOpen() const;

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

  // --- Upgrades and the level-up dialog (their panels register as Upgrades and PlayerLevelUp) ---
  Ref<UpgradeMenuPanel> UpgradePanelUI;
  Ref<PlayerLevelMenuPanel> PlayerLevelPanelUI;
  // Closes the others, has the upgrades fill the panel, then opens it.
  void OpenUpgradeMenu();
  void CloseUpgradeMenu(bool instant);
  bool IsUpgradeMenuOpen() const { return IsMenuOpen(MainMenu::Upgrades); }
  void PopulateUpgradeMenuIncomeTab(const std::string& currentEffectPercentageVal, const BigInteger& cost);
  void PopulateUpgradeMenuGearSpeedTab(const std::string& currentEffectPercentageVal, const BigInteger& cost);
  void PopulateUpgradeMenuAFKEarnTab(const std::string& currentLevelEarnPerH, const BigInteger& cost);
  void PopulateUpgradeMenuLuckTab(const std::string& currentEffectPercentageVal, const BigInteger& cost);
  void UpgradeMenuAffordability(bool canAffordIncome, bool canAffordGearSpeed, bool canAffordAFKEarn,
                                bool canAffordLuck);
  void UpgradeMenuGemAffordability(bool canAfford);
  // Closes the others (an open dialog pays its plain reward), then opens the dialog for the
  // player's next level-up reward.
  void OpenPlayerLevelUpMenu();
  // The dialog's own close, which pays the plain reward when nothing was claimed.
  void ClosePlayerLevelUpMenu();
  bool IsPlayerLevelUpMenuOpen() const { return IsMenuOpen(MainMenu::PlayerLevelUp); }
  // --- Away reward, board tier and board map (the map is not a main menu) ---
  Ref<AfkRewardMenuPanel> AfkRewardPanelUI;
  Ref<MapWideMultiplierMenuPanel> _mapWideMultiplierMenuPanel;
  Ref<MapMenuPanel> _mapMenuPanel;
  // Closes one registered main menu by its own close; nothing when it is not registered.
  void CloseRegisteredMenu(MainMenu menu, bool instant);
  void OpenAfkRewardMenu(const std::string& earnedAmountText, const std::string& hustleAmountText,
                         const std::string& afkTimeText);
  void CloseAfkRewardMenu();
  bool IsAfkRewardMenuOpen() const;
  void OpenMapWideMultiplierMenu(int currentBoardTierBonusPercentage, int bonusPercentagePerTier,
                                 SpritePtr currentBoardTierSprite, int currentBoardTier, SpritePtr nextBoardTierSprite,
                                 int nextBoardTierGemCost);
  void CloseMapWideMultiplierMenu();
  bool IsMapWideMultiplierMenuOpen() const;
  void OpenMapMenu() override;
  void CloseMapMenu() override;
  bool IsMapMenuOpen() const override;
  // --- Store, store reminder, automatic-merge and delete-gear menus, and the wheel ---
  Ref<StoreMenuPanel> StoreMenuPanelUI;
  Ref<GigaMergeMasterMenuPanel> GigaMergeMasterMenuPanelUI;
  Ref<ReminderForStoreMenuPanel> ReminderForStoreMenuPanelUI;
  Ref<DeleteGearMenuPanel> DeleteGearMenuPanelUI;
  Ref<WheelOfFortuneMenuPanel> _wheelOfFortuneMenuPanel;
  // Joins the panels set above to the hub's rules (the store parked under the confirmation) and
  // answers the trash can's question; call it once they are set.
  void RegisterStoreMenus();
  void OpenStoreMenu();
  // Over whatever is open.
  void OpenStoreMenuAndScrollToIndex(int index);
  // Always animated.
  void CloseStoreMenu(bool instant);
  bool IsStoreMenuOpen() const;
  void PrepStoreMenuToLoseContext();
  void PrepStoreMenuToGainContext();
  // Closes the store first.
  void OpenGigaMergeMasterMenu();
  void CloseGigaMergeMasterMenu(bool instant);
  bool IsGigaMergeMasterMenuOpen() const;
  void OnClickGigaMergeMasterConfiguration(int selectedConfiguration);
  void OpenReminderForStoreMenu();
  void CloseReminderForStoreMenu(bool instant);
  bool IsReminderForStoreMenuOpen() const;
  // Remembers the trash can until the dialog closes; any close but the confirm sends the gear back.
  void OpenDeleteGearMenu(TrashCan& localTrash, GearHandler& gearToBeDeleted);
  void CloseDeleteGearMenu(bool instant);
  bool IsDeleteGearMenuOpen() const;
  void OnClickDeleteGear();
  void OpenWheelOfFortuneMenu();
  void CloseWheelOfFortuneMenu();
  bool IsWheelOfFortuneMenuOpen() const;
  void OnClickSpinWithBonusFree();
  void OnClickSpinWithDailyFree();
  void OnClickSpinWithGems();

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

  // The store's part of creation and destruction.
  void ConnectStoreMenus();
  void DisconnectStoreMenus();
  struct DeleteGearDialogLink : IDeleteGearDialog {
    explicit DeleteGearDialogLink(PersistentUIManager& owner) : hub(owner) {}
    void OpenDeleteGearMenu(TrashCan& localTrash, GearHandler& gearToBeDeleted) override {
      hub.OpenDeleteGearMenu(localTrash, gearToBeDeleted);
    }
    PersistentUIManager& hub;
  };
  DeleteGearDialogLink deleteGearDialog{*this};
  Ref<TrashCan> _trashCan;
  Subscription iapAttention;

  std::vector<MainMenuRegistration> mainMenus;  // sorted by Menu
  int _storeNeedsAttentionCount = 0;
  int _errorsIndex = 0;
  Ref<Player> connectedPlayer;
};

}  // namespace torvane
