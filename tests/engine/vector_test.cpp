/*
 * Checks Vector3's spherical blend and its approximate equality against values worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/vector3.h"

namespace torvane {
namespace {

TEST(VectorTest, SlerpTurnsTheDirectionBlendsTheLengthAndRunsOnPastTheEnd) {
  const float h = std::sqrt(0.5f);
  // Halfway from (2, 0, 0) to (0, 4, 0) is a turn of 45 degrees at length 3, so both parts are 3 *
  // h. With t = 2 a quarter turn becomes a half turn.
  const struct {
    Vector3 from, to;
    float t;
    Vector3 expected;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 0.5f, {h, h, 0}},
      {{2, 0, 0}, {0, 4, 0}, 0.5f, {3 * h, 3 * h, 0}},
      {{1, 0, 0}, {0, 1, 0}, 2, {-1, 0, 0}},
      {{1, 1, 1}, {2, 2, 2}, 0.5f, {1.5f, 1.5f, 1.5f}},  // one direction: the length alone
      {{1, 1, 1}, {2, 2, 2}, 3, {4, 4, 4}},
      {{0, 0, 0}, {2, 0, 0}, 0.25f, {0.5f, 0, 0}},  // no direction to turn: a straight blend
      {{3, 0, 0}, {0, 0, 3}, 1, {0, 0, 3}},
  };
  for (const auto& c : cases) {
    const Vector3 got = Vector3::SlerpUnclamped(c.from, c.to, c.t);
    EXPECT_NEAR(got.X, c.expected.X, 1e-5f) << c.t;
    EXPECT_NEAR(got.Y, c.expected.Y, 1e-5f) << c.t;
    EXPECT_NEAR(got.Z, c.expected.Z, 1e-5f) << c.t;
  }
  // Opposite directions still turn half-way through some square axis.
  const Vector3 half = Vector3::SlerpUnclamped({1, 0, 0}, {-1, 0, 0}, 0.5f);
  EXPECT_NEAR(half.X, 0, 1e-5f);
  // Many axes are square to the line, so only X and the length are fixed, not the direction.
  EXPECT_NEAR(half.Magnitude(), 1, 1e-5f);
}

TEST(VectorTest, ApproximateEqualityHasTheEnginesTolerance) {
  EXPECT_TRUE(Vector3::Approximately({1, 2, 3}, {1, 2, 3}));
  // These two differences, 9e-6 and 2e-5, bracket the tolerance from both sides.
  EXPECT_TRUE(Vector3::Approximately({1, 2, 0}, {1, 2 + 9e-6f, 0}));
  EXPECT_FALSE(Vector3::Approximately({1, 2, 0}, {1, 2 + 2e-5f, 0}));
  EXPECT_FALSE(Vector3::Approximately({1, 2, 0}, {1, 2, 1}));
}

}  // namespace
}  // namespace torvane
