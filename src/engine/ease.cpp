/*
 * Computes each easing curve from a closed formula, with no state kept between calls. EaseValue
 * clamps t, then picks the formula; the bounce curves all go through OutBounce. An In curve is its
 * Out curve mirrored, and an InOut curve runs a half-size In up to t = 0.5 and a half-size Out
 * after it.
 */
#include "engine/ease.h"

#include <algorithm>
#include <cmath>

namespace torvane {
namespace {

constexpr float Pi = 3.14159265358979323846f;
constexpr float TwoPi = 2 * Pi;

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
  // The clamp also keeps the square roots of the Circ curves from getting a negative argument.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;

    case Ease::InSine:
      return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
      return std::sin(t * Pi / 2);
    case Ease::InOutSine:
      return -(std::cos(Pi * t) - 1) / 2;

    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;

    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;

    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;

    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;

    case Ease::InBack:
      return (overshoot + 1) * t * t * t - overshoot * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
    }
    case Ease::InOutBack: {
      float s = overshoot * 1.525f;
      float u = 2 * t;
      // Here u runs from 0 to 2, and both halves give 0.5 at u = 1 whatever the overshoot, so the
      // curve has no jump.
      if (u < 1) return u * u * ((s + 1) * u - s) / 2;
      u -= 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }

    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: {
      // The swing has only shrunk to 2^-10 of its size at the far end, not to 0, so the formulas
      // would miss the exact end value slightly.
      if (t == 0 || t == 1) return t;
      bool inOut = ease == Ease::InOutElastic;
      float p = period > 0 ? period : (inOut ? 0.45f : 0.3f);
      constexpr float a = 1;  // amplitude
      float s = p / 4;        // shift of the sine so that the curve meets its ends
      if (ease == Ease::InElastic) {
        float u = t - 1;
        return -(a * std::pow(2.0f, 10 * u) * std::sin((u - s) * TwoPi / p));
      }
      if (ease == Ease::OutElastic) return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * TwoPi / p) + 1;
      float u = 2 * t - 1;
      if (u < 0) return -0.5f * a * std::pow(2.0f, 10 * u) * std::sin((u - s) * TwoPi / p);
      return 0.5f * a * std::pow(2.0f, -10 * u) * std::sin((u - s) * TwoPi / p) + 1;
    }

    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half gives OutBounce a full run from 0 to 1: t = 0.25 takes OutBounce(0.5) = 0.765625
      // and returns 0.1171875.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

}  // namespace torvane
