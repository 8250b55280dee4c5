/*
 * Keeps the registered menus in a list sorted by MainMenu and runs closing, queries and parking
 * over it. Awake claims the single instance and offers the hub as the target for currency pop-ups
 * and the map, and OnDestroy undoes this. Update watches for a change of player and hands the
 * counter texts over again. Operations that open a menu in place of the others close the list
 * first and look their target up afterwards, because a close can run code of other menus. Missing
 * panels are skipped without an error.
 */
#include "ui/persistent_ui_manager.h"

#include <algorithm>

#include "core/game_configuration.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "ui/achievement_manager.h"
#include "ui/boost_hustler_menu_panel.h"

namespace torvane {

void PersistentUIManager::Awake() {
  // A second hub stops here, before it can replace the first one as the target for pop-ups and the
  // map.
  if (!ClaimInstance()) return;
  GameObject::DontDestroyOnLoad(&GetGameObject());
  // Starts the mark hidden: the count goes from 0 to -1, is clamped back to 0, and the mark is
  // switched off.
  OnIAPAttentionStatusChange(false);
  ConnectStoreMenus();
  CurrencyPopups::Set(this);
  MapMenu::Set(this);
  ConnectPlayer();
}

void PersistentUIManager::Start() {
  if (IsInstance()) ConnectPlayer();
}

void PersistentUIManager::Update() {
  // Compares with the player connected last, so the handover runs again after a player is
  // replaced, and costs one comparison in other frames.
  if (IsInstance() && connectedPlayer.Get() != Player::Instance()) ConnectPlayer();
}

void PersistentUIManager::OnDestroy() {
  DisconnectStoreMenus();
  CurrencyPopups::Clear(this);
  MapMenu::Clear(this);
  ReleaseInstance();
}

void PersistentUIManager::ConnectPlayer() {
  Player* player = Player::Instance();
  // Stored before the null test, so a player that has gone is remembered as null and Update does
  // not reconnect in each frame until a new one appears.
  connectedPlayer = player;
  if (!player) return;
  player->coinsText = CoinsCounterText;
  player->gemsText = GemsCounterText;
  player->earningPerSecondText = EarningsPerSecondText;
  player->CounterTextsHandedOver();
  // A player that started before the hub came has already written its counters elsewhere.
  if (Text* coins = CoinsCounterText.Get()) coins->Value = player->GetCoinsString();
  if (Text* gems = GemsCounterText.Get()) gems->Value = player->GetGems().ToString();
}

// --- Main menus ---

void PersistentUIManager::RegisterMainMenu(MainMenuRegistration registration) {
  // Removing the old entry first keeps one entry for a menu, whatever its place in the list.
  std::erase_if(mainMenus, [&](const MainMenuRegistration& m) { return m.Menu == registration.Menu; });
  // Finds the first entry with a greater enum value. With Upgrades and Achievements in the list,
  // Store goes between them, so the closing order does not depend on the order of registration.
  auto at = std::upper_bound(mainMenus.begin(), mainMenus.end(), registration.Menu,
                             [](MainMenu menu, const MainMenuRegistration& m) { return menu < m.Menu; });
  mainMenus.insert(at, std::move(registration));
}

void PersistentUIManager::CloseAllMenus(bool instant) {
  // A copy: a close may register or open menus.
  std::vector<MainMenuRegistration> menus = mainMenus;
  for (const MainMenuRegistration& menu : menus) {
    // A menu's own Close wins over its panel's MenuClose, because it may do more than hide the
    // panel, such as answering a pending question.
    if (menu.Close) {
      menu.Close(instant);
    } else if (MenuPanel* panel = menu.Panel.Get()) {
      panel->MenuClose(instant);
    }
  }
}

// Asks the panels themselves instead of keeping a flag, so a menu closed without the hub is
// counted correctly. An entry whose panel is gone counts as closed.
bool PersistentUIManager::IsAnyMenuOpen() const {
  return std::any_of(mainMenus.begin(), mainMenus.end(), [](const MainMenuRegistration& m) {
    const MenuPanel* panel = m.Panel.Get();
    return panel && panel->IsMenuOpen();
  });
}

bool PersistentUIManager::IsMenuOpen(MainMenu menu) const {
  return std::any_of(mainMenus.begin(), mainMenus.end(), [menu](const MainMenuRegistration& m) {
    const MenuPanel* panel = m.Panel.Get();
    return m.Menu == menu && panel && panel->IsMenuOpen();
  });
}

void PersistentUIManager::OpenMenuClosingOthers(MenuPanel& panel) {
  // Closing the others can run code that destroys this panel, so it is held as a Ref and checked
  // again before it opens. If the panel is registered itself, it is closed too and then opens
  // afresh.
  Ref<MenuPanel> target(&panel);
  CloseAllMenus(false);
  if (MenuPanel* p = target.Get()) p->MenuOpen();
}

// --- Boost menu ---

namespace {

BoostHustlerMenuPanel* BoostMenuOf(const std::vector<MainMenuRegistration>& menus) {
  for (const MainMenuRegistration& m : menus) {
    // The cast gives null when the entry has no panel or one of another type, and callers treat
    // that like a menu that is not registered.
    if (m.Menu == MainMenu::BoostHustler) return dynamic_cast<BoostHustlerMenuPanel*>(m.Panel.Get());
  }
  return nullptr;
}

}  // namespace

void PersistentUIManager::OpenBoostHustlerMenu(BoostHandler& boostHandler, std::shared_ptr<const Sprite> boostIcon,
                                               const std::string& title, const std::string& description) {
  // The offer may go away while the menus close, so the reference is turned into a Ref and tested
  // before use.
  Ref<BoostHandler> offer(&boostHandler);
  CloseAllMenus(false);
  // Looked up after the closing, since a close may change the registrations.
  BoostHustlerMenuPanel* panel = BoostMenuOf(mainMenus);
  if (panel && offer) panel->MenuOpen(*offer.Get(), std::move(boostIcon), title, description);
}

void PersistentUIManager::CloseBoostHustlerMenu() {
  if (BoostHustlerMenuPanel* panel = BoostMenuOf(mainMenus)) panel->MenuClose(false);
}

// --- Achievements menu ---

void PersistentUIManager::OpenAchievementsMenu() {
  if (!GameConfiguration::IsConnectedToInternet()) {
    ShowMessageWarningToUser(LocalizedText::Get(LocalizationKeys::WarningNoInternetConnection), 0);
    return;
  }
  if (MenuPanel* panel = AchievementMenuPanelUI.Get()) panel->MenuOpen();
  // Told after the panel was asked to open, and also when there is no panel.
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->OnPanelActive();
}

void PersistentUIManager::CloseAchievementsMenu(bool instant) {
  if (MenuPanel* panel = AchievementMenuPanelUI.Get()) panel->MenuClose(instant);
}

bool PersistentUIManager::IsAchievementsMenuOpen() const {
  const MenuPanel* panel = AchievementMenuPanelUI.Get();
  return panel && panel->IsMenuOpen();
}

// --- Confirmation dialog ---

void PersistentUIManager::OpenConfirmationMenu(const std::string& confirmationDescription,
                                               std::function<void()> action) {
  // Parking comes before the dialog opens. It covers the entries with ParkedUnderConfirmation set,
  // whether or not their panels are open at the time.
  for (const MainMenuRegistration& menu : mainMenus) {
    if (MenuPanel* panel = menu.Panel.Get(); panel && menu.ParkedUnderConfirmation) panel->PrepToLoseContext();
  }
  if (ConfirmationMenuPanel* dialog = _confirmationMenuPanel.Get()) {
    dialog->MenuOpen(confirmationDescription, std::move(action));
  }
}

void PersistentUIManager::CloseConfirmationMenu() {
  // Undoes the parking for the same entries, also when the dialog itself is missing, so a parked
  // menu does not stay parked.
  for (const MainMenuRegistration& menu : mainMenus) {
    if (MenuPanel* panel = menu.Panel.Get(); panel && menu.ParkedUnderConfirmation) panel->PrepToGainContext();
  }
  if (ConfirmationMenuPanel* dialog = _confirmationMenuPanel.Get()) dialog->MenuClose(false);
}

bool PersistentUIManager::IsConfirmationMenuOpen() const {
  const ConfirmationMenuPanel* dialog = _confirmationMenuPanel.Get();
  return dialog && dialog->IsMenuOpen();
}

void PersistentUIManager::OnClickAcceptConfirmation() {
  if (ConfirmationMenuPanel* dialog = _confirmationMenuPanel.Get()) dialog->OnClickAccept();
  CloseConfirmationMenu();
}

void PersistentUIManager::OnClickDeclineConfirmation() {
  if (ConfirmationMenuPanel* dialog = _confirmationMenuPanel.Get()) dialog->OnClickDecline();
  CloseConfirmationMenu();
}

// --- Messages and pop-ups ---

void PersistentUIManager::ShowMessageWarningToUser(const std::string& message, float durationExtension) {
  // A warning must never disturb its caller: no pool, an empty one or a lost toast shows nothing.
  if (_errors.empty()) return;
  // The index moves before it is used: with three toasts the first message goes to 1, then 2, then
  // 0. The modulo needs a pool that is not empty, which the return above ensures.
  _errorsIndex = (_errorsIndex + 1) % static_cast<int>(_errors.size());
  if (SlideUpAndFade* toast = _errors[_errorsIndex].Get()) toast->DisplayMessage(message, durationExtension);
}

void PersistentUIManager::ShowCoinsPeakNHideSubMenu(const std::string& coins, bool positive) {
  if (PeakNHideSubMenuPanel* popup = _coinsPeakNHideSubMenu.Get()) popup->MenuOpen(coins, positive);
}

void PersistentUIManager::ShowGemsPeakNHideSubMenu(const std::string& gems, bool positive) {
  if (PeakNHideSubMenuPanel* popup = _gemsPeakNHideSubMenu.Get()) popup->MenuOpen(gems, positive);
}

void PersistentUIManager::OnIAPAttentionStatusChange(bool needAttention) {
  if (needAttention) {
    // Counts the requests, so the mark stays until the last one is withdrawn: true, true, false
    // leaves 1 and the mark is still shown. A surplus false is clamped at 0 and cannot swallow a
    // later true.
    ++_storeNeedsAttentionCount;
  } else if (--_storeNeedsAttentionCount <= 0) {
    _storeNeedsAttentionCount = 0;
  }
  if (GameObject* mark = _shopAttentionExclamationMark.Get()) mark->SetActive(_storeNeedsAttentionCount > 0);
}

void PersistentUIManager::QuitApplication() {
  Log::Info("Quitting the application.");
  // Without a loaded save there is nothing to write, so a quit during startup leaves the files on
  // disk as they are.
  if (SaveSystem::IsLoaded()) {
    SaveSystem::SaveRegularToDisk();
    SaveSystem::SaveGameToDisk();
  }
  Engine::RequestQuit();
}

}  // namespace torvane
