/*
 * Plays every sound through its own AudioSource, with effects passing through PlayEffect and the
 * theme through StartThemeMusic, both of which ask IsAudioEnabled first. The switch is static, so
 * it can be read and changed without a manager; Remember caches it and marks it as known once the
 * save is loaded. Awake fills the empty sources and registers for board sounds, and Start then
 * applies the saved switch, which starts or stops the theme.
 */
#include "services/audio_manager.h"

#include "core/game_configuration.h"
#include "core/game_events.h"
#include "core/save_system.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace torvane {
namespace {

// Keeps Remember from adding a second shutdown hook in one run; the hook itself lowers it again
// for the next.
bool resetHookAdded = false;

}  // namespace

void AudioManager::Awake() {
  if (!ClaimInstance()) return;
  _gearAudioLastPlayedTime = 0;
  EnsureSource(ThemeAudioSource, SoundEffect::ThemeMusic, true, 0.35f);
  EnsureSource(GearClickAudioSource, SoundEffect::GearClick, false, 0.5f);
  EnsureSource(GearPlacedOnPlayableAudioSource, SoundEffect::GearPlaced, false, 1);
  EnsureSource(GearMergedAudioSource, SoundEffect::GearMerged, false, 1);
  EnsureSource(BoostAppearDisappearAudioSource, SoundEffect::BoostAppear, false, 1);
  EnsureSource(BoostUsedAudioSource, SoundEffect::BoostUsed, false, 1);
  EnsureSource(ButtonClickAudioSource, SoundEffect::ButtonClick, false, 1);
  EnsureSource(ButtonClickHappyAudioSource, SoundEffect::HappyButtonClick, false, 1);
  EnsureSource(MenuCloseAudioSource, SoundEffect::MenuClose, false, 1);
  EnsureSource(LevelUpAudioSource, SoundEffect::LevelUp, false, 1);
  EnsureSource(ItemPurchasedAudioSource, SoundEffect::ItemPurchased, false, 1);
  EnsureSource(FlyingObjectsAppearAudioSource, SoundEffect::FlyingObjectsAppear, false, 1);
  EnsureSource(FlyingObjectsHitTargetAudioSource, SoundEffect::FlyingObjectsHitTarget, false, 1);
  EnsureSource(WheelOfFortuneRotateAudioSource, SoundEffect::WheelRotate, false, 1);
  EnsureSource(WheelOfFortuneRewardAudioSource, SoundEffect::WheelReward, false, 1);
  gemPurchased = GameEvents::OnGemIAPPurchased.Subscribe([this](std::string, int64_t) { PlayItemPurchasedSound(); });
  BoardSounds::Set(this);
  IsAudioEnabled();  // takes the saved switch now if the save is loaded
}

void AudioManager::Start() {
  if (!IsInstance()) return;
  // Runs the saved value through the full setter, so the theme starts if the switch is on; the
  // same value is written back to the save.
  SetAudioState(SaveSystem::GetAudioState());
}

void AudioManager::OnDestroy() {
  BoardSounds::Clear(this);
  ReleaseInstance();
}

void AudioManager::EnsureSource(Ref<AudioSource>& source, SoundEffect sound, bool loop, float volume) {
  // A source assigned in the scene keeps its own clip, loop and volume; the arguments apply only
  // to one made here.
  if (source) return;
  AudioSource* made = GetGameObject().AddComponent<AudioSource>();
  made->Clip = SoundSynth::Get(sound);
  made->Loop = loop;
  made->Volume = volume;
  source = made;
}

void AudioManager::PlayEffect(const Ref<AudioSource>& source) {
  if (!IsAudioEnabled()) return;
  if (AudioSource* s = source.Get()) s->Play();
}

void AudioManager::PlayGearClickSound() {
  // The switch is tested here as well as in PlayEffect, so a muted click does not move the last
  // played time.
  if (GameConfiguration::GamePaused || !IsAudioEnabled()) return;
  double now = Time::GameTime();
  // The time moves only when a click is let through, so ignored ones do not stretch the gap: after
  // a click at 2.00, one at 2.08 is ignored and one at 2.15 plays.
  if (now - _gearAudioLastPlayedTime > GearAudioSpamDelay) {
    PlayEffect(GearClickAudioSource);
    _gearAudioLastPlayedTime = now;
  }
}

void AudioManager::PlayGearPlacedOnPlayableSound() { PlayEffect(GearPlacedOnPlayableAudioSource); }
void AudioManager::PlayGearMergedSound() { PlayEffect(GearMergedAudioSource); }
void AudioManager::PlayBoostAppearDisappearSound() { PlayEffect(BoostAppearDisappearAudioSource); }
void AudioManager::PlayBoostUsedSound() { PlayEffect(BoostUsedAudioSource); }
void AudioManager::PlayButtonClickSound() { PlayEffect(ButtonClickAudioSource); }
void AudioManager::PlayHappyButtonClickSound() { PlayEffect(ButtonClickHappyAudioSource); }
void AudioManager::PlayMenuCloseSound() { PlayEffect(MenuCloseAudioSource); }
void AudioManager::PlayLevelUpSound() { PlayEffect(LevelUpAudioSource); }
void AudioManager::PlayItemPurchasedSound() { PlayEffect(ItemPurchasedAudioSource); }
void AudioManager::PlayFlyingObjectsAppearSound() { PlayEffect(FlyingObjectsAppearAudioSource); }

void AudioManager::PlayFlyingObjectsHitTargetSound() {
  if (AudioSource* s = FlyingObjectsHitTargetAudioSource.Get(); s && s->IsPlaying()) return;
  PlayEffect(FlyingObjectsHitTargetAudioSource);
}

void AudioManager::PlayWheelOfFortuneRotateSound() { PlayEffect(WheelOfFortuneRotateAudioSource); }
void AudioManager::PlayWheelOfFortuneRewardSound() { PlayEffect(WheelOfFortuneRewardAudioSource); }

void AudioManager::SetAudioState(bool state) {
  // Must come before the theme starts, because StartThemeMusic asks IsAudioEnabled and would
  // otherwise still see the old switch.
  Remember(state);
  SaveSystem::SaveAudioState(state);
  AudioManager* manager = Instance();
  // Without a manager the choice is still cached and saved; there is just no theme to start or
  // stop.
  if (!manager) return;
  if (state) {
    manager->StartThemeMusic();
  } else if (AudioSource* theme = manager->ThemeAudioSource.Get()) {
    theme->Stop();
  }
}

bool AudioManager::IsAudioEnabled() {
  // Until the save is loaded the default (on) answers without being remembered.
  if (!audioStateKnown && SaveSystem::IsLoaded()) Remember(SaveSystem::GetAudioState());
  return isAudioOn;
}

void AudioManager::Remember(bool state) {
  isAudioOn = state;
  // Before the save is loaded the value is held but not marked as known, so the first
  // IsAudioEnabled after loading replaces it with the saved one.
  if (!SaveSystem::IsLoaded()) return;
  audioStateKnown = true;
  if (resetHookAdded) return;
  resetHookAdded = true;
  // The next run (a relaunch in the same process) reads its save again.
  Engine::AddShutdownHook([] {
    isAudioOn = true;
    audioStateKnown = false;
    resetHookAdded = false;
  });
}

void AudioManager::StartThemeMusic() {
  if (!IsAudioEnabled()) return;
  if (AudioSource* theme = ThemeAudioSource.Get()) {
    // Set again here so that a theme source supplied by the scene loops too.
    theme->Loop = true;
    theme->Play();
  }
}

void AudioManager::StopThemeMusic() {
  // Stops the music without touching the switch, so effects still play and StartThemeMusic can
  // bring it back.
  if (AudioSource* theme = ThemeAudioSource.Get()) theme->Stop();
}

}  // namespace torvane
