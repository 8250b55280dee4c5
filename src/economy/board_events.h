#pragma once

#include "engine/event.h"

namespace torvane {

// Seam: LevelManager exposes this as its own OnLevelChanged and is the only one to raise it.
struct BoardEvents {
  // A board scene has loaded and its objects have started (three frames later); its index.
  static inline Event<int> OnLevelChanged;
};

}  // namespace torvane
