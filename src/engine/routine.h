#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace torvane {

class Routine;

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };

// What the scheduler knows of one running routine (the outermost coroutine and the
// innermost one it is currently waiting in).
struct RoutineState {
  std::coroutine_handle<> Root;
  std::coroutine_handle<> Leaf;
  std::shared_ptr<ObjectHandle> Owner;  // empty for routines without an owner
  bool HasOwner = false;
  WaitKind Wait = WaitKind::None;
  double Until = 0;
  std::function<bool()> Predicate;
  long long SuspendFrame = 0;
  bool SuspendedAtEndOfFrame = false;
  bool Running = false;
  bool Done = false;
  bool StopRequested = false;
  void* OwnerComponent = nullptr;
};

void SuspendOn(RoutineState& state, std::coroutine_handle<> leaf, WaitKind kind);

}  // namespace detail

// A per-frame resumable routine: a C++20 coroutine whose waits are resumed by the
// engine's frame loop. Create one by calling a function returning Routine, then hand
// it to Component::StartRoutine (or Routine::StartDetached). A routine may co_await
// another Routine to run it to its end first.
class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineState> State;  // set when started or awaited
    std::coroutine_handle<> Continuation;          // the routine awaiting this one
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // co_await on a Routine runs it as a child of the awaiting routine.
  bool await_ready() const noexcept { return !handle || handle.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
  std::coroutine_handle<promise_type> handle;
};

// Names one started routine; stays safe to use after the routine ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state(std::move(state)) {}
  bool IsRunning() const;
  // Ends the routine at its current wait; from inside the routine, at its next wait.
  void Stop();

 private:
  std::weak_ptr<detail::RoutineState> state;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

// Resumes on the first frame whose game time is at or after now + seconds.
struct WaitForSeconds {
  explicit WaitForSeconds(double seconds) : Seconds(seconds) {}
  double Seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

// Like WaitForSeconds on unscaled time, so it runs on while the time scale is 0.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double seconds) : Seconds(seconds) {}
  double Seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

// Checks the predicate once per frame, after the updates, and resumes once it is true.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> predicate) : Predicate(std::move(predicate)) {}
  std::function<bool()> Predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

// Runs every started routine; the engine calls it in its frame phases.
class RoutineScheduler {
 public:
  // Runs the routine up to its first wait and keeps it while its owner lives.
  static RoutineHandle Start(Routine routine, const Object* owner, void* ownerComponent);
  static void StopAllOf(const void* ownerComponent);
  static void StopAll();
  // Resumes routines waiting for a frame, a time or a predicate.
  static void RunUpdatePhase();
  static void RunEndOfFramePhase();
  static size_t RunningCount();
};

}  // namespace torvane
