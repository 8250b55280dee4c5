/*
 * Runs fill steps on a real Image while the engine's clock advances frame by frame, and reads
 * FillAmount midway and at the end. One test takes a single bar through finished, interrupted and
 * killed steps; the other hands the stepper to a second bar and then destroys that bar.
 */
#include "ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/tweens.h"
#include "ui_test_support.h"

namespace torvane {
namespace {

using FillStepperTest = testing::UiTest;

// Steps of one second, as the offer bars take them: each runs linearly from where the bar
// stands, also when the step before has not finished.
TEST_F(FillStepperTest, EachStepRunsLinearlyFromWhereTheBarStands) {
  Image* bar = GameObject::Create("bar")->AddComponent<Image>();
  bar->FillAmount = 1;
  ui::FillStepper fill;
  fill.StepTo(*bar, 0.5f, 1);
  RunFor(0.5);
  EXPECT_NEAR(bar->FillAmount, 0.75f, 0.02f);
  RunFor(0.5);
  EXPECT_NEAR(bar->FillAmount, 0.5f, 1e-4);
  RunFor(0.5);
  EXPECT_NEAR(bar->FillAmount, 0.5f, 1e-4) << "a finished step holds";

  fill.StepTo(*bar, 0.25f, 1);
  RunFor(0.5);
  EXPECT_NEAR(bar->FillAmount, 0.375f, 0.02f);
  fill.StepTo(*bar, 1, 1);  // half-way: the next step starts from 0.375
  EXPECT_NEAR(bar->FillAmount, 0.375f, 0.02f);
  RunFor(0.5);
  // Half of the way from 0.375 to 1 is 0.375 + 0.3125 = 0.6875; a start from the old target 0.25
  // would give 0.625, outside the tolerance.
  EXPECT_NEAR(bar->FillAmount, 0.6875f, 0.02f);

  fill.Kill();
  const float stopped = bar->FillAmount;
  RunFor(1);
  EXPECT_FLOAT_EQ(bar->FillAmount, stopped);
  fill.StepTo(*bar, 0, 1);
  RunFor(1);
  EXPECT_NEAR(bar->FillAmount, 0, 1e-4) << "a step after a kill runs again";
}

TEST_F(FillStepperTest, AnotherBarOrTheBarsEndStopsTheOldTween) {
  Image* first = GameObject::Create("first")->AddComponent<Image>();
  Image* second = GameObject::Create("second")->AddComponent<Image>();
  first->FillAmount = second->FillAmount = 1;
  ui::FillStepper fill;
  fill.StepTo(*first, 0, 1);
  RunFor(0.5);
  fill.StepTo(*second, 0, 1);
  // Read after the stepper has moved on, so a later change could only come from the first bar's
  // tween still running.
  const float left = first->FillAmount;
  RunFor(1);
  EXPECT_FLOAT_EQ(first->FillAmount, left);
  EXPECT_NEAR(second->FillAmount, 0, 1e-4);

  fill.StepTo(*second, 1, 1);
  GameObject::Destroy(&second->GetGameObject());
  RunFor(0.5);
  EXPECT_FALSE(Tweens::IsTweening(second));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace torvane
