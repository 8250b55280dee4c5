#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio_synth.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using AudioTest = testing::EngineTest;

TEST_F(AudioTest, EverySynthesizedSoundIsAudibleBoundedAndShort) {
  for (int i = 0; i <= static_cast<int>(SoundEffect::ThemeMusic); ++i) {
    auto effect = static_cast<SoundEffect>(i);
    SCOPED_TRACE(i);
    SoundClip clip = SoundSynth::Make(effect);
    ASSERT_EQ(clip.SampleRate, SoundSynth::SampleRate);
    ASSERT_FALSE(clip.Samples.empty());
    double energy = 0;
    double peak = 0;
    for (int16_t sample : clip.Samples) {
      const double s = sample / 32767.0;
      peak = std::max(peak, std::fabs(s));
      energy += s * s;
    }
    EXPECT_LT(peak, 1.0) << "clipped";
    EXPECT_GT(peak, 0.05) << "silent";
    EXPECT_GT(std::sqrt(energy / clip.Samples.size()), 0.005) << "too quiet on average";
    if (effect == SoundEffect::ThemeMusic) {
      EXPECT_GT(clip.DurationSeconds(), 5);
    } else if (effect == SoundEffect::WheelRotate) {
      EXPECT_LT(clip.DurationSeconds(), 3);
    } else {
      EXPECT_LT(clip.DurationSeconds(), 1);
    }
    // Effects end quietly rather than cut off with a click.
    EXPECT_LT(std::abs(clip.Samples.back()), 0.05 * 32767);
  }
  EXPECT_EQ(SoundSynth::Get(SoundEffect::GearClick), SoundSynth::Get(SoundEffect::GearClick));
}

// A shared clip has its length before its samples are made, and then the samples Make gives,
// whether the worker made them ahead or the reader had to.
TEST_F(AudioTest, SharedClipsKnowTheirLengthAtOnceAndHoldTheSamplesMadeInOneGo) {
  constexpr int Count = static_cast<int>(SoundEffect::ThemeMusic) + 1;
  for (int i = 0; i < Count; ++i) {
    SCOPED_TRACE(i);
    const SoundClip made = SoundSynth::Make(static_cast<SoundEffect>(i));
    SoundClipPtr shared = SoundSynth::Get(static_cast<SoundEffect>(i));
    EXPECT_EQ(shared->Length(), made.Samples.size());
    EXPECT_DOUBLE_EQ(shared->DurationSeconds(), made.DurationSeconds());
    if (i % 2 == 0) SoundSynth::PrepareAll();  // the worker races the reader for the rest
    shared->WaitMade();
    EXPECT_EQ(shared->Samples, made.Samples);
    EXPECT_EQ(SoundSynth::Get(static_cast<SoundEffect>(i)), shared);
  }
}

TEST_F(AudioTest, NullBackendKeepsPlayingTimeLoopsAndPauses) {
  GameObject* o = GameObject::Create("sounds");
  AudioSource* hit = o->AddComponent<AudioSource>();
  hit->Clip = SoundSynth::Get(SoundEffect::FlyingObjectsHitTarget);
  AudioSource* theme = o->AddComponent<AudioSource>();
  theme->Clip = SoundSynth::Get(SoundEffect::ThemeMusic);
  theme->Loop = true;

  double length = hit->Clip->DurationSeconds();
  hit->Play();
  theme->Play();
  EXPECT_TRUE(hit->IsPlaying());
  Engine::RunFor(length * 0.5);
  EXPECT_TRUE(hit->IsPlaying());
  // Time stands still for sounds while the application is paused.
  Audio::Backend().SetPaused(true);
  Engine::RunFor(5);
  Audio::Backend().SetPaused(false);
  EXPECT_TRUE(hit->IsPlaying());
  Engine::RunFor(length * 0.6);
  EXPECT_FALSE(hit->IsPlaying());
  Engine::RunFor(60);
  EXPECT_TRUE(theme->IsPlaying());
  theme->Stop();
  EXPECT_FALSE(theme->IsPlaying());

  // A source made before the back end changed plays nothing on the new one.
  Audio::SetBackend(std::make_unique<NullAudioBackend>());
  hit->Play();
  EXPECT_FALSE(hit->IsPlaying());
}

}  // namespace
}  // namespace torvane
