/*
 * Exercises single gears and single main gears without a laid-out board. A gear is created under a
 * bare parent, started with one frame, and then driven through turn requests, events and fakes
 * whose values change under it. Time moves only when a test steps the engine, so turn lengths can
 * be counted in frames. Main gears are assembled by hand and judged by their angle, speed and
 * contact point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board_test_support.h"
#include "engine/time.h"

namespace torvane::testing {
namespace {

// One gear on its own, its start run.
class GearPieceTest : public BoardTest {
 protected:
  // The power is set before the first frame, so the gear's start already sees it.
  GearHandler* LoneGear(int power) {
    GearHandler* gear = CreateBoardGear(*GameObject::Create("parent"), Vector3(0, 0, 0), GearProperties::Asset());
    gear->SetGearProperty(power, false, false);
    Engine::Step(1.0 / 60);
    return gear;
  }
  // Frames until the turn in progress ends.
  static int FramesToFinish(GearHandler* gear) {
    int frames = 0;
    // The cap of 600 frames is ten seconds. A turn that never ends then breaks the caller's limits
    // and does not hang the run.
    while (gear->IsRotating() && frames < 600) {
      Engine::Step(1.0 / 60);
      ++frames;
    }
    return frames;
  }
};

// Rounding happens after the income step and again after the tier step, before the boost
// multiplies. Power 5 with a 10 percent tier gives 625 x 1.1 = 687.5, so 688, and a boost of 2
// gives 1376. At power 30 the widened 1.1f shows in the digits: an exact 1.1 would give
// 204890966415405273438.
TEST_F(GearPieceTest, EarningsCombineIncomeTierAndBoost) {
  struct Row {
    int power;
    float income;
    int tierPercent;
    float boost;
    const char* withoutBoost;
    const char* withBoost;
  };
  // Each step rounds (half up); the float factors are widened as floats, so 1.1f is not 1.1.
  const Row rows[] = {
      {3, 0, 0, 1, "25", "25"},
      {3, 0.5f, 20, 3, "46", "138"},  // 25 + 12.5 -> 38; x 1.2f -> 45.6 -> 46; x 3
      {2, 0.1f, 0, 1, "6", "6"},
      {5, 0, 10, 2, "688", "1376"},
      {30, 0, 10, 1, "204890970856297371938", "204890970856297371938"},
      {30, 0.25f, 35, 3, "314321374483839122149", "942964123451517366447"},
  };
  FakeGearUpgrades upgrades;
  FakeTier tier;
  FakeBoosts boosts;
  for (const Row& row : rows) {
    SCOPED_TRACE("power " + std::to_string(row.power));
    // All three values are in place before the gear is made, so it does not matter whether it
    // reads them at its start or at each call.
    upgrades.Income = row.income;
    tier.Percent = row.tierPercent;
    boosts.Income = row.boost;
    GearHandler* gear = LoneGear(row.power);
    EXPECT_EQ(gear->GetGearEarnPerRotation(false), BigInteger::Parse(row.withoutBoost));
    EXPECT_EQ(gear->GetGearEarnPerRotationWithoutBoost(), BigInteger::Parse(row.withoutBoost));
    EXPECT_EQ(gear->GetGearEarnPerRotation(true), BigInteger::Parse(row.withBoost));
  }
}

// The tier bonus reaches a running gear through an event, while the income upgrade and the boost
// are read afresh at each call: changing a field of the fake is enough, with nothing raised.
TEST_F(GearPieceTest, ALiveGearsEarningsFollowTierUpgradeAndBoost) {
  FakeGearUpgrades upgrades;
  FakeBoosts boosts;
  GearHandler* gear = LoneGear(3);
  EXPECT_EQ(gear->GetGearEarnPerRotation(true), BigInteger(25));
  BoardLinkEvents::OnBoardTierChanged.Raise(40);
  EXPECT_FLOAT_EQ(gear->TileRotationEarnBonusMultiplier(), 1.4f);
  // 25 x 1.4 = 35.
  EXPECT_EQ(gear->GetGearEarnPerRotation(false), BigInteger(35));
  upgrades.Income = 0.5f;  // 25 + 12.5 -> 38; x 1.4f -> 53.2 -> 53
  EXPECT_EQ(gear->GetGearEarnPerRotation(true), BigInteger(53));
  boosts.Income = 3;
  EXPECT_EQ(gear->GetGearEarnPerRotation(true), BigInteger(159));
  EXPECT_EQ(gear->GetGearEarnPerRotation(false), BigInteger(53));
  boosts.Income = 1;
  EXPECT_EQ(gear->GetGearEarnPerRotation(true), BigInteger(53));
}

TEST_F(GearPieceTest, ATurnIsFortyFiveDegreesAndPaysOnce) {
  Player* player = LaunchPlayer();
  GearHandler* gear = LoneGear(3);
  // The player already owns coins at the start, so only differences from this balance are checked.
  const BigInteger before = player->GetCoins();
  EXPECT_FLOAT_EQ(gear->GetRotationSpeed(), 1.0f);

  gear->RotationEvent(Vector3(0, 0, 1));
  EXPECT_TRUE(gear->IsRotating());
  EXPECT_FALSE(gear->CanRotate());
  Engine::RunFrames(5);
  gear->RotationEvent(Vector3(0, 0, 1));  // still turning: ignored
  // Adds the five frames already run, to count the whole turn from its first request.
  const int frames = FramesToFinish(gear) + 5;
  // Each frame blends from the angle already reached, so the 1 s turn settles early.
  EXPECT_GT(frames, 10);
  EXPECT_LT(frames, 60);
  EXPECT_FLOAT_EQ(gear->GetTransform().LocalEulerAngles.Z, 45);
  EXPECT_EQ(player->GetCoins() - before, BigInteger(25));

  gear->RotationEvent(Vector3(0, 0, -1));
  FramesToFinish(gear);
  gear->RotationEvent(Vector3(0, 0, -1));
  FramesToFinish(gear);
  // Two turns back from 45 degrees pass 0 and reach -45, which is kept as 315.
  EXPECT_FLOAT_EQ(gear->GetTransform().LocalEulerAngles.Z, 315);
  EXPECT_EQ(gear->GetRotationDirection(), Vector3(0, 0, -1));
  // Three finished turns at 25 each; the request made during the first turn paid nothing.
  EXPECT_EQ(player->GetCoins() - before, BigInteger(75));
}

// GetRotationSpeed is the length of a turn in seconds, so faster gears return smaller values.
TEST_F(GearPieceTest, UpgradesAndBoostsShortenTheTurnToItsFloor) {
  FakeGearUpgrades upgrades;
  FakeBoosts boosts;
  upgrades.GearSpeed = 1;
  boosts.RotationSpeed = 5;
  GearHandler* gear = LoneGear(1);
  EXPECT_FLOAT_EQ(gear->GetRotationSpeed(), 0.1f);
  gear->RotationEvent(Vector3(0, 0, 1));
  // A turn of 0.1 s lasts six frames at 60 per second; one more is allowed for the frame on which
  // it ends.
  EXPECT_LE(FramesToFinish(gear), 7);
  EXPECT_FLOAT_EQ(gear->GetTransform().LocalEulerAngles.Z, 45);
  // Changed on a gear that is already running, with no event: the next call must use the new
  // values.
  upgrades.GearSpeed = 0.5f;
  boosts.RotationSpeed = 2;
  EXPECT_FLOAT_EQ(gear->GetRotationSpeed(), 0.375f);
}

TEST_F(GearPieceTest, MovingAndShowcaseGearsNeitherTurnNorPay) {
  Player* player = LaunchPlayer();
  GearHandler* flying = LoneGear(2);
  flying->SetGearState(GearState::Moving);
  flying->RotationEvent(Vector3(0, 0, 1));
  EXPECT_FALSE(flying->IsRotating());

  // Subscribed after the flying gear has started, so only the showcase gear could trigger the
  // failure.
  Subscription created = Playground::OnGearCreated.Subscribe([](int, BigInteger, bool) { FAIL() << "showcase"; });
  GearHandler* picture = CreateShowcaseGear(*GameObject::Create("menu"), Vector3(), 0);
  Engine::Step(1.0 / 60);
  EXPECT_EQ(picture->GetGearPower(), 1);  // power 0 gives 1
  EXPECT_EQ(picture->GetGearState(), GearState::Showcase);
  EXPECT_FALSE(picture->draggable);
  picture->RotationEvent(Vector3(0, 0, 1));
  EXPECT_FALSE(picture->IsRotating());
  // The balance a new player opens with: neither gear has added to it.
  EXPECT_EQ(player->GetCoins(), BigInteger(100));
}

TEST_F(GearPieceTest, MergingAtTheTopPowerKeepsTheTopPower) {
  const int top = GearProperties::Asset().GetMaxGearPower();
  GearHandler* a = LoneGear(top);
  GearHandler* b = LoneGear(top);
  // The lists are filled by subscriptions made after both gears have started, so they hold only
  // what the merge and the extra delete announce.
  std::vector<int> created, destroyed;
  Subscription c = Playground::OnGearCreated.Subscribe([&](int p, BigInteger, bool) { created.push_back(p); });
  Subscription d = Playground::OnGearDestroyed.Subscribe([&](int p, BigInteger, bool) { destroyed.push_back(p); });
  a->MergeGears(*b);
  // Called before the next step, while the merged gear's object can still be reached.
  b->DeleteGear();  // a second delete of the same gear announces nothing more
  Engine::Step(1.0 / 60);
  EXPECT_EQ(a->GetGearPower(), top);
  EXPECT_EQ(created, std::vector<int>{top});
  EXPECT_EQ(destroyed, std::vector<int>{top});
}

// The main gear on a fixed step.
class MainGearTest : public BoardTest {
 protected:
  // The object stays inactive until the fields are set and the particle burst is attached, so the
  // main gear does not wake with default values or without its effect. The step of zero seconds
  // lets it start while its angle stays at 0.
  MainGearRotationHandler* Main(float speed, int teeth, float direction = 1) {
    GameObject* object = GameObject::Create("main");
    object->SetActive(false);
    auto* main = object->AddComponent<MainGearRotationHandler>();
    main->RotationSpeed = speed;
    main->ToothCount = teeth;
    main->RotationDirection = Vector3(0, 0, direction);
    object->AddComponent<ParticleBurst>();
    object->SetActive(true);
    Engine::Step(0);
    return main;
  }
};

TEST_F(MainGearTest, TurnsAtItsSpeedAndStepsItsContactPoint) {
  MainGearRotationHandler* main = Main(10, 12);
  // Twelve teeth lie 30 degrees apart, so at 10 degrees a second one passes every three seconds.
  EXPECT_FLOAT_EQ(main->GetCollisionsPerSecond(false), 1.0f / 3);
  Run(3);
  EXPECT_NEAR(main->GetTransform().LocalEulerAngles.Z, 30, 1e-3);
  // A contact step is 10 degrees, 36 to the circle, so 30 degrees is step 3.
  EXPECT_EQ(main->GetCurrentContactPoint(), 3);
  main->GetTransform().LocalEulerAngles.Z = 355;  // 35.5 steps round to 36, which is step 0
  EXPECT_EQ(main->GetCurrentContactPoint(), 0);
  main->GetTransform().LocalEulerAngles.Z = 25;  // 2.5 rounds to 2
  EXPECT_EQ(main->GetCurrentContactPoint(), 2);

  MainGearRotationHandler* clockwise = Main(10, 12, -1);
  Run(1);
  // One second backwards from 0 gives -10, kept as 350.
  EXPECT_NEAR(clockwise->GetTransform().LocalEulerAngles.Z, 350, 1e-3);
}

TEST_F(MainGearTest, PausedOrBlockedItStands) {
  MainGearRotationHandler* main = Main(10, 12);
  main->Block();
  Run(1);
  EXPECT_FLOAT_EQ(main->GetTransform().LocalEulerAngles.Z, 0);
  main->Unblock();
  GameConfiguration::GamePaused = true;
  Run(1);
  EXPECT_FLOAT_EQ(main->GetTransform().LocalEulerAngles.Z, 0);
  // The flag is static and outlives this object, so it has to be put back for whatever runs next
  // as well as for the check below.
  GameConfiguration::GamePaused = false;
  Run(1);
  // Only the last second counts; time spent blocked or paused is not made up afterwards.
  EXPECT_NEAR(main->GetTransform().LocalEulerAngles.Z, 10, 1e-3);
}

TEST_F(MainGearTest, SpeedFollowsUpgradesAtTheNextBoostEvent) {
  FakeGearUpgrades upgrades;
  MainGearRotationHandler* main = Main(10, 12);
  EXPECT_FLOAT_EQ(main->GetRotationSpeed(true), 10);
  upgrades.GearSpeed = 0.5f;
  // The event first computes the boosted speed, 10 x 2 = 20, and only then takes the upgrade into
  // the base, 10 x 1.5 = 15. The second event therefore gives 15 x 2 = 30.
  BoardLinkEvents::OnSpeedBoostActivated.Raise(2);  // the boosted speed still uses the old base
  EXPECT_FLOAT_EQ(main->GetRotationSpeed(false), 15);
  EXPECT_FLOAT_EQ(main->GetRotationSpeed(true), 20);
  EXPECT_TRUE(main->BoostEffectPlaying());
  BoardLinkEvents::OnSpeedBoostActivated.Raise(2);
  EXPECT_FLOAT_EQ(main->GetRotationSpeed(true), 30);
  // 30 degrees a second over teeth 30 degrees apart is one contact a second.
  EXPECT_FLOAT_EQ(main->GetCollisionsPerSecond(true), 1);
  // A multiplier of 1 is how the end of a boost is announced.
  BoardLinkEvents::OnSpeedBoostActivated.Raise(1);
  EXPECT_FALSE(main->BoostEffectPlaying());
  EXPECT_FALSE(main->GetGameObject().GetComponent<ParticleBurst>()->IsPlaying());

  // Leaving the board, it stops listening to speed boosts.
  GameEvents::OnLevelChanging.Raise(1);
  BoardLinkEvents::OnSpeedBoostActivated.Raise(4);
  // Still the unboosted 15; had the last event been heard, it would be 60.
  EXPECT_FLOAT_EQ(main->GetRotationSpeed(true), 15);
}

}  // namespace
}  // namespace torvane::testing
