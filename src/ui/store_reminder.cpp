/*
 * Decides once, a frame after Start, whether to remind the player of a free store item, then waits
 * until the hub reports no open menu and shows the reminder. The conditions come from the save
 * system and the free entries, and the shown count goes back to the save.
 */
#include "ui/store_reminder.h"

#include <utility>

#include "core/save_system.h"
#include "engine/random.h"
#include "ui/iap_entry.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {
namespace {

std::function<double()>& RandomSource() {
  static std::function<double()> source;
  return source;
}

}  // namespace

void StoreReminder::SetRandomSource(std::function<double()> source) { RandomSource() = std::move(source); }

bool StoreReminder::ShouldRemind() {
  if (SaveSystem::GetTutorialState() != TutorialState::Finished) return false;
  if (SaveSystem::LoadShopReminderShownCount() >= MaxShownCount) return false;
  // The count of this run's launch included: a first launch reads 1.
  if (SaveSystem::GameLaunchCount() <= 1) return false;
  if (!FreeIAPEntry::IsAnyFreeIAPAvailable()) return false;
  const double draw = RandomSource() ? RandomSource()() : Random::Value();
  return draw < 0.5;
}

void StoreReminder::Start() { StartRoutine(CheckAfterEntriesSetUp()); }

Routine StoreReminder::CheckAfterEntriesSetUp() {
  co_await NextFrame();
  if (ShouldRemind()) waiting = StartRoutine(ShowShopReminderMenuWhenReady());
}

Routine StoreReminder::ShowShopReminderMenuWhenReady() {
  while (true) {
    PersistentUIManager* hub = PersistentUIManager::Instance();
    // Looked at once a second until the hub exists and is clear of menus. The count goes up after
    // the reminder opens, so a run that ends while waiting uses up none of the three.
    if (hub && !hub->IsAnyMenuOpen()) {
      hub->OpenReminderForStoreMenu();
      SaveSystem::SaveShopReminderShownCount(SaveSystem::LoadShopReminderShownCount() + 1);
      co_return;
    }
    co_await WaitForSeconds(1);
  }
}

}  // namespace torvane
