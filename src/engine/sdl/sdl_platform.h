#pragma once

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace torvane {

// The desktop window and its events. Mouse and keys become touches and the back key;
// window and application events become the engine's pause, focus and quit.
class SdlPlatform {
 public:
  // Starts SDL's video and opens a resizable window of that size (points), hidden until
  // ShowWindow so that nobody sees it black before the first frame; nullptr (logged) when
  // there is no display.
  static std::unique_ptr<SdlPlatform> Open(const std::string& title, int width, int height);
  // Shows the window; call once the first frame is drawn. Later calls do nothing.
  void ShowWindow();
  bool WindowShown() const;
  // Ends what is left of SDL at the program's end, after every SDL object is gone.
  static void QuitSdl();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  SDL_Window* Window() const { return window; }
  // Handles every pending event; waits up to waitMilliseconds for the first one (0: no wait).
  void PumpEvents(int waitMilliseconds = 0);
  bool Minimized() const;

  // The one place where window and application events become pause, focus and quit.
  // Returns whether the event was one of them. The paused state is kept so that two
  // causes of a pause (hidden and minimized) raise it once.
  static bool HandleApplicationEvent(const SDL_Event& event, bool& paused);

  // The left button is the first finger; the right button held adds a second finger at
  // the same place (to try two-finger rules with a mouse). Positions arrive in window
  // points and leave as screen pixels, y up.
  void HandleInputEvent(const SDL_Event& event);

 private:
  explicit SdlPlatform(SDL_Window* window) : window(window) {}
  float PixelsPerPoint() const;
  SDL_Window* window;
  bool paused = false;
};

}  // namespace torvane
