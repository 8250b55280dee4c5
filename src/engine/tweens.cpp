/*
 * Turns each request into a getter, a setter and an end value or a list of swing offsets, wraps
 * these in a plugin and hands the plugin to detail::CreateTweener, whose key the returned handle
 * carries. Transform tweens capture a plain Transform pointer and pass its owner as the target,
 * which ties the tween's life to the object. Start values are read when the tween starts, not when
 * it is made, while punch and shake offsets are worked out at creation. The kill and query
 * functions forward to the tween storage in detail.
 */
#include "engine/tweens.h"

#include "engine/game_object.h"

namespace torvane {
namespace {

using Axis = float Vector3::*;

// Setters read the transform afresh each step: the tween only runs while its object lives.
Tween MoveAxis(Transform& transform, Axis axis, float to, float seconds) {
  Transform* t = &transform;
  return Tweens::To<float>(
      &t->Owner(), [t, axis] { return t->Position().*axis; },
      [t, axis](float v) {
        // The whole position goes through SetPosition, so the other two axes are written back as
        // they stand now. That lets a MoveX and a MoveY run on one transform together: with y at 2
        // from the other tween, a step of x to 5 writes (5, 2, z).
        Vector3 p = t->Position();
        p.*axis = v;
        t->SetPosition(p);
      },
      to, seconds);
}

// LocalPosition is a plain field, so one component is written in place and the other two are never
// touched.
Tween LocalMoveAxis(Transform& transform, Axis axis, float to, float seconds) {
  Transform* t = &transform;
  return Tweens::To<float>(
      &t->Owner(), [t, axis] { return t->LocalPosition.*axis; }, [t, axis](float v) { t->LocalPosition.*axis = v; }, to,
      seconds);
}

// Makes the plugin itself instead of going through To, because ShortestAngles has to be set on the
// concrete type before ownership passes to CreateTweener.
Tween MakeRotation(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                   Vector3 toEuler, float seconds, RotateMode mode) {
  auto plugin = std::make_unique<detail::ValuePlugin<Vector3>>(std::move(getter), std::move(setter), toEuler);
  // From 350 to 10 degrees, Fast reduces the turn of -340 to 20 and ends at 370, whereas
  // FastBeyond360 turns back through all 340. From 0 to 720, Fast does not turn at all, since the
  // remainder is 0.
  plugin->ShortestAngles = mode == RotateMode::Fast;
  return Tween(detail::CreateTweener(target, std::move(plugin), seconds));
}

uint64_t shakeSeed = 0;  // each shake its own repeatable swings, apart from the game's Random

}  // namespace

// Value, punch and shake tweens are made here; rotations and delayed calls reach CreateTweener
// directly.
Tween Tweens::Make(Object* target, std::unique_ptr<detail::TweenPlugin> plugin, float seconds) {
  return Tween(detail::CreateTweener(target, std::move(plugin), seconds));
}

// Runs as a float tween on the alpha. The getter is copied into both lambdas because each step
// fetches the current colour and replaces only its alpha, so red, green and blue may change during
// the fade. Getter and setter must both be callable: the lambdas around them are never empty, so
// the plugin's own checks for an empty function do not cover them.
Tween Tweens::Fade(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                   float seconds) {
  return To<float>(
      target, [getter] { return getter().A; }, [getter, setter](float a) { setter(getter().WithAlpha(a)); }, alpha,
      seconds);
}

// All three axes form one value, so a speed-based move is timed by the straight line: from (0, 0,
// 0) to (3, 4, 0) is 5 units, which takes 2.5 seconds at 2 units per second.
Tween Tweens::Move(Transform& transform, Vector3 to, float seconds) {
  Transform* t = &transform;
  return To<Vector3>(
      &t->Owner(), [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, seconds);
}

Tween Tweens::MoveX(Transform& transform, float to, float seconds) {
  return MoveAxis(transform, &Vector3::X, to, seconds);
}
Tween Tweens::MoveY(Transform& transform, float to, float seconds) {
  return MoveAxis(transform, &Vector3::Y, to, seconds);
}
Tween Tweens::MoveZ(Transform& transform, float to, float seconds) {
  return MoveAxis(transform, &Vector3::Z, to, seconds);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 to, float seconds) {
  Transform* t = &transform;
  return To<Vector3>(
      &t->Owner(), [t] { return t->LocalPosition; }, [t](Vector3 v) { t->LocalPosition = v; }, to, seconds);
}

Tween Tweens::LocalMoveX(Transform& transform, float to, float seconds) {
  return LocalMoveAxis(transform, &Vector3::X, to, seconds);
}
Tween Tweens::LocalMoveY(Transform& transform, float to, float seconds) {
  return LocalMoveAxis(transform, &Vector3::Y, to, seconds);
}
Tween Tweens::LocalMoveZ(Transform& transform, float to, float seconds) {
  return LocalMoveAxis(transform, &Vector3::Z, to, seconds);
}

// X and y are local angles, z is a world angle: the getter reads RotationZ and the setter takes
// the parent's share off again. The parent is looked up at each step, so the result holds while
// the parent turns or changes. A world z of 90 under a parent at 30 is stored as a local 60;
// without a parent it is stored as 90.
Tween Tweens::Rotate(Transform& transform, Vector3 toEuler, float seconds, RotateMode mode) {
  Transform* t = &transform;
  auto parentZ = [t] { return t->Parent() ? t->Parent()->RotationZ() : 0.0f; };
  return MakeRotation(
      &t->Owner(), [t] { return Vector3(t->LocalEulerAngles.X, t->LocalEulerAngles.Y, t->RotationZ()); },
      [t, parentZ](Vector3 v) {
        t->LocalEulerAngles = {v.X, v.Y, v.Z - parentZ()};
      },
      toEuler, seconds, mode);
}

Tween Tweens::LocalRotate(Transform& transform, Vector3 toEuler, float seconds, RotateMode mode) {
  Transform* t = &transform;
  return MakeRotation(
      &t->Owner(), [t] { return t->LocalEulerAngles; }, [t](Vector3 v) { t->LocalEulerAngles = v; }, toEuler, seconds,
      mode);
}

Tween Tweens::Scale(Transform& transform, Vector3 to, float seconds) {
  Transform* t = &transform;
  return To<Vector3>(
      &t->Owner(), [t] { return t->LocalScale; }, [t](Vector3 v) { t->LocalScale = v; }, to, seconds);
}

Tween Tweens::Scale(Transform& transform, float uniform, float seconds) {
  return Scale(transform, Vector3(uniform, uniform, uniform), seconds);
}

// The number of swings is fixed here from seconds and vibrato. Half a second at vibrato 10 gives 5
// swings; with elasticity 1 they reach 1, -0.75, 0.5 and -0.25 times the punch, then zero, which
// lands on the start value.
Tween Tweens::Punch(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                    float seconds, int vibrato, float elasticity) {
  return Make(
      target,
      std::make_unique<detail::SwingPlugin>(std::move(getter), std::move(setter),
                                            detail::SwingPlugin::PunchOffsets(punch, seconds, vibrato, elasticity)),
      seconds);
}

// Each step writes the start position plus an offset, so other changes to the local position
// during the punch are overwritten.
Tween Tweens::PunchPosition(Transform& transform, Vector3 punch, float seconds, int vibrato, float elasticity) {
  Transform* t = &transform;
  return Punch(
      &t->Owner(), [t] { return t->LocalPosition; }, [t](Vector3 v) { t->LocalPosition = v; }, punch, seconds, vibrato,
      elasticity);
}

Tween Tweens::PunchRotation(Transform& transform, Vector3 punch, float seconds, int vibrato, float elasticity) {
  Transform* t = &transform;
  return Punch(
      &t->Owner(), [t] { return t->LocalEulerAngles; }, [t](Vector3 v) { t->LocalEulerAngles = v; }, punch, seconds,
      vibrato, elasticity);
}

Tween Tweens::PunchScale(Transform& transform, Vector3 punch, float seconds, int vibrato, float elasticity) {
  Transform* t = &transform;
  return Punch(
      &t->Owner(), [t] { return t->LocalScale; }, [t](Vector3 v) { t->LocalScale = v; }, punch, seconds, vibrato,
      elasticity);
}

Tween Tweens::Shake(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, float seconds,
                    Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  // The seed is raised before use, so the first shake gets 1 and two shakes with equal arguments
  // still swing differently. The offsets are stored in the plugin, so a loop or restart repeats
  // the same swings.
  auto offsets =
      detail::SwingPlugin::ShakeOffsets(strength, seconds, vibrato, randomness, snapping, fadeOut, ++shakeSeed);
  return Make(target, std::make_unique<detail::SwingPlugin>(std::move(getter), std::move(setter), std::move(offsets)),
              seconds);
}

Tween Tweens::ShakePosition(Transform& transform, float seconds, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
  Transform* t = &transform;
  // Zero strength on z cancels the random z swing, leaving the depth as it was at the start.
  return Shake(
      &t->Owner(), [t] { return t->LocalPosition; }, [t](Vector3 v) { t->LocalPosition = v; }, seconds,
      Vector3(strength, strength, 0), vibrato, randomness, snapping, fadeOut);
}

// With neither target nor plugin the tween only measures time, and fn hangs on its completion.
// Complete() therefore runs fn early, a plain Kill() drops it, and with three loops of 2 seconds
// it runs once, after 6.
Tween Tweens::DelayedCall(float seconds, std::function<void()> fn) {
  return Tween(detail::CreateTweener(nullptr, nullptr, seconds)).OnComplete(std::move(fn));
}

Sequence Tweens::NewSequence() { return Sequence(detail::CreateSequence()); }

int Tweens::KillByTarget(const Object* target, bool complete) { return detail::KillTweensOf(target, complete); }
int Tweens::KillById(std::string_view id, bool complete) { return detail::KillTweensWithId(id, complete); }
int Tweens::KillById(const Object* id, bool complete) { return detail::KillTweensWithId(id, complete); }
int Tweens::KillAll() { return detail::KillAllTweens(); }
bool Tweens::IsTweening(const Object* target) { return detail::IsTweening(target); }
int Tweens::ActiveCount() { return detail::ActiveTweenCount(); }

}  // namespace torvane
