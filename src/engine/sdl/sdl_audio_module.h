#pragma once

namespace torvane {

class AudioBackend;

// The sound device as a module of its own beside the SDL back end: SDL_mixer and the decoders
// behind it load on the worker that opens the device, off the window's start.
struct SdlAudioModule {
  // nullptr (logged) when the machine has no usable sound device; given back by delete.
  AudioBackend* (*Open)();
};

}  // namespace torvane

#define TORVANE_SDL_AUDIO_MODULE_SYMBOL "TorvaneSdlAudioModule"
extern "C" const torvane::SdlAudioModule* TorvaneSdlAudioModule();
