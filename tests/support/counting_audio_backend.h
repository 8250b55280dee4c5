#pragma once

#include <map>
#include <memory>

#include "engine/audio.h"

namespace torvane::testing {

// The null back end's timing, with a count of the plays of each clip.
class CountingBackend : public NullAudioBackend {
 public:
  void Play(int voice, const SoundClipPtr& clip, bool loop, float volume) override {
    ++(*plays)[clip.get()];
    NullAudioBackend::Play(voice, clip, loop, volume);
  }
  std::shared_ptr<std::map<const SoundClip*, int>> plays = std::make_shared<std::map<const SoundClip*, int>>();
};

}  // namespace torvane::testing
