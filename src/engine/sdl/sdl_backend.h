#pragma once

#include <string>

namespace torvane {

class Renderer;
class SdlPlatform;

// The SDL back end as one table, so that a program can load it only when it opens a window
// or draws a picture: a headless run then never loads SDL and the libraries behind it. Every
// object made here is given back through the table (the renderer by delete). The sound device
// is a module of its own (sdl_audio_module.h).
struct SdlBackend {
  SdlPlatform* (*OpenPlatform)(const std::string& title, int width, int height);
  void (*ClosePlatform)(SdlPlatform* platform);
  void (*ShowWindow)(SdlPlatform& platform);
  void (*PumpEvents)(SdlPlatform& platform, int waitMilliseconds);
  bool (*Minimized)(const SdlPlatform& platform);
  Renderer* (*RendererForWindow)(SdlPlatform& platform, bool vsync, const std::string& fontPath);
  Renderer* (*RendererForImage)(int width, int height, const std::string& fontPath);
  void (*QuitSdl)();
};

}  // namespace torvane

// The name the table is looked up by in the loadable back end.
#define TORVANE_SDL_BACKEND_SYMBOL "TorvaneSdlBackend"
extern "C" const torvane::SdlBackend* TorvaneSdlBackend();
