#pragma once

#include <vector>

#include "board/blocker.h"
#include "board/blocker_links.h"
#include "board/board_layout.h"
#include "board/gear_handler.h"
#include "core/big_integer.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/renderer_sprite.h"
#include "engine/tween.h"
#include "ui/menu_button.h"

namespace torvane {

// A blocker's face: the button over its area, its price (or the gear power it asks for, as a
// showcase gear) and the tint that says whether it can be opened now. Gem blockers follow the
// gem balance, ad blockers the readiness of a video, gear-power blockers the highest power on
// this board; the rest the coin balance. Put it on the blocker's object after the Blocker.
class BlockerView : public Component {
 public:
  // Scene.
  Ref<Blocker> blocker;
  Ref<MenuButton> blockerMenuButton;
  Ref<WorldText> unlockCostText;
  // The cover, one piece per locked tile and main gear; all take the same tint.
  std::vector<Ref<SpriteRenderer>> backgroundImage;
  Ref<GearHandler> _blockerUnlockLocalGearLevelImage;
  Color cannotAffordColor = Color(0.3f, 0.3f, 0.34f, 0.92f);
  Color canAffordColor = Color(0.2f, 0.55f, 0.35f, 0.92f);

  bool IsButtonAffordable() const { return _isButtonAffordable; }

  void OnPlayerCoinsChanged(const BigInteger& newBalance);
  void OnAdAvailabilityChanged(bool isAdReady);
  void OnLocalHighestGearLevelChanged(int newLevel);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void TintWith(Color color);

  bool _isButtonAffordable = false;
  Tween backgroundTween;
  Subscription balanceChanged;
  Subscription adAvailability;
  Subscription localHighest;
  Subscription click;
};

// The rewarded videos and the cheerful click the blockers ask for, from the ads and the audio.
class BlockerServicesLink : public Component, public IBlockerServices {
 public:
  bool IsRewardedAdReady() const override;
  void ShowFreeBlockerAd(std::function<void()> onRewarded) override;
  void PlayHappyButtonClickSound() override;

 protected:
  void Awake() override { BlockerServices::Set(this); }
  void OnDestroy() override { BlockerServices::Clear(this); }
};

// Builds every blocker of the board scene just built from layout over the tiles and main gears
// it locks. Call it in the scene's build, after the board.
void BuildBoardBlockers(const BoardLayout& layout);

}  // namespace torvane
