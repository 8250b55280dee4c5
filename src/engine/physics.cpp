#include "engine/physics.h"

#include <algorithm>
#include <tuple>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace torvane {
namespace {

struct Pair {
  uint64_t LowId = 0, HighId = 0;
  Collider* Low = nullptr;
  Collider* High = nullptr;
  bool operator<(const Pair& o) const { return std::tie(LowId, HighId) < std::tie(o.LowId, o.HighId); }
  bool operator==(const Pair& o) const { return LowId == o.LowId && HighId == o.HighId; }
};

struct TriggerEvent {
  Pair Key;
  Ref<Collider> Low, High;
  bool Enter = false;
};

// A collider's reach along x, for the sweep.
struct Span {
  float MinX, MaxX;
  Collider* What;
};

struct PhysicsState {
  std::vector<Collider*> colliders;  // enabled, in the order enabled
  std::vector<Span> sweep;           // by MinX, kept from frame to frame
  std::vector<Pair> touching;        // overlapping now, sorted
  std::vector<Pair> current;         // this frame's comparison
  std::vector<Pair> enters;          // of current, those not touching before
  std::vector<TriggerEvent> events;
  bool registered = false;
  uint64_t lastEnableSerial = 0;
};

// Never destroyed: objects that outlive main (destroyed without OnDisable) may still ask.
PhysicsState& State() {
  static PhysicsState* state = new PhysicsState;
  return *state;
}

bool IsColliderOnly(const GameObject& o) {
  for (const auto& c : o.Components()) {
    if (!c->IsPendingDestroy() && !dynamic_cast<const Collider*>(c.get())) return false;
  }
  return true;
}

// The object whose components hear about this collider's triggers: its own, or, for a
// collider-only part of a body, the nearest parent with something else on it.
GameObject* Receiver(Collider& collider) {
  for (GameObject* o = &collider.GetGameObject(); o; o = o->Parent()) {
    if (o->IsPendingDestroy()) return nullptr;
    if (!IsColliderOnly(*o)) return o;
  }
  return nullptr;
}

void Deliver(Collider& from, Collider& other, bool enter) {
  GameObject* receiver = Receiver(from);
  if (!receiver) return;
  const auto& components = receiver->Components();
  // Handlers may add components; those hear from the next event on.
  for (size_t i = 0, count = components.size(); i < count && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->IsPendingDestroy() || !c->IsActiveAndEnabled() || dynamic_cast<Collider*>(c)) continue;
    if (enter) {
      c->OnTriggerEnter(other);
    } else {
      c->OnTriggerExit(other);
    }
  }
}

bool SameBody(const Collider& a, const Collider& b) {
  const Transform& ta = a.GetTransform();
  const Transform& tb = b.GetTransform();
  return ta.IsChildOf(&tb) || tb.IsChildOf(&ta);
}

bool IsTouching(const Pair& key) {
  const auto& touching = State().touching;
  return std::binary_search(touching.begin(), touching.end(), key);
}

void Reset() {
  auto& s = State();
  s.colliders.clear();
  s.touching.clear();
  s.current.clear();
  s.enters.clear();
  s.sweep.clear();
  s.events.clear();
  s.registered = false;
}

}  // namespace

void Physics::Register(Collider* collider) {
  auto& s = State();
  if (!s.registered) {
    s.registered = true;
    Engine::AddFrameHook(FramePhase::BeforeUpdate, [] { UpdateTriggers(); });
    Engine::AddShutdownHook([] { Reset(); });
  }
  if (collider->registered) return;
  collider->registered = true;
  collider->enableSerial = ++s.lastEnableSerial;
  s.colliders.push_back(collider);
}

void Physics::Unregister(Collider* collider) {
  auto& s = State();
  if (!collider->registered) return;
  collider->registered = false;
  std::erase(s.colliders, collider);
  // Its overlaps end now, while both colliders still exist; a handler may end more of
  // them, so look again after each.
  for (;;) {
    auto it = std::find_if(s.touching.begin(), s.touching.end(),
                           [collider](const Pair& p) { return p.Low == collider || p.High == collider; });
    if (it == s.touching.end()) break;
    Pair ended = *it;
    s.touching.erase(it);
    Deliver(*ended.Low, *ended.High, false);
    Deliver(*ended.High, *ended.Low, false);
  }
}

void Physics::Forget(Collider* collider) {
  auto& s = State();
  collider->registered = false;
  std::erase(s.colliders, collider);
  std::erase_if(s.touching, [collider](const Pair& p) { return p.Low == collider || p.High == collider; });
}

void Physics::UpdateTriggers() {
  auto& s = State();
  for (Collider* c : s.colliders) c->shape = c->WorldShape();

  // Sort and sweep along x: only colliders whose bounding circles meet on x are compared, so
  // the cost follows the overlaps. The pairs are sorted afterwards, so the order the sweep
  // finds them in does not change the events.
  s.sweep.clear();
  for (Collider* c : s.colliders) {
    const float minX = c->shape.Center.X - c->shape.Bound;
    if (minX == minX) s.sweep.push_back({minX, c->shape.Center.X + c->shape.Bound, c});  // a NaN meets nothing
  }
  std::sort(s.sweep.begin(), s.sweep.end(), [](const Span& a, const Span& b) { return a.MinX < b.MinX; });
  s.current.clear();
  for (size_t i = 0; i < s.sweep.size(); ++i) {
    Collider* a = s.sweep[i].What;
    const float maxX = s.sweep[i].MaxX;
    for (size_t j = i + 1; j < s.sweep.size() && s.sweep[j].MinX < maxX; ++j) {
      Collider* b = s.sweep[j].What;
      if (!a->IsTrigger && !b->IsTrigger) continue;
      if (!detail::ShapesOverlap(a->shape, b->shape) || SameBody(*a, *b)) continue;
      s.current.push_back(a->id < b->id ? Pair{a->id, b->id, a, b} : Pair{b->id, a->id, b, a});
    }
  }
  std::sort(s.current.begin(), s.current.end());

  // Exits first, then enters, each in pair order: one walk along both sorted lists.
  s.events.clear();
  s.enters.clear();
  for (size_t was = 0, now = 0; was < s.touching.size() || now < s.current.size();) {
    if (now == s.current.size() || (was < s.touching.size() && s.touching[was] < s.current[now])) {
      const Pair& p = s.touching[was++];
      s.events.push_back({p, p.Low, p.High, false});
    } else if (was == s.touching.size() || s.current[now] < s.touching[was]) {
      s.enters.push_back(s.current[now++]);
    } else {
      ++was;
      ++now;
    }
  }
  for (const Pair& p : s.enters) s.events.push_back({p, p.Low, p.High, true});
  s.touching.swap(s.current);

  for (size_t i = 0; i < s.events.size(); ++i) {
    TriggerEvent& e = s.events[i];
    if (!e.Low || !e.High) continue;
    if (e.Enter) {
      // A handler may have disabled either collider since: its exit has been reported.
      if (!IsTouching(e.Key)) continue;
      Deliver(*e.Low, *e.High, true);
      if (!IsTouching(e.Key) || !e.Low || !e.High) continue;
      Deliver(*e.High, *e.Low, true);
    } else {
      Deliver(*e.Low, *e.High, false);
      if (e.Low && e.High) Deliver(*e.High, *e.Low, false);
    }
  }
  s.events.clear();  // drops the Refs
}

void Physics::OverlapPoint(Vector2 worldPoint, std::vector<Collider*>& found) {
  found.clear();
  for (Collider* c : State().colliders) {
    c->shape = c->WorldShape();
    if (detail::ShapeContains(c->shape, worldPoint)) found.push_back(c);
  }
  std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) {
    if (a->shape.Z != b->shape.Z) return a->shape.Z < b->shape.Z;
    return a->enableSerial > b->enableSerial;
  });
}

std::vector<Collider*> Physics::OverlapPoint(Vector2 worldPoint) {
  std::vector<Collider*> found;
  OverlapPoint(worldPoint, found);
  return found;
}

}  // namespace torvane
