/*
 * Owns the window and turns SDL's event queue into engine calls. PumpEvents first brings SDL's
 * text input in line with the focused field, then drains the queue. Each event goes to
 * HandleApplicationEvent, and only what that declines reaches HandleInputEvent. The `paused` flag
 * lives across pumps, so pause and resume are passed on only when they change something.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/ui_input_field.h"

namespace torvane {
namespace {

// One flag, not a count: after MINIMIZED and HIDDEN have both asked for a pause, the first SHOWN
// or RESTORED ends it.
void Pause(bool pause, bool& paused) {
  if (pause == paused) return;
  paused = pause;
  Audio::Backend().SetPaused(pause);
  Engine::SendApplicationPause(pause);
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("No display: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    // Gives back the subsystems started above, since no SdlPlatform exists yet whose destructor
    // would do it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(window));
}

SdlPlatform::~SdlPlatform() {
  // The window goes while the video subsystem it belongs to is still running.
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::ShowWindow() {
  if (!WindowShown()) SDL_ShowWindow(window);
}

bool SdlPlatform::WindowShown() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0; }

void SdlPlatform::QuitSdl() { SDL_Quit(); }

bool SdlPlatform::Minimized() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0; }

// Static, with the flag passed in, so it needs no window. Returning true keeps the event away from
// the input handling.
bool SdlPlatform::HandleApplicationEvent(const SDL_Event& event, bool& paused) {
  switch (event.type) {
    case SDL_QUIT:             // the window was closed (or the process asked to stop): save and leave
    case SDL_APP_TERMINATING:  // the system ends the app now
      Engine::RequestQuit();
      return true;
    case SDL_APP_WILLENTERBACKGROUND:  // a phone sends the app away: it stops being seen
      Pause(true, paused);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:  // and brings it back
      Pause(false, paused);
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:  // nobody can see the game: pause it
        case SDL_WINDOWEVENT_HIDDEN:
          Pause(true, paused);
          return true;
        case SDL_WINDOWEVENT_RESTORED:  // back on screen (also after un-maximizing: a no-op then)
        case SDL_WINDOWEVENT_SHOWN:
          Pause(false, paused);
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:  // another window takes the keyboard and mouse
          Engine::SendApplicationFocus(false);
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:  // the player is back in the game
          Engine::SendApplicationFocus(true);
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

// Compares widths only and uses the ratio for both axes: 800 points shown on 1600 pixels give 2. A
// window without a size gives 1, which avoids a division by zero.
float SdlPlatform::PixelsPerPoint() const {
  int points = 0, h = 0, pixels = 0;
  SDL_GetWindowSize(window, &points, &h);
  SDL_GetWindowSizeInPixels(window, &pixels, &h);
  return points > 0 && pixels > 0 ? static_cast<float>(pixels) / points : 1.0f;
}

void SdlPlatform::HandleInputEvent(const SDL_Event& event) {
  // Scales before flipping, because the flip works in screen pixels: at ratio 2 the point (100,
  // 50) becomes (200, 100) and is then turned y up.
  auto toScreen = [&](int x, int y) {
    float k = PixelsPerPoint();
    return Screen::FlipY({x * k, y * k});
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) Input::PushPointerDown(0, toScreen(event.button.x, event.button.y));
      if (event.button.button == SDL_BUTTON_RIGHT) Input::PushPointerDown(1, toScreen(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) Input::PushPointerUp(0, toScreen(event.button.x, event.button.y));
      if (event.button.button == SDL_BUTTON_RIGHT) Input::PushPointerUp(1, toScreen(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION: {
      Vector2 at = toScreen(event.motion.x, event.motion.y);
      // Pointer 0 follows the mouse even with no button down; pointer 1 moves only while the right
      // button is held.
      Input::PushPointerMove(0, at);
      if (event.motion.state & SDL_BUTTON_RMASK) Input::PushPointerMove(1, at);
      break;
    }
    case SDL_KEYDOWN:
      // Key repeats are ignored here, so a held key goes back once. Backspace below has no such
      // check and keeps erasing while held.
      if (event.key.repeat == 0 &&
          (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
        Input::PushBackKey();
      }
      if (event.key.keysym.sym == SDLK_BACKSPACE) InputField::BackspaceFocused();
      break;
    case SDL_TEXTINPUT:  // typed text (after the system's input method) for the focused field
      InputField::TypeIntoFocused(event.text.text);
      break;
    default:
      break;
  }
}

void SdlPlatform::PumpEvents(int waitMilliseconds) {
  // The on-screen keyboard and the input method follow the field that has the keyboard.
  const bool wantsText = InputField::Focused() != nullptr;
  // Asks SDL for its present state, so starting or stopping happens only on a change. Typed text
  // arrives as SDL_TEXTINPUT only while text input is active.
  if (wantsText != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (wantsText) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  SDL_Event event;
  // Only the first event may be waited for; a timeout leaves `have` false and skips the loop. The
  // rest are polled, so a busy queue adds no further wait.
  bool have = waitMilliseconds > 0 ? SDL_WaitEventTimeout(&event, waitMilliseconds) == 1 : SDL_PollEvent(&event) == 1;
  while (have) {
    if (!HandleApplicationEvent(event, paused)) HandleInputEvent(event);
    have = SDL_PollEvent(&event) == 1;
  }
}

}  // namespace torvane
