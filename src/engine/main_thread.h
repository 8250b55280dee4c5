#pragma once

#include <functional>

namespace torvane {

// Work finished on another thread hands its continuation to the main thread here;
// the frame loop runs it at the start of the next frame. Post is thread-safe.
class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted so far (the engine calls it each frame).
  static void Drain();
  static size_t PendingCount();
};

}  // namespace torvane
