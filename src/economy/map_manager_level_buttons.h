#pragma once

#include "core/big_integer.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"

namespace torvane {

// The next-board button of a board: it shows the next board's cost while that board is
// locked (tinted by whether the player can pay it) and that it is open once it is, and a
// click travels there or buys it. Clicks in the board's first second are ignored.
class NextLevelHandler : public Component {
 public:
  // Scene; any may be empty.
  Ref<Text> NextLevelCostText;
  Ref<Text> NextLevelNextLevelText;
  Ref<Text> NextLevelUnlockedText;
  Ref<GameObject> NextLevelLockedIcon;
  Ref<Image> buttonImage;
  Color canAffordColor = Color::White();
  Color cannotAffordColor = Color(0.5f, 0.5f, 0.5f, 1);

  void OnClick();
  void OnPlayerCoinsChanged(const BigInteger& coins);
  bool IsNextLevelUnlocked() const { return nextLevelUnlocked; }
  bool IsNextLevelAffordable() const { return _isNextLevelAffordable; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void TintButton(Color color);

  bool nextLevelUnlocked = false;
  bool _isNextLevelAffordable = false;
  double startTime = 0;
  BigInteger nextLevelCost;
  Tween tint;
  Subscription coinsChanged;
};

// The previous-board button, on every board after the first.
class PrevLevelHandler : public Component {
 public:
  void OnClick();
};

}  // namespace torvane
