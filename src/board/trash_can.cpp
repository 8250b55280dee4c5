/*
 * Takes a dropped gear, asks the player and deletes it after it has landed. ConfirmMove keeps the
 * callback and the origin until the dialog answers; confirming sends the gear to the can,
 * cancelling sends it to its origin. Arrival in the can then starts the delayed deletion. One move
 * can be pending at a time.
 */
#include "board/trash_can.h"

#include "board/board_links.h"
#include "board/gear_handler.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tweens.h"

namespace torvane {

void TrashCan::Start() {
  // Focus changes scale from this stored size, so it is read before any hover alters it.
  _initialTrashScale = GetTransform().LocalScale;
  ShowTrashCan();
}

// The wiggle loops without end, so it has to be stopped before its transform goes away.
void TrashCan::OnDestroy() { _trashAttentionTween.Kill(); }

void TrashCan::ShowTrashCan() {
  if (SpriteRenderer* image = trashCanSpriteRenderer.Get()) image->GetGameObject().SetActive(true);
}

void TrashCan::HideTrashCan() {
  if (SpriteRenderer* image = trashCanSpriteRenderer.Get()) image->GetGameObject().SetActive(false);
}

bool TrashCan::CanAddGear(const GearHandler&) const {
  const SpriteRenderer* image = trashCanSpriteRenderer.Get();
  // Without an image, or with the image hidden, the can refuses gears.
  return image && image->GetGameObject().ActiveSelf();
}

Vector3 TrashCan::GetPosition() const { return GetGameObject().GetTransform().Position(); }

void TrashCan::PlayableLocationInFocus() {
  // Stops a wiggle that is still running, so that a repeated focus does not leave two tweens
  // turning the same transform.
  PlayableLocationOutOfFocus();
  Transform& transform = GetTransform();
  transform.LocalScale = _initialTrashScale * trashScaleMultiplier;
  transform.LocalEulerAngles = trashLeftMostRotation;
  // Swings from 12 to -12 degrees in 0.2 s and back in another 0.2 s, by default.
  _trashAttentionTween = Tweens::LocalRotate(transform, trashRightMostRotation, 0.2f)
                             .SetEase(Ease::Linear)
                             .SetLoops(-1, LoopType::Yoyo);
}

void TrashCan::PlayableLocationOutOfFocus() {
  _trashAttentionTween.Kill();
  Transform& transform = GetTransform();
  transform.LocalScale = _initialTrashScale;
  transform.LocalEulerAngles = Vector3::Zero();
}

void TrashCan::ConfirmMove(GearHandler& gear, IPlayableLocation* originLocation, MoveConfirmed onMoveConfirmed) {
  // The pending move is stored before the dialog opens, so an answer given during that call
  // already finds it.
  _onMoveConfirmed = std::move(onMoveConfirmed);
  _gearToBeDeleted = &gear;
  _originLocationOfGear = originLocation;
  if (IDeleteGearDialog* dialog = DeleteGearDialog::Get()) {
    dialog->OpenDeleteGearMenu(*this, gear);
    return;
  }
  Log::Warning("No delete-gear dialog to confirm the deletion; the gear goes back");
  OnDeleteGearCancelClicked();
}

void TrashCan::OnDeleteGearConfirmClicked() {
  if (!_onMoveConfirmed) return;
  // The callback is taken out of the member before it runs. A second click then finds nothing to
  // do, and a new ConfirmMove started from inside the callback is not cleared afterwards.
  MoveConfirmed callback = std::move(_onMoveConfirmed);
  _onMoveConfirmed = nullptr;
  callback(this);
}

void TrashCan::OnDeleteGearCancelClicked() {
  if (!_onMoveConfirmed) return;
  MoveConfirmed callback = std::move(_onMoveConfirmed);
  _onMoveConfirmed = nullptr;
  // The origin is held by reference and may be gone by now, so the callback must be ready for
  // nullptr.
  callback(_originLocationOfGear.Get());
}

void TrashCan::OnGearPlaced(GearHandler& gear) { StartRoutine(DeleteAfterLanding(Ref<GearHandler>(&gear))); }

// The reference is passed by value because the routine outlives the call that started it. If the
// gear is destroyed during the wait, nothing is left to delete.
Routine TrashCan::DeleteAfterLanding(Ref<GearHandler> gear) {
  co_await WaitForSeconds(0.1);
  if (GearHandler* doomed = gear.Get()) doomed->DeleteGear();
}

void TrashCan::OnGearRemoved() { Log::Error("OnGearRemoved is not supported by the trash can"); }

GearEarnTextHandler* TrashCan::GetGearEarnText() const {
  Log::Error("GetGearEarnText is not supported by the trash can");
  return nullptr;
}

}  // namespace torvane
