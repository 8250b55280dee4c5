// The hub's store, store reminder, automatic-merge, delete-gear and wheel operations.
#include "ui/persistent_ui_manager.h"

namespace torvane {

void PersistentUIManager::ConnectStoreMenus() {
  // The callback captures this, so the subscription has to end before the hub does;
  // DisconnectStoreMenus resets it from OnDestroy.
  iapAttention = IAPEntry::OnIAPAttentionStatusChange.Subscribe(
      [this](bool needsAttention) { OnIAPAttentionStatusChange(needsAttention); });
}

void PersistentUIManager::DisconnectStoreMenus() {
  iapAttention.Reset();
  // Set was given the address of a member of the hub, so it is withdrawn before that member goes
  // away.
  DeleteGearDialog::Clear(&deleteGearDialog);
}

// Registers the menus whose panels exist, so it has to run after the panel fields are filled.
// Running it again is harmless to the list, as RegisterMainMenu replaces an earlier entry.
void PersistentUIManager::RegisterStoreMenus() {
  if (StoreMenuPanel* store = StoreMenuPanelUI.Get()) {
    // The last value sets ParkedUnderConfirmation, so the store is parked while a purchase
    // question is open; the entries below keep the default of false.
    RegisterMainMenu({MainMenu::Store, store, [this](bool instant) { CloseStoreMenu(instant); }, true});
  }
  if (GigaMergeMasterMenuPanel* merge = GigaMergeMasterMenuPanelUI.Get()) {
    RegisterMainMenu({MainMenu::GigaMergeMaster, merge, [this](bool instant) { CloseGigaMergeMasterMenu(instant); }});
  }
  if (ReminderForStoreMenuPanel* reminder = ReminderForStoreMenuPanelUI.Get()) {
    RegisterMainMenu(
        {MainMenu::ReminderForStore, reminder, [this](bool instant) { CloseReminderForStoreMenu(instant); }});
  }
  if (DeleteGearMenuPanel* deleteGear = DeleteGearMenuPanelUI.Get()) {
    // The close has to go through the hub: the panel's own MenuClose would hide the dialog but
    // leave the trash can without its answer.
    RegisterMainMenu({MainMenu::DeleteGear, deleteGear, [this](bool instant) { CloseDeleteGearMenu(instant); }});
    // Offered once there is a panel to show the question.
    DeleteGearDialog::Set(&deleteGearDialog);
  }
}

// --- Store ---

void PersistentUIManager::OpenStoreMenu() {
  // Closes the store as well if it is open, so it opens afresh at index 0.
  CloseAllMenus(false);
  if (StoreMenuPanel* store = StoreMenuPanelUI.Get()) store->MenuOpenAndScrollToIndex(0);
}

// Leaves the other menus open, unlike OpenStoreMenu, and passes the index on unchecked.
void PersistentUIManager::OpenStoreMenuAndScrollToIndex(int index) {
  if (StoreMenuPanel* store = StoreMenuPanelUI.Get()) store->MenuOpenAndScrollToIndex(index);
}

// Ignores the requested speed and passes false to the panel, so even CloseAllMenus(true) closes
// the store in the way that is not instant.
void PersistentUIManager::CloseStoreMenu(bool) {
  if (StoreMenuPanel* store = StoreMenuPanelUI.Get()) store->MenuClose(false);
}

bool PersistentUIManager::IsStoreMenuOpen() const {
  const StoreMenuPanel* store = StoreMenuPanelUI.Get();
  return store && store->IsMenuOpen();
}

void PersistentUIManager::PrepStoreMenuToLoseContext() {
  if (StoreMenuPanel* store = StoreMenuPanelUI.Get()) store->PrepToLoseContext();
}

void PersistentUIManager::PrepStoreMenuToGainContext() {
  if (StoreMenuPanel* store = StoreMenuPanelUI.Get()) store->PrepToGainContext();
}

// --- Automatic merge ---

void PersistentUIManager::OpenGigaMergeMasterMenu() {
  // Closes the store and no other menu before the dialog opens.
  CloseStoreMenu(false);
  if (GigaMergeMasterMenuPanel* merge = GigaMergeMasterMenuPanelUI.Get()) merge->MenuOpen();
}

void PersistentUIManager::CloseGigaMergeMasterMenu(bool instant) {
  if (GigaMergeMasterMenuPanel* merge = GigaMergeMasterMenuPanelUI.Get()) merge->MenuClose(instant);
}

bool PersistentUIManager::IsGigaMergeMasterMenuOpen() const {
  const GigaMergeMasterMenuPanel* merge = GigaMergeMasterMenuPanelUI.Get();
  return merge && merge->IsMenuOpen();
}

void PersistentUIManager::OnClickGigaMergeMasterConfiguration(int selectedConfiguration) {
  if (GigaMergeMasterMenuPanel* merge = GigaMergeMasterMenuPanelUI.Get()) {
    merge->OnClickGigaMergeMasterConfiguration(selectedConfiguration);
  }
}

// --- Store reminder ---

void PersistentUIManager::OpenReminderForStoreMenu() {
  if (ReminderForStoreMenuPanel* reminder = ReminderForStoreMenuPanelUI.Get()) reminder->MenuOpen();
}

void PersistentUIManager::CloseReminderForStoreMenu(bool instant) {
  if (ReminderForStoreMenuPanel* reminder = ReminderForStoreMenuPanelUI.Get()) reminder->MenuClose(instant);
}

bool PersistentUIManager::IsReminderForStoreMenuOpen() const {
  const ReminderForStoreMenuPanel* reminder = ReminderForStoreMenuPanelUI.Get();
  return reminder && reminder->IsMenuOpen();
}

// --- Delete gear ---

void PersistentUIManager::OpenDeleteGearMenu(TrashCan& localTrash, GearHandler& gearToBeDeleted) {
  // A question still open for another gear is answered no first.
  if (_trashCan && _trashCan.Get() != &localTrash) {
    // Without this the earlier trash can would lose its answer when _trashCan is overwritten
    // below. Asking again from the same trash can skips it and just shows the new gear.
    if (TrashCan* earlier = _trashCan.Get()) earlier->OnDeleteGearCancelClicked();
  }
  // Stored before the dialog opens, so that an answer reaches the right trash can.
  _trashCan = &localTrash;
  if (DeleteGearMenuPanel* dialog = DeleteGearMenuPanelUI.Get()) {
    dialog->MenuOpen(gearToBeDeleted);
  } else {
    // With no dialog nobody could answer, so the question is cancelled at once and the trash can
    // is not left waiting.
    CloseDeleteGearMenu(true);
  }
}

// Any close counts as a no, also one that comes from CloseAllMenus. With no trash can stored it
// just closes the panel.
void PersistentUIManager::CloseDeleteGearMenu(bool instant) {
  if (DeleteGearMenuPanel* dialog = DeleteGearMenuPanelUI.Get()) dialog->MenuClose(instant);
  if (TrashCan* trash = _trashCan.Get()) trash->OnDeleteGearCancelClicked();
  // Forgotten after the cancel, so closing twice does not cancel twice.
  _trashCan.Reset();
}

bool PersistentUIManager::IsDeleteGearMenuOpen() const {
  const DeleteGearMenuPanel* dialog = DeleteGearMenuPanelUI.Get();
  return dialog && dialog->IsMenuOpen();
}

void PersistentUIManager::OnClickDeleteGear() {
  // The confirmation has to come first, because the close below also calls
  // OnDeleteGearCancelClicked on the same trash can and then forgets it.
  if (TrashCan* trash = _trashCan.Get()) trash->OnDeleteGearConfirmClicked();
  CloseDeleteGearMenu(false);
}

// --- Wheel of fortune ---

void PersistentUIManager::OpenWheelOfFortuneMenu() {
  // Opens over whatever is shown. RegisterStoreMenus has no entry for the wheel, so it does not
  // give the wheel a part in CloseAllMenus.
  if (WheelOfFortuneMenuPanel* wheel = _wheelOfFortuneMenuPanel.Get()) wheel->MenuOpen();
}

void PersistentUIManager::CloseWheelOfFortuneMenu() {
  if (WheelOfFortuneMenuPanel* wheel = _wheelOfFortuneMenuPanel.Get()) wheel->MenuClose(false);
}

bool PersistentUIManager::IsWheelOfFortuneMenuOpen() const {
  const WheelOfFortuneMenuPanel* wheel = _wheelOfFortuneMenuPanel.Get();
  return wheel && wheel->IsMenuOpen();
}

void PersistentUIManager::OnClickSpinWithBonusFree() {
  // The three spin operations differ in what pays for the spin; the panel decides whether it may
  // start, and without a panel the tap does nothing.
  if (WheelOfFortuneMenuPanel* wheel = _wheelOfFortuneMenuPanel.Get()) wheel->OnClickSpinWithBonusFree();
}

void PersistentUIManager::OnClickSpinWithDailyFree() {
  if (WheelOfFortuneMenuPanel* wheel = _wheelOfFortuneMenuPanel.Get()) wheel->OnClickSpinWithDailyFree();
}

void PersistentUIManager::OnClickSpinWithGems() {
  if (WheelOfFortuneMenuPanel* wheel = _wheelOfFortuneMenuPanel.Get()) wheel->OnClickSpinWithGems();
}

}  // namespace torvane
