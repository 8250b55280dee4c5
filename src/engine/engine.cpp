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
  std::vector<Component*> startQueue;
  // Handles, not pointers: an object in the queue may be torn down by a scene load or a
  // parent before the queue is processed.
  std::vector<std::shared_ptr<detail::ObjectHandle>> destroyQueue;
  std::vector<std::shared_ptr<detail::ObjectHandle>> destroyBatch;
  // Reused each frame so an idle frame does not allocate.
  std::vector<std::pair<Component*, std::shared_ptr<detail::ObjectHandle>>> scratch;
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

// Calls hook on every live component that wants it.
template <typename Wants, typename Hook>
void ForEachLiveComponent(Wants wants, Hook hook) {
  EngineState& s = State();
  s.scratch.clear();
  for (Component* c : s.components) {
    if (wants(c)) s.scratch.emplace_back(c, c->Handle());
  }
  for (auto& [c, handle] : s.scratch) {
    // A component freed earlier in this pass (a scene load from Update) has a cleared handle;
    // the handle is checked before the component is touched.
    if (!handle->Target) continue;
    if (!c->IsPendingDestroy() && c->IsActiveAndEnabled()) hook(c);
  }
  s.scratch.clear();
}

template <typename Hook>
void ForEachLiveComponent(Hook hook) {
  ForEachLiveComponent([](Component*) { return true; }, hook);
}

}  // namespace

const std::vector<Component*>& Engine::Components() { return State().components; }

void Engine::Adopt(std::unique_ptr<GameObject> object) { State().objects.push_back(std::move(object)); }

void Engine::Register(Component* component) { State().components.push_back(component); }

void Engine::Unregister(Component* component) {
  auto& s = State();
  std::erase(s.components, component);
  std::erase(s.startQueue, component);
}

void Engine::QueueStart(Component* component) {
  if (component->started || component->startQueued) return;
  component->startQueued = true;
  State().startQueue.push_back(component);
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
  ForEachLiveComponent([](Component* c) { return c->updates; },
                       [](Component* c) {
                         if (c->started) c->Update();
                       });
  RoutineScheduler::RunUpdatePhase();
  ForEachLiveComponent([](Component* c) { return c->lateUpdates; },
                       [](Component* c) {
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
