#include "core/skewed_draw.h"

#include <cmath>

#include "engine/random.h"

namespace torvane {

float SkewedRandomRange(float lower, float upper, float complexity) {
  const float r = Random::Range(lower, upper);
  if (lower == upper) return lower;
  const float u = (r - lower) / (upper - lower);
  return lower + (upper - lower) * std::pow(u, complexity);
}

int RoundHalfToEven(float value) {
  // The default rounding mode sends halves to the even neighbour.
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace torvane
