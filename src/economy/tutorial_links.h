#pragma once

#include "engine/event.h"

namespace torvane {

// TutorialManager exposes this as its own OnTutorialCompleted and alone raises it: once when the
// tutorial ends, and at every later launch that finds it finished. The wheel of fortune listens.
struct TutorialEvents {
  static inline Event<> OnTutorialCompleted;
};

}  // namespace torvane
