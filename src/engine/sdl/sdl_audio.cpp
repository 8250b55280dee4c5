/*
 * Plays clips on a fixed number of SDL_mixer voices. Play starts a clip through PlayNow or, while
 * its samples are still being made, parks it in waiting until StartMadeClips finds it done.
 * ChunkFor keeps one chunk per clip for reuse and holds the clip too, because the mixer reads the
 * samples in place. playing records the clip last started on a voice, so that its sound can be
 * halted before the chunk is freed.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/made_once.h"

namespace torvane {

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: ") + SDL_GetError());
    return nullptr;
  }
  // The clips' own form, whatever the hardware's (SDL converts on its thread), so that a clip
  // plays from its samples without a copy. Short buffers: closing the device waits for a few.
  if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 1, 512, nullptr, 0) != 0) {
    Log::Warning(std::string("No sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = SampleRate, channels = 1;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(VoiceCount);
  return std::unique_ptr<SdlAudio>(new SdlAudio(frequency, channels));
}

SdlAudio::SdlAudio(int frequency, int channels) : frequency(frequency), channels(std::max(1, channels)) {}

SdlAudio::~SdlAudio() {
  // Order matters: the voices stop before their chunks are freed, and the chunks go before the
  // mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : chunks) Mix_FreeChunk(c.Chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Gives the lowest free voice, or -1 when all are taken; the caller keeps it until ReleaseVoice,
// whether or not it sounds.
int SdlAudio::AcquireVoice() {
  for (int i = 0; i < VoiceCount; ++i) {
    if (!used[i]) {
      used[i] = true;
      return i;
    }
  }
  return -1;
}

void SdlAudio::ReleaseVoice(int voice) {
  if (voice < 0 || voice >= VoiceCount) return;
  waiting[voice].reset();
  Mix_HaltChannel(voice);
  used[voice] = false;
  playing[voice] = nullptr;
}

Mix_Chunk* SdlAudio::ChunkFor(const SoundClipPtr& clip) {
  auto it = chunks.find(clip.get());
  if (it != chunks.end()) return it->second.Chunk;
  // Let go of clips only this holds any more before adding (a new clip may reuse an address).
  for (auto i = chunks.begin(); i != chunks.end();) {
    // A count of 1 means only this map holds the clip. The clip asked for is not at risk, as it
    // was not found in the map.
    if (i->second.Source.use_count() > 1) {
      ++i;
      continue;
    }
    for (int v = 0; v < VoiceCount; ++v) {
      if (playing[v] == i->first) {
        Mix_HaltChannel(v);
        playing[v] = nullptr;
      }
    }
    Mix_FreeChunk(i->second.Chunk);
    i = chunks.erase(i);
  }
  Held held;
  held.Source = clip;
  const int16_t* samples = clip->Samples.data();
  size_t count = clip->Samples.size();
  // For example, a clip at 22050 on a device at 44100 gives a step of 0.5: 1000 samples become
  // 2000 frames, and frame 3 takes sample 1. The index is capped at the last sample.
  if (clip->SampleRate != frequency || channels != 1) {
    // A device in another form: resampled by nearest sample, the channels all the same.
    double step = static_cast<double>(clip->SampleRate) / frequency;
    size_t frames = static_cast<size_t>(count / std::max(step, 1e-9));
    held.Converted.resize(frames * channels);
    for (size_t f = 0; f < frames; ++f) {
      int16_t sample = samples[std::min(count - 1, static_cast<size_t>(f * step))];
      for (int ch = 0; ch < channels; ++ch) held.Converted[f * channels + ch] = sample;
    }
    samples = held.Converted.data();
    count = held.Converted.size();
  }
  // The chunk reads the samples where they are; held keeps them alive as long as the chunk.
  held.Chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples)),
                                 static_cast<Uint32>(count * sizeof(int16_t)));
  if (!held.Chunk) {
    Log::Warning(std::string("Cannot load a sound: ") + Mix_GetError());
    return nullptr;
  }
  return chunks.insert_or_assign(clip.get(), std::move(held)).first->second.Chunk;
}

void SdlAudio::Play(int voice, const SoundClipPtr& clip, bool loop, float volume) {
  if (voice < 0 || voice >= VoiceCount || !clip) return;
  // A new Play replaces a clip still parked on this voice, which would otherwise start later over
  // the new one.
  waiting[voice].reset();
  if (clip->Made && !clip->Made->Done()) {
    Mix_HaltChannel(voice);
    playing[voice] = clip.get();
    waiting[voice] = Waiting{clip, loop, volume};
    QueueAhead([made = clip->Made] { made->MakeAhead(); });  // made there, unless it is already
    startMade.Ensure(FramePhase::BeforeUpdate, [this] { StartMadeClips(); });
    return;
  }
  PlayNow(voice, clip, loop, volume);
}

void SdlAudio::StartMadeClips() {
  for (int voice = 0; voice < VoiceCount; ++voice) {
    if (!waiting[voice] || !waiting[voice]->Clip->Made->Done()) continue;
    // Moved out before the slot is emptied: PlayNow takes the clip by reference, and w keeps it
    // alive during the call.
    Waiting w = std::move(*waiting[voice]);
    waiting[voice].reset();
    PlayNow(voice, w.Clip, w.Loop, w.Volume);
  }
}

void SdlAudio::PlayNow(int voice, const SoundClipPtr& clip, bool loop, float volume) {
  clip->WaitMade();
  if (clip->Samples.empty()) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  // The mixer's scale ends at 128, so 0.5 becomes 64 and anything above 1 stays at 128.
  Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
  playing[voice] = clip.get();
}

// Silences the voice but leaves it reserved, unlike ReleaseVoice.
void SdlAudio::Stop(int voice) {
  if (voice < 0 || voice >= VoiceCount) return;
  waiting[voice].reset();
  Mix_HaltChannel(voice);
}

// A parked clip counts as playing, so a caller polling for the end does not take a sound that has
// yet to start for a finished one.
bool SdlAudio::IsPlaying(int voice) const {
  return voice >= 0 && voice < VoiceCount && (waiting[voice] || Mix_Playing(voice) != 0);
}

void SdlAudio::SetPaused(bool paused) {
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

}  // namespace torvane
