#include "app/game_program.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "app/ad_demo.h"
#include "app/game_bootstrap.h"
#include "core/game_configuration.h"
#include "engine/audio.h"
#include "engine/audio_late.h"
#include "engine/audio_synth.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/module.h"
#include "engine/preferences.h"
#include "engine/renderer_null.h"
#include "engine/renderer_scene.h"
#include "engine/sdl/sdl_audio_module.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_renderer.h"
#include "platform/data_folder.h"
#include "platform/settings.h"
#include "services/ad_scene_script.h"
#include "services/notifications_manager.h"

namespace torvane {
namespace {

constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;
constexpr double FrameSeconds = 1.0 / 60;
// A frame that took longer (a stall, a debugger) counts as this much game time.
constexpr double LongestFrameSeconds = 0.1;

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int) { stopSignal = 1; }

using Clock = std::chrono::steady_clock;

// The SDL back end, loaded the first time a window or a picture is asked for; null (logged)
// when it cannot be.
const SdlBackend* LoadSdlBackend() {
  static const SdlBackend* backend =
      LoadModule<SdlBackend>(nullptr, TORVANE_SDL_MODULE_NAME, TORVANE_SDL_BACKEND_SYMBOL);
  return backend;
}

// The window, given back to the back end that made it.
struct PlatformCloser {
  const SdlBackend* Backend;
  void operator()(SdlPlatform* platform) const { Backend->ClosePlatform(platform); }
};
using PlatformPtr = std::unique_ptr<SdlPlatform, PlatformCloser>;

// Runs frames until the count is reached or quit is asked. Headless runs with a count
// go as fast as they can on a fixed step; everything else keeps to real time.
void RunFrames(const ProgramOptions& options, const SdlBackend* sdl, SdlPlatform* platform, Renderer& renderer,
               LateAudioBackend* lateAudio) {
  bool fixedStep = options.Headless && (options.Frames > 0 || options.Demo);
  Clock::time_point last = Clock::now();
  for (long long frame = 0; options.Frames == 0 || frame < options.Frames; ++frame) {
    if (stopSignal) Engine::RequestQuit();
    if (platform) sdl->PumpEvents(*platform, sdl->Minimized(*platform) ? 100 : 0);
    if (Engine::QuitRequested()) break;
    Screen::SetSize(renderer.Width(), renderer.Height());
    double delta = FrameSeconds;
    if (!fixedStep) {
      Clock::time_point now = Clock::now();
      delta = std::min(LongestFrameSeconds, std::chrono::duration<double>(now - last).count());
      last = now;
    }
    Engine::Step(delta);
    if (platform && frame == 0) {
      sdl->ShowWindow(*platform);  // the first frame is drawn: nothing black shows
      // Not sooner: until the first frame is shown the start needs the dynamic loader itself
      // (libraries, the threads the game starts, the lookups of the renderer's shader compiler).
      if (lateAudio) lateAudio->Open();
    }
    if (!fixedStep) {
      // Vsync paces a window; where it does not (no vsync, minimized, headless) wait here.
      auto due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds));
      if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
  }
}

// The main camera photographed into a 2048 x 2048 picture with a transparent background; the
// camera keeps that background. False (logged) when it cannot be drawn or written.
bool CreatePNG(const SdlBackend* sdl, const std::string& pngPath, const std::string& fontPath) {
  constexpr int PictureSize = 2048;
  Log::Info("Creating PNG: " + pngPath);
  std::unique_ptr<Renderer> picture(sdl ? sdl->RendererForImage(PictureSize, PictureSize, fontPath) : nullptr);
  if (!picture) {
    Log::Error("Cannot draw the camera's picture " + pngPath);
    return false;
  }
  if (Camera* camera = Camera::Main()) camera->BackgroundColor = Color(0, 0, 0, 0);
  Screen::SetSize(PictureSize, PictureSize);
  return SceneRenderer::RenderCamera(*picture, pngPath);
}

// The demonstration's throw-away folder goes however the run ends, its log file closed first.
struct ThrowAwayFolder {
  std::string Path;
  ThrowAwayFolder() = default;
  ThrowAwayFolder(const ThrowAwayFolder&) = delete;
  ThrowAwayFolder& operator=(const ThrowAwayFolder&) = delete;
  ~ThrowAwayFolder() {
    if (Path.empty()) return;
    Log::SetFile("");
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
};

}  // namespace

int RunGame(const ProgramOptions& options) {
  // The demonstration saves its gears and the sound switch: never into the player's folder.
  ThrowAwayFolder demo;
  std::string& demoFolder = demo.Path;
  if (options.Demo && (demoFolder = MakeThrowAwayDataFolder()).empty()) return 1;
  DataFolder::Configure(options.Demo ? demoFolder : options.DataDir);
  if (!DataFolder::Ensure()) {
    Log::Error("Cannot create the data folder " + DataFolder::Path());
    return 1;
  }
  Log::SetFile(DataFolder::File("torvane.log"));
  Settings::Load(DataFolder::File("settings.json"));
  Preferences::Open(DataFolder::File("preferences.json"));
  std::string fontPath = Settings::GetString("font_path", SdlRenderer::DefaultFontPath);
  Log::Info("Torvane starting" + std::string(options.Headless ? " headless" : "") + "; data in " + DataFolder::Path());

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  const SdlBackend* sdl = nullptr;
  PlatformPtr platform(nullptr, PlatformCloser{nullptr});
  std::unique_ptr<Renderer> renderer;
  LateAudioBackend* lateAudio = nullptr;  // held by Audio
  if (options.Headless) {
    // Without a window, a screenshot is drawn into a picture in memory.
    if (!options.ScreenshotPath.empty() && (sdl = LoadSdlBackend())) {
      renderer.reset(sdl->RendererForImage(WindowWidth, WindowHeight, fontPath));
    }
    if (!renderer) renderer = std::make_unique<NullRenderer>(WindowWidth, WindowHeight);
  } else {
    sdl = LoadSdlBackend();
    if (sdl) platform = PlatformPtr(sdl->OpenPlatform("Torvane", WindowWidth, WindowHeight), PlatformCloser{sdl});
    if (!platform) {
      Log::Error("No window could be opened; run with --headless on a machine without a display");
      return 1;
    }
    renderer.reset(sdl->RendererForWindow(*platform, true, fontPath));
    if (!renderer) return 1;
    // The sound device opens on a worker once the first frame is shown (RunFrames); a game that
    // ends while the module loads opens no device only to wait for it to drain.
    auto late = std::make_unique<LateAudioBackend>(
        [](const std::atomic<bool>& closing) -> std::unique_ptr<AudioBackend> {
          const SdlAudioModule* module =
              LoadModule<SdlAudioModule>(nullptr, TORVANE_SDL_AUDIO_MODULE_NAME, TORVANE_SDL_AUDIO_MODULE_SYMBOL);
          return std::unique_ptr<AudioBackend>(module && !closing ? module->Open() : nullptr);
        });
    lateAudio = late.get();
    Audio::SetBackend(std::move(late));
    SoundSynth::PrepareAll();  // heard from the first frame on: made meanwhile on a worker
  }
  Screen::SetSize(renderer->Width(), renderer->Height());

  // Reminders reach the desktop only from a window, never from a headless run.
  LocalPlatformNotifications::DesktopDelivery = !options.Headless;
  Renderer& target = *renderer;
  int exitCode = 0;
  std::string demoError;
  if (options.Demo ? StartAdDemo(options.DemoFile.empty() ? DefaultAdSceneFile() : options.DemoFile,
                                 options.Headless, demoError)
                   : StartGame()) {
    Engine::SetRenderHook([&target] { SceneRenderer::RenderFrame(target); });
    RunFrames(options, sdl, platform.get(), target, lateAudio);
  } else {
    if (!demoError.empty()) std::cerr << "torvane: " << demoError << "\n";
    exitCode = 1;
  }

  // The last frame again, this time kept: nothing has moved since it was shown.
  if (exitCode == 0 && !options.ScreenshotPath.empty()) {
    if (SceneRenderer::RenderFrame(target, options.ScreenshotPath)) {
      Log::Info("Wrote the last frame to " + options.ScreenshotPath);
    } else {
      exitCode = 1;
    }
  }
  if (exitCode == 0 && !options.CameraPngPath.empty()) {
    if (!sdl) sdl = LoadSdlBackend();
    if (!CreatePNG(sdl, options.CameraPngPath, fontPath)) exitCode = 1;
  }
  // Closing the sound device waits for its last buffers to drain (or for its opening): that runs
  // beside the saves and the teardown, window included, which hear nothing from here on, and
  // ends before SDL does.
  std::thread soundCloser;
  if (std::unique_ptr<AudioBackend> sound = Audio::TakeBackend(nullptr); sound && sdl) {
    soundCloser = std::thread([closing = std::move(sound)]() mutable { closing.reset(); });
  }
  Engine::SendApplicationQuit();
  if (!Preferences::Save()) exitCode = 1;
  Preferences::Close();
  Engine::Shutdown();
  // A configuration fetch still under way is stopped and waited for here: at exit the transfer
  // library's own clean-up would otherwise run under its worker.
  GameConfiguration::Reset();
  renderer.reset();
  platform.reset();
  if (soundCloser.joinable()) soundCloser.join();
  if (sdl) sdl->QuitSdl();
  Log::Info("Torvane stopped");
  Log::SetFile("");
  return exitCode;
}

}  // namespace torvane
