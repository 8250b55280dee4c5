/*
 * Puts SdlAudio::Open behind one C-named table; release() hands the device to the caller.
 */
#include "engine/sdl/sdl_audio_module.h"

#include "engine/sdl/sdl_audio.h"

extern "C" const torvane::SdlAudioModule* TorvaneSdlAudioModule() {
  using namespace torvane;
  static const SdlAudioModule module{[]() -> AudioBackend* { return SdlAudio::Open().release(); }};
  return &module;
}
