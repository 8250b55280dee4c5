#pragma once

#include "core/save_records.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_rect_transform.h"
#include "engine/vector3.h"

namespace torvane {

class TutorialManager;

// The pointing hand of the tutorial: it pulses over the buttons to press, swipes from a gear to
// where it should go, and pulses faster where the background wants taps. Every frame it takes
// the tutorial's state and acts by it. It lives on an interface canvas; board points are shown
// where the main camera puts them.
class TutorialTouchIconMovement : public Component {
 public:
  // Scene.
  float scaleUpDownSpeed = 1;
  float touchBoostScaleUpDownSpeed = 1;
  float TouchHoldTargetScale = 1.5f;
  float moveSpeed = 1;
  float moveGearIconScale = 6;
  // Where the hand points, in its parent's units from the parent's middle; an element given as
  // the target wins, so the hand finds its button on any window shape.
  Vector3 buyGearIconPosition;
  Vector3 speedBoostIconPosition;
  Vector3 achievementIconPosition;
  Ref<RectTransform> buyGearIconTarget;
  Ref<RectTransform> speedBoostIconTarget;
  Ref<RectTransform> achievementIconTarget;

  TutorialState tutorialState = TutorialState::Prep;
  bool direction = true;  // growing

  void PrepForStep1();
  void PrepForStep2();
  void PrepForStep4();
  void PrepForStep6();
  void PrepForWarmup();
  void PrepForAchievements();
  void EndTutorial();

  // In the board plane while swiping.
  Vector3 WorldPosition() const { return worldPosition; }
  Vector3 CurrentScale() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Pulse(Vector3 low, Vector3 high, float speed);
  // Shows a board point where the camera puts it.
  void ShowAt(Vector3 world);
  void PlaceAt(Vector3 fixed, RectTransform* target);
  void SetScale(Vector3 scale);

  Vector3 originalScale{1, 1, 1};
  Vector3 targetScale{2, 2, 2};
  Vector3 touchHoldTargetScale{1.5f, 1.5f, 1.5f};
  Vector3 targetPosition;
  Vector3 fromPosition;
  Vector3 worldPosition;
  RectTransform* rectTransform = nullptr;
  Ref<RectTransform> pointedAt;
  Vector3 pointedFixed;
};

}  // namespace torvane
