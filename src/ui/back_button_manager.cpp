#include "ui/back_button_manager.h"

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "engine/input.h"
#include "platform/ad_network.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {

void BackButtonManager::Update() {
  if (!Input::GetBackKeyDown()) return;
  // The ad has the screen: a quit question behind it, or a quit, would cost its reward.
  if (AdNetwork::Agent().IsShowingAd()) return;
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
