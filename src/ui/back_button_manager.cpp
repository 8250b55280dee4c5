#include "ui/back_button_manager.h"

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "engine/input.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {

void BackButtonManager::Update() {
  if (!Input::GetBackKeyDown()) return;
  PersistentUIManager* hub = PersistentUIManager::Instance();
  if (!hub) return;
  if (hub->IsConfirmationMenuOpen()) {
    PersistentUIManager::QuitApplication();
  } else if (hub->IsAnyMenuOpen()) {
    hub->CloseAllMenus(false);
  } else {
    hub->OpenConfirmationMenu(LocalizedText::Get(LocalizationKeys::ConfirmationQuitGame),
                              [] { PersistentUIManager::QuitApplication(); });
  }
}

}  // namespace torvane
