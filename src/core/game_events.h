#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/event.h"

namespace torvane {

// Events that core listens to but whose owners live in higher layers. The owners expose
// them as their own, e.g. `static inline Event<int>& OnLevelChanging = GameEvents::OnLevelChanging;`,
// and are the only ones to raise them.
struct GameEvents {
  // LevelManager: a board scene is about to load; the new board's index.
  static inline Event<int> OnLevelChanging;
  // Player: one more minute played, and a new day played.
  static inline Event<> OnMinutePlayed;
  static inline Event<> OnDayPlayed;
  // GemIAPEntry: gems spent on a gem-priced store entry (product id, gem cost).
  static inline Event<std::string, int64_t> OnGemIAPPurchased;
  // LocalizationLanguageManager: the language changed (its OnLocaleChanged carries the locale).
  static inline Event<> OnLocaleChanged;
};

// Questions core asks of higher layers. Player installs its own answer at start-up.
struct GameQueries {
  // The current board's index (the active board scene's build index). May throw when no
  // board is known yet; callers fall back to board 0.
  static std::function<int()> CurrentBoardIndex;
};

}  // namespace torvane
