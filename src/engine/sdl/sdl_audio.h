#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"

struct Mix_Chunk;

namespace torvane {

// Sound through SDL_mixer: one mixer channel per voice; the device takes the clips' own form,
// so a clip plays from its own samples, held while a voice may still play them.
class SdlAudio : public AudioBackend {
 public:
  static constexpr int VoiceCount = 64;
  static constexpr int SampleRate = 44100;
  // nullptr (logged) when the machine has no usable sound device.
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int AcquireVoice() override;
  void ReleaseVoice(int voice) override;
  void Play(int voice, const SoundClipPtr& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetPaused(bool paused) override;

 private:
  SdlAudio(int frequency, int channels);
  struct Held {
    SoundClipPtr Source;
    std::vector<int16_t> Converted;  // only for a device in another form than the clip's
    Mix_Chunk* Chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const SoundClipPtr& clip);

  int frequency;
  int channels;
  bool used[VoiceCount] = {};
  // Keyed by the clip; an entry goes once nothing else holds its clip.
  std::map<const SoundClip*, Held> chunks;
  const SoundClip* playing[VoiceCount] = {};

  // A play whose clip is still being made starts at the first frame after it is: the frame
  // that asked does not wait for the samples (the theme takes a while).
  struct Waiting {
    SoundClipPtr Clip;
    bool Loop = false;
    float Volume = 1;
  };
  void PlayNow(int voice, const SoundClipPtr& clip, bool loop, float volume);
  void StartMadeClips();
  std::array<std::optional<Waiting>, VoiceCount> waiting;
  FrameHookWhileAlive startMade;  // StartMadeClips runs each frame of this engine run
};

}  // namespace torvane
