#pragma once

#include <string>

#include "core/big_integer.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "ui/boost_popups.h"
#include "ui/menu_button.h"
#include "ui/menu_panel.h"

namespace torvane {

class PersistentUIManager;

// The dialog of a waiting boost offer: its icon (the offer's own, in its colour), title and
// description, and the three ways to take it with their durations: free, after a rewarded video
// (marked ▶), or for 30 gems (marked ♦). The whole game is paused
// while it is open. Opened through the hub's OpenBoostHustlerMenu.
class BoostHustlerMenuPanel : public MenuPanel {
 public:
  Ref<Text> boostNameHeaderText;
  Ref<Image> boostIconImage;
  Ref<Text> boostInnerDescriptionText;
  Ref<Text> regularRewardAmountText;
  Ref<Text> adRewardAmountText;
  Ref<Text> gemRewardAmountText;
  Ref<Text> gemRewardGemCostText;
  // The offer's own mark on its icon ("x3", "%"), and the gem way's button, dimmed while the gems
  // do not reach (a tap still says so).
  Ref<Text> boostIconMarkText;
  Ref<MenuButton> gemRewardButton;

  static inline const BigInteger GemCost = 30;

  void MenuOpen(BoostHandler& boostHandler, SpritePtr boostIcon, const std::string& title,
                const std::string& description);
  // Opens nothing: the menu needs its offer.
  void MenuOpen() override {}
  // Resumes the game when it was open, then closes.
  void MenuClose(bool instant) override;
  void OnClickRegularRewardClaim();
  void OnClickAdRewardClaim();
  void OnClickGemRewardClaim();
  // The offer it was opened from; empty once that board is gone.
  BoostHandler* GetBoostHandler() const { return _boostHandler.Get(); }

 private:
  Ref<BoostHandler> _boostHandler;
};

// Builds the boost menu under the hub's menus and registers it as MainMenu::BoostHustler. Valid
// until the hub goes.
BoostHustlerMenuPanel* CreateBoostHustlerMenu(PersistentUIManager& hub);

}  // namespace torvane
