#pragma once

#include <cstdint>

#include "engine/vector3.h"

namespace torvane {

// The game's one source of uniform random numbers. Seed it for repeatable runs.
class Random {
 public:
  static void Seed(uint64_t seed);
  // A float in [min, max], both ends included.
  static float Range(float min, float max);
  // An integer in [min, max), the upper end excluded; min when max <= min.
  static int Range(int min, int max);
  // A value in [0, 1).
  static double Value();
  // A point inside the unit sphere.
  static Vector3 InsideUnitSphere();
};

}  // namespace torvane
