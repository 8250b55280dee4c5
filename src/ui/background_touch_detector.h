#pragma once

#include "economy/boost_links.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/input_handlers.h"
#include "engine/routine.h"
#include "engine/vector3.h"

namespace torvane {

// The pointer handler on a board's empty background: every tap switches the touch boost on and
// keeps it on for TouchSpeedEffectLength after the last tap. Releasing the finger changes nothing;
// only the timer ends the boost, between 0.3 and 0.4 s after the last tap.
class BackgroundTouchDetector : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static inline Event<bool>& OnTouchBoosted = TouchBoostEvents::OnTouchBoosted;
  static constexpr float TouchSpeedEffectLength = 0.3f;
  static constexpr double EndWatchSeconds = 0.1;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  bool IsBoosting() const { return _clickCoroutine.IsRunning(); }

 protected:
  void Start() override;

 private:
  Routine ClickCoroutine();

  double _clickEffectEndTime = 0;
  RoutineHandle _clickCoroutine;
};

// Grows a ripple wherever the screen is pressed, buttons included, 10 units in front of the main
// camera, and removes it when grown.
class CreateWavesWhereMouseClicked : public Component {
 public:
  float waveSize = 1;
  float waveDuration = 1;

  void SpawnWave(Vector3 position);

 protected:
  void Update() override;
};

}  // namespace torvane
