/*
 * Runs the SDL backend without a display or a sound card: pictures are drawn off screen and read
 * back, while windows and audio use SDL's dummy drivers. Window, application and input events are
 * built by hand and given to SdlPlatform, and the outcome is read from the engine's Input, from
 * its quit flag or from a listening component. The audio tests follow a clip's ownership and its
 * making on a worker thread. A driver variable must be set before the matching Open call, as SDL
 * reads it when the subsystem starts.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio_synth.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/made_once.h"
#include "engine/renderer.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_gear_image.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using SdlBackendTest = testing::EngineTest;

// Rows lie pitch bytes apart, which can be more than the width times the pixel size. The copy
// takes just the bytes of one pixel and needs no alignment; the rest of value stays zero. For a
// format without alpha SDL reports full opacity.
Color PixelOf(SDL_Surface* s, int x, int y) {
  Uint32 value = 0;
  auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
  SDL_memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
  return Color::FromRgba8(r, g, b, a);
}

TEST_F(SdlBackendTest, GearImageIsATransparentPngWithATintedWheelAndItsLabel) {
  GearLook look{16, Color(1, 0.5f, 0, 1), GearPattern::Stripes, {0.1f, 0}};
  std::string withLabel = TempDir() + "/gear_7.png", bare = TempDir() + "/gear.png";
  ASSERT_TRUE(WriteGearImage(look, "7", 256, withLabel, SdlRenderer::DefaultFontPath));
  ASSERT_TRUE(WriteGearImage(look, "", 256, bare, SdlRenderer::DefaultFontPath));

  SDL_Surface* a = IMG_Load(withLabel.c_str());
  SDL_Surface* b = IMG_Load(bare.c_str());
  // Asserted because PixelOf reads through both surfaces.
  ASSERT_NE(a, nullptr) << IMG_GetError();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->w, 256);
  EXPECT_EQ(a->h, 256);
  EXPECT_FLOAT_EQ(PixelOf(b, 2, 2).A, 0) << "the background stays transparent";
  // A point 80 pixels to the right of the centre, which lies on the wheel's body.
  Color body = PixelOf(b, 128 + 80, 128);
  EXPECT_GT(body.A, 0.99f);
  EXPECT_GT(body.R, 0.5f);
  EXPECT_LT(body.B, 0.05f) << "tinted orange";
  // The label is drawn over the middle of the gear.
  int differing = 0;
  for (int y = 64; y < 192; ++y) {
    // The comparison yields 0 or 1 for each pixel of the middle 128 by 128 square. The threshold
    // of 0.2 ignores slight differences in shade.
    for (int x = 64; x < 192; ++x) differing += std::abs(PixelOf(a, x, y).R - PixelOf(b, x, y).R) > 0.2f;
  }
  EXPECT_GT(differing, 100);
  // IMG_Load hands its surface to the caller, who has to free it.
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

TEST_F(SdlBackendTest, ImageRendererFillsClipsAndAlignsText) {
  auto renderer = SdlRenderer::ForImage(100, 100, SdlRenderer::DefaultFontPath);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->Width(), 100);
  renderer->BeginFrame(Color(0, 0, 1, 1));
  PixelRect topHalf{0, 0, 100, 50};
  renderer->SetClip(&topHalf);
  const Color red = Color::Red();
  // The quad covers the left half at full height and the clip the top half, so only the top left
  // quarter turns red. The three points read below lie in that quarter, under the clip, and beside
  // the quad.
  RenderVertex quad[4] = {{{0, 0}, red, {}}, {{50, 0}, red, {}}, {{50, 100}, red, {}}, {{0, 100}, red, {}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  renderer->DrawTriangles(nullptr, quad, indices);
  renderer->SetClip(nullptr);
  // The pixels are read while the frame is still open, before EndFrame.
  Bitmap frame = renderer->ReadPixels();
  ASSERT_EQ(frame.Width(), 100);
  EXPECT_EQ(frame.GetPixel(25, 25), Color::Red());
  EXPECT_EQ(frame.GetPixel(25, 75), Color(0, 0, 1, 1)) << "clipped away";
  EXPECT_EQ(frame.GetPixel(75, 25), Color(0, 0, 1, 1));
  renderer->EndFrame();

  // A left-aligned text lies in the left half of its box, a right-aligned one in the right.
  for (TextAlignment alignment : {TextAlignment::Left, TextAlignment::Right}) {
    renderer->BeginFrame(Color::Black());
    TextStyle style;
    style.SizePixels = 30;
    style.Alignment = alignment;
    renderer->DrawText("W", style, {0, 0, 100, 100});
    Bitmap text = renderer->ReadPixels();
    renderer->EndFrame();
    int left = 0, right = 0;
    for (int y = 0; y < 100; ++y) {
      // The conditional picks which counter to add to. Only pixels more than half bright count, so
      // faint smoothed edges do not.
      for (int x = 0; x < 100; ++x) (x < 50 ? left : right) += text.GetPixel(x, y).R > 0.5f;
    }
    SCOPED_TRACE(static_cast<int>(alignment));
    // Without this check a text that was never drawn would pass the next one, with both counts at
    // zero.
    EXPECT_GT(left + right, 50) << "the text was drawn";
    EXPECT_EQ(alignment == TextAlignment::Left ? right : left, 0);
  }
}

// Writes down the order in which the engine calls its pause and focus hooks.
class FocusRecorder : public Component {
 public:
  std::vector<std::string> Calls;

 protected:
  void OnApplicationPause(bool paused) override { Calls.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { Calls.push_back(focused ? "focus" : "blur"); }
};

TEST_F(SdlBackendTest, WindowAndApplicationEventsBecomePauseFocusAndQuit) {
  FocusRecorder* recorder = GameObject::Create("listener")->AddComponent<FocusRecorder>();
  auto windowEvent = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  };
  auto appEvent = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  // The caller keeps this flag and the handler updates it from event to event; that is how a
  // repeated pause or resume is told from a new one.
  bool paused = false;
  const SDL_Event sequence[] = {
      windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
      windowEvent(SDL_WINDOWEVENT_HIDDEN),     windowEvent(SDL_WINDOWEVENT_RESTORED),
      windowEvent(SDL_WINDOWEVENT_RESTORED),   windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
      appEvent(SDL_APP_WILLENTERBACKGROUND),   appEvent(SDL_APP_DIDENTERFOREGROUND),
  };
  for (const SDL_Event& e : sequence) EXPECT_TRUE(SdlPlatform::HandleApplicationEvent(e, paused));
  // Eight events give six calls: HIDDEN arrives when MINIMIZED has already paused the game, and
  // the second RESTORED finds it running. Both are still reported as handled.
  EXPECT_EQ(recorder->Calls, (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause", "resume"}));
  // False tells the caller that the event is not an application event and can go elsewhere.
  EXPECT_FALSE(SdlPlatform::HandleApplicationEvent(windowEvent(SDL_WINDOWEVENT_MOVED), paused));
  EXPECT_FALSE(SdlPlatform::HandleApplicationEvent(appEvent(SDL_MOUSEMOTION), paused));
  EXPECT_FALSE(Engine::QuitRequested());
  EXPECT_TRUE(SdlPlatform::HandleApplicationEvent(appEvent(SDL_QUIT), paused));
  EXPECT_TRUE(Engine::QuitRequested());
}

TEST_F(SdlBackendTest, TheWindowStaysHiddenUntilTheFirstFrameIsDrawn) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto platform = SdlPlatform::Open("test", 200, 100);
  ASSERT_NE(platform, nullptr);
  // Pumping events does not reveal the window by itself; only ShowWindow does.
  platform->PumpEvents();
  EXPECT_FALSE(platform->WindowShown());
  platform->ShowWindow();
  platform->PumpEvents();
  EXPECT_TRUE(platform->WindowShown());
}

TEST_F(SdlBackendTest, MouseBecomesTouchesAndEscapeTheBackKey) {
  // SDL's dummy video driver gives a window without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto platform = SdlPlatform::Open("test", 200, 100);
  ASSERT_NE(platform, nullptr);
  Screen::SetSize(200, 100);
  // SDL_Event is a union, so the type decides which member may be filled: motion carries a mask of
  // held buttons, a press or release the one button it concerns.
  auto mouse = [](Uint32 type, Uint8 button, int x, int y, Uint32 held = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = held;
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  };
  platform->HandleInputEvent(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 10));
  platform->HandleInputEvent(mouse(SDL_MOUSEMOTION, 0, 30, 40, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK));
  platform->HandleInputEvent(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40));
  // The events take effect for the game in this step, so Input is read after it.
  Engine::Step(1.0 / 60);
  EXPECT_EQ(Input::TouchCount(), 2) << "the right button adds a second finger";
  // Window points from the top become screen pixels from the bottom.
  EXPECT_EQ(Input::PointerPosition(0), (Vector2{30, 60}));
  // Both fingers sit where the one mouse is: 100 - 40 = 60 pixels from the bottom.
  EXPECT_EQ(Input::PointerPosition(1), (Vector2{30, 60}));

  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  platform->HandleInputEvent(escape);
  escape.key.repeat = 1;  // a held key repeats; the back key counts once
  platform->HandleInputEvent(escape);
  platform->HandleInputEvent(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 40));
  platform->HandleInputEvent(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 40));
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::GetPointerUp());
  // The last position stays readable after the finger has lifted, here the point of the release
  // itself.
  EXPECT_EQ(Input::PointerPosition(0), (Vector2{31, 60}));
}

TEST_F(SdlBackendTest, MixerVoicesPlayAndStop) {
  // The final 0 keeps a driver already set in the environment, unlike the 1 used for video above.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto audio = SdlAudio::Open();
  ASSERT_NE(audio, nullptr);
  int voice = audio->AcquireVoice();
  ASSERT_GE(voice, 0);
  // A voice counts as taken once acquired, even before anything plays on it.
  EXPECT_NE(audio->AcquireVoice(), voice);
  audio->Play(voice, SoundSynth::Get(SoundEffect::ThemeMusic), true, 0.5f);
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->Stop(voice);
  EXPECT_FALSE(audio->IsPlaying(voice));
}

// The mixer plays a clip from the clip's own samples: a clip the game lets go of stays alive
// while its voice plays, and goes (its voice stopped) once another clip is loaded.
TEST_F(SdlBackendTest, MixerHoldsAClipItPlaysUntilItLetsGoOfIt) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto audio = SdlAudio::Open();
  ASSERT_NE(audio, nullptr);
  const int first = audio->AcquireVoice(), second = audio->AcquireVoice();
  auto clip = std::make_shared<SoundClip>(SoundSynth::Make(SoundEffect::ThemeMusic));
  // A weak pointer sees whether the clip is alive without keeping it so.
  std::weak_ptr<const SoundClip> watched = clip;
  audio->Play(first, clip, true, 0.5f);
  // From here only the audio side can hold the clip.
  clip.reset();
  SDL_Delay(40);  // the mixer's thread reads the samples meanwhile
  EXPECT_FALSE(watched.expired());
  EXPECT_TRUE(audio->IsPlaying(first));
  SoundClipPtr click = SoundSynth::Get(SoundEffect::GearClick);
  // Waiting first lets Play load the click at once. The two checks below depend on that load,
  // since it is what releases the other clip.
  click->WaitMade();
  audio->Play(second, click, false, 0.5f);
  EXPECT_TRUE(watched.expired());
  EXPECT_FALSE(audio->IsPlaying(first));
}

// A clip still being made does not hold up the frame that plays it: it is made on a worker,
// counts as playing meanwhile, and starts at the first frame after it is made.
TEST_F(SdlBackendTest, MixerStartsAClipStillBeingMadeAtTheFrameAfterItIs) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto audio = SdlAudio::Open();
  ASSERT_NE(audio, nullptr);
  const int voice = audio->AcquireVoice();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> madeOnMainThread{false};
  auto clip = std::make_shared<SoundClip>();
  // The length is given ahead of the samples, which the clip does not have yet.
  clip->MadeLength = SoundSynth::Make(SoundEffect::GearClick).Samples.size();
  // The job captures a plain pointer to the samples. A shared pointer to the clip would form a
  // ring, clip to job to clip, and neither would be freed. The clip has to outlive the job, as it
  // does here.
  clip->Made = std::make_shared<MadeOnce>([&, samples = &clip->Samples] {
    if (std::this_thread::get_id() == mainThread) madeOnMainThread = true;
    *samples = SoundSynth::Make(SoundEffect::GearClick).Samples;
  });
  audio->Play(voice, clip, true, 0.5f);
  EXPECT_TRUE(audio->IsPlaying(voice));
  // Waits about five seconds at most and runs no engine frame, so nothing can start the voice
  // meanwhile.
  for (int i = 0; i < 5000 && !clip->Made->Done(); ++i) SDL_Delay(1);
  ASSERT_TRUE(clip->Made->Done());
  EXPECT_FALSE(madeOnMainThread);
  // Mix_Playing asks the mixer itself, whereas IsPlaying already counts the waiting clip.
  EXPECT_EQ(Mix_Playing(voice), 0);
  Engine::Step(1.0 / 60);
  EXPECT_NE(Mix_Playing(voice), 0);

  // Stopped while it waits, it does not start.
  auto later = std::make_shared<SoundClip>();
  later->Made = std::make_shared<MadeOnce>([] {});
  audio->Play(voice, later, false, 1);
  audio->Stop(voice);
  // Once the clip is made, the next step is where a voice still waiting would start.
  later->Made->Wait();
  Engine::Step(1.0 / 60);
  EXPECT_FALSE(audio->IsPlaying(voice));
}

}  // namespace
}  // namespace torvane
