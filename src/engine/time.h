#pragma once

namespace torvane {

// Frame time. The engine advances it once per frame; tests drive it with a fixed step
// (Engine::RunFrames). Times are seconds since the engine started.
class Time {
 public:
  static double GameTime() { return gameTime; }
  static double DeltaTime() { return deltaTime; }
  static double UnscaledTime() { return unscaledTime; }
  static double UnscaledDeltaTime() { return unscaledDeltaTime; }
  static double TimeScale() { return timeScale; }
  static void SetTimeScale(double scale) { timeScale = scale < 0 ? 0 : scale; }
  static long long FrameCount() { return frameCount; }
  static double RealtimeSinceStartup() { return unscaledTime; }

  // Starts the next frame: called by the engine only.
  static void BeginFrame(double unscaledDeltaSeconds);
  static void Reset();

 private:
  static inline double gameTime = 0;
  static inline double deltaTime = 0;
  static inline double unscaledTime = 0;
  static inline double unscaledDeltaTime = 0;
  static inline double timeScale = 1;
  static inline long long frameCount = 0;
};

}  // namespace torvane
