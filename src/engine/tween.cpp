#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"

namespace torvane::detail {
namespace {

// Summed frame steps land a hair before or after the ends they add up to.
constexpr double TimeTolerance = 1e-6;
constexpr double Forever = std::numeric_limits<double>::infinity();

struct Child {
  uint32_t Slot = 0;  // the nested tween, unless IsCallback
  double Start = 0;   // seconds into one loop of the sequence
  bool IsCallback = false;
  std::function<void()> Callback;
};

struct Node {
  uint64_t Serial = 0;  // 0 while the slot is free
  bool IsSequence = false;
  bool Nested = false;
  uint32_t Parent = 0;
  bool Killed = false;
  bool Paused = false;
  bool Started = false;
  bool Complete = false;
  bool AutoKill = true;
  bool Unscaled = false;
  bool SpeedBased = false;
  long long HoldFrame = 0;  // made or restarted in this frame: first advanced in the next
  uint32_t Epoch = 0;       // bumped when code restarts, completes or kills it
  double Duration = 0;      // one loop; for a speed-based tween not yet started, the speed
  int Loops = 1;            // -1: forever
  LoopType Loop = LoopType::Restart;
  double Delay = 0;
  double DelayElapsed = 0;
  double Position = -1;  // seconds into all loops; below 0 until reached (and after a rewind)
  EaseSpec Ease;
  bool HasTarget = false;
  Ref<Object> Target;
  std::string TextId;
  std::shared_ptr<ObjectHandle> ObjectId;  // held, so that its address is not reused
  std::unique_ptr<TweenPlugin> Plugin;
  std::function<void()> OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill;
  std::vector<Child> Children;  // sequences, in start order (insertion order on ties)
  double LastInsertStart = 0;
};

struct TweenState {
  std::deque<Node> nodes;  // a deque keeps Node references valid while callbacks make tweens
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> active;  // top-level tweens, in the order made
  bool registered = false;
  bool needsCompact = false;
};

// Never destroyed: objects that outlive main (destroyed without OnDisable) may still ask.
TweenState& State() {
  static TweenState* state = new TweenState;
  return *state;
}

uint64_t lastSerial = 0;  // never reset: a handle kept across a shutdown names nothing

Node& At(uint32_t slot) { return State().nodes[slot]; }

Node* Find(TweenKey key) {
  auto& s = State();
  if (key.Serial == 0 || key.Slot >= s.nodes.size()) return nullptr;
  Node& n = s.nodes[key.Slot];
  return n.Serial == key.Serial && !n.Killed ? &n : nullptr;
}

// A tween that user code may drive: alive and not inside a sequence.
Node* FindTopLevel(TweenKey key) {
  Node* n = Find(key);
  return n && !n->Nested ? n : nullptr;
}

Node& Root(Node& n) {
  Node* r = &n;
  while (r->Nested) r = &At(r->Parent);
  return *r;
}

double Total(const Node& n) { return n.Loops < 0 ? Forever : n.Duration * n.Loops; }

void Call(const std::function<void()>& fn) {
  if (fn) fn();
}

// One pass of placing a top-level tween; a callback that restarts, completes or kills it
// ends the pass (the callback's own change wins).
struct Run {
  Node* Top;
  uint32_t Epoch;
  bool Callbacks;
  bool Alive() const { return !Top->Killed && Top->Epoch == Epoch; }
};

struct LoopPoint {
  int Loop;
  double Local;  // seconds into that loop
};

LoopPoint Split(const Node& n, double p) {
  int last = n.Loops < 0 ? std::numeric_limits<int>::max() : n.Loops - 1;
  double d = n.Duration;
  if (d <= 0) return {std::max(0, n.Loops - 1), 0};
  if (n.Loops >= 0 && p >= Total(n) - TimeTolerance) return {last, d};
  double loop = std::floor(p / d);
  double local = p - loop * d;
  if (d - local < TimeTolerance) {
    loop += 1;
    local = 0;
  }
  if (local < TimeTolerance) local = 0;
  if (loop > last) return {last, d};
  return {static_cast<int>(loop), local};
}

int CompletedAt(const Node& n, double p) {
  if (p < 0) return 0;
  if (n.Duration <= 0) return std::max(1, n.Loops);
  double done = std::floor(p / n.Duration + TimeTolerance / n.Duration);
  if (n.Loops >= 0) done = std::min(done, static_cast<double>(n.Loops));
  return static_cast<int>(std::min(done, static_cast<double>(std::numeric_limits<int>::max())));
}

bool Backward(const Node& n, int loop) { return n.Loop == LoopType::Yoyo && loop % 2 == 1; }

float Progress(const Node& n, LoopPoint at) {
  double t = n.Duration > 0 ? at.Local / n.Duration : 1;
  return static_cast<float>(Backward(n, at.Loop) ? 1 - t : t);
}

// Where a loop stands on the sequence's own timeline (yoyo loops run it backwards).
double SequenceLocal(const Node& n, LoopPoint at) { return Backward(n, at.Loop) ? n.Duration - at.Local : at.Local; }

bool TargetsAlive(const Node& n) {
  if (n.HasTarget && !n.Target) return false;
  for (const Child& c : n.Children) {
    if (!c.IsCallback && !TargetsAlive(At(c.Slot))) return false;
  }
  return true;
}

void KillNode(Node& n, bool notify) {
  if (n.Killed) return;
  n.Killed = true;
  ++n.Epoch;
  for (const Child& c : n.Children) {
    if (!c.IsCallback) KillNode(At(c.Slot), false);
  }
  State().needsCompact = true;
  if (notify) Call(n.OnKill);
}

void FreeNode(uint32_t slot) {
  Node& n = At(slot);
  for (const Child& c : n.Children) {
    if (!c.IsCallback) FreeNode(c.Slot);
  }
  n = Node{};
  State().freeSlots.push_back(slot);
}

void Compact() {
  auto& s = State();
  if (!s.needsCompact) return;
  s.needsCompact = false;
  size_t kept = 0;
  for (uint32_t slot : s.active) {
    Node& n = At(slot);
    if (n.Killed) {
      FreeNode(slot);
    } else if (!n.Nested) {
      s.active[kept++] = slot;
    }
  }
  s.active.resize(kept);
}

void StartNode(Node& n, const Run& run) {
  n.Started = true;
  if (n.Plugin) n.Plugin->Start();
  if (n.SpeedBased && n.Plugin) {
    double speed = n.Duration;
    n.Duration = speed > 0 ? n.Plugin->Distance() / speed : 0;
  }
  if (n.Loops < 0 && n.Duration <= 0) n.Loops = 1;  // an endless loop of nothing would never end a frame
  if (run.Callbacks) Call(n.OnStart);
}

void Rewind(Node& n);

void RewindChildren(Node& s) {
  for (size_t i = s.Children.size(); i-- > 0;) {
    if (!s.Children[i].IsCallback) Rewind(At(s.Children[i].Slot));
  }
}

// Back to the start values, as if not yet reached.
void Rewind(Node& n) {
  if (n.Position < 0) return;
  if (n.IsSequence) {
    RewindChildren(n);
  } else if (n.Plugin) {
    n.Plugin->Apply(0, n.Ease, 0);
  }
  n.Position = -1;
  n.Complete = false;
}

bool Place(Node& n, double p, const Run& run);

// Moves the children from one point of a loop to another, in time order (reverse order
// going back), so that a tween that follows another on the same value reads the value the
// first one left. fromL < 0: a fresh loop, nothing reached yet.
bool PlaceChildren(Node& s, double fromL, double toL, const Run& run) {
  auto& kids = s.Children;  // fixed once the sequence has started
  if (toL >= fromL) {
    for (size_t i = 0; i < kids.size(); ++i) {
      Child& c = kids[i];
      if (c.IsCallback) {
        if (run.Callbacks && fromL + TimeTolerance < c.Start && c.Start <= toL + TimeTolerance) {
          c.Callback();
          if (!run.Alive()) return false;
        }
        continue;
      }
      double local = toL - c.Start;
      if (local < -TimeTolerance) continue;
      Node& child = At(c.Slot);
      local = std::clamp(local, 0.0, Total(child));
      if (child.Position == local) continue;
      if (!Place(child, local, run)) return false;
    }
  } else {
    for (size_t i = kids.size(); i-- > 0;) {
      Child& c = kids[i];
      if (c.IsCallback) {
        if (run.Callbacks && toL + TimeTolerance < c.Start && c.Start <= fromL + TimeTolerance) {
          c.Callback();
          if (!run.Alive()) return false;
        }
        continue;
      }
      Node& child = At(c.Slot);
      double local = toL - c.Start;
      if (local < -TimeTolerance) {
        Rewind(child);
        continue;
      }
      local = std::clamp(local, 0.0, Total(child));
      if (child.Position == local) continue;
      if (!Place(child, local, run)) return false;
    }
  }
  return true;
}

bool PlaceSequence(Node& s, double previous, double p, const Run& run) {
  LoopPoint to = Split(s, p);
  double toL = SequenceLocal(s, to);
  int fromLoop = 0;
  double fromL = -1;
  if (previous >= 0) {
    LoopPoint from = Split(s, previous);
    fromLoop = from.Loop;
    fromL = SequenceLocal(s, from);
  }
  if (to.Loop < fromLoop) {
    // Back over a loop start: only when a yoyo parent plays this sequence backwards.
    RewindChildren(s);
    return PlaceChildren(s, -1, toL, Run{run.Top, run.Epoch, false});
  }
  for (int loop = fromLoop; loop < to.Loop; ++loop) {
    double endL = Backward(s, loop) ? 0 : s.Duration;
    if (!PlaceChildren(s, fromL, endL, run)) return false;
    if (run.Callbacks) {
      Call(s.OnStepComplete);
      if (!run.Alive()) return false;
    }
    if (s.Loop == LoopType::Yoyo) {
      fromL = endL;
    } else {
      RewindChildren(s);
      fromL = -1;
    }
  }
  if (!PlaceChildren(s, fromL, toL, run)) return false;
  double total = Total(s);
  if (run.Callbacks && p >= total && previous < total) {
    Call(s.OnStepComplete);
    if (!run.Alive()) return false;
  }
  return true;
}

// Puts a tween at p seconds into its loops (starting it first if need be), applies the
// value and runs the callbacks that the move passes. False when a callback ended the run.
bool Place(Node& n, double p, const Run& run) {
  if (!n.Started) {
    StartNode(n, run);
    if (!run.Alive()) return false;
  }
  double total = Total(n);
  if (p > total - TimeTolerance) p = total;
  double previous = n.Position;
  if (n.IsSequence) {
    if (!PlaceSequence(n, previous, p, run)) return false;
  } else {
    LoopPoint at = Split(n, p);
    if (n.Plugin) n.Plugin->Apply(Progress(n, at), n.Ease, n.Loop == LoopType::Incremental ? at.Loop : 0);
  }
  n.Position = p;
  if (p < total) n.Complete = false;
  if (!run.Callbacks) return true;
  Call(n.OnUpdate);
  if (!run.Alive()) return false;
  if (!n.IsSequence) {
    for (int i = CompletedAt(n, previous), end = CompletedAt(n, p); i < end; ++i) {
      Call(n.OnStepComplete);
      if (!run.Alive()) return false;
    }
  }
  if (p >= total && !n.Complete) {
    n.Complete = true;
    Call(n.OnComplete);
    if (!run.Alive()) return false;
  }
  return true;
}

void Advance(Node& n, double dt) {
  if (n.DelayElapsed < n.Delay) {
    n.DelayElapsed += dt;
    if (n.DelayElapsed + TimeTolerance < n.Delay) return;
    dt = std::max(0.0, n.DelayElapsed - n.Delay);
    n.DelayElapsed = n.Delay;
  }
  double p = std::max(n.Position, 0.0) + dt;
  if (n.Started && p == n.Position) return;
  Run run{&n, n.Epoch, true};
  if (!Place(n, p, run)) return;
  if (n.Complete && n.AutoKill) KillNode(n, true);
}

// Jumps to the end; an endless tween ends with the loop it is in.
bool CompleteNode(Node& n) {
  ++n.Epoch;
  Run run{&n, n.Epoch, true};
  n.DelayElapsed = n.Delay;
  if (!n.Started) {
    StartNode(n, run);
    if (!run.Alive()) return false;
  }
  if (n.Loops < 0) n.Loops = CompletedAt(n, std::max(n.Position, 0.0)) + 1;
  return Place(n, Total(n), run);
}

void Update() {
  auto& s = State();
  long long frame = Time::FrameCount();
  // Tweens made by callbacks in this pass join the list behind count and wait a frame.
  size_t count = s.active.size();
  for (size_t i = 0; i < count; ++i) {
    Node& n = s.nodes[s.active[i]];
    if (n.Killed || n.Nested || n.Paused || n.Complete || n.HoldFrame == frame) continue;
    if (!TargetsAlive(n)) {
      KillNode(n, false);
      continue;
    }
    Advance(n, n.Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  }
  Compact();
}

void Reset() {
  auto& s = State();
  s.nodes.clear();
  s.freeSlots.clear();
  s.active.clear();
  s.registered = false;
  s.needsCompact = false;
}

TweenKey NewNode() {
  auto& s = State();
  if (!s.registered) {
    s.registered = true;
    Engine::AddFrameHook(FramePhase::BeforeUpdate, [] { Update(); });
    Engine::AddShutdownHook([] { Reset(); });
  }
  uint32_t slot;
  if (!s.freeSlots.empty()) {
    slot = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(s.nodes.size());
    s.nodes.emplace_back();
  }
  Node& n = s.nodes[slot];
  n.Serial = ++lastSerial;
  n.HoldFrame = Time::FrameCount();
  s.active.push_back(slot);
  return {slot, n.Serial};
}

template <typename Predicate>
int KillWhere(Predicate matches, bool complete) {
  auto& s = State();
  int killed = 0;
  // Callbacks may make tweens; only those that were there at the call are looked at.
  size_t count = s.active.size();
  for (size_t i = 0; i < count; ++i) {
    Node& n = s.nodes[s.active[i]];
    if (n.Killed || n.Nested || !matches(n)) continue;
    ++killed;
    if (complete) {
      if (!TargetsAlive(n)) {
        KillNode(n, false);
        continue;
      }
      CompleteNode(n);
    }
    KillNode(n, true);
  }
  return killed;
}

bool Animates(const Node& n, const Object* target) {
  if (n.HasTarget && n.Target.Get() == target) return true;
  for (const Child& c : n.Children) {
    if (!c.IsCallback && Animates(At(c.Slot), target)) return true;
  }
  return false;
}

}  // namespace

TweenKey CreateTweener(Object* target, std::unique_ptr<TweenPlugin> plugin, float seconds) {
  TweenKey key = NewNode();
  Node& n = At(key.Slot);
  n.Plugin = std::move(plugin);
  n.Duration = std::max(0.0f, seconds);
  n.HasTarget = target != nullptr;
  n.Target = target;
  return key;
}

TweenKey CreateSequence() {
  TweenKey key = NewNode();
  At(key.Slot).IsSequence = true;
  return key;
}

TweenPlugin* PluginOf(TweenKey key) {
  Node* n = Find(key);
  return n ? n->Plugin.get() : nullptr;
}

void SetLoops(TweenKey key, int loops, LoopType type) {
  Node* n = Find(key);
  if (!n || n->Nested) return;  // a nested tween's length is part of its sequence
  n->Loops = loops < 0 ? -1 : std::max(1, loops);
  n->Loop = type;
}

void SetDelay(TweenKey key, float seconds) {
  if (Node* n = FindTopLevel(key)) n->Delay = std::max(0.0f, seconds);
}

void SetId(TweenKey key, std::string id) {
  if (Node* n = Find(key)) n->TextId = std::move(id);
}

void SetId(TweenKey key, const Object* id) {
  if (Node* n = Find(key)) n->ObjectId = id ? id->Handle() : nullptr;
}

void SetTarget(TweenKey key, Object* target) {
  if (Node* n = Find(key)) {
    n->HasTarget = target != nullptr;
    n->Target = target;
  }
}

void SetAutoKill(TweenKey key, bool autoKill) {
  if (Node* n = Find(key)) n->AutoKill = autoKill;
}

void SetUnscaledTime(TweenKey key, bool unscaled) {
  if (Node* n = Find(key)) n->Unscaled = unscaled;
}

void SetEase(TweenKey key, EaseSpec ease) {
  if (Node* n = Find(key)) n->Ease = ease;
}

void SetRelative(TweenKey key, bool relative) {
  if (Node* n = Find(key); n && n->Plugin && !n->Started) n->Plugin->SetRelative(relative);
}

void SetSpeedBased(TweenKey key, bool speedBased) {
  Node* n = Find(key);
  if (!n || n->Started || n->IsSequence) return;
  if (n->Nested) {
    Log::Warning("A tween inside a sequence cannot be speed-based; its seconds are used as given");
    return;
  }
  n->SpeedBased = speedBased;
}

void SetCallback(TweenKey key, CallbackKind kind, std::function<void()> callback) {
  Node* n = Find(key);
  if (!n) return;
  switch (kind) {
    case CallbackKind::Start:
      n->OnStart = std::move(callback);
      break;
    case CallbackKind::Update:
      n->OnUpdate = std::move(callback);
      break;
    case CallbackKind::StepComplete:
      n->OnStepComplete = std::move(callback);
      break;
    case CallbackKind::Complete:
      n->OnComplete = std::move(callback);
      break;
    case CallbackKind::Kill:
      n->OnKill = std::move(callback);
      break;
  }
}

void Pause(TweenKey key) {
  if (Node* n = FindTopLevel(key)) n->Paused = true;
}

void Play(TweenKey key) {
  if (Node* n = FindTopLevel(key)) n->Paused = false;
}

void Restart(TweenKey key) {
  Node* n = FindTopLevel(key);
  if (!n) return;
  if (!TargetsAlive(*n)) {
    KillNode(*n, false);
    return;
  }
  ++n->Epoch;
  Rewind(*n);
  n->DelayElapsed = 0;
  n->Paused = false;
  n->HoldFrame = Time::FrameCount();
  if (n->Delay > 0) return;
  // Reached at once, so that the start values show from this frame on.
  if (Place(*n, 0, Run{n, n->Epoch, true}) && n->Complete && n->AutoKill) KillNode(*n, true);
}

void Kill(TweenKey key, bool complete) {
  Node* n = FindTopLevel(key);
  if (!n) return;
  if (complete) {
    if (!TargetsAlive(*n)) {
      KillNode(*n, false);
      return;
    }
    CompleteNode(*n);
  }
  KillNode(*n, true);
}

void Complete(TweenKey key) {
  Node* n = FindTopLevel(key);
  if (!n) return;
  if (!TargetsAlive(*n)) {
    KillNode(*n, false);
    return;
  }
  if (CompleteNode(*n) && n->AutoKill) KillNode(*n, true);
}

bool IsActive(TweenKey key) { return Find(key) != nullptr; }

bool IsPlaying(TweenKey key) {
  Node* n = Find(key);
  if (!n) return false;
  Node& root = Root(*n);
  return !root.Paused && !root.Complete;
}

bool IsComplete(TweenKey key) {
  Node* n = Find(key);
  return n && n->Complete;
}

float Duration(TweenKey key, bool includeLoops) {
  Node* n = Find(key);
  if (!n || (n->SpeedBased && !n->Started)) return 0;
  return static_cast<float>(includeLoops ? Total(*n) : n->Duration);
}

float Elapsed(TweenKey key, bool includeLoops) {
  Node* n = Find(key);
  if (!n || n->Position < 0) return 0;
  return static_cast<float>(includeLoops ? n->Position : Split(*n, n->Position).Local);
}

int CompletedLoops(TweenKey key) {
  Node* n = Find(key);
  return n ? CompletedAt(*n, n->Position) : 0;
}

void SequenceInsert(TweenKey sequence, TweenKey tween, float atSeconds) {
  Node* s = FindTopLevel(sequence);
  Node* t = Find(tween);
  if (!s || !t || !s->IsSequence) return;
  if (s->Started || t == s || t->Nested || t->Started) {
    Log::Warning("A tween joins a sequence once, before either has started; this one was left out");
    return;
  }
  if (t->SpeedBased) {
    Log::Warning("A tween inside a sequence cannot be speed-based; its seconds are used as given");
    t->SpeedBased = false;
  }
  if (t->Loops < 0) t->Loops = 1;
  double at = std::max(0.0f, atSeconds);
  double start = at + t->Delay;
  t->Delay = t->DelayElapsed = 0;
  t->Nested = true;
  t->Parent = sequence.Slot;
  s->LastInsertStart = at;
  s->Duration = std::max(s->Duration, start + Total(*t));
  auto pos = std::upper_bound(s->Children.begin(), s->Children.end(), start,
                              [](double value, const Child& c) { return value < c.Start; });
  s->Children.insert(pos, Child{tween.Slot, start, false, nullptr});
  State().needsCompact = true;  // drops it from the top-level list
}

void SequenceAppend(TweenKey sequence, TweenKey tween) {
  if (Node* s = FindTopLevel(sequence)) SequenceInsert(sequence, tween, static_cast<float>(s->Duration));
}

void SequenceJoin(TweenKey sequence, TweenKey tween) {
  if (Node* s = FindTopLevel(sequence)) SequenceInsert(sequence, tween, static_cast<float>(s->LastInsertStart));
}

void SequenceAppendInterval(TweenKey sequence, float seconds) {
  Node* s = FindTopLevel(sequence);
  if (s && s->IsSequence && !s->Started) s->Duration += std::max(0.0f, seconds);
}

void SequenceInsertCallback(TweenKey sequence, float atSeconds, std::function<void()> callback) {
  Node* s = FindTopLevel(sequence);
  if (!s || !s->IsSequence || s->Started) return;
  double at = std::max(0.0f, atSeconds);
  s->Duration = std::max(s->Duration, at);
  auto pos = std::upper_bound(s->Children.begin(), s->Children.end(), at,
                              [](double value, const Child& c) { return value < c.Start; });
  s->Children.insert(pos, Child{0, at, true, std::move(callback)});
}

void SequenceAppendCallback(TweenKey sequence, std::function<void()> callback) {
  if (Node* s = FindTopLevel(sequence))
    SequenceInsertCallback(sequence, static_cast<float>(s->Duration), std::move(callback));
}

int KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  return KillWhere([target](const Node& n) { return Animates(n, target); }, complete);
}

int KillTweensWithId(std::string_view id, bool complete) {
  return KillWhere([id](const Node& n) { return !n.TextId.empty() && n.TextId == id; }, complete);
}

int KillTweensWithId(const Object* id, bool complete) {
  if (!id) return 0;
  const ObjectHandle* handle = id->Handle().get();
  return KillWhere([handle](const Node& n) { return n.ObjectId.get() == handle; }, complete);
}

int KillAllTweens() {
  return KillWhere([](const Node&) { return true; }, false);
}

bool IsTweening(const Object* target) {
  if (!target) return false;
  for (uint32_t slot : State().active) {
    const Node& n = At(slot);
    if (!n.Killed && !n.Nested && !n.Complete && Animates(n, target)) return true;
  }
  return false;
}

int ActiveTweenCount() {
  int count = 0;
  for (uint32_t slot : State().active) {
    const Node& n = At(slot);
    if (!n.Killed && !n.Nested) ++count;
  }
  return count;
}

}  // namespace torvane::detail
