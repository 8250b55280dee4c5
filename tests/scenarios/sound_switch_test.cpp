// A player mutes the game with the settings' sound switch: the music stops at once and taps
// are silent, also after a relaunch, until the switch is tapped on again.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/audio_synth.h"
#include "engine/engine.h"
#include "engine/ui_rect_transform.h"
#include "services/audio_manager.h"
#include "support/counting_audio_backend.h"
#include "support/game_scenario.h"

namespace torvane::testing {
namespace {

class SoundSwitchScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    PreparePastTutorialSave();
    auto counting = std::make_unique<CountingBackend>();
    backend = counting.get();
    Audio::SetBackend(std::move(counting));
  }
  void TearDown() override {
    GameScenarioTest::TearDown();
    Audio::SetBackend(nullptr);
  }

  bool MusicPlays() const {
    for (int voice = 0; voice < NullAudioBackend::VoiceCount; ++voice) {
      if (backend->IsPlaying(voice)) return true;
    }
    return false;
  }
  // Plays of the sound since the last call.
  int TakePlays(SoundEffect sound) {
    const SoundClip* clip = SoundSynth::Get(sound).get();
    const int fresh = (*backend->plays)[clip] - taken[clip];
    taken[clip] = (*backend->plays)[clip];
    return fresh;
  }
  // Where the switch's handle sits: right of the middle for on, left for off.
  static float HandleX() {
    GameObject* track = Engine::Find("SoundSwitch");
    if (!track || track->GetTransform().Children().empty()) return 0;
    return track->GetTransform().Children().front()->Owner().GetComponent<RectTransform>()->AnchoredPosition().X;
  }
  void OpenSettings() {
    TapElement("SettingsButton");
    Run(1);
  }

  CountingBackend* backend = nullptr;
  std::map<const SoundClip*, int> taken;
};

TEST_F(SoundSwitchScenario, TheSwitchMutesAtOnceAndStaysOffAfterARelaunch) {
  Launch();
  Run(2);
  ASSERT_TRUE(MusicPlays()) << "a first start has the sound on";
  OpenSettings();
  EXPECT_GT(HandleX(), 0) << "the handle shows on";
  TakePlays(SoundEffect::ButtonClick);

  TapElement("SoundSwitch");
  Run(Step);
  EXPECT_FALSE(AudioManager::IsAudioEnabled());
  EXPECT_FALSE(MusicPlays()) << "the music stops at once";
  EXPECT_LT(HandleX(), 0) << "the handle shows off";
  TapElement("SettingsClose");
  Run(1);
  EXPECT_EQ(TakePlays(SoundEffect::ButtonClick), 0) << "a tap makes no sound";
  TakePlays(SoundEffect::ThemeMusic);
  Quit();

  Launch();
  Run(2);
  EXPECT_FALSE(AudioManager::IsAudioEnabled());
  EXPECT_FALSE(MusicPlays()) << "still muted after the relaunch";
  EXPECT_EQ(TakePlays(SoundEffect::ThemeMusic), 0);
  OpenSettings();
  EXPECT_LT(HandleX(), 0);

  TapElement("SoundSwitch");
  Run(Step);
  EXPECT_TRUE(AudioManager::IsAudioEnabled());
  EXPECT_TRUE(MusicPlays());
  EXPECT_EQ(TakePlays(SoundEffect::ThemeMusic), 1);
  EXPECT_GT(HandleX(), 0);
  TapElement("SettingsClose");
  Run(1);
  EXPECT_EQ(TakePlays(SoundEffect::ButtonClick), 1);
}

}  // namespace
}  // namespace torvane::testing
