#pragma once

#include "core/game_configuration.h"
#include "engine/engine.h"

namespace torvane::testing {

// Starts the run's one configuration fetch and steps frames until it is activated (its
// worker joined each time, so nothing waits on real time); true once it is ready.
inline bool WaitForConfigurationReady(double stepSeconds) {
  GameConfiguration::Initialize();
  for (int i = 0; i < 5 && !GameConfiguration::IsConfigurationReady(); ++i) {
    GameConfiguration::Source().WaitForWorker();
    Engine::Step(stepSeconds);
  }
  return GameConfiguration::IsConfigurationReady();
}

}  // namespace torvane::testing
