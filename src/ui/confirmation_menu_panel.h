#pragma once

#include <functional>
#include <string>

#include "engine/ui_text.h"
#include "ui/menu_panel.h"

namespace torvane {

// A yes-or-no dialog with a description and an action run on yes. The hub wires its two
// buttons and closes it after either answer.
class ConfirmationMenuPanel : public MenuPanel {
 public:
  Ref<Text> descriptionText;

  void MenuOpen(const std::string& confirmationDescription, std::function<void()> onAccept);
  // Opens nothing: the dialog needs its description and action.
  void MenuOpen() override;
  // Runs the action; it stays set for a later accept.
  void OnClickAccept();
  void OnClickDecline() {}

 private:
  std::function<void()> _onAccept;
};

}  // namespace torvane
