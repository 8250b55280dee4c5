#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/color.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/tween_plugins.h"
#include "engine/vector3.h"

namespace torvane {

// Makes tweens. Each returns a handle to a tween that plays from the next frame on;
// chain settings onto it:
//
//   Tweens::LocalMove(t, to, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).OnComplete(fn);
//
// Transform tweens target the transform's game object. Tweens of other values (a widget's
// alpha, colour, fill amount or scroll position) go through To with the widget as target,
// so that they stop when it is destroyed and Tweens::KillByTarget finds them.
class Tweens {
 public:
  // T is float, Vector2, Vector3 or Color. The setter is called only while target lives
  // (target may be null: nothing to outlive).
  template <typename T>
  static Tween To(Object* target, std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(T)>> setter, T endValue, float seconds) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                      std::is_same_v<T, Color>,
                  "Tweens animate float, Vector2, Vector3 or Color values");
    return Make(target, std::make_unique<detail::ValuePlugin<T>>(std::move(getter), std::move(setter), endValue),
                seconds);
  }

  // A value of no object: onValue gets each step from `from` to `to`.
  template <typename T>
  static Tween Value(T from, T to, float seconds, std::type_identity_t<std::function<void(T)>> onValue) {
    return To<T>(nullptr, nullptr, std::move(onValue), to, seconds).SetFrom(from);
  }

  // Only the alpha of a colour changes.
  static Tween Fade(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                    float seconds);

  // World position.
  static Tween Move(Transform& transform, Vector3 to, float seconds);
  static Tween MoveX(Transform& transform, float to, float seconds);
  static Tween MoveY(Transform& transform, float to, float seconds);
  static Tween MoveZ(Transform& transform, float to, float seconds);
  static Tween LocalMove(Transform& transform, Vector3 to, float seconds);
  static Tween LocalMoveX(Transform& transform, float to, float seconds);
  static Tween LocalMoveY(Transform& transform, float to, float seconds);
  static Tween LocalMoveZ(Transform& transform, float to, float seconds);

  // Euler angles in degrees. The world form composes only the turn about z with the
  // parents', as Transform does.
  static Tween Rotate(Transform& transform, Vector3 toEuler, float seconds, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& transform, Vector3 toEuler, float seconds, RotateMode mode = RotateMode::Fast);

  static Tween Scale(Transform& transform, Vector3 to, float seconds);
  static Tween Scale(Transform& transform, float uniform, float seconds);

  // Out by punch and back to the start, swinging vibrato times a second (two swings at
  // least); elasticity in [0, 1] is how far each swing back passes the start.
  static Tween Punch(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);
  static Tween PunchPosition(Transform& transform, Vector3 punch, float seconds, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchRotation(Transform& transform, Vector3 punch, float seconds, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(Transform& transform, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);

  // Random swings around the start, strength on each axis, vibrato swings a second;
  // randomness (degrees) spreads each swing's direction around the opposite of the last;
  // snapping rounds to whole units; fadeOut shrinks the swings to nothing. Ends at the start.
  static Tween Shake(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     float seconds, Vector3 strength, int vibrato = 10, float randomness = 90, bool snapping = false,
                     bool fadeOut = true);
  // Local position, in the x/y plane.
  static Tween ShakePosition(Transform& transform, float seconds, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);

  // Runs fn after seconds (game time unless SetUnscaledTime); a tween of nothing, so its
  // handle can kill or restart it. Give it a target to have it dropped with an object.
  static Tween DelayedCall(float seconds, std::function<void()> fn);

  static Sequence NewSequence();

  // Kill every top-level tween that animates target (sequences that hold one included),
  // or that carries the id; complete: jump to the end first. They return how many.
  static int KillByTarget(const Object* target, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static int KillById(const Object* id, bool complete = false);
  static int KillAll();
  // A tween animates target and has not completed.
  static bool IsTweening(const Object* target);
  // Tweens alive (sequences count once, with what they hold).
  static int ActiveCount();

 private:
  static Tween Make(Object* target, std::unique_ptr<detail::TweenPlugin> plugin, float seconds);
};

}  // namespace torvane
