/*
 * Checks the timing, strength and random draws of boosts while stepping the engine's clock by
 * hand. A table covers timed, manual, empty and permanent boosts: each row builds a boost, acts on
 * it and states whether it is then in force, how strong it is and how long it has left. The rows
 * run one after another on the same clock, so a result must depend on the time since activation,
 * not on absolute time. The random tests seed the shared generator to make their draws repeatable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/boost.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "support/engine_fixture.h"

namespace torvane::testing {
namespace {

// A power of two is exact in binary, so 64 frames add up to exactly one second. One frame
// (0.015625 s) also fits inside the 0.02 tolerance on remaining times.
constexpr double Step = 1.0 / 64;

class BoostModelTest : public EngineTest {
 protected:
  // Static, so the table's captureless lambdas can call it without a fixture pointer.
  static void RunFor(double seconds) { Engine::RunFor(seconds, Step); }
};

// The cases below rely on these numbers: 30 s by default, 90 s for "ad", 150 s for "gem", and an
// effect of 3 in force and 1 otherwise.
std::shared_ptr<Boost> Income() {
  return std::make_shared<Boost>(BoostType::XIncome, "XIncomeBoost", 30, 90, 150, 3.0f, false, 1.0f);
}

struct TimedCase {
  const char* Name;
  std::function<std::shared_ptr<Boost>()> Make;
  std::function<void(Boost&)> Act;
  bool InForce;
  float Effect;
  float Remaining;
};

TEST_F(BoostModelTest, TimingAndForceOfEachKind) {
  const std::vector<TimedCase> cases = {
      {"taken with ad", Income, [](Boost& b) { b.Activate("ad"); }, true, 3, 90},
      {"ad, 90 s later", Income,
       [](Boost& b) {
         b.Activate("ad");
         RunFor(90);
       },
       false, 1, 0},
      {"gem", Income, [](Boost& b) { b.Activate("gem"); }, true, 3, 150},
      {"any other way runs the regular length", Income, [](Boost& b) { b.Activate("coins"); }, true, 3, 30},
      {"fresh", Income, [](Boost&) {}, false, 1, 0},
      {"deactivated", Income,
       [](Boost& b) {
         b.Activate("gem");
         RunFor(5);
         b.Deactivate();
       },
       false, 1, 0},
      {"extended past its full length", Income,
       [](Boost& b) {
         b.Activate("regular");
         RunFor(10);
         // 20 s are left here and 25 more would make 45, but the extension stops at the full 30.
         b.ExtendRemainingTime(25);
       },
       true, 3, 30},
      {"extended past its full length, 5 s later", Income,
       [](Boost& b) {
         b.Activate("regular");
         RunFor(10);
         b.ExtendRemainingTime(25);
         RunFor(5);
       },
       true, 3, 25},
      {"disabled inside its duration", Income,
       [](Boost& b) {
         b.Activate("regular");
         RunFor(10);
         b.Disable();
       },
       false, 1, 20},
      {"enabled again with the time it would have had", Income,
       [](Boost& b) {
         b.Activate("regular");
         RunFor(10);
         b.Disable();
         // Time runs on while the boost is disabled: 30 - 10 - 5 leaves 15, not the 20 it had when
         // it was switched off.
         RunFor(5);
         b.Enable();
       },
       true, 3, 15},
      {"manual, on but disabled",
       [] { return std::make_shared<ManualBoost>(BoostType::TouchEventBoost, "TouchEventBoost", 2.5f, 0.0f); },
       [](Boost& b) {
         b.Activate("regular");
         b.Disable();
       },
       false, 0, 0},
      {"manual, on and enabled again, untimed",
       [] { return std::make_shared<ManualBoost>(BoostType::TouchEventBoost, "TouchEventBoost", 2.5f, 0.0f); },
       [](Boost& b) {
         b.Activate("regular");
         b.Disable();
         b.Enable();
         RunFor(100);
       },
       true, 2.5f, 0},
      {"empty, as a slot holds it first", [] { return std::make_shared<Boost>(); }, [](Boost&) {}, false, 0, 0},
      {"permanent, taken", [] { return std::make_shared<PermanentBoost>(BoostType::X2AFKEarn, "X2AFKEarnBoost", 4.0f); },
       [](Boost& b) { b.Activate("gem"); }, false, 4, 0},
      {"permanent, untouched",
       [] { return std::make_shared<PermanentBoost>(BoostType::X2AFKEarn, "X2AFKEarnBoost", 4.0f); }, [](Boost&) {},
       false, 4, 0},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::shared_ptr<Boost> boost = c.Make();
    c.Act(*boost);
    EXPECT_EQ(boost->IsActive(), c.InForce);
    EXPECT_FLOAT_EQ(boost->GetBoostEffect(), c.Effect);
    EXPECT_NEAR(boost->GetRemainingTime(), c.Remaining, 0.02);
  }
}

TEST_F(BoostModelTest, TakingARunningBoostAgainRestartsItWithTheNewLength) {
  auto boost = Income();
  boost->Activate("gem");
  RunFor(100);
  // The gem run still has 50 s left. They are dropped, not kept and not added to the new 30.
  boost->Activate("regular");
  EXPECT_NEAR(boost->GetRemainingTime(), 30, 0.02);
}

TEST_F(BoostModelTest, IntegerDrawsAreWholeNumbersInTheirBoundsAndPulledDown) {
  Random::Seed(7);
  RandomizedPermanentBoost fixed(BoostType::HighLevelGear, "HighLevelGearBoost", 2, 2, 4);
  RandomizedPermanentBoost ranged(BoostType::HighLevelGear, "HighLevelGearBoost", 3, 7, 4);
  std::map<float, int> seen;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    ASSERT_EQ(fixed.GetBoostEffect(), 2);
    ++seen[ranged.GetBoostEffect()];
  }
  for (const auto& [value, count] : seen) {
    EXPECT_EQ(value, static_cast<float>(static_cast<int>(value)));
    EXPECT_GE(value, 3);
    EXPECT_LE(value, 7);
  }
  // The top power is the rarest: draws above 6.5 have a chance of 1 - 0.875^(1/4), about 3.3%, so
  // some 650 of the 20000 are expected.
  EXPECT_EQ(seen.size(), 5u) << "every power of the range can come";
  // With complexity 4 the lowest power (draws below 3.5, an eighth of the range) takes 0.125^(1/4).
  EXPECT_NEAR(static_cast<double>(seen[3]) / draws, 0.5946, 0.02);
}

TEST_F(BoostModelTest, AComplexityBelowTwoDrawsUniformly) {
  // Used directly as an exponent, 0 would pin each draw to the top bound and -3 would push draws
  // beyond it, so both must act like 1.
  for (int complexity : {0, -3}) {
    SCOPED_TRACE(complexity);
    RandomizedPermanentBoost low(BoostType::HighLevelGear, "a", 1.0f, 9.0f, complexity);
    RandomizedPermanentBoost one(BoostType::HighLevelGear, "b", 1.0f, 9.0f, 1);
    std::vector<float> a, b;
    Random::Seed(11);
    for (int i = 0; i < 50; ++i) a.push_back(low.GetBoostEffect());
    // The same seed replays the same random sequence, so the two lists can be compared draw by
    // draw.
    Random::Seed(11);
    for (int i = 0; i < 50; ++i) b.push_back(one.GetBoostEffect());
    EXPECT_EQ(a, b);
  }
  // Uniform: the mean of many draws is the middle of the range.
  RandomizedPermanentBoost uniform(BoostType::HighLevelGear, "c", 1.0f, 9.0f, 0);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) sum += uniform.GetBoostEffect();
  // The spread of a uniform draw over 1 to 9 is about 2.31, so the mean of 20000 has a standard
  // error near 0.016 and the tolerance is about six of those.
  EXPECT_NEAR(sum / 20000, 5, 0.1);
}

}  // namespace
}  // namespace torvane::testing
