/*
 * Counts the plays of each clip in a replacement audio backend and checks when the audio manager
 * starts a sound. The fixture launches the save system and the manager together, and a relaunch
 * shuts the engine down and does it again, so a saved switch can be followed from one run to the
 * next. Reading a count also uses it up, so the order of the checks in a test matters. The pause
 * flag is global, and TearDown puts it back for the tests that follow.
 */
#include "services/audio_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "board/board_links.h"
#include "core/game_configuration.h"
#include "core/game_events.h"
#include "core/save_system.h"
#include "engine/audio.h"
#include "engine/audio_synth.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "platform/data_folder.h"
#include "support/engine_fixture.h"
#include "support/counting_audio_backend.h"

namespace torvane {
namespace {

using testing::CountingBackend;

class AudioManagerTest : public testing::EngineTest {
 protected:
  static constexpr double Step = 1.0 / 64;

  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::Configure(TempDir() + "/data");
    auto backend = std::make_unique<CountingBackend>();
    // The counts are shared, and this copy is taken before the backend is moved away, so the test
    // can still read them.
    plays = backend->plays;
    Audio::SetBackend(std::move(backend));
  }
  void TearDown() override {
    // Objects with audio sources go before the backend they play through is removed.
    Engine::Shutdown();
    GameConfiguration::GamePaused = false;
    Audio::SetBackend(nullptr);
    DataFolder::Configure();
    EngineTest::TearDown();
  }

  // The game's launch as far as sound goes: the save system, the manager, the first frame.
  AudioManager* Launch() {
    GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    AudioManager* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    Engine::Step(Step);
    // The engine owns the manager. The pointer is no longer valid after Relaunch, so tests take
    // the new one that it returns.
    return audio;
  }
  AudioManager* Relaunch() {
    Engine::Shutdown();
    return Launch();
  }

  // Plays of the sound since the last call.
  int TakePlays(SoundEffect sound) {
    // Clips are told apart by address, so this works only while SoundSynth::Get hands out the same
    // clip that the manager plays. With 3 plays counted and 2 taken it returns 1, and a second
    // call returns 0. A clip not yet seen counts as 0.
    const SoundClip* clip = SoundSynth::Get(sound).get();
    int fresh = (*plays)[clip] - taken[clip];
    taken[clip] = (*plays)[clip];
    return fresh;
  }

  std::shared_ptr<std::map<const SoundClip*, int>> plays;
  std::map<const SoundClip*, int> taken;
};

// Pairs a play method with the clip it must start. The name is used only in failure traces, so
// unlike a test name it may contain spaces.
struct EffectCase {
  const char* Name;
  void (AudioManager::*Play)();
  SoundEffect Sound;
};

const EffectCase Effects[] = {
    {"gear click", &AudioManager::PlayGearClickSound, SoundEffect::GearClick},
    {"gear placed", &AudioManager::PlayGearPlacedOnPlayableSound, SoundEffect::GearPlaced},
    {"gear merged", &AudioManager::PlayGearMergedSound, SoundEffect::GearMerged},
    {"boost appears", &AudioManager::PlayBoostAppearDisappearSound, SoundEffect::BoostAppear},
    {"boost used", &AudioManager::PlayBoostUsedSound, SoundEffect::BoostUsed},
    {"button click", &AudioManager::PlayButtonClickSound, SoundEffect::ButtonClick},
    {"happy click", &AudioManager::PlayHappyButtonClickSound, SoundEffect::HappyButtonClick},
    {"menu close", &AudioManager::PlayMenuCloseSound, SoundEffect::MenuClose},
    {"level up", &AudioManager::PlayLevelUpSound, SoundEffect::LevelUp},
    {"item purchased", &AudioManager::PlayItemPurchasedSound, SoundEffect::ItemPurchased},
    {"flying objects appear", &AudioManager::PlayFlyingObjectsAppearSound, SoundEffect::FlyingObjectsAppear},
    {"flying objects hit", &AudioManager::PlayFlyingObjectsHitTargetSound, SoundEffect::FlyingObjectsHitTarget},
    {"wheel turns", &AudioManager::PlayWheelOfFortuneRotateSound, SoundEffect::WheelRotate},
    {"wheel reward", &AudioManager::PlayWheelOfFortuneRewardSound, SoundEffect::WheelReward},
};

TEST_F(AudioManagerTest, EveryEffectPlaysItsOwnSoundOnlyWhileTheSwitchIsOn) {
  AudioManager* audio = Launch();
  Engine::RunFor(1, Step);  // past the gear click's gap after start
  EXPECT_TRUE(audio->ThemeAudioSource->IsPlaying());
  // The theme starts by itself at launch. Taking that play here leaves only the restart to be
  // counted once the switch is back on.
  EXPECT_EQ(TakePlays(SoundEffect::ThemeMusic), 1);
  for (const EffectCase& c : Effects) {
    SCOPED_TRACE(c.Name);
    (audio->*c.Play)();
    EXPECT_EQ(TakePlays(c.Sound), 1);
  }

  AudioManager::SetAudioState(false);
  EXPECT_FALSE(audio->ThemeAudioSource->IsPlaying());
  // Without this wait a sound that is not restarted while it plays could give 0 for that reason
  // and not because of the switch.
  Engine::RunFor(2, Step);  // every clip over
  for (const EffectCase& c : Effects) {
    SCOPED_TRACE(c.Name);
    (audio->*c.Play)();
    EXPECT_EQ(TakePlays(c.Sound), 0);
  }

  AudioManager::SetAudioState(true);
  EXPECT_EQ(TakePlays(SoundEffect::ThemeMusic), 1);
  Engine::RunFor(60, Step);
  EXPECT_TRUE(audio->ThemeAudioSource->IsPlaying()) << "the theme loops";
}

TEST_F(AudioManagerTest, GearClicksAreSpacedAndSilentWhilePaused) {
  AudioManager* audio = Launch();
  audio->GearAudioSpamDelay = 0.25f;  // exact in binary, like the frame step
  Engine::RunFor(1, Step);
  struct Contact {
    // Counted from the contact before, not from the start of the test.
    double AfterSeconds;
    bool Paused;
    int Plays;
  };
  const Contact contacts[] = {
      {0, false, 1},        {0.125, false, 0},  // inside the gap
      {0.125, false, 0},                        // exactly the gap since the click that played: it must be exceeded
      {1.0 / 64, false, 1}, {0.5, true, 0},     // paused, as while a rewarded video plays
      {0.5, false, 1},
  };
  // Counted from the first contact, the calls come at 0, 0.125, 0.25, 0.265625, 0.765625 and
  // 1.265625 s. The first plays, the next two fall within the gap of 0.25 s, and the fourth is one
  // frame past it and plays. The fifth is silent because of the pause, and the last one plays
  // again.
  for (const Contact& c : contacts) {
    Engine::RunFor(c.AfterSeconds, Step);
    GameConfiguration::GamePaused = c.Paused;
    audio->PlayGearClickSound();
    EXPECT_EQ(TakePlays(SoundEffect::GearClick), c.Plays) << "at " << Time::GameTime();
    if (c.Paused) {
      audio->PlayGearMergedSound();
      EXPECT_EQ(TakePlays(SoundEffect::GearMerged), 1) << "other effects still play while paused";
    }
  }
}

TEST_F(AudioManagerTest, HitSoundIsNotRestartedWhileItPlays) {
  AudioManager* audio = Launch();
  double length = SoundSynth::Get(SoundEffect::FlyingObjectsHitTarget)->DurationSeconds();
  audio->PlayFlyingObjectsHitTargetSound();
  // Halfway through the clip the second call must do nothing, so the two calls count as one play.
  // A full length later the clip is over and the third call counts again.
  Engine::RunFor(length / 2, Step);
  audio->PlayFlyingObjectsHitTargetSound();
  EXPECT_EQ(TakePlays(SoundEffect::FlyingObjectsHitTarget), 1);
  Engine::RunFor(length, Step);
  audio->PlayFlyingObjectsHitTargetSound();
  EXPECT_EQ(TakePlays(SoundEffect::FlyingObjectsHitTarget), 1);
}

TEST_F(AudioManagerTest, SwitchIsSavedAtOnceAndRestoredAtTheNextLaunch) {
  Launch();
  EXPECT_TRUE(AudioManager::IsAudioEnabled()) << "sound is on in a fresh game";
  AudioManager::SetAudioState(false);
  // Uses up the plays of this launch, so the 0 expected after the relaunch speaks only for the new
  // run.
  TakePlays(SoundEffect::ThemeMusic);
  // Killed without a quit: the switch was stored when it was set.
  AudioManager* audio = Relaunch();
  EXPECT_FALSE(AudioManager::IsAudioEnabled());
  EXPECT_FALSE(audio->ThemeAudioSource->IsPlaying());
  EXPECT_EQ(TakePlays(SoundEffect::ThemeMusic), 0);

  AudioManager::SetAudioState(true);
  audio = Relaunch();
  EXPECT_TRUE(AudioManager::IsAudioEnabled());
  EXPECT_TRUE(audio->ThemeAudioSource->IsPlaying());
}

TEST_F(AudioManagerTest, OneManagerPlaysForTheBoardAndTheGemStore) {
  AudioManager* audio = Launch();
  GameObject* copy = GameObject::Create("AudioManager2");
  copy->AddComponent<AudioManager>();
  // The duplicate is gone after one frame, and the first manager stays the instance.
  Engine::Step(Step);
  EXPECT_EQ(AudioManager::Instance(), audio);
  EXPECT_EQ(Engine::Find("AudioManager2"), nullptr) << "a second manager removes its object";

  // The manager is also what the board reaches through its own sound interface, so a call made
  // there must end in the same clip count.
  ASSERT_EQ(BoardSounds::Get(), audio);
  BoardLinks::PlayGearMergedSound();
  EXPECT_EQ(TakePlays(SoundEffect::GearMerged), 1);
  GameEvents::OnGemIAPPurchased.Raise("gems_pack", 40);
  EXPECT_EQ(TakePlays(SoundEffect::ItemPurchased), 1);

  // Destroying the manager must also take back its registration with the board and its handler for
  // gem purchases. A handler left behind would be called on a destroyed object by the event raised
  // below.
  GameObject::Destroy(&audio->GetGameObject());
  Engine::Step(Step);
  EXPECT_EQ(BoardSounds::Get(), nullptr);
  GameEvents::OnGemIAPPurchased.Raise("gems_pack", 40);
  EXPECT_EQ(TakePlays(SoundEffect::ItemPurchased), 0);
}

}  // namespace
}  // namespace torvane
