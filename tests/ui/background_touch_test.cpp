/*
 * Taps a bare spot of the board and watches the boost that background touches switch on and off,
 * then the ripples that presses draw. SetUp records the changes from OnTouchBoosted with their
 * game time; the tests compare those times with the last press and read the speed boost from the
 * controller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "boost_test_support.h"
#include "ui/background_touch_detector.h"

namespace torvane::testing {
namespace {

class BackgroundTouchTest : public BoostUiTest {
 protected:
  void SetUp() override {
    BoostUiTest::SetUp();
    LaunchBoosts();
    touches = BackgroundTouchDetector::OnTouchBoosted.Subscribe(
        [this](bool on) { changes.emplace_back(on, Time::GameTime()); });
    // Above the board, clear of every piece and button.
    background = Camera::Main()->WorldToScreenPoint({0.75f, 2.5f, 0}).XY();
    // Makes sure the spot really hits the backdrop; otherwise the tests would be tapping something
    // else.
    GameObject* hit = Input::Raycast(background);
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->Name, "BoardBackdrop");
  }
  void Tap(Vector2 at) {
    // Press and release land in separate frames, so one tap lasts two steps.
    Input::PushPointerDown(0, at);
    Engine::Step(Step);
    Input::PushPointerUp(0, at);
    Engine::Step(Step);
  }
  int Count(bool on) const {
    int n = 0;
    for (const auto& [value, at] : changes) n += value == on;
    return n;
  }

  Vector2 background;
  std::vector<std::pair<bool, double>> changes;
  // Declared after changes and so destroyed before it, because the callback writes to that list.
  Subscription touches;
};

TEST_F(BackgroundTouchTest, TapsKeepTheBoostOnUntil03To04SecondsAfterTheLast) {
  struct Row {
    const char* Name;
    int Taps;
    double Apart;
    bool Held;
  };
  for (const Row& row : {Row{"one tap", 1, 0, false}, Row{"ten taps 0.2 s apart", 10, 0.2, false},
                         Row{"a held finger", 1, 0, true}}) {
    SCOPED_TRACE(row.Name);
    // Lets the previous row's boost run out before its changes are dropped.
    RunFor(1);
    changes.clear();
    double lastTap = 0;
    for (int i = 0; i < row.Taps; ++i) {
      lastTap = Time::GameTime();
      if (row.Held) {
        Input::PushPointerDown(0, background);
        Engine::Step(Step);
      } else {
        Tap(background);
      }
      EXPECT_FLOAT_EQ(controller->GetRotationSpeedBoostEffect(), 3.5f);
      // Measured from press to press. 0.2 seconds is shorter than the 0.3 the boost lasts at
      // least, so ten taps give ten on and a single off.
      RunUntil(lastTap + row.Apart);
    }
    // A held finger counts as one tap: the boost ends within this second although the finger is
    // still down.
    RunFor(1);
    if (row.Held) Input::PushPointerUp(0, background);
    Engine::Step(Step);
    EXPECT_EQ(Count(true), row.Taps);
    ASSERT_EQ(Count(false), 1);
    const double offAfter = changes.back().second - lastTap;
    EXPECT_FALSE(changes.back().first);
    EXPECT_GE(offAfter, 0.3);
    EXPECT_LE(offAfter, 0.4 + Step);
    EXPECT_FLOAT_EQ(controller->GetRotationSpeedBoostEffect(), 1);
  }
  // Boosts from background touches do not add to the saved number of boosts used.
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), 0);
}

TEST_F(BackgroundTouchTest, EveryPressGrowsARippleThatGoesWhenGrownButtonsIncluded) {
  GameObject* waves = Engine::Find("Waves");
  ASSERT_NE(waves, nullptr);
  Tap(background);
  ASSERT_EQ(waves->GetTransform().ChildCount(), 1u);
  RunFor(0.5);
  const float halfway = waves->GetTransform().GetChild(0)->LocalScale.X;
  EXPECT_GT(halfway, 0.5f) << "OutCirc: most of the growth comes early";
  EXPECT_LT(halfway, 1);
  RunFor(0.6);
  EXPECT_EQ(waves->GetTransform().ChildCount(), 0u);

  GameObject* buy = Engine::Find("BuyButton");
  ASSERT_NE(buy, nullptr);
  Tap(buy->GetComponent<RectTransform>()->ScreenBounds().Center());
  EXPECT_EQ(waves->GetTransform().ChildCount(), 1u);
}

}  // namespace
}  // namespace torvane::testing
