#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/made_once.h"

namespace torvane {

// A sound in memory: mono samples in [-1, 1]. A clip made later has its length at once and
// its samples once made (see MadeOnce): what reads the samples calls WaitMade first.
struct SoundClip {
  // Mono, 16-bit: the form a sound device plays, so that it plays the samples where they are.
  int SampleRate = 44100;
  std::vector<int16_t> Samples;
  // For a clip made later: how its samples are made, and how many there will be.
  std::shared_ptr<MadeOnce> Made;
  size_t MadeLength = 0;

  size_t Length() const { return Made ? MadeLength : Samples.size(); }
  double DurationSeconds() const { return SampleRate > 0 ? static_cast<double>(Length()) / SampleRate : 0; }
  void WaitMade() const {
    if (Made) Made->Wait();
  }
};

using SoundClipPtr = std::shared_ptr<const SoundClip>;

// What the engine plays sounds with. A voice plays one clip at a time; playing on a
// busy voice restarts it with the new clip. Implementations: NullAudioBackend (headless,
// tests) and the SDL mixer.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A free voice, or -1 when none is left.
  virtual int AcquireVoice() = 0;
  // Stops the voice and gives it back.
  virtual void ReleaseVoice(int voice) = 0;
  virtual void Play(int voice, const SoundClipPtr& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Holds every voice while the application is paused.
  virtual void SetPaused(bool paused) = 0;
};

// Plays nothing, but keeps time: a clip counts as playing for its duration of unscaled
// time (forever when looping), so game rules such as "not while still playing" behave as
// with sound.
class NullAudioBackend : public AudioBackend {
 public:
  static constexpr int VoiceCount = 64;
  int AcquireVoice() override;
  void ReleaseVoice(int voice) override;
  void Play(int voice, const SoundClipPtr& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetPaused(bool paused) override;

 private:
  struct Voice {
    bool Used = false;
    bool Playing = false;
    bool Loop = false;
    double Start = 0;
    double Duration = 0;
  };
  Voice voices[VoiceCount];
  bool paused = false;
  double pausedAt = 0;
};

// The game's audio back end. Until one is set, sounds go to a NullAudioBackend.
class Audio {
 public:
  // Sources made after this use the new back end; set it before building scenes.
  static void SetBackend(std::unique_ptr<AudioBackend> backend) { TakeBackend(std::move(backend)); }
  // The same, handing the one it replaces to the caller (to close it elsewhere).
  static std::unique_ptr<AudioBackend> TakeBackend(std::unique_ptr<AudioBackend> replacement);
  // Valid until the next SetBackend.
  static AudioBackend& Backend();
  // Raised by every SetBackend, so that sources can tell their voice is gone.
  static unsigned long long Generation();
};

// A sound source on an object: Play starts its clip from the beginning.
class AudioSource : public Component {
 public:
  SoundClipPtr Clip;
  bool Loop = false;
  float Volume = 1;

  void Play();
  void Stop();
  bool IsPlaying() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool Owns() const { return voice >= 0 && generation == Audio::Generation(); }
  int voice = -1;
  unsigned long long generation = 0;
};

}  // namespace torvane
