#pragma once

#include <vector>

#include "board/playable_location.h"
#include "engine/object.h"
#include "engine/renderer_sprite.h"
#include "engine/tween.h"

namespace torvane {

// Deletes a gear dropped on it once the player confirms in the delete-gear dialog.
class TrashCan : public IPlayableLocation {
 public:
  Ref<SpriteRenderer> trashCanSpriteRenderer;  // the can's image; the can takes gears while it shows
  float trashScaleMultiplier = 1.5f;
  Vector3 trashRightMostRotation{0, 0, -12};
  Vector3 trashLeftMostRotation{0, 0, 12};

  void ShowTrashCan();
  void HideTrashCan();
  // The dialog's answers: the pending gear flies into the can, or back where it came from.
  void OnDeleteGearConfirmClicked();
  void OnDeleteGearCancelClicked();
  bool IsWiggling() const { return _trashAttentionTween.IsPlaying(); }

  PlayableType Type() const override { return PlayableType::TrashCan; }
  // Deletes the gear 0.1 s later.
  void OnGearPlaced(GearHandler& gear) override;
  // Not supported (logged): a gear never stays in the can.
  void OnGearRemoved() override;
  GearHandler* GetGear() const override { return nullptr; }
  bool CanAddGear(const GearHandler& gear) const override;
  Vector3 GetPosition() const override;
  int GetTileOrder() const override { return 0; }
  const std::vector<Ref<IPlayableLocation>>& GetNeighbours() const override { return noNeighbours; }
  IGear* GetConnectedMainGear() const override { return nullptr; }
  bool IsOccupied() const override { return false; }
  bool IsTrashCan() const override { return true; }
  // Not supported (logged).
  GearEarnTextHandler* GetGearEarnText() const override;
  bool IsTileBlockedByBlocker() const override { return false; }
  void PlayableLocationInFocus() override;
  void PlayableLocationOutOfFocus() override;
  void ConfirmMove(GearHandler& gear, IPlayableLocation* originLocation, MoveConfirmed onMoveConfirmed) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine DeleteAfterLanding(Ref<GearHandler> gear);

  Vector3 _initialTrashScale = Vector3::One();
  Tween _trashAttentionTween;
  MoveConfirmed _onMoveConfirmed;
  Ref<GearHandler> _gearToBeDeleted;
  Ref<IPlayableLocation> _originLocationOfGear;
  std::vector<Ref<IPlayableLocation>> noNeighbours;
};

}  // namespace torvane
