/*
 * Checks the easing curves as plain functions, then drives tweens and sequences frame by frame and
 * compares the animated values with figures worked out by hand. Most cases create a transform,
 * start a tween on it and step the engine by a quarter second, so a one-second move spans four
 * frames. Callbacks count completions or record events with their frame number. Tables that need a
 * fresh frame count or an empty set of tweens shut the engine down before each row, which also
 * means that transforms from the row before must not be used again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tweens.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

constexpr double Step = 0.25;  // exact in binary, so tween ends fall on frames

class TweenTest : public testing::EngineTest {
 protected:
  // The reference belongs to the created object, so it must not be used after that object is
  // destroyed or the engine is shut down.
  Transform& NewTransform(const char* name = "t") { return GameObject::Create(name)->GetTransform(); }
  // Local x after each of `frames` steps.
  std::vector<float> TraceX(Transform& t, int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
      Engine::Step(Step);
      xs.push_back(t.LocalPosition.X);
    }
    return xs;
  }
};

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& label) {
  // A failed ASSERT returns from this helper only, so the loop below never indexes past the
  // shorter list, while the calling test carries on.
  ASSERT_EQ(actual.size(), expected.size()) << label;
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << label << " frame " << i + 1;
}

TEST(EaseTest, CurvesMatchKnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},           {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},     {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.9f, 0.988125f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndClampsProgress) {
  // Walks the enum by number, so it relies on consecutive values with Linear first and InOutBounce
  // last. A curve placed outside that span would not be tested.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6) << "ease " << e;
    EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6) << "ease " << e;
    // Progress outside 0 to 1 gives the end values instead of extrapolating, which matters most
    // for curves such as InBack that would otherwise run far off.
    EXPECT_NEAR(EaseValue(ease, -2), 0, 1e-6) << "ease " << e;
    EXPECT_NEAR(EaseValue(ease, 3), 1, 1e-6) << "ease " << e;
  }
}

TEST(EaseTest, OvershootShapesTheBackSwing) {
  // The pop of a fly-in icon uses OutBack with overshoot 1.5: less swing than the default.
  EXPECT_LT(EaseValue(Ease::OutBack, 0.5f, 1.5f), EaseValue(Ease::OutBack, 0.5f));
  // With no overshoot the quadratic term of the back curve vanishes and a plain cubic is left,
  // 0.875 at the halfway point.
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0), EaseValue(Ease::OutCubic, 0.5f), 1e-6);
}

TEST_F(TweenTest, MoveFollowsItsEaseFrameByFrameAndCompletesOnItsLastFrame) {
  struct Case {
    Ease ease;
    std::vector<float> xs;  // x after each 0.25 s frame of a 1 s move from 0 to 4
  } cases[] = {
      {Ease::Linear, {1, 2, 3, 4, 4}},
      {Ease::OutQuad, {1.75f, 3, 3.75f, 4, 4}},
      {Ease::InCubic, {0.0625f, 0.5f, 1.6875f, 4, 4}},
  };
  for (const auto& c : cases) {
    // Returns the frame count to 0, as completedFrame is checked against an absolute frame number.
    Engine::Shutdown();
    Transform& t = NewTransform();
    int completions = 0;
    long long completedFrame = -1;
    Tween tween = Tweens::LocalMove(t, {4, 0, 0}, 1).SetEase(c.ease).OnComplete([&] {
      ++completions;
      completedFrame = Time::FrameCount();
    });
    // Five frames for a four-frame move: the last one shows that the value holds and that the
    // completion is not reported twice. OutQuad at a quarter is 1 - 0.75 * 0.75 = 0.4375, and 4
    // times that is 1.75.
    ExpectNear(TraceX(t, 5), c.xs, "ease " + std::to_string(static_cast<int>(c.ease)));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedFrame, 4);
    EXPECT_FALSE(tween.IsActive()) << "completed tweens are killed by default";
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndWorldMoveHonoursTheParent) {
  auto* parent = GameObject::Create("parent");
  parent->GetTransform().LocalPosition = {10, 0, 0};
  parent->GetTransform().LocalScale = {2, 2, 2};
  auto* child = GameObject::Create("child", parent);
  Tweens::Move(child->GetTransform(), {14, 0, 0}, 1);
  Engine::RunFrames(2, Step);
  // Halfway through, OutQuad has covered 0.75 of the way from world 10 to 14, which is 13. A
  // linear default would give 12.
  EXPECT_NEAR(child->GetTransform().Position().X, 10 + 4 * 0.75f, 1e-5);
  Engine::RunFrames(2, Step);
  // World 14 under a parent at 10 with scale 2 is local (14 - 10) / 2 = 2.
  EXPECT_NEAR(child->GetTransform().LocalPosition.X, 2, 1e-5);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
  Transform& t = NewTransform();
  Tween tween = Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Engine::Step(Step);
  t.LocalPosition.X = 6;  // moved by someone else during the delay
  Engine::Step(Step);     // delay over: the tween starts here, from 6
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 6);
  // The target of 10 is absolute, so starting from 6 leaves 4 units for the second, one per frame.
  // Had the start been read on creation, the first value would be 2.5.
  ExpectNear(TraceX(t, 4), {7, 8, 9, 10}, "after the delay");
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, LoopTypesRepeatAsDescribed) {
  struct Case {
    // The types differ at the loop boundary in frame 4. Restart already shows the next loop's
    // start, 0, and shows the end value only when the last loop finishes. Yoyo shows 1 and turns
    // back; with three loops it ends forwards, at 1. Incremental carries on from 1 and ends at 3.
    LoopType type;
    std::vector<float> xs;  // a 1 s linear move of x from 0 to 1, three loops
  } cases[] = {
      {LoopType::Restart, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1, 1}},
      {LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1, 1}},
      {LoopType::Incremental, {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3, 3}},
  };
  for (const auto& c : cases) {
    Engine::Shutdown();
    Transform& t = NewTransform();
    int steps = 0, completions = 0;
    Tweens::LocalMoveX(t, 1, 1)
        .SetEase(Ease::Linear)
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    ExpectNear(TraceX(t, 13), c.xs, "loop type " + std::to_string(static_cast<int>(c.type)));
    // The last loop reports a step as well as the completion, so there are three steps, not two.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Transform& t = NewTransform();
  int steps = 0, completions = 0;
  Tween tween =
      Tweens::LocalMoveX(t, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completions;
      });
  Engine::RunFrames(100, Step);  // 25 s
  // 25 s in loops of 0.5 s are exactly 50 finished loops, which leaves the tween at the start of a
  // forward one.
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_TRUE(std::isinf(tween.Duration()));
  tween.Kill(true);  // completing an endless tween ends the loop it is in: the 51st, forwards
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 1);
  // Kill(true) counts as a completion even though the tween could never reach one by itself.
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, GameTimeFollowsTheTimeScaleUnscaledTimeDoesNot) {
  Transform& game = NewTransform("game");
  Transform& real = NewTransform("real");
  Tweens::LocalMoveX(game, 1, 1).SetEase(Ease::Linear);
  Tweens::LocalMoveX(real, 1, 1).SetEase(Ease::Linear).SetUnscaledTime();
  Time::SetTimeScale(0.5);
  // At half scale two frames give 0.25 s of game time but 0.5 s of real time, hence the two
  // different positions.
  Engine::RunFrames(2, Step);
  EXPECT_FLOAT_EQ(game.LocalPosition.X, 0.25f);
  EXPECT_FLOAT_EQ(real.LocalPosition.X, 0.5f);
  Time::SetTimeScale(0);
  // Scale 0 freezes the game tween where it is, while the unscaled one gets its remaining half
  // second.
  Engine::RunFrames(2, Step);
  EXPECT_FLOAT_EQ(game.LocalPosition.X, 0.25f);
  EXPECT_FLOAT_EQ(real.LocalPosition.X, 1);
}

TEST_F(TweenTest, UnscaledDelayedCallRunsOnRealTime) {
  // A toast fades after a delay of real time, also while the game is slowed down.
  int game = 0, real = 0;
  Tweens::DelayedCall(0.5f, [&] { ++game; });
  Tweens::DelayedCall(0.5f, [&] { ++real; }).SetUnscaledTime();
  Time::SetTimeScale(0.5);
  Engine::Step(Step);
  EXPECT_EQ(real, 0);
  Engine::Step(Step);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  // Each frame is worth 0.125 s of game time, so the scaled call is due on the fourth frame, the
  // unscaled one on the second.
  Engine::RunFrames(2, Step);
  EXPECT_EQ(game, 1);
  Engine::RunFrames(8, Step);
  EXPECT_EQ(game + real, 2) << "a delayed call runs once";
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  std::vector<std::string> events;
  Tween ta =
      Tweens::LocalMoveX(a, 4, 1).SetEase(Ease::Linear).OnComplete([&] { events.push_back("a complete"); }).OnKill([&] {
        events.push_back("a kill");
      });
  Tween tb =
      Tweens::LocalMoveX(b, 4, 1).SetEase(Ease::Linear).OnComplete([&] { events.push_back("b complete"); }).OnKill([&] {
        events.push_back("b kill");
      });
  Engine::Step(Step);
  ta.Kill();
  tb.Kill(true);
  // No frame passes between the kills and this check, so the callbacks run inside Kill itself. A
  // plain kill skips the completion; a completing kill reports it before the kill.
  EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
  EXPECT_FLOAT_EQ(a.LocalPosition.X, 1);
  EXPECT_FLOAT_EQ(b.LocalPosition.X, 4);
  // Enough frames for the killed tween to have finished, had it still been running.
  Engine::RunFrames(4, Step);
  EXPECT_FLOAT_EQ(a.LocalPosition.X, 1);
  EXPECT_FALSE(ta.IsActive());
  ta.Restart();  // a dead handle does nothing
  Engine::Step(Step);
  EXPECT_FLOAT_EQ(a.LocalPosition.X, 1);
}

TEST_F(TweenTest, PausePlayRestartAndIsPlaying) {
  Transform& t = NewTransform();
  int completions = 0;
  // Without SetAutoKill(false) the tween would be killed on completion, and the later Play and
  // Restart would act on a dead handle.
  Tween tween = Tweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completions; });
  Engine::Step(Step);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  Engine::RunFrames(3, Step);
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 1);
  tween.Play();
  EXPECT_TRUE(tween.IsPlaying());
  // Pausing kept the quarter already played, so three frames are enough for the rest.
  Engine::RunFrames(3, Step);
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 4);
  EXPECT_TRUE(tween.IsActive()) << "kept: auto-kill is off";
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();  // a completed tween does not play again without a restart
  Engine::Step(Step);
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 4);

  tween.Restart();
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 0) << "a restart shows the start value at once";
  EXPECT_TRUE(tween.IsPlaying());
  ExpectNear(TraceX(t, 4), {1, 2, 3, 4}, "after the restart");
  // One completion for each full run; the Play on the finished tween added none.
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RestartWhilePlayingKeepsTheFirstStartValue) {
  // A counter punch is restarted while it plays; it returns to its rest scale, not to
  // wherever the punch had taken it.
  Transform& t = NewTransform();
  Tween punch = Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1, 4, 1).SetAutoKill(false);
  Engine::Step(Step);
  // Makes sure that the punch has really moved the scale, or the check after the restart would
  // prove nothing.
  EXPECT_GT(t.LocalScale.X, 1.01f);
  punch.Restart();
  EXPECT_FLOAT_EQ(t.LocalScale.X, 1);
  Engine::RunFrames(4, Step);
  EXPECT_FLOAT_EQ(t.LocalScale.X, 1);
}

TEST_F(TweenTest, KillByTargetAndById) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* owner = GameObject::Create("owner");
  Tween a1 = Tweens::LocalMoveX(a->GetTransform(), 1, 1);
  Tween a2 = Tweens::Scale(a->GetTransform(), 2.0f, 1).SetId("boost");
  // The id here is a pointer to an object that the tween does not animate, so killing by id and
  // killing by target stay separate.
  Tween b1 = Tweens::LocalMoveX(b->GetTransform(), 1, 1).SetId(owner);
  Tween b2 = Tweens::Scale(b->GetTransform(), 2.0f, 1).SetId("boost");
  Sequence holdsA = Tweens::NewSequence().Append(Tweens::LocalMoveY(a->GetTransform(), 1, 1));
  Tween b3 = Tweens::LocalMoveY(b->GetTransform(), 1, 1);
  EXPECT_TRUE(Tweens::IsTweening(a));

  // Takes one tween from each object, since an id is not tied to a target.
  EXPECT_EQ(Tweens::KillById("boost"), 2);
  EXPECT_FALSE(a2.IsActive());
  EXPECT_FALSE(b2.IsActive());
  EXPECT_EQ(Tweens::KillById(owner), 1);
  EXPECT_FALSE(b1.IsActive());
  // a2 has already gone by id, so this counts a1 and the sequence. The sequence counts once; the
  // tween inside it is not added.
  EXPECT_EQ(Tweens::KillByTarget(a), 2);
  EXPECT_FALSE(a1.IsActive());
  EXPECT_FALSE(holdsA.IsActive()) << "a sequence that animates the target goes too";
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(b3.IsActive());
  // b3 is the one left, the only tween with neither a matching id nor a as its target.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_EQ(Tweens::KillByTarget(a), 0);
}

TEST_F(TweenTest, TweenOfADestroyedTargetIsKilledQuietly) {
  auto* doomed = GameObject::Create("doomed");
  auto* keeper = GameObject::Create("keeper");
  int callbacks = 0;
  // Both callbacks raise the same counter, so the zero below shows that the death of a target
  // triggers neither completion nor kill, unlike an explicit Kill.
  Tween single =
      Tweens::LocalMoveX(doomed->GetTransform(), 4, 1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  // Only one of the two animated objects is destroyed, yet the whole sequence has to end,
  // including the part that moves the keeper.
  Sequence sequence = Tweens::NewSequence()
                          .Append(Tweens::LocalMoveX(keeper->GetTransform(), 4, 1))
                          .Join(Tweens::Scale(doomed->GetTransform(), 3.0f, 1))
                          .OnComplete([&] { ++callbacks; });
  Engine::Step(Step);
  GameObject::Destroy(doomed);
  Engine::Step(Step);  // still there during this frame, gone at its end
  Engine::RunFrames(6, Step);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(single.IsActive());
  EXPECT_FALSE(sequence.IsActive()) << "a sequence dies with any object it animates";
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweenOfAWidgetValueStopsWithTheWidget) {
  struct Widget : Component {
    float Alpha = 1;
  };
  auto* go = GameObject::Create("widget");
  auto* widget = go->AddComponent<Widget>();
  // The getter and setter hold a raw pointer, so the first argument is what ties the tween's life
  // to the widget. With nullptr there the tween would have nothing to stop it once the widget is
  // freed.
  Tween fade = Tweens::To<float>(
                   widget, [widget] { return widget->Alpha; }, [widget](float a) { widget->Alpha = a; }, 0.0f, 1)
                   .SetEase(Ease::Linear);
  Engine::Step(Step);
  EXPECT_FLOAT_EQ(widget->Alpha, 0.75f);
  GameObject::Destroy(widget);  // the component only; its object stays
  Engine::RunFrames(4, Step);   // ASan: the setter must not touch the freed widget
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, SequenceRunsAppendJoinIntervalAndCallbacksOnOneTimeline) {
  Transform& t = NewTransform();
  std::vector<std::string> events;
  // Returns a callback that reads the frame number when it runs, not when it is made. It refers to
  // events, which must outlive the sequence.
  auto mark = [&](const char* what) {
    return [&events, what] { events.push_back(what + std::string(" f") + std::to_string(Time::FrameCount())); };
  };
  Sequence s = Tweens::NewSequence()
                   .Append(Tweens::LocalMoveX(t, 2, 0.5f).SetEase(Ease::Linear))
                   .Join(Tweens::LocalMoveY(t, 1, 1).SetEase(Ease::Linear))
                   .AppendInterval(0.5f)
                   .AppendCallback(mark("callback"))
                   .Append(Tweens::LocalMoveX(t, 0, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))  // delay kept as a gap
                   .OnComplete(mark("complete"));
  // The joined moves last as long as the longer one, 1 s. The interval brings that to 1.5, the
  // callback adds nothing, and the last move adds its 0.25 delay and 0.5 of movement.
  EXPECT_FLOAT_EQ(s.Duration(), 2.25f);
  std::vector<Vector3> at;
  for (int i = 0; i < 10; ++i) {
    Engine::Step(Step);
    at.push_back(t.LocalPosition);
  }
  // Y climbs until frame 4 while X has been done since frame 2. The delay holds X at 2 through
  // frame 7, at 1.75 s; the last move then takes frames 8 and 9.
  std::vector<Vector3> expected = {{1, 0.25f}, {2, 0.5f}, {2, 0.75f}, {2, 1}, {2, 1},
                                   {2, 1},     {2, 1},    {1, 1},     {0, 1}, {0, 1}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(at[i].X, expected[i].X, 1e-5) << "frame " << i + 1;
    EXPECT_NEAR(at[i].Y, expected[i].Y, 1e-5) << "frame " << i + 1;
  }
  // The interval ends when the longer joined tween ends, at 1.5 s (frame 6).
  EXPECT_EQ(events, (std::vector<std::string>{"callback f6", "complete f9"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, LoopingSequenceRewindsToTheStartValuesEachLoop) {
  // A pulse: up to 2, back down to the rest scale, a rest; forever.
  Transform& t = NewTransform();
  Sequence pulse = Tweens::NewSequence()
                       .Append(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
                       .Append(Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear))
                       .AppendInterval(0.5f)
                       .SetLoops(-1);
  std::vector<float> xs;
  for (int i = 0; i < 8; ++i) {
    Engine::Step(Step);
    xs.push_back(t.LocalScale.X);
  }
  // One loop is six frames: two up, two down and two of rest. Frames 7 and 8 match 1 and 2, so the
  // second loop starts from the rest scale again.
  ExpectNear(xs, {1.5f, 2, 1.5f, 1, 1, 1, 1.5f, 2}, "pulse");

  // Stopped midway, the element keeps its size; a restart first returns it to rest.
  Engine::Step(Step);  // 1.5 on the way down
  pulse.Pause();
  Engine::RunFrames(3, Step);
  EXPECT_FLOAT_EQ(t.LocalScale.X, 1.5f);
  pulse.Restart();
  EXPECT_FLOAT_EQ(t.LocalScale.X, 1);
  Engine::Step(Step);
  // Same size as when paused, but now on the way up: the restart put the sequence back to its
  // first step.
  EXPECT_FLOAT_EQ(t.LocalScale.X, 1.5f);
}

TEST_F(TweenTest, RestartedSequenceRunsItsInstantStepsAtOnceAndOnlyFinishedRunsCallBack) {
  // A kept fly-in: shrink to nothing at once, then fly; restarted while in flight.
  Transform& t = NewTransform();
  t.LocalScale = {5, 5, 5};
  int arrivals = 0;
  // The first tween has no duration, so it sets the scale the moment the sequence reaches it.
  // SetFrom pins the start of the flight at 0; without it a restart would depend on a start value
  // read from the transform.
  Sequence fly = Tweens::NewSequence()
                     .Append(Tweens::Scale(t, 0.0f, 0))
                     .Append(Tweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear).SetFrom(0.0f))
                     .OnComplete([&] { ++arrivals; })
                     .SetAutoKill(false)
                     .Pause();
  Engine::RunFrames(2, Step);
  EXPECT_FLOAT_EQ(t.LocalScale.X, 5) << "created paused";
  // Restart also sets a paused sequence going, and the checks below see the start values before
  // any frame has run.
  fly.Restart();
  EXPECT_FLOAT_EQ(t.LocalScale.X, 0);
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 0);
  Engine::RunFrames(2, Step);
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 2);
  // Upsets the scale in mid-flight, to show that a restart runs the instant step again instead of
  // treating it as done.
  t.LocalScale = {7, 7, 7};
  fly.Restart();
  EXPECT_FLOAT_EQ(t.LocalScale.X, 0);
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 0);
  Engine::RunFrames(5, Step);
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 4);
  // The first flight was cut off halfway and does not count; only the second one arrives.
  EXPECT_EQ(arrivals, 1);
  EXPECT_TRUE(fly.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackwardsThroughItsTweens) {
  Transform& t = NewTransform();
  int callbacks = 0;
  Tweens::NewSequence()
      .Append(Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .Append(Tweens::LocalMoveX(t, 3, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // Two frames to 1 and two to 3, then the same values in reverse. The backward pass needs the
  // second tween to return to 1, the start it read on the way forwards. Frame 9 shows that 0 holds
  // once both loops are over.
  ExpectNear(TraceX(t, 9), {0.5f, 1, 2, 3, 2, 1, 0.5f, 0, 0}, "yoyo sequence");
  EXPECT_EQ(callbacks, 2) << "passed once each way";
}

TEST_F(TweenTest, SequenceCallbacksAtItsEdgesRunEveryLoop) {
  // A glare sweep: rest, move from a fixed start, then jump back at the end of each loop.
  Transform& t = NewTransform();
  int resets = 0;
  // The reset sits at the very end of the timeline, on the same instant as the loop boundary, so
  // it must be neither skipped nor run twice when the sequence wraps.
  Tweens::NewSequence()
      .AppendInterval(0.5f)
      .Append(Tweens::LocalMoveX(t, 2, 0.5f).SetEase(Ease::Linear).SetFrom(-2.0f))
      .AppendCallback([&] {
        ++resets;
        t.LocalPosition.X = -2;
      })
      .SetLoops(3);
  // Each loop is four frames. Frame 1 shows 0 because nothing has touched X yet, and frame 2 jumps
  // to the fixed start of -2. The sweep would end at 2 in frame 4, but the callback runs after the
  // tween in that frame, so -2 is seen.
  ExpectNear(TraceX(t, 13), {0, -2, 0, -2, -2, -2, 0, -2, -2, -2, 0, -2, -2}, "glare");
  EXPECT_EQ(resets, 3);
}

TEST_F(TweenTest, TweenInASequenceIsDrivenOnlyByIt) {
  Transform& t = NewTransform();
  Tween inner = Tweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear);
  Sequence s = Tweens::NewSequence().Append(inner);
  // Once appended, the tween ignores Kill and Pause through its own handle. Were they obeyed, X
  // would not be at 2 after half a second.
  inner.Kill();
  inner.Pause();
  Engine::RunFrames(2, Step);
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 2);
  EXPECT_TRUE(inner.IsPlaying());
  s.Pause();
  // The inner handle reports the state of the sequence that drives it.
  EXPECT_FALSE(inner.IsPlaying());
  Sequence other = Tweens::NewSequence().Append(inner);  // already taken: left out
  EXPECT_FLOAT_EQ(other.Duration(), 0);
}

TEST_F(TweenTest, RotationModes) {
  struct Case {
    RotateMode mode;
    float from, to;
    // Fast takes the smaller turn: 0 to 350 becomes -10 degrees, so half is -5, and 170 to -170
    // becomes +20, so half is 180. FastBeyond360 uses the numbers as given.
    float half;  // angle halfway, linear
  } cases[] = {
      {RotateMode::Fast, 0, 350, -5},      // the short way round
      {RotateMode::Fast, 170, -170, 180},  // across 180
      {RotateMode::FastBeyond360, 0, 350, 175},
      {RotateMode::FastBeyond360, 30, 30 + 7200, 30 + 3600},  // a wheel spin of twenty turns
  };
  for (const auto& c : cases) {
    Engine::Shutdown();
    Transform& t = NewTransform();
    t.LocalEulerAngles.Z = c.from;
    Tweens::LocalRotate(t, {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
    Engine::RunFrames(2, Step);
    // Compares the raw angle without wrapping it. After ten turns 3630 looks the same as 30, and
    // only the raw value proves that the wheel has spun.
    EXPECT_NEAR(t.LocalEulerAngles.Z, c.half, 1e-3) << c.from << " to " << c.to;
  }
}

TEST_F(TweenTest, WorldRotationAccountsForTheParentTurn) {
  auto* parent = GameObject::Create("parent");
  parent->GetTransform().LocalEulerAngles.Z = 90;
  auto* child = GameObject::Create("child", parent);
  Tweens::Rotate(child->GetTransform(), {0, 0, 450}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Engine::RunFrames(4, Step);
  EXPECT_NEAR(child->GetTransform().RotationZ(), 450, 1e-3);
  // The parent supplies 90 of the 450 degrees. The remaining 360 must stay a full turn rather than
  // be reduced to 0.
  EXPECT_NEAR(child->GetTransform().LocalEulerAngles.Z, 360, 1e-3);
}

TEST_F(TweenTest, RelativeIncrementalSpinKeepsTurning) {
  // A loading icon: +360 degrees in 1 s, forever, each loop from where the last ended.
  Transform& t = NewTransform();
  Tweens::LocalRotate(t, {0, 0, 360}, 1, RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  Engine::RunFrames(10, Step);
  // Ten frames are 2.5 s, so two and a half turns of 360. The angle adds up across loops and is
  // not wrapped.
  EXPECT_NEAR(t.LocalEulerAngles.Z, 900, 1e-3);
}

TEST_F(TweenTest, SpeedBasedDurationFollowsTheDistance) {
  Transform& t = NewTransform();
  t.LocalPosition = {1, 0, 0};
  Tween tween = Tweens::LocalMove(t, {-1, 0, 0}, 2).SetSpeedBased().SetEase(Ease::Linear);  // 2 units a second
  Engine::Step(Step);
  // With SetSpeedBased the last argument is a speed, so the duration follows from the distance:
  // from 1 to -1 is 2 units, at 2 units a second, 1 s.
  EXPECT_FLOAT_EQ(tween.Duration(), 1);
  EXPECT_FLOAT_EQ(t.LocalPosition.X, 0.5f);
  Engine::RunFrames(3, Step);
  EXPECT_FLOAT_EQ(t.LocalPosition.X, -1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, PunchSwingsOutAndReturnsShakeStaysWithinItsStrength) {
  Transform& t = NewTransform();
  // A wiggle: elasticity 0 never swings past the start.
  Tweens::PunchRotation(t, {0, 0, -10}, 1, 4, 0);
  float lowest = 0, highest = 0;
  // A step of 1/64 is exact in binary, so 64 frames make exactly one second, and it is fine enough
  // to catch the peak of a swing between frames.
  for (int i = 0; i < 64; ++i) {
    Engine::Step(1.0 / 64);
    lowest = std::min(lowest, t.LocalEulerAngles.Z);
    highest = std::max(highest, t.LocalEulerAngles.Z);
  }
  // The first swing has to come close to the full -10; the check on highest then shows that it
  // never crosses to the other side.
  EXPECT_NEAR(lowest, -10, 0.5f);
  EXPECT_LE(highest, 1e-4f);
  EXPECT_FLOAT_EQ(t.LocalEulerAngles.Z, 0);

  Transform& s = NewTransform("shaken");
  s.LocalPosition = {5, 5, 0};
  Tween shake = Tweens::ShakePosition(s, 1, 2, 10);
  float farthest = 0;
  for (int i = 0; i < 64; ++i) {
    Engine::Step(1.0 / 64);
    // Measures the distance from rest, so the strength of 2 limits X and Y together, not each axis
    // by itself.
    farthest = std::max(farthest, Vector3::Distance(s.LocalPosition, {5, 5, 0}));
    EXPECT_FLOAT_EQ(s.LocalPosition.Z, 0);
  }
  // A lower limit too, or a shake that never moved would pass.
  EXPECT_GT(farthest, 0.5f);
  EXPECT_LE(farthest, 2 + 1e-4f);
  EXPECT_NEAR(s.LocalPosition.X, 5, 1e-5);
  EXPECT_NEAR(s.LocalPosition.Y, 5, 1e-5);
  EXPECT_FALSE(shake.IsActive());
}

TEST_F(TweenTest, FadeChangesOnlyTheAlphaAndValueNeedsNoObject) {
  Color tint(0.2f, 0.4f, 0.6f, 1);
  // There is no target object here, so nothing ends this tween early. The captured color must
  // outlive it, which holds because the tween finishes within the test.
  Tweens::Fade(
      nullptr, [&] { return tint; }, [&](Color c) { tint = c; }, 0, 1)
      .SetEase(Ease::Linear);
  std::vector<float> values;
  Tweens::Value(10.0f, 20.0f, 1, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
  Engine::RunFrames(2, Step);
  EXPECT_EQ(tint, Color(0.2f, 0.4f, 0.6f, 0.5f));
  Engine::RunFrames(2, Step);
  EXPECT_EQ(tint.A, 0) << "the end is written exactly";
  // The setter runs once per frame from the first step on; the start value of 10 is never passed
  // to it.
  ExpectNear(values, {12.5f, 15, 17.5f, 20}, "value");
}

TEST_F(TweenTest, CallbacksMayMakeRestartAndKillTweens) {
  Transform& t = NewTransform();
  Transform& other = NewTransform("other");
  // Declared ahead of the callback, which assigns it through a reference while the engine is
  // updating tweens.
  Tween chained;
  Tween victim = Tweens::LocalMoveY(other, 10, 10);
  Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    chained = Tweens::LocalMoveX(t, 0, 0.5f).SetEase(Ease::Linear);  // starts next frame
    // Ends a different tween, one with most of its 10 s left, from inside a completion callback.
    victim.Kill();
  });
  // Frame 2 still shows the end of the first move; the chained one first moves X in frame 3.
  ExpectNear(TraceX(t, 4), {0.5f, 1, 0.5f, 0}, "chained");
  EXPECT_FALSE(victim.IsActive());

  // A tween that restarts itself from its own completion loops for ever.
  int runs = 0;
  Tween self = Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
  self.OnComplete([&] {
    // Restarts after the first and second run only. Three runs of two frames each fit in the eight
    // frames, and the third stays complete because auto-kill is off.
    if (++runs < 3) self.Restart();
  });
  Engine::RunFrames(8, Step);
  EXPECT_EQ(runs, 3);
  EXPECT_TRUE(self.IsComplete());
}

TEST_F(TweenTest, AStaleHandleNeverControlsALaterTween) {
  Transform& t = NewTransform();
  Tween old = Tweens::LocalMoveX(t, 1, 0.25f);
  Engine::Step(Step);
  EXPECT_FALSE(old.IsActive());
  Tween fresh = Tweens::LocalMoveY(t, 1, 1);  // may reuse the old one's storage
  // The old handle has to recognise that its tween is gone, even if the new tween occupies the
  // same storage.
  old.Kill();
  old.Pause();
  EXPECT_TRUE(fresh.IsPlaying());
  Tween empty;
  // A handle that was never bound accepts chained calls and stays inactive.
  empty.SetLoops(3).Restart();
  EXPECT_FALSE(empty.IsActive());

  Engine::Shutdown();
  EXPECT_FALSE(fresh.IsActive()) << "shutdown drops every tween";
  // A new transform is needed, since t went with the shutdown.
  Transform& again = NewTransform();
  Tweens::LocalMoveX(again, 1, 0.25f).SetEase(Ease::Linear);
  Engine::Step(Step);
  EXPECT_FLOAT_EQ(again.LocalPosition.X, 1) << "tweens run again after a shutdown";
}

}  // namespace
}  // namespace torvane
