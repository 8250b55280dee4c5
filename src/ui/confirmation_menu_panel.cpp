#include "ui/confirmation_menu_panel.h"

#include "engine/log.h"

namespace torvane {

void ConfirmationMenuPanel::MenuOpen(const std::string& confirmationDescription, std::function<void()> onAccept) {
  _onAccept = std::move(onAccept);
  if (Text* text = descriptionText.Get()) text->Value = confirmationDescription;
  _menuOpen = true;
  ShowMenuOnOpen(false);
}

void ConfirmationMenuPanel::MenuOpen() { Log::Error("Use MenuOpen() instead."); }

void ConfirmationMenuPanel::OnClickAccept() {
  // A copy: the action may open the dialog again with another one.
  if (std::function<void()> action = _onAccept) action();
}

}  // namespace torvane
