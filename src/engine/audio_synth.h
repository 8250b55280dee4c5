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
  // Made on first use and shared for the run.
  static SoundClipPtr Get(SoundEffect effect);
  // A fresh copy (tests, tools).
  static SoundClip Make(SoundEffect effect);
};

}  // namespace torvane
