#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/audio.h"
#include "engine/engine.h"

namespace torvane {

// A sound device opened on a worker, so that its libraries and its opening are off the start:
// this hands out voices at once, and what is played before the device is there starts on it at
// the first call or frame after it is, counting as playing meanwhile. A device that cannot be
// opened (null) leaves a NullAudioBackend in its place, as without sound.
class LateAudioBackend : public AudioBackend {
 public:
  static constexpr int VoiceCount = 64;
  // Runs on the worker; `closing` is set when the game ends first, so that a device need not be
  // opened only to be closed.
  using Opener = std::function<std::unique_ptr<AudioBackend>(const std::atomic<bool>& closing)>;
  explicit LateAudioBackend(Opener open);
  // Waits for the worker, if started; closes the device.
  ~LateAudioBackend() override;
  LateAudioBackend(const LateAudioBackend&) = delete;
  LateAudioBackend& operator=(const LateAudioBackend&) = delete;

  int AcquireVoice() override;
  void ReleaseVoice(int voice) override;
  void Play(int voice, const SoundClipPtr& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetPaused(bool paused) override;

  // Starts the worker that runs `open`; once only. Best when the main thread does not need the
  // dynamic loader: while it maps a library, the loader holds up every new thread and lookup.
  void Open();
  // Until the worker has opened the device (or failed to); the next call or frame takes it on.
  void WaitOpened();

 private:
  struct Waiting {
    SoundClipPtr Clip;
    bool Loop = false;
    float Volume = 1;
  };
  struct Voice {
    bool Used = false;
    int Device = -1;  // the device's voice, once there is a device
    std::optional<Waiting> Play;
  };
  // The device once opened, taking on the voices and the waiting plays the first time; null before.
  AudioBackend* Device();

  Opener opener;                         // until Open
  std::unique_ptr<AudioBackend> opened;  // the worker's, until taken on
  std::atomic<bool> done{false};
  std::atomic<bool> closing{false};
  std::thread worker;
  std::unique_ptr<AudioBackend> device;
  Voice voices[VoiceCount];
  bool paused = false;
  FrameHookWhileAlive takeOn;  // a frame of this engine run takes the device on
};

}  // namespace torvane
