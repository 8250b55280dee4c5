#pragma once

#include <cstdint>

#include "core/big_integer.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui_text.h"
#include "engine/vector3.h"
#include "ui/menu_button.h"
#include "ui/menu_panel.h"

namespace torvane {

class PersistentUIManager;

// The player level on the main screen (its text and bar while experience gathers, a level-up
// button once a level-up can be claimed) and the level-up dialog with its three claims: plain,
// doubled after a rewarded video, fourfold for gems. Leaving the dialog in any way without a
// claim pays the plain reward, so an opened level-up is never lost. The first copy listens to
// the player's level events; a later one removes itself. Main thread.
class PlayerLevelMenuPanel : public MenuPanel {
 public:
  // Valid until its OnDestroy.
  static PlayerLevelMenuPanel* Instance() { return _instance; }

  // Scene.
  Ref<MenuButton> _menuBackgroundSkipButton;
  Ref<Text> mainScreenPlayerLevelText;
  Ref<MenuButton> mainScreenLevelUpButton;
  Ref<GameObject> mainScreenLevelUpProgress;  // may be absent
  Ref<GameObject> mainScreenProgressBar;      // the fill, moved along its local x
  Vector3 mainScreenProgressBarEmptyPosition;
  Vector3 mainScreenProgressBarFullPosition;
  Ref<Text> playerLevelText;
  Ref<Text> playerLevelUpRewardText;
  Ref<Text> playerLevelUpRewardGetText;
  Ref<Text> playerAdLevelUpRewardText;
  Ref<Text> playerGemLevelUpRewardText;

  using MenuPanel::MenuOpen;
  // Opens the dialog for the plain reward; again while open, refreshes it and re-arms the claim.
  void MenuOpen(const BigInteger& reward);
  // The base's close, then the plain reward when nothing was claimed.
  void MenuClose(bool instant) override;
  void ClickPlayerLevelUpAdReward();
  void OnPlayerLevelUpAdFinished();
  // The fourfold claim.
  void ClickPlayerLevelUpCashReward();
  void OnLevelChanged(int64_t newValue);
  void OnLevelProgressChanged(double newValue);

  bool RewardPending() const { return !_playerLevelUpRewardIsGiven; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine EnableSkipButton();
  void MoveBar(float x, float seconds);

  static inline PlayerLevelMenuPanel* _instance = nullptr;
  bool _playerLevelUpRewardIsGiven = true;
  RoutineHandle skipButtonRoutine;
  Tween barTween;
  Subscription levelChanged;
  Subscription levelProgressChanged;
};

// Builds the level-up dialog into the hub's menus and registers it as the hub's level-up menu,
// and puts the level text, its bar and the level-up button on the main screen. Call it once after
// the hub and before the player's first frame, so that the first level events reach it. Valid
// until the hub goes.
PlayerLevelMenuPanel* CreatePlayerLevelMenu(PersistentUIManager& hub);

}  // namespace torvane
