/*
 * Shows warnings through the hub and follows the chosen toast's text, height, alpha and input
 * blocking over time. A toast rises for 0.5 s, holds for 0.2 s and fades for 0.5 s or longer, and
 * the tests place their reads around those moments. They also cover the turn through the pool, the
 * reuse of a busy toast and a pool with toasts missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "ui/interface_hub.h"
#include "ui/persistent_ui_manager.h"
#include "ui_test_support.h"

namespace torvane {
namespace {

// The hub's own pool of three toasts.
class WarningToastTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    hub = CreateInterfaceHub();
    Engine::Step(Step);
  }
  SlideUpAndFade& Toast(int index) { return *hub->_errors.at(index); }
  static std::string Message(SlideUpAndFade& toast) { return toast.messageText->Value; }
  static float Alpha(SlideUpAndFade& toast) { return toast.Group()->Alpha; }
  static float Y(SlideUpAndFade& toast) { return toast.GetTransform().LocalPosition.Y; }
  // Counts unscaled time, because the hold does not slow down with the game; the tiny slack keeps
  // rounding from adding a frame.
  static void RunUntilReal(double unscaled) {
    while (Time::UnscaledTime() < unscaled - 1e-9) Engine::Step(Step);
  }

  PersistentUIManager* hub = nullptr;
};

TEST_F(WarningToastTest, WarningsTakeThePoolInTurnStartingWithTheSecondToast) {
  ASSERT_EQ(hub->_errors.size(), 3u);
  const float restY = Y(Toast(1));
  for (const char* message : {"one", "two", "three"}) hub->ShowMessageWarningToUser(message, 0);
  EXPECT_EQ(Message(Toast(1)), "one");
  EXPECT_EQ(Message(Toast(2)), "two");
  EXPECT_EQ(Message(Toast(0)), "three");
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(Toast(i)), 1) << "toast " << i;

  RunFor(0.25);
  // Halfway through the rise, so the next message finds the toast away from its resting place.
  ASSERT_GT(Y(Toast(1)), restY) << "rising";
  hub->ShowMessageWarningToUser("four", 0);
  EXPECT_EQ(hub->LastToastIndex(), 1);
  EXPECT_EQ(Message(Toast(1)), "four");
  EXPECT_FLOAT_EQ(Y(Toast(1)), restY) << "starts again from the bottom";
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Y(Toast(1)), restY + Toast(1).slideUpAmount);
  EXPECT_FLOAT_EQ(Alpha(Toast(1)), 1);
}

TEST_F(WarningToastTest, AToastRisesHoldsOnRealTimeAndFadesForItsMessagesTime) {
  struct Case {
    const char* Name;
    // Seconds added to the fade: 0.5 + 2 = 2.5, while -1 leaves 0.5.
    float Extension;
    double TimeScale;
    double FadeSeconds;  // of game time
  };
  const Case cases[] = {
      {"plain warning", 0, 1, 0.5},
      {"extended by two seconds", 2, 1, 2.5},
      {"a negative extension is ignored", -1, 1, 0.5},
      {"slowed game: the hold stays 0.2 real seconds", 0, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Time::SetTimeScale(c.TimeScale);
    // The same turn the hub takes: after toast 2 comes (2 + 1) % 3 = 0.
    SlideUpAndFade& toast = Toast((hub->LastToastIndex() + 1) % 3);
    const float restY = Y(toast);
    const double shownAt = Time::UnscaledTime();
    hub->ShowMessageWarningToUser(c.Name, c.Extension);
    EXPECT_FLOAT_EQ(toast.FinalDisappearDuration(), c.FadeSeconds);
    EXPECT_TRUE(toast.Group()->BlocksInput);
    EXPECT_FALSE(toast.Group()->Interactable);

    // The rise and the fade run on game time and are divided by the scale, the hold is not. At
    // scale 0.5 that is 1 + 0.2 + 1 = 2.2 real seconds.
    const double slideEnd = shownAt + 0.5 / c.TimeScale;
    const double fadeStart = slideEnd + 0.2;
    const double fadeEnd = fadeStart + c.FadeSeconds / c.TimeScale;
    RunUntilReal(slideEnd);
    EXPECT_FLOAT_EQ(Y(toast), restY + toast.slideUpAmount);
    RunUntilReal(fadeStart - 0.02);
    EXPECT_FLOAT_EQ(Alpha(toast), 1) << "held";
    // The margin of 0.05 s is about three frames, so the reads fall clearly on either side of the
    // end.
    RunUntilReal(fadeEnd - 0.05);
    EXPECT_GT(Alpha(toast), 0) << "still fading";
    EXPECT_LT(Alpha(toast), 1);
    RunUntilReal(fadeEnd + 0.05);
    EXPECT_EQ(Alpha(toast), 0);
    EXPECT_FLOAT_EQ(Y(toast), restY) << "back at its place";
    EXPECT_FALSE(toast.Group()->BlocksInput);
  }
  Time::SetTimeScale(1);
}

TEST_F(WarningToastTest, AMessagePutOnAFadingToastStaysForItsWholeLife) {
  hub->ShowMessageWarningToUser("first", 0);  // toast 1
  // The fade runs from 0.7 to 1.2 s, so this is 0.1 s into it.
  RunFor(0.8);
  SlideUpAndFade& toast = Toast(1);
  ASSERT_LT(Alpha(toast), 1) << "fading";
  // These take toasts 2, 0 and 1, so the third lands on the one that is fading.
  for (const char* message : {"a", "b", "second"}) hub->ShowMessageWarningToUser(message, 0);
  ASSERT_EQ(Message(toast), "second");
  // The first message's fade would have ended 0.4 s from here; the second one's life is 1.2 s.
  RunFor(0.6);
  EXPECT_FLOAT_EQ(Alpha(toast), 1);
  EXPECT_TRUE(toast.Group()->BlocksInput);
  // 0.6 + 0.65 = 1.25 s, just past the second message's life.
  RunFor(0.65);
  EXPECT_EQ(Alpha(toast), 0);
}

TEST_F(WarningToastTest, AnEmptyPoolOrALostToastShowsNothingAndNeverDisturbsTheCaller) {
  LogCapture log;
  GameObject::Destroy(&Toast(1).GetGameObject());
  Engine::Step(Step);
  hub->ShowMessageWarningToUser("lost", 0);
  // The lost toast still uses up its turn, which is why the next message goes to toast 2.
  EXPECT_EQ(hub->LastToastIndex(), 1);
  hub->ShowMessageWarningToUser("shown", 0);
  EXPECT_EQ(Message(Toast(2)), "shown");

  hub->_errors.clear();
  hub->ShowMessageWarningToUser("nowhere", 0);
  EXPECT_EQ(hub->LastToastIndex(), 2) << "nothing changed";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace torvane
