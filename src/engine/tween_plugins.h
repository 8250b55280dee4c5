#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/color.h"
#include "engine/tween.h"
#include "engine/vector3.h"

// What the tweens of Tweens animate: a value read and written through a getter and a
// setter, a punch and a shake. Included by tweens.h; game code does not need it.
namespace torvane::detail {

template <typename T>
struct TweenMath;

template <>
struct TweenMath<float> {
  static float Add(float a, float b) { return a + b; }
  static float Sub(float a, float b) { return a - b; }
  static float Scale(float a, float k) { return a * k; }
  static float Length(float a) { return std::abs(a); }
};

template <>
struct TweenMath<Vector2> {
  static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
  static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
  static Vector2 Scale(Vector2 a, float k) { return a * k; }
  static float Length(Vector2 a) { return a.Length(); }
};

template <>
struct TweenMath<Vector3> {
  static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
  static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
  static Vector3 Scale(Vector3 a, float k) { return a * k; }
  static float Length(Vector3 a) { return a.Magnitude(); }
};

template <>
struct TweenMath<Color> {
  static Color Add(Color a, Color b) { return {a.R + b.R, a.G + b.G, a.B + b.B, a.A + b.A}; }
  static Color Sub(Color a, Color b) { return {a.R - b.R, a.G - b.G, a.B - b.B, a.A - b.A}; }
  static Color Scale(Color a, float k) { return {a.R * k, a.G * k, a.B * k, a.A * k}; }
  static float Length(Color a) { return std::sqrt(a.R * a.R + a.G * a.G + a.B * a.B + a.A * a.A); }
};

// From the start value (read when the tween starts, or given) to an end value.
template <typename T>
class ValuePlugin : public TweenPlugin, public FromSettable<T> {
  using Math = TweenMath<T>;

 public:
  ValuePlugin(std::function<T()> getter, std::function<void(T)> setter, T endValue)
      : getter(std::move(getter)), setter(std::move(setter)), endValue(endValue) {}

  // Rotations in degrees: each axis turns the short way (at most 180 degrees).
  bool ShortestAngles = false;

  void SetFrom(T value) override {
    from = value;
    hasFrom = true;
  }
  void SetRelative(bool value) override { relative = value; }

  void Start() override {
    start = hasFrom || !getter ? from : getter();
    end = relative ? Math::Add(start, endValue) : endValue;
    if constexpr (std::is_same_v<T, Vector3>) {
      if (ShortestAngles) {
        Vector3 turn = end - start;
        end = start +
              Vector3(std::remainder(turn.X, 360.0f), std::remainder(turn.Y, 360.0f), std::remainder(turn.Z, 360.0f));
      }
    }
    change = Math::Sub(end, start);
  }

  void Apply(float t, const EaseSpec& ease, int increment) override {
    if (!setter) return;
    float k = ease.Evaluate(t);
    // The ends are written exactly, so that a fade to 0 ends at 0.
    if (increment == 0 && k == 0) {
      setter(start);
    } else if (increment == 0 && k == 1) {
      setter(end);
    } else {
      setter(Math::Add(start, Math::Scale(change, k + static_cast<float>(increment))));
    }
  }

  float Distance() const override { return Math::Length(change); }

 private:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T endValue;
  T from{};
  bool hasFrom = false;
  bool relative = false;
  T start{};
  T end{};
  T change{};
};

// Swings around the start value through a list of offsets that ends at zero; the tween's
// ease shapes each swing.
class SwingPlugin : public TweenPlugin {
 public:
  SwingPlugin(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> offsets)
      : getter(std::move(getter)), setter(std::move(setter)), offsets(std::move(offsets)) {}

  void Start() override { start = getter(); }

  void Apply(float t, const EaseSpec& ease, int /*increment*/) override {
    size_t count = offsets.size();
    float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(count);
    size_t swing = std::min(count - 1, static_cast<size_t>(scaled));
    float u = scaled - static_cast<float>(swing);
    Vector3 from = swing == 0 ? Vector3::Zero() : offsets[swing - 1];
    Vector3 to = offsets[swing];
    setter(start + from + (to - from) * ease.Evaluate(u));
  }

  // Swings of a punch: out along the punch, back past the start by elasticity, each
  // swing smaller; vibrato is swings per second (two at least).
  static std::vector<Vector3> PunchOffsets(Vector3 punch, float seconds, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    int count = SwingCount(seconds, vibrato);
    std::vector<Vector3> result(count);
    for (int i = 0; i < count - 1; ++i) {
      float decay = 1 - static_cast<float>(i) / static_cast<float>(count - 1);
      result[i] = i % 2 == 0 ? punch * decay : punch * (-elasticity * decay);
    }
    return result;
  }

  // Swings of a shake: each to a random side, roughly opposite the last (randomness in
  // degrees widens that), at strength on each axis, fading out when asked.
  static std::vector<Vector3> ShakeOffsets(Vector3 strength, float seconds, int vibrato, float randomness,
                                           bool snapping, bool fadeOut, uint64_t seed) {
    int count = SwingCount(seconds, vibrato);
    std::vector<Vector3> result(count);
    uint64_t state = seed;
    auto next = [&state] {  // splitmix64, in [0, 1)
      uint64_t z = (state += 0x9E3779B97F4A7C15ull);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      return static_cast<float>((z ^ (z >> 31)) >> 40) / static_cast<float>(1ull << 24);
    };
    constexpr float DegreesToRadians = 3.14159265358979323846f / 180.0f;
    float angle = next() * 360.0f;
    for (int i = 0; i < count - 1; ++i) {
      float size = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count - 1) : 1;
      float r = angle * DegreesToRadians;
      Vector3 offset(std::cos(r) * strength.X * size, std::sin(r) * strength.Y * size,
                     (next() * 2 - 1) * strength.Z * size);
      if (snapping) offset = {std::round(offset.X), std::round(offset.Y), std::round(offset.Z)};
      result[i] = offset;
      angle += 180.0f + (next() * 2 - 1) * randomness;
    }
    return result;
  }

 private:
  static int SwingCount(float seconds, int vibrato) {
    return std::max(2, static_cast<int>(static_cast<float>(std::max(0, vibrato)) * seconds));
  }

  std::function<Vector3()> getter;
  std::function<void(Vector3)> setter;
  std::vector<Vector3> offsets;
  Vector3 start;
};

}  // namespace torvane::detail
