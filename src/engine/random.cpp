/*
 * Draws all its numbers from one shared generator, seeded from the random device on first use and
 * restarted by Seed, so each extra draw shifts the results that follow.
 */
#include "engine/random.h"

#include <random>

namespace torvane {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator(std::random_device{}());
  return generator;
}
}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max) {
  // 2^24 + 1 evenly spaced steps so that both ends can come up.
  constexpr uint64_t Steps = 1u << 24;
  uint64_t step = std::uniform_int_distribution<uint64_t>(0, Steps)(Generator());
  float t = static_cast<float>(static_cast<double>(step) / static_cast<double>(Steps));
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both its ends, so max - 1 keeps max out: (0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

double Random::Value() { return std::uniform_real_distribution<double>(0.0, 1.0)(Generator()); }

Vector3 Random::InsideUnitSphere() {
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  for (;;) {
    Vector3 p(d(Generator()), d(Generator()), d(Generator()));
    // Points in the cube's corners are drawn again, which keeps the rest uniform but makes the
    // number of draws vary.
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace torvane
