#pragma once

#include "engine/audio.h"

namespace torvane {

// The game's sounds, all synthesized: short effects and one looping theme.
enum class SoundEffect {
  ButtonClick,
  HappyButtonClick,
  GearClick,
  GearPlaced,
  GearMerged,
  BoostAppear,
  BoostUsed,
  MenuClose,
  LevelUp,
  ItemPurchased,
  FlyingObjectsAppear,
  FlyingObjectsHitTarget,
  WheelRotate,
  WheelReward,
  ThemeMusic,
};

class SoundSynth {
 public:
  static constexpr int SampleRate = 44100;
  // Shared for the run: returned at once with its length, its samples made later (see
  // SoundClip), ahead on a worker after PrepareAll. Main thread.
  static SoundClipPtr Get(SoundEffect effect);
  // Has every sound made on a worker ahead of need, the theme first. Main thread; call it
  // where the sounds will be heard.
  static void PrepareAll();
  // A fresh copy (tests, tools).
  static SoundClip Make(SoundEffect effect);
};

}  // namespace torvane
