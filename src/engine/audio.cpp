/*
 * Keeps the current back end, a silent timekeeper until another is installed, and the sources that
 * play through it. A source acquires a voice when it awakes, plays on it and releases it when
 * destroyed. Each replacement raises a counter that the source compares with the value it stored,
 * so a voice number from an earlier back end is no longer used.
 */
#include "engine/audio.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"

namespace torvane {
namespace {
unsigned long long generation = 1;

std::unique_ptr<AudioBackend>& Current() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  return backend;
}
}  // namespace

int NullAudioBackend::AcquireVoice() {
  for (int i = 0; i < VoiceCount; ++i) {
    if (!voices[i].Used) {
      voices[i] = Voice{};
      voices[i].Used = true;
      return i;
    }
  }
  return -1;
}

void NullAudioBackend::ReleaseVoice(int voice) {
  if (voice >= 0 && voice < VoiceCount) voices[voice] = Voice{};
}

void NullAudioBackend::Play(int voice, const SoundClipPtr& clip, bool loop, float) {
  if (voice < 0 || voice >= VoiceCount || !clip) return;
  Voice& v = voices[voice];
  v.Playing = true;
  v.Loop = loop;
  // While paused, the clock counts as stopped at pausedAt. Paused at 10, played at 12 and resumed
  // at 15, a clip starts at 10 and is then moved by 5 to 15, keeping its full length.
  v.Start = paused ? pausedAt : Time::UnscaledTime();
  v.Duration = clip->DurationSeconds();
}

void NullAudioBackend::Stop(int voice) {
  if (voice >= 0 && voice < VoiceCount) voices[voice].Playing = false;
}

bool NullAudioBackend::IsPlaying(int voice) const {
  if (voice < 0 || voice >= VoiceCount) return false;
  const Voice& v = voices[voice];
  if (!v.Playing) return false;
  if (v.Loop) return true;
  double now = paused ? pausedAt : Time::UnscaledTime();
  return now - v.Start < v.Duration;
}

void NullAudioBackend::SetPaused(bool value) {
  // A repeated pause must not move pausedAt, or time already held would count as playing.
  if (value == paused) return;
  double now = Time::UnscaledTime();
  if (value) {
    pausedAt = now;
  } else {
    // The paused stretch does not count towards any clip's playing time.
    for (Voice& v : voices) v.Start += now - pausedAt;
  }
  paused = value;
}

std::unique_ptr<AudioBackend> Audio::TakeBackend(std::unique_ptr<AudioBackend> replacement) {
  std::unique_ptr<AudioBackend> previous = std::move(Current());
  // A null replacement becomes a silent back end, so that Backend has an object to dereference.
  Current() = replacement ? std::move(replacement) : std::make_unique<NullAudioBackend>();
  ++generation;
  return previous;
}

unsigned long long Audio::Generation() { return generation; }

AudioBackend& Audio::Backend() { return *Current(); }

void AudioSource::Awake() {
  generation = Audio::Generation();
  voice = Audio::Backend().AcquireVoice();
  if (voice < 0) Log::Warning("No free audio voice for " + GetGameObject().Name);
}

void AudioSource::OnDestroy() {
  // After a replacement, the same number may be another source's voice in the new back end.
  if (Owns()) Audio::Backend().ReleaseVoice(voice);
  voice = -1;
}

void AudioSource::Play() {
  if (Owns() && Clip) Audio::Backend().Play(voice, Clip, Loop, Volume);
}

void AudioSource::Stop() {
  if (Owns()) Audio::Backend().Stop(voice);
}

bool AudioSource::IsPlaying() const { return Owns() && Audio::Backend().IsPlaying(voice); }

}  // namespace torvane
