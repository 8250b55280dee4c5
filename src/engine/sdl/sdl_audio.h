#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;

namespace torvane {

// Sound through SDL_mixer: one mixer channel per voice; clips are converted to the
// device's 16-bit stereo once and kept while a voice may still play them.
class SdlAudio : public AudioBackend {
 public:
  static constexpr int VoiceCount = 64;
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
  struct Converted {
    std::weak_ptr<const SoundClip> Source;
    std::vector<int16_t> Samples;
    Mix_Chunk* Chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const SoundClipPtr& clip);

  int frequency;
  int channels;
  bool used[VoiceCount] = {};
  // Keyed by the clip; an entry goes once nothing holds its clip.
  std::map<const SoundClip*, Converted> chunks;
  const SoundClip* playing[VoiceCount] = {};
};

}  // namespace torvane
