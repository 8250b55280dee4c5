#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/time.h"

namespace torvane {
namespace {

struct EngineState {
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<Component*> components;
  // In registration order, as components, but only the enabled ones on active objects that
  // may have an Update (LateUpdate) of their own, so a frame walks only what it calls: a
  // component leaves when a pass finds it disabled, inactive or without one, and comes back
  // when it is enabled again.
  std::vector<Component*> updaters;
  std::vector<Component*> lateUpdaters;
  unsigned long long registrations = 0;
  std::vector<Component*> startQueue;
  // Handles, not pointers: an object in the queue may be torn down by a scene load or a
  // parent before the queue is processed.
  std::vector<std::shared_ptr<detail::ObjectHandle>> destroyQueue;
  std::vector<std::shared_ptr<detail::ObjectHandle>> destroyBatch;
  // The components of each pass in progress (a pass may start another, as a quit sent
  // from an Update does), reused so that a frame does not allocate. A component freed
  // during a pass is cleared from every one of them.
  std::vector<std::vector<Component*>> passes;
  size_t passDepth = 0;
  std::vector<Component*> startScratch;
  std::function<void()> renderHook;
  std::vector<std::function<void()>> beforeUpdateHooks;
  std::vector<std::function<void()>> afterLateUpdateHooks;
  std::vector<std::function<void()>> shutdownHooks;
};

EngineState& State() {
  static EngineState state;
  return state;
}

// Calls hook on every live component in the pass that fill makes, a copy taken before the
// first call.
template <typename Fill, typename Hook>
void ForEachLiveComponentOf(Fill fill, Hook hook) {
  EngineState& s = State();
  if (s.passDepth == s.passes.size()) s.passes.emplace_back();
  std::vector<Component*>& pass = s.passes[s.passDepth++];
  pass.clear();
  fill(pass);
  for (size_t i = 0; i < pass.size(); ++i) {
    Component* c = pass[i];
    if (c && !c->IsPendingDestroy() && c->IsActiveAndEnabled()) hook(c);
  }
  pass.clear();
  --s.passDepth;
}

template <typename Hook>
void ForEachLiveComponent(Hook hook) {
  ForEachLiveComponentOf([](std::vector<Component*>& pass) { pass = State().components; }, hook);
}

// The same over one of the update lists, dropping from it what the frame need not call.
template <typename Hook>
void ForEachUpdater(std::vector<Component*>& list, bool Component::*wants, bool Component::*listed, Hook hook) {
  ForEachLiveComponentOf(
      [&](std::vector<Component*>& pass) {
        std::erase_if(list, [&](Component* c) {
          const bool keep = c->*wants && (c->IsPendingDestroy() || c->IsActiveAndEnabled());
          if (keep) {
            pass.push_back(c);
          } else {
            c->*listed = false;
          }
          return !keep;
        });
      },
      hook);
}

using Order = unsigned long long Component::*;

// Puts c back in its place in list (ordered by order).
void Relist(std::vector<Component*>& list, Component* c, Order order, bool Component::*wants, bool Component::*listed) {
  if (c->*listed || !(c->*wants)) return;
  c->*listed = true;
  auto at = std::lower_bound(list.begin(), list.end(), c,
                             [order](const Component* a, const Component* b) { return a->*order < b->*order; });
  list.insert(at, c);
}

}  // namespace

const std::vector<Component*>& Engine::Components() { return State().components; }

void Engine::Adopt(std::unique_ptr<GameObject> object) { State().objects.push_back(std::move(object)); }

void Engine::Register(Component* component) {
  auto& s = State();
  component->registration = ++s.registrations;
  s.components.push_back(component);
  // The update lists take it when it is enabled.
}

void Engine::Unregister(Component* component) {
  auto& s = State();
  std::erase(s.components, component);
  if (component->inUpdaters) std::erase(s.updaters, component);
  if (component->inLateUpdaters) std::erase(s.lateUpdaters, component);
  component->inUpdaters = component->inLateUpdaters = false;
  std::erase(s.startQueue, component);
  for (size_t depth = 0; depth < s.passDepth; ++depth) {
    std::replace(s.passes[depth].begin(), s.passes[depth].end(), component, static_cast<Component*>(nullptr));
  }
}

void Engine::ComponentEnabled(Component* component) {
  auto& s = State();
  Relist(s.updaters, component, &Component::registration, &Component::updates, &Component::inUpdaters);
  Relist(s.lateUpdaters, component, &Component::registration, &Component::lateUpdates, &Component::inLateUpdaters);
  if (component->started || component->startQueued) return;
  component->startQueued = true;
  s.startQueue.push_back(component);
}

namespace {
// Everything under a destroyed object reads as pending at once, so it gets no more updates.
void MarkPending(GameObject* object) {
  for (auto& c : object->Components()) Engine::MarkPendingDestroy(c.get());
  for (Transform* child : object->GetTransform().Children()) {
    Engine::MarkPendingDestroy(&child->Owner());
    MarkPending(&child->Owner());
  }
}
}  // namespace

void Engine::MarkPendingDestroy(Object* object) { object->pendingDestroy = true; }

void Engine::QueueDestroy(Object* object) {
  if (object->pendingDestroy) return;
  object->pendingDestroy = true;
  State().destroyQueue.push_back(object->Handle());
  if (auto* go = dynamic_cast<GameObject*>(object)) MarkPending(go);
}

void Engine::DestroyComponentNow(Component* component) {
  if (component->destroyCalled) return;
  component->destroyCalled = true;
  component->pendingDestroy = true;
  if (component->enabledCalled) {
    component->enabledCalled = false;
    component->OnDisable();
  }
  RoutineScheduler::StopAllOf(component);
  if (component->awoken) component->OnDestroy();
  RoutineScheduler::StopAllOf(component);  // in case OnDestroy started one
  Unregister(component);
  auto& list = component->gameObject->components;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
  if (it != list.end()) {
    ++GameObject::componentsVersion;
    list.erase(it);  // deletes the component
  }
}

void Engine::DestroyNow(GameObject* object) {
  // Children first so that a parent's OnDestroy still finds its object intact.
  while (!object->transform.Children().empty()) {
    DestroyNow(&object->transform.Children().back()->Owner());
  }
  object->pendingDestroy = true;
  while (!object->components.empty()) DestroyComponentNow(object->components.back().get());
  object->transform.DetachFromParent();
  auto& objects = State().objects;
  auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == object; });
  if (it != objects.end()) {
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects.erase(it);
  }
}

void Engine::DestroyQueued(Object* object) {
  if (!object) return;  // went with its parent or with a teardown
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(c);
  }
}

void Engine::ProcessDestroyQueue() {
  auto& s = State();
  // OnDestroy may destroy more objects; keep going until the queue stays empty.
  while (!s.destroyQueue.empty()) {
    auto batch = std::move(s.destroyBatch);
    batch.swap(s.destroyQueue);
    for (auto& handle : batch) DestroyQueued(handle->Target);
    batch.clear();
    s.destroyBatch = std::move(batch);
  }
}

void Engine::DestroySceneObjects() {
  auto& objects = State().objects;
  const size_t queuedBefore = State().destroyQueue.size();
  std::vector<std::shared_ptr<detail::ObjectHandle>> roots;
  for (auto& o : objects) {
    if (!o->transform.Parent() && !o->SurvivesSceneLoads()) roots.push_back(o->Handle());
  }
  for (auto& handle : roots) {
    if (auto* go = static_cast<GameObject*>(handle->Target)) DestroyNow(go);
  }
  // What an OnDestroy destroyed during the teardown goes in it too; what was destroyed
  // before it still waits for the end of the frame.
  auto& queue = State().destroyQueue;
  while (queue.size() > queuedBefore) {
    std::vector<std::shared_ptr<detail::ObjectHandle>> added(queue.begin() + static_cast<std::ptrdiff_t>(queuedBefore),
                                                             queue.end());
    queue.resize(queuedBefore);
    for (auto& handle : added) DestroyQueued(handle->Target);
  }
}

void Engine::Step(double unscaledDeltaSeconds) {
  auto& s = State();
  if (!std::isfinite(unscaledDeltaSeconds)) unscaledDeltaSeconds = 0;
  Time::BeginFrame(unscaledDeltaSeconds);
  MainThread::Drain();
  SceneManager::ProcessPendingLoad();

  // Start may enable more components; those start in this frame too.
  while (!s.startQueue.empty()) {
    s.startScratch.swap(s.startQueue);
    for (Component* c : s.startScratch) {
      c->startQueued = false;
      if (c->started || c->IsPendingDestroy()) continue;
      if (!c->IsActiveAndEnabled()) continue;  // queued again when enabled
      c->started = true;
      c->Start();
    }
    s.startScratch.clear();
  }

  for (size_t i = 0; i < s.beforeUpdateHooks.size(); ++i) s.beforeUpdateHooks[i]();
  ForEachUpdater(s.updaters, &Component::updates, &Component::inUpdaters, [](Component* c) {
    if (c->started) c->Update();
  });
  RoutineScheduler::RunUpdatePhase();
  ForEachUpdater(s.lateUpdaters, &Component::lateUpdates, &Component::inLateUpdaters, [](Component* c) {
    if (c->started) c->LateUpdate();
  });
  for (size_t i = 0; i < s.afterLateUpdateHooks.size(); ++i) s.afterLateUpdateHooks[i]();
  if (s.renderHook) s.renderHook();
  RoutineScheduler::RunEndOfFramePhase();
  ProcessDestroyQueue();
}

void Engine::RunFrames(int count, double stepSeconds) {
  for (int i = 0; i < count && !quitRequested; ++i) Step(stepSeconds);
}

void Engine::RunFor(double seconds, double stepSeconds) {
  if (stepSeconds <= 0) return;
  long long frames = std::llround(seconds / stepSeconds);
  for (long long i = 0; i < frames && !quitRequested; ++i) Step(stepSeconds);
}

void Engine::SetRenderHook(std::function<void()> hook) { State().renderHook = std::move(hook); }

void Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  auto& s = State();
  (phase == FramePhase::BeforeUpdate ? s.beforeUpdateHooks : s.afterLateUpdateHooks).push_back(std::move(hook));
}

void Engine::AddShutdownHook(std::function<void()> hook) { State().shutdownHooks.push_back(std::move(hook)); }

void Engine::SendApplicationPause(bool paused) {
  ForEachLiveComponent([&](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  ForEachLiveComponent([&](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
}

void Engine::Shutdown() {
  auto& s = State();
  // An OnDestroy may destroy or even create objects; repeat until nothing is left (a few
  // rounds at most: what is still there after them is deleted without its callbacks).
  for (int round = 0; round < 8 && (!s.objects.empty() || !s.destroyQueue.empty()); ++round) {
    std::vector<std::shared_ptr<detail::ObjectHandle>> roots;
    for (auto& o : s.objects) {
      if (!o->transform.Parent()) roots.push_back(o->Handle());
    }
    for (auto& handle : roots) {
      if (auto* go = static_cast<GameObject*>(handle->Target)) DestroyNow(go);
    }
    ProcessDestroyQueue();
  }
  s.destroyQueue.clear();
  s.objects.clear();
  s.components.clear();
  s.updaters.clear();
  s.lateUpdaters.clear();
  s.startQueue.clear();
  RoutineScheduler::StopAll();
  MainThread::Drain();
  SceneManager::Reset();
  Time::Reset();
  quitRequested = false;
  auto shutdownHooks = std::move(s.shutdownHooks);
  s.shutdownHooks.clear();
  s.beforeUpdateHooks.clear();
  s.afterLateUpdateHooks.clear();
  s.renderHook = nullptr;
  for (auto& hook : shutdownHooks) hook();
}

GameObject* Engine::Find(const std::string& name) {
  for (auto& o : State().objects) {
    if (!o->IsPendingDestroy() && o->Name == name && o->ActiveInHierarchy()) return o.get();
  }
  return nullptr;
}

size_t Engine::ObjectCount() { return State().objects.size(); }

}  // namespace torvane
