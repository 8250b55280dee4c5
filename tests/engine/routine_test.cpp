/*
 * Runs small coroutines on a component and drives the engine by hand, one frame at a time, to pin
 * down the frame on which each wait resumes. The coroutines report through the component's trace
 * or through pointers to the test's locals, and the tests compare those records after a chosen
 * number of frames. Other cases end routines by handle, destruction, deactivation or an exception,
 * then check that the handle agrees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

// The using-declaration makes StartRoutine callable from the tests. Trace shows order as well as
// count, since the routines append to it as they pass each point.
class Runner : public Component {
 public:
  std::vector<std::string> Trace;
  using Component::StartRoutine;
};

using RoutineTest = testing::EngineTest;

// The routine writes through pointers to the test's locals, so they must outlive it. The test
// presets both to -1, which stands for "not resumed yet".
Routine WaitThenMark(Runner* r, double seconds, long long* resumedFrame, double* resumedTime) {
  co_await WaitForSeconds(seconds);
  *resumedFrame = Time::FrameCount();
  *resumedTime = Time::GameTime();
  r->Trace.push_back("done");
}

TEST_F(RoutineTest, WaitForSecondsResumesOnFirstFrameAtOrAfterItsTime) {
  struct Case {
    double seconds;
    double step;
    long long frame;  // frame on which the routine must resume (started before frame 1)
  } cases[] = {
      {1.0, 0.25, 4},        // exactly on a frame boundary
      {1.0, 0.3, 4},         // 0.9 is too early, 1.2 is the first at or after
      {3.0, 1.0 / 60, 180},  // summed steps round to just below 3
      {0.0, 0.1, 1},         // a zero wait still waits for the next frame
  };
  for (const auto& c : cases) {
    // Starts each case at frame 0, because the expected frame is compared with the absolute
    // FrameCount.
    Engine::Shutdown();
    auto* r = GameObject::Create("runner")->AddComponent<Runner>();
    long long frame = -1;
    double at = -1;
    r->StartRoutine(WaitThenMark(r, c.seconds, &frame, &at));
    // Stops one frame short. For 1.0 s at 0.3 that is three frames, 0.9 s, and the single step
    // below reaches 1.2. The zero wait runs no frames here.
    Engine::RunFrames(static_cast<int>(c.frame) - 1, c.step);
    EXPECT_EQ(frame, -1) << "resumed early for " << c.seconds << " s at step " << c.step;
    Engine::Step(c.step);
    EXPECT_EQ(frame, c.frame) << c.seconds << " s at step " << c.step;
    // The tolerance is for the 1/60 case, where 180 summed steps may fall just short of 3.
    EXPECT_GE(at + 1e-9, c.seconds);
  }
}

// The second EndOfFrame is awaited while frame 1 is already ending, so it must resume at the end
// of frame 2, not at once.
Routine Steps(Runner* r) {
  r->Trace.push_back("start f" + std::to_string(Time::FrameCount()));
  co_await NextFrame();
  r->Trace.push_back("next f" + std::to_string(Time::FrameCount()));
  co_await EndOfFrame();
  r->Trace.push_back("eof f" + std::to_string(Time::FrameCount()));
  co_await EndOfFrame();
  r->Trace.push_back("eof f" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
  auto* r = GameObject::Create("runner")->AddComponent<Runner>();
  r->StartRoutine(Steps(r));  // runs to its first wait at once
  EXPECT_EQ(r->Trace, (std::vector<std::string>{"start f0"}));
  Engine::Step(0.1);
  Engine::Step(0.1);
  EXPECT_EQ(r->Trace, (std::vector<std::string>{"start f0", "next f1", "eof f1", "eof f2"}));
}

Routine Child(Runner* r) {
  r->Trace.push_back("child in");
  co_await WaitForSeconds(0.5);
  r->Trace.push_back("child out");
}

Routine Parent(Runner* r) {
  r->Trace.push_back("parent in");
  co_await Child(r);
  r->Trace.push_back("parent out");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  auto* r = GameObject::Create("runner")->AddComponent<Runner>();
  RoutineHandle handle = r->StartRoutine(Parent(r));
  // Four frames make 0.4 s, short of the child's 0.5. The fifth ends the child and resumes the
  // parent in the same frame.
  Engine::RunFrames(4, 0.1);
  EXPECT_EQ(r->Trace, (std::vector<std::string>{"parent in", "child in"}));
  EXPECT_TRUE(handle.IsRunning());
  Engine::Step(0.1);
  EXPECT_EQ(r->Trace, (std::vector<std::string>{"parent in", "child in", "child out", "parent out"}));
  EXPECT_FALSE(handle.IsRunning());
}

// Has no exit of its own, so any end seen in the test comes from outside the routine.
Routine Forever(Runner* r) {
  for (;;) {
    r->Trace.push_back("tick");
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, StopByHandleDestroyAndDeactivation) {
  auto* a = GameObject::Create("a")->AddComponent<Runner>();
  RoutineHandle handle = a->StartRoutine(Forever(a));
  Engine::RunFrames(2);
  handle.Stop();
  Engine::RunFrames(2);
  // One tick on starting and one for each of the two frames before Stop; the two frames after it
  // add none.
  EXPECT_EQ(a->Trace.size(), 3u);
  EXPECT_FALSE(handle.IsRunning());

  auto* b = GameObject::Create("b")->AddComponent<Runner>();
  Ref<Runner> ref(b);
  RoutineHandle bHandle = b->StartRoutine(Forever(b));
  GameObject::Destroy(&b->GetGameObject());
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Engine::Step(1.0 / 60);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(bHandle.IsRunning());
  Engine::RunFrames(3);  // would touch freed memory under the sanitizer if it still ran
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);

  auto* c = GameObject::Create("c")->AddComponent<Runner>();
  RoutineHandle cHandle = c->StartRoutine(Forever(c));
  // Deactivation ends the routine rather than pausing it: the trace keeps just the tick made on
  // starting.
  c->GetGameObject().SetActive(false);
  Engine::RunFrames(2);
  EXPECT_FALSE(cHandle.IsRunning());
  EXPECT_EQ(c->Trace.size(), 1u);
}

TEST_F(RoutineTest, WaitUntilAndRealtimeIgnoreTimeScale) {
  auto* r = GameObject::Create("runner")->AddComponent<Runner>();
  bool flag = false;
  // The lambda captures nothing on purpose. Parameters are copied into the coroutine frame, while
  // captures would live in the temporary closure, which is gone after this statement.
  r->StartRoutine([](Runner* self, bool* f) -> Routine {
    co_await WaitUntil([f] { return *f; });
    self->Trace.push_back("until");
    co_await WaitForSecondsRealtime(1.0);
    self->Trace.push_back("realtime");
    co_await WaitForSeconds(1.0);
    self->Trace.push_back("scaled");
  }(r, &flag));
  Engine::RunFrames(3);
  EXPECT_TRUE(r->Trace.empty());
  flag = true;
  Engine::Step(0.1);
  ASSERT_EQ(r->Trace.size(), 1u);
  // With game time frozen, ten frames of 0.1 still supply the second of real time. The scaled wait
  // that follows then gets nowhere in thirty more.
  Time::SetTimeScale(0);
  Engine::RunFrames(10, 0.1);
  ASSERT_EQ(r->Trace.size(), 2u);  // realtime ran on while the game time stood still
  Engine::RunFrames(30, 0.1);
  EXPECT_EQ(r->Trace.size(), 2u);
  Time::SetTimeScale(1);
  Engine::RunFrames(10, 0.1);
  EXPECT_EQ(r->Trace.size(), 3u);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
  auto* r = GameObject::Create("runner")->AddComponent<Runner>();
  LogCapture capture;
  // The child's wait and one more frame come before the throw, so it happens inside RunFrames, not
  // in StartRoutine.
  RoutineHandle handle = r->StartRoutine([](Runner* self) -> Routine {
    co_await Child(self);
    co_await NextFrame();
    throw std::runtime_error("boom");
  }(r));
  Engine::RunFrames(60);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Routine ended by an exception: boom"));
}

}  // namespace
}  // namespace torvane
