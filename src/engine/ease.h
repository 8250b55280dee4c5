#pragma once

namespace torvane {

// Easing curves of the tween library. Each maps progress t in [0, 1] to an eased
// value that starts at 0 and ends at 1; Back and Elastic overshoot in between.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Overshoot of the Back curves when none is given.
inline constexpr float DefaultOvershoot = 1.70158f;

// Evaluates an ease at t (clamped to [0, 1]). For Back, overshoot is how far the
// curve swings past its ends; for Elastic, period is the length of one swing in
// units of t (0 picks 0.3, or 0.45 for InOut). Other curves ignore both.
float EaseValue(Ease ease, float t, float overshoot = DefaultOvershoot, float period = 0);

}  // namespace torvane
