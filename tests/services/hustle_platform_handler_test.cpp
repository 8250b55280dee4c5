/*
 * Drives an ad badge and a glare sweep through simulated time and checks what they leave on their
 * transforms and icons. Both fixtures build an inactive object, fill in the component's fields,
 * activate it and run one frame, so a test begins with a component already awake. Time then moves
 * through RunFor and Engine::Step in fixed steps. Ad readiness reaches the badge through a static
 * event that the tests raise themselves, with no ad manager in the scene.
 */
#include "services/hustle_platform_handler.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tweens.h"
#include "services/ad_manager.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

class HustlePlatformTest : public testing::EngineTest {
 protected:
  // A power of two, so frame times add up in a double without rounding; one frame is 0.015625 s.
  static constexpr double Step = 1.0 / 64;
  static void RunFor(double seconds) { Engine::RunFor(seconds, Step); }

  // A badge as a scene holds it: two icons under it, its fields set before it wakes.
  HustlePlatformHandler* MakeBadge(Vector3 scale) {
    GameObject* object = GameObject::Create("Badge");
    object->SetActive(false);
    object->GetTransform().LocalScale = scale;
    auto* badge = object->AddComponent<HustlePlatformHandler>();
    badge->adLoadingIcon = GameObject::Create("Loading", object)->AddComponent<Image>();
    badge->watchAdsIcon = GameObject::Create("WatchAd", object)->AddComponent<Image>();
    object->SetActive(true);
    Engine::Step(Step);
    return badge;
  }
  static bool Shown(const Ref<Image>& icon) { return icon->GetGameObject().ActiveSelf(); }
  static float Angle(const HustlePlatformHandler& badge) {
    return badge.adLoadingIcon->GetTransform().LocalEulerAngles.Z;
  }
};

TEST_F(HustlePlatformTest, ABadgeLaidOutAtScaleZeroGrowsToFullSizeAndShrinksAway) {
  HustlePlatformHandler* badge = MakeBadge(Vector3::Zero());
  // A badge laid out at zero would have nothing to grow to, so its full size falls back to one;
  // the half-size badge below keeps its own scale.
  EXPECT_EQ(badge->InitialScale(), Vector3::One());
  badge->ShowHustlePlatform();
  RunFor(0.6);
  EXPECT_EQ(badge->GetTransform().LocalScale, Vector3::One());
  badge->HideHustlePlatform();
  RunFor(0.6);
  EXPECT_EQ(badge->GetTransform().LocalScale, Vector3::Zero());

  HustlePlatformHandler* half = MakeBadge(Vector3(0.5f, 0.5f, 1));
  EXPECT_EQ(half->InitialScale(), Vector3(0.5f, 0.5f, 1));
}

TEST_F(HustlePlatformTest, TheLoadingIconSpinsWhileNoAdIsReadyAndTheWatchIconShowsOnceOneIs) {
  HustlePlatformHandler* badge = MakeBadge(Vector3::One());
  // No ad manager: nothing is ready.
  EXPECT_TRUE(Shown(badge->adLoadingIcon));
  EXPECT_FALSE(Shown(badge->watchAdsIcon));
  RunFor(1.5);
  // A turn in 3 s is 120 degrees a second: 1.5 s gives 180, and 6 degrees of slack is about three
  // frames.
  EXPECT_NEAR(Angle(*badge), 180, 6);
  RunFor(3);
  // 4.5 s in total: 4.5 * 120 = 540, so the angle runs on past 360 instead of wrapping.
  EXPECT_NEAR(Angle(*badge), 540, 6) << "a turn every 3 s, on and on";

  AdManager::OnRewardedAdAvailabilityChanged.Raise(true);
  EXPECT_TRUE(Shown(badge->watchAdsIcon));
  EXPECT_FALSE(Shown(badge->adLoadingIcon));
  const float stopped = Angle(*badge);
  RunFor(1);
  EXPECT_EQ(Angle(*badge), stopped) << "paused where it was";
  EXPECT_FALSE(badge->IsSpinning());

  AdManager::OnRewardedAdAvailabilityChanged.Raise(false);
  EXPECT_TRUE(Shown(badge->adLoadingIcon));
  EXPECT_FALSE(Shown(badge->watchAdsIcon));
  // 0.75 s at 120 degrees a second is 90; resuming from the paused angle would add to it instead.
  RunFor(0.75);
  EXPECT_NEAR(Angle(*badge), 90, 6) << "from the start again";

  // The spin is running again here, so destroying the badge has to end its tween as well as its
  // subscription.
  const int tweens = Tweens::ActiveCount();
  GameObject::Destroy(&badge->GetGameObject());
  Engine::Step(Step);
  EXPECT_LT(Tweens::ActiveCount(), tweens);
  AdManager::OnRewardedAdAvailabilityChanged.Raise(true);  // nobody left to hear it
  EXPECT_EQ(AdManager::OnRewardedAdAvailabilityChanged.HandlerCount(), 0u);
}

class HustleGlareTest : public HustlePlatformTest {
 protected:
  HustleGlareHandler* MakeGlare(bool activeByDefault) {
    GameObject* platform = GameObject::Create("Platform");
    platform->SetActive(false);
    auto* handler = platform->AddComponent<HustleGlareHandler>();
    handler->glare = GameObject::Create("Glare", platform);
    handler->_glareSlideFromPosition = From;
    handler->_glareSlideToPosition = To;
    handler->_isHustleActiveDefault = activeByDefault;
    platform->SetActive(true);
    Engine::Step(Step);
    return handler;
  }
  static float X(const HustleGlareHandler& handler) { return handler.glare->GetTransform().LocalPosition.X; }

  const Vector3 From{-2, 0, 0};
  const Vector3 To{2, 0, 0};
};

TEST_F(HustleGlareTest, TheGlareRestsThenSweepsEveryTwoAndAHalfSeconds) {
  HustleGlareHandler* glare = MakeGlare(true);
  EXPECT_EQ(X(*glare), -2);
  RunFor(1.9);
  EXPECT_EQ(X(*glare), -2) << "resting";
  // 1.9 + 0.35 = 2.25 s: two seconds of rest and half of the half-second sweep, so the glare is
  // near the midpoint of -2 and 2.
  RunFor(0.35);  // the middle of the sweep
  EXPECT_NEAR(X(*glare), 0, 0.4f);
  RunFor(0.35);
  EXPECT_EQ(X(*glare), -2) << "back at the start after the sweep";
  // 2.6 + 2.15 = 4.75 s, which is 2.25 s into the second loop.
  RunFor(2.15);  // the next loop rests first as well
  EXPECT_NEAR(X(*glare), 0, 0.4f);
}

TEST_F(HustleGlareTest, DisablingThePlatformPausesTheSweepWhereItIsAndEnablingResumesIt) {
  HustleGlareHandler* waiting = MakeGlare(false);
  RunFor(3);
  EXPECT_FALSE(waiting->IsSweeping());
  EXPECT_EQ(X(*waiting), -2);
  waiting->OnHustleActive();
  RunFor(2.25);
  const float midway = X(*waiting);
  EXPECT_NEAR(midway, 0, 0.4f);
  waiting->GetGameObject().SetActive(false);
  RunFor(5);
  EXPECT_EQ(X(*waiting), midway);
  waiting->GetGameObject().SetActive(true);
  EXPECT_TRUE(waiting->IsSweeping());
  RunFor(0.1);
  EXPECT_GT(X(*waiting), midway);
}

}  // namespace
}  // namespace torvane
