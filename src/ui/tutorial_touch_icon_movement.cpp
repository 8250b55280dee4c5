/*
 * Moves and scales the tutorial's hand. The manager calls a PrepFor method when a step begins,
 * which places the hand and sets its scale; Update then reads the manager's state each frame and
 * either pulses the hand over a button or the tapping spot, or sweeps it from a gear to its goal
 * again and again. Pointing works in the parent's local space, while the sweeps are computed in
 * world space and projected through the main camera.
 */
#include "ui/tutorial_touch_icon_movement.h"

#include <cmath>

#include "board/gear_handler.h"
#include "board/tile.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "ui/tutorial_manager.h"

namespace torvane {
namespace {

const Vector3 SwipeStartOffset(0.15f, 0, -1);
const Vector3 TileOffset(0.15f, 0, -2);
const Vector3 SecondGearOffset(0.15f, 0, 0);

}  // namespace

// Takes the scale at activation as the resting size, with twice that as the peak over buttons. The
// PrepFor methods return early until rectTransform is found here.
void TutorialTouchIconMovement::OnEnable() {
  originalScale = GetTransform().LocalScale;
  targetScale = originalScale * 2;
  touchHoldTargetScale = Vector3(TouchHoldTargetScale, TouchHoldTargetScale, TouchHoldTargetScale);
  rectTransform = GetGameObject().GetComponent<RectTransform>();
  direction = true;
}

Vector3 TutorialTouchIconMovement::CurrentScale() const { return GetTransform().LocalScale; }

void TutorialTouchIconMovement::SetScale(Vector3 scale) { GetTransform().LocalScale = scale; }

// Points at the target's centre on screen, or at the fixed local position when there is no target
// or no parent rectangle. Both arguments are kept so that Update can repeat the call as the target
// moves.
void TutorialTouchIconMovement::PlaceAt(Vector3 fixed, RectTransform* target) {
  pointedAt = target;
  pointedFixed = fixed;
  if (!rectTransform) return;
  Vector2 local(fixed.X, fixed.Y);
  const auto* parent = GetGameObject().Parent() ? GetGameObject().Parent()->GetComponent<RectTransform>() : nullptr;
  if (target && parent) parent->ScreenToLocal(target->ScreenBounds().Center(), local);
  GetTransform().LocalPosition = Vector3(local.X, local.Y, 0);
  rectTransform->SetAnchoredPosition(local);
}

void TutorialTouchIconMovement::ShowAt(Vector3 world) {
  // Stored before the checks: the sweep continues from this value, so it goes on even in a frame
  // where the hand cannot be drawn.
  worldPosition = world;
  const Camera* camera = Camera::Main();
  const auto* parent = GetGameObject().Parent() ? GetGameObject().Parent()->GetComponent<RectTransform>() : nullptr;
  if (!rectTransform || !camera || !parent) return;
  Vector2 local;
  if (parent->ScreenToLocal(camera->WorldToScreenPoint(world).XY(), local)) rectTransform->SetAnchoredPosition(local);
}

void TutorialTouchIconMovement::PrepForStep1() {
  if (!rectTransform) return;
  PlaceAt(buyGearIconPosition, buyGearIconTarget.Get());
}

void TutorialTouchIconMovement::PrepForStep2() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (!rectTransform || !tutorial) return;
  const GearHandler* gear = tutorial->gearToMerge1.Get();
  const Tile* tile = tutorial->tileToMoveGearTo.Get();
  if (!gear || !tile) return;
  // The sweeping steps do not pulse, so the size is set here; otherwise the hand would keep
  // whatever size the last pulse left.
  SetScale(Vector3(moveGearIconScale, moveGearIconScale, moveGearIconScale));
  fromPosition = gear->GetTransform().Position() + SwipeStartOffset;
  ShowAt(fromPosition);
  targetPosition = tile->GetPosition() + TileOffset;
}

void TutorialTouchIconMovement::PrepForStep4() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (!rectTransform || !tutorial) return;
  const GearHandler* first = tutorial->gearToMerge1.Get();
  const GearHandler* second = tutorial->gearToMerge2.Get();
  if (!first || !second) return;
  SetScale(Vector3(moveGearIconScale, moveGearIconScale, moveGearIconScale));
  fromPosition = first->GetTransform().Position() + SwipeStartOffset;
  ShowAt(fromPosition);
  targetPosition = second->GetTransform().Position() + SecondGearOffset;
}

void TutorialTouchIconMovement::PrepForStep6() {
  if (!rectTransform) return;
  SetScale(originalScale);
  PlaceAt(speedBoostIconPosition, speedBoostIconTarget.Get());
  direction = true;
}

void TutorialTouchIconMovement::PrepForWarmup() {
  if (!rectTransform) return;
  // Hides the hand by scale and leaves the object active. Update has no case for the warmup, so
  // the scale stays zero until PrepForAchievements restores it.
  SetScale(Vector3::Zero());
}

void TutorialTouchIconMovement::PrepForAchievements() {
  if (!rectTransform) return;
  SetScale(originalScale);
  PlaceAt(achievementIconPosition, achievementIconTarget.Get());
  direction = true;
}

void TutorialTouchIconMovement::EndTutorial() { GameObject::Destroy(&GetGameObject()); }

// Each frame covers a fraction of the remaining way, so the end is approached but not reached; the
// 0.3 margin is what turns the pulse round. Over a button, with a resting scale of 1 and a peak of
// 2, it turns back above 1.7 and grows again below 1.3. At speed 3 and 60 frames a second the
// fraction is 0.05, so the first frame goes from 1 to 1.05.
void TutorialTouchIconMovement::Pulse(Vector3 low, Vector3 high, float speed) {
  const float factor = static_cast<float>(Time::DeltaTime()) * speed;
  const Vector3 scale = CurrentScale();
  if (direction) {
    SetScale(Vector3::SlerpUnclamped(scale, high, factor));
    if (CurrentScale().X > high.X - 0.3f) direction = false;
  } else {
    SetScale(Vector3::SlerpUnclamped(scale, low, factor));
    if (CurrentScale().X < low.X + 0.3f) direction = true;
  }
}

void TutorialTouchIconMovement::Update() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return;
  tutorialState = tutorial->TutorialState;
  const float factor = static_cast<float>(Time::DeltaTime()) * moveSpeed;
  switch (tutorialState) {
    case TutorialState::Step1:
    case TutorialState::Step3:
    case TutorialState::Achievements:
      // The button may have moved with the window.
      if (pointedAt) PlaceAt(pointedFixed, pointedAt.Get());
      Pulse(originalScale, targetScale, scaleUpDownSpeed);
      break;
    case TutorialState::Step25:
    case TutorialState::Step6:
      if (pointedAt) PlaceAt(pointedFixed, pointedAt.Get());
      Pulse(originalScale, touchHoldTargetScale, touchBoostScaleUpDownSpeed);
      break;
    case TutorialState::Step2:
    case TutorialState::Step5:
      if (const GearHandler* gear = tutorial->gearToMerge1.Get()) {
        // Eases towards the tile by a fraction of the remaining distance, 1/30 a frame at
        // moveSpeed 2 and 60 frames a second. Since it would not quite arrive, coming within 0.1
        // counts as the end, and the hand jumps back to the gear's current position to repeat the
        // gesture.
        ShowAt(Vector3::SlerpUnclamped(worldPosition, targetPosition, factor));
        if (Vector3::Distance(worldPosition, targetPosition) < 0.1f) {
          ShowAt(gear->GetTransform().Position() + Vector3(0, 0, -1));
        }
      }
      break;
    case TutorialState::Step4: {
      const GearHandler* first = tutorial->gearToMerge1.Get();
      const GearHandler* second = tutorial->gearToMerge2.Get();
      if (first && second) {
        // Worked out anew each frame, so the hand follows the second gear if the player moves it.
        const Vector3 goal = second->GetTransform().Position() + SecondGearOffset;
        ShowAt(Vector3::SlerpUnclamped(worldPosition, goal, factor));
        // Only X and Y are compared, so a difference in depth cannot keep the sweep from starting
        // again at the first gear.
        if (std::abs(worldPosition.X - goal.X) < 0.2f && std::abs(worldPosition.Y - goal.Y) < 0.2f) {
          ShowAt(first->GetTransform().Position() + Vector3(0, 0, -1));
        }
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace torvane
