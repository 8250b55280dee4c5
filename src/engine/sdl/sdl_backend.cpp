/*
 * Hands out a static table of plain functions over SdlPlatform and SdlRenderer, so one C symbol
 * reaches both. What the openers return is released from its unique_ptr, so the caller owns it.
 */
#include "engine/sdl/sdl_backend.h"

#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_renderer.h"

extern "C" const torvane::SdlBackend* TorvaneSdlBackend() {
  using namespace torvane;
  // Filled by position: the lambdas must stay in the order of SdlBackend's fields.
  static const SdlBackend backend{
      [](const std::string& title, int width, int height) {
        return SdlPlatform::Open(title, width, height).release();
      },
      [](SdlPlatform* platform) { delete platform; },
      [](SdlPlatform& platform) { platform.ShowWindow(); },
      [](SdlPlatform& platform, int waitMilliseconds) { platform.PumpEvents(waitMilliseconds); },
      [](const SdlPlatform& platform) { return platform.Minimized(); },
      [](SdlPlatform& platform, bool vsync, const std::string& fontPath) -> Renderer* {
        return SdlRenderer::ForWindow(platform.Window(), vsync, fontPath).release();
      },
      [](int width, int height, const std::string& fontPath) -> Renderer* {
        return SdlRenderer::ForImage(width, height, fontPath).release();
      },
      [] { SdlPlatform::QuitSdl(); },
  };
  return &backend;
}
