/*
 * Advances the unscaled clock and the scaled game clock together by one frame step; a negative
 * step becomes zero but still counts a frame.
 */
#include "engine/time.h"

namespace torvane {

void Time::BeginFrame(double unscaledDeltaSeconds) {
  if (unscaledDeltaSeconds < 0) unscaledDeltaSeconds = 0;
  ++frameCount;
  unscaledDeltaTime = unscaledDeltaSeconds;
  unscaledTime += unscaledDeltaSeconds;
  deltaTime = unscaledDeltaSeconds * timeScale;
  gameTime += deltaTime;
}

void Time::Reset() {
  gameTime = deltaTime = unscaledTime = unscaledDeltaTime = 0;
  timeScale = 1;
  frameCount = 0;
}

}  // namespace torvane
