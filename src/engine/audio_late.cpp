/*
 * Hands out voice numbers of its own before the device exists and maps them to the device's voices
 * afterwards. The worker leaves its result in opened and sets done. Device, reached from the voice
 * calls and from a frame hook, then joins the worker, acquires a device voice for each used slot
 * and starts the waiting plays. From then on calls are passed through.
 */
#include "engine/audio_late.h"

#include "engine/engine.h"

namespace torvane {

LateAudioBackend::LateAudioBackend(Opener open) : opener(std::move(open)) {}

void LateAudioBackend::Open() {
  if (!opener) return;
  worker = std::thread([this, open = std::move(opener)] {
    opened = open(closing);
    // Stored after opened is written: the release pairs with the acquire in Device, so a true flag
    // means the result can be read.
    done.store(true, std::memory_order_release);
  });
  // A moved-from std::function has an unspecified state; clearing it makes a second Open return at
  // the check above.
  opener = nullptr;
}

LateAudioBackend::~LateAudioBackend() {
  closing = true;
  if (worker.joinable()) worker.join();
}

void LateAudioBackend::WaitOpened() {
  if (worker.joinable()) worker.join();
}

AudioBackend* LateAudioBackend::Device() {
  if (device) return device.get();
  if (!done.load(std::memory_order_acquire)) return nullptr;
  if (worker.joinable()) worker.join();
  device = opened ? std::move(opened) : std::make_unique<NullAudioBackend>();
  for (Voice& v : voices) {
    if (!v.Used) continue;
    v.Device = device->AcquireVoice();
    if (v.Play) device->Play(v.Device, v.Play->Clip, v.Play->Loop, v.Play->Volume);
    v.Play.reset();
  }
  // After the plays: a voice started on a paused device would be heard.
  if (paused) device->SetPaused(true);
  return device.get();
}

int LateAudioBackend::AcquireVoice() {
  for (int i = 0; i < VoiceCount; ++i) {
    Voice& v = voices[i];
    if (v.Used) continue;
    v = Voice{};
    if (AudioBackend* d = Device()) {
      v.Device = d->AcquireVoice();
      if (v.Device < 0) return -1;
    }
    // Set last: marked earlier, the slot would get a second device voice if Device takes the
    // device on during this call, and would stay taken when no voice is left.
    v.Used = true;
    return i;
  }
  return -1;
}

void LateAudioBackend::ReleaseVoice(int voice) {
  if (voice < 0 || voice >= VoiceCount) return;
  Voice& v = voices[voice];
  if (AudioBackend* d = Device(); d && v.Used) d->ReleaseVoice(v.Device);
  v = Voice{};
}

void LateAudioBackend::Play(int voice, const SoundClipPtr& clip, bool loop, float volume) {
  if (voice < 0 || voice >= VoiceCount || !clip) return;
  Voice& v = voices[voice];
  if (AudioBackend* d = Device()) {
    d->Play(v.Device, clip, loop, volume);
    return;
  }
  v.Play = Waiting{clip, loop, volume};
  // After the update: the device may add a hook of its own before updates while this one runs.
  takeOn.Ensure(FramePhase::AfterLateUpdate, [this] { Device(); });
}

void LateAudioBackend::Stop(int voice) {
  if (voice < 0 || voice >= VoiceCount) return;
  Voice& v = voices[voice];
  // Dropped before Device runs, which would otherwise start the clip only for it to be stopped.
  v.Play.reset();
  if (AudioBackend* d = Device()) d->Stop(v.Device);
}

bool LateAudioBackend::IsPlaying(int voice) const {
  if (voice < 0 || voice >= VoiceCount) return false;
  const Voice& v = voices[voice];
  // Taking the device on changes nothing the game can tell but this answer.
  if (AudioBackend* d = const_cast<LateAudioBackend*>(this)->Device()) return d->IsPlaying(v.Device);
  return v.Play.has_value();
}

void LateAudioBackend::SetPaused(bool value) {
  // Kept even without a device, since Device applies it when it takes one on.
  paused = value;
  if (AudioBackend* d = Device()) d->SetPaused(value);
}

}  // namespace torvane
