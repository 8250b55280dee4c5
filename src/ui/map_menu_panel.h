#pragma once

#include <vector>

#include "core/big_integer.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/input_handlers.h"
#include "engine/object.h"
#include "engine/renderer_bitmap.h"
#include "engine/routine.h"
#include "engine/ui_image.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"
#include "ui/menu_button.h"
#include "ui/menu_panel.h"

namespace torvane {

// One board of the map: its title, whether it is open, its price tinted by whether the player
// can pay it, and whether it is the board on screen. A click travels there or buys it.
class MapBoardEntryUI : public Component, public IPointerClickHandler {
 public:
  // Scene.
  int boardNum = 1;
  Ref<MenuButton> button;
  Ref<Text> boardNameText;
  Ref<Image> lockedIcon;
  Ref<Image> lockedOverlay;
  Ref<GameObject> costPanel;
  Ref<Image> costPanelBackground;
  Ref<Text> costText;
  Color unlockedBoardObjectColor = Color(0.2f, 0.4f, 0.7f, 1);
  Color lockedBoardObjectColor = Color(0.3f, 0.3f, 0.34f, 1);
  Color activeBoardObjectColor = Color(0.2f, 0.6f, 0.35f, 1);
  Color lockedBoardUnaffordableColor = Color(0.5f, 0.2f, 0.2f, 1);
  Color lockedBoardAffordableColor = Color(0.2f, 0.55f, 0.3f, 1);

  void SetEntry(bool unlocked, const BigInteger& unlockCost, bool isActive);
  // A padlock drawn white, for the locked mark (tint it). Made once; valid for the run.
  static SpritePtr LockSprite();
  void OnPointerClick(PointerEventData& eventData) override;
  // The entry's own click, as the button's.
  void AttemptToLoadBoard();

  const BigInteger& UnlockCost() const { return unlockCost; }
  bool IsUnlocked() const { return isUnlocked; }

 private:
  BigInteger unlockCost;
  bool isUnlocked = false;
};

// The board map: every board in a scroll view, following the coin balance while open and
// opened scrolled to the board on screen. Not a main menu.
class MapMenuPanel : public MenuPanel {
 public:
  // Scene: the entries in board order (position i shows board i + 1).
  std::vector<Ref<MapBoardEntryUI>> boardObjects;
  Ref<ScrollView> scrollRect;

  // Fills every entry; an open map stops there (a refresh).
  void MenuOpen() override;
  void OnCoinsChanged(const BigInteger& coins);
  // Always with its sound and fade.
  void MenuClose(bool instant) override;
  Routine ScrollToBoard(int boardNum);

 protected:
  void OnDestroy() override;

 private:
  void FillEntries();

  Subscription coinsChanged;
};

}  // namespace torvane
