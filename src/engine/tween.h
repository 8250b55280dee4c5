#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ease.h"

namespace torvane {

class Object;

// How a looping tween starts each loop after the first.
enum class LoopType {
  Restart,      // from its start value again
  Yoyo,         // backwards, then forwards again
  Incremental,  // from where the last loop ended, adding one full change per loop
                // (a sequence loops as with Restart)
};

// How a rotation tween reaches its end angles.
enum class RotateMode {
  Fast,           // the shortest way on each axis (never more than 180 degrees)
  FastBeyond360,  // the angles as given, full turns kept (0 to 720 turns twice)
};

namespace detail {

struct EaseSpec {
  Ease Curve = Ease::OutQuad;
  float Overshoot = DefaultOvershoot;
  float Period = 0;
  float Evaluate(float t) const { return EaseValue(Curve, t, Overshoot, Period); }
};

// What a tween animates. The tween library calls Start once, when the tween first
// starts (after its delay), and Apply each time its position changes.
class TweenPlugin {
 public:
  virtual ~TweenPlugin() = default;
  // Reads the start value and works out the end value.
  virtual void Start() = 0;
  // Writes the value at progress t in [0, 1] of a loop; increment counts the full changes
  // that earlier incremental loops have added.
  virtual void Apply(float t, const EaseSpec& ease, int increment) = 0;
  // Size of the whole change, for speed-based tweens.
  virtual float Distance() const { return 0; }
  virtual void SetRelative(bool /*relative*/) {}
};

// A plugin whose start value can be given instead of read (Tween::SetFrom).
template <typename T>
class FromSettable {
 public:
  virtual ~FromSettable() = default;
  virtual void SetFrom(T from) = 0;
};

// Names one tween in the library's storage; Serial is never reused.
struct TweenKey {
  uint32_t Slot = 0;
  uint64_t Serial = 0;
};

TweenKey CreateTweener(Object* target, std::unique_ptr<TweenPlugin> plugin, float seconds);
TweenKey CreateSequence();
TweenPlugin* PluginOf(TweenKey key);

void SetLoops(TweenKey key, int loops, LoopType type);
void SetDelay(TweenKey key, float seconds);
void SetId(TweenKey key, std::string id);
void SetId(TweenKey key, const Object* id);
void SetTarget(TweenKey key, Object* target);
void SetAutoKill(TweenKey key, bool autoKill);
void SetUnscaledTime(TweenKey key, bool unscaled);
void SetEase(TweenKey key, EaseSpec ease);
void SetRelative(TweenKey key, bool relative);
void SetSpeedBased(TweenKey key, bool speedBased);
enum class CallbackKind { Start, Update, StepComplete, Complete, Kill };
void SetCallback(TweenKey key, CallbackKind kind, std::function<void()> callback);
void Pause(TweenKey key);
void Play(TweenKey key);
void Restart(TweenKey key);
void Kill(TweenKey key, bool complete);
void Complete(TweenKey key);
bool IsActive(TweenKey key);
bool IsPlaying(TweenKey key);
bool IsComplete(TweenKey key);
float Duration(TweenKey key, bool includeLoops);
float Elapsed(TweenKey key, bool includeLoops);
int CompletedLoops(TweenKey key);

void SequenceInsert(TweenKey sequence, TweenKey tween, float atSeconds);
void SequenceAppend(TweenKey sequence, TweenKey tween);
void SequenceJoin(TweenKey sequence, TweenKey tween);
void SequenceAppendInterval(TweenKey sequence, float seconds);
void SequenceInsertCallback(TweenKey sequence, float atSeconds, std::function<void()> callback);
void SequenceAppendCallback(TweenKey sequence, std::function<void()> callback);

int KillTweensOf(const Object* target, bool complete);
int KillTweensWithId(std::string_view id, bool complete);
int KillTweensWithId(const Object* id, bool complete);
int KillAllTweens();
bool IsTweening(const Object* target);
int ActiveTweenCount();

}  // namespace detail

// The operations shared by Tween and Sequence. A handle is a small value: copy it, keep
// it as a member, and use it after the tween has ended; on a tween that is gone (killed,
// completed and auto-killed, or never made) every operation does nothing and the
// queries answer false or 0.
//
// Tweens advance once a frame, in the BeforeUpdate phase (before Update). A tween starts
// in the frame after it is made (or restarted) and advances on game time
// (Time::DeltaTime) unless SetUnscaledTime. It reads its start value when it starts,
// after its delay. A tween whose target (or link) is destroyed is killed quietly: no
// callback runs. A tween put into a sequence is driven by the sequence: its own Pause,
// Play, Restart, Kill and Complete are ignored from then on.
template <typename Self>
class TweenHandle {
 public:
  // loops: how many times it plays (-1: forever). Inside a sequence, forever counts as once.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return Do(detail::SetLoops, loops, type); }
  // Waits this long before the first loop (not between loops).
  Self& SetDelay(float seconds) { return Do(detail::SetDelay, seconds); }
  // A tag for Tweens::KillById; an object id is compared by identity.
  Self& SetId(std::string id) {
    return Do(static_cast<void (*)(detail::TweenKey, std::string)>(detail::SetId), std::move(id));
  }
  Self& SetId(const Object* id) {
    return Do(static_cast<void (*)(detail::TweenKey, const Object*)>(detail::SetId), id);
  }
  // Links the tween to an object: killed quietly when it is destroyed, found by
  // Tweens::KillByTarget. Tweens of a transform or a widget have their target already.
  Self& SetTarget(Object* target) { return Do(detail::SetTarget, target); }
  // By default a tween is killed when it completes; false keeps it for Restart.
  Self& SetAutoKill(bool autoKill) { return Do(detail::SetAutoKill, autoKill); }
  // Advances on unscaled time: unaffected by the time scale.
  Self& SetUnscaledTime(bool unscaled = true) { return Do(detail::SetUnscaledTime, unscaled); }

  // When it first starts (after its delay).
  Self& OnStart(std::function<void()> fn) { return On(detail::CallbackKind::Start, std::move(fn)); }
  // After every change of its position.
  Self& OnUpdate(std::function<void()> fn) { return On(detail::CallbackKind::Update, std::move(fn)); }
  // At the end of each loop.
  Self& OnStepComplete(std::function<void()> fn) { return On(detail::CallbackKind::StepComplete, std::move(fn)); }
  // When it reaches its end (never for endless loops, unless completed by hand).
  Self& OnComplete(std::function<void()> fn) { return On(detail::CallbackKind::Complete, std::move(fn)); }
  // When it is killed, by hand or on completion; not when its target dies.
  Self& OnKill(std::function<void()> fn) { return On(detail::CallbackKind::Kill, std::move(fn)); }

  Self& Pause() { return Do(detail::Pause); }
  // Resumes a paused tween where it stood; a completed one stays complete (use Restart).
  Self& Play() { return Do(detail::Play); }
  // Puts the values back to the start, waits the delay again and plays.
  Self& Restart() { return Do(detail::Restart); }
  // complete: jump to the end first (the end of the current loop for endless loops) and
  // run the completion.
  void Kill(bool complete = false) { detail::Kill(key, complete); }
  // Jumps to the end and runs the completion; auto-kill applies.
  void Complete() { detail::Complete(key); }

  bool IsActive() const { return detail::IsActive(key); }
  // Active, not paused and not complete.
  bool IsPlaying() const { return detail::IsPlaying(key); }
  bool IsComplete() const { return detail::IsComplete(key); }
  // Seconds of one loop, or of all loops (infinity for endless ones); delay excluded.
  float Duration(bool includeLoops = true) const { return detail::Duration(key, includeLoops); }
  float Elapsed(bool includeLoops = true) const { return detail::Elapsed(key, includeLoops); }
  int CompletedLoops() const { return detail::CompletedLoops(key); }

  detail::TweenKey Key() const { return key; }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(detail::TweenKey key) : key(key) {}

  template <typename Fn, typename... Args>
  Self& Do(Fn fn, Args&&... args) {
    fn(key, std::forward<Args>(args)...);
    return static_cast<Self&>(*this);
  }
  Self& On(detail::CallbackKind kind, std::function<void()> fn) { return Do(detail::SetCallback, kind, std::move(fn)); }

  detail::TweenKey key;
};

// One tween of a value (made by Tweens).
class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;
  explicit Tween(detail::TweenKey key) : TweenHandle(key) {}

  // The default ease is OutQuad. overshoot: Back's swing; period: Elastic's swing
  // length (0: the curve's default).
  Tween& SetEase(Ease ease, float overshoot = DefaultOvershoot, float period = 0) {
    return Do(detail::SetEase, detail::EaseSpec{ease, overshoot, period});
  }
  // The end value is added to the start value.
  Tween& SetRelative(bool relative = true) { return Do(detail::SetRelative, relative); }
  // The seconds given at creation are read as units per second instead; the duration
  // follows from the distance when the tween starts. Ignored inside a sequence.
  Tween& SetSpeedBased(bool speedBased = true) { return Do(detail::SetSpeedBased, speedBased); }
  // Starts from this value instead of the current one. T must be the tween's value type.
  template <typename T>
  Tween& SetFrom(T from);
};

// A timeline of tweens, intervals and callbacks. Build it right after making it: a
// sequence cannot change once it has started, and a tween can join only one sequence,
// before it has started. A restart of a sequence (or each loop of a restarting one)
// puts every tween in it back to the start values they read when they first started.
class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(detail::TweenKey key) : TweenHandle(key) {}

  // At the end of the sequence; a tween's own delay is kept as a gap before it.
  template <typename S>
  Sequence& Append(const TweenHandle<S>& tween) {
    return Do(detail::SequenceAppend, tween.Key());
  }
  // At the same time as the tween added last (by Append, Join or Insert).
  template <typename S>
  Sequence& Join(const TweenHandle<S>& tween) {
    return Do(detail::SequenceJoin, tween.Key());
  }
  template <typename S>
  Sequence& Insert(float atSeconds, const TweenHandle<S>& tween) {
    return Do(detail::SequenceInsert, tween.Key(), atSeconds);
  }
  Sequence& AppendInterval(float seconds) { return Do(detail::SequenceAppendInterval, seconds); }
  // Runs when the sequence's position passes this point (either way, in yoyo loops).
  Sequence& AppendCallback(std::function<void()> fn) { return Do(detail::SequenceAppendCallback, std::move(fn)); }
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn) {
    return Do(detail::SequenceInsertCallback, atSeconds, std::move(fn));
  }
};

template <typename T>
Tween& Tween::SetFrom(T from) {
  if (auto* plugin = dynamic_cast<detail::FromSettable<T>*>(detail::PluginOf(key))) plugin->SetFrom(from);
  return *this;
}

}  // namespace torvane
