#pragma once

#include "board/board_links.h"
#include "engine/audio.h"
#include "engine/audio_synth.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/singleton.h"

namespace torvane {

// The theme music, the game's short effects and the one sound switch. While the switch is
// off nothing plays. The switch is saved ("audioState") and survives restarts. Main thread.
class AudioManager : public Singleton<AudioManager>, public IBoardSounds {
 public:
  // Scene: one source per sound. Any left empty is made at creation with its synthesized clip.
  Ref<AudioSource> ThemeAudioSource;
  Ref<AudioSource> GearClickAudioSource;
  Ref<AudioSource> GearPlacedOnPlayableAudioSource;
  Ref<AudioSource> GearMergedAudioSource;
  Ref<AudioSource> BoostAppearDisappearAudioSource;
  Ref<AudioSource> BoostUsedAudioSource;
  Ref<AudioSource> ButtonClickAudioSource;
  Ref<AudioSource> ButtonClickHappyAudioSource;
  Ref<AudioSource> MenuCloseAudioSource;
  Ref<AudioSource> LevelUpAudioSource;
  Ref<AudioSource> ItemPurchasedAudioSource;
  Ref<AudioSource> FlyingObjectsAppearAudioSource;
  Ref<AudioSource> FlyingObjectsHitTargetAudioSource;
  Ref<AudioSource> WheelOfFortuneRotateAudioSource;
  Ref<AudioSource> WheelOfFortuneRewardAudioSource;

  // Shortest gap between two gear clicks, in seconds of game time.
  float GearAudioSpamDelay = 0.1f;

  // Each starts its clip from the beginning; nothing while the switch is off.
  // Silent while the game is paused, and at most one per GearAudioSpamDelay.
  void PlayGearClickSound() override;
  void PlayGearPlacedOnPlayableSound() override;
  void PlayGearMergedSound() override;
  void PlayBoostAppearDisappearSound();
  void PlayBoostUsedSound();
  void PlayButtonClickSound();
  void PlayHappyButtonClickSound();
  void PlayMenuCloseSound();
  void PlayLevelUpSound();
  void PlayItemPurchasedSound();
  void PlayFlyingObjectsAppearSound();
  // Not restarted while it still plays, so a stream of arrivals sounds as one.
  void PlayFlyingObjectsHitTargetSound();
  void PlayWheelOfFortuneRotateSound();
  void PlayWheelOfFortuneRewardSound();

  // Sets, saves and applies the switch: the theme starts when on and stops when off.
  static void SetAudioState(bool state);
  // The switch. Once the save system has loaded, this is the saved choice even before the
  // manager's first frame, so whoever reads it first at start-up reads the same answer.
  static bool IsAudioEnabled();
  static void ResetAudio() { SetAudioState(IsAudioEnabled()); }
  void StartThemeMusic();
  void StopThemeMusic();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void EnsureSource(Ref<AudioSource>& source, SoundEffect sound, bool loop, float volume);
  void PlayEffect(const Ref<AudioSource>& source);
  static void Remember(bool state);

  double _gearAudioLastPlayedTime = 0;
  Subscription gemPurchased;

  static inline bool isAudioOn = true;
  // Whether isAudioOn holds the loaded save's value (or a later choice).
  static inline bool audioStateKnown = false;
};

}  // namespace torvane
