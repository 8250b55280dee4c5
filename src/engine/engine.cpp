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
  std::vector<Object*> destroyQueue;
  std::vector<Component*> scratch;  // reused each frame so an idle frame does not allocate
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

template <typename Hook>
void ForEachLiveComponent(Hook hook) {
  EngineState& s = State();
  s.scratch.assign(s.components.begin(), s.components.end());
  for (Component* c : s.scratch) {
    // A component destroyed at once earlier in this pass (scene load) is gone from the list.
    if (!c->IsPendingDestroy() && c->IsActiveAndEnabled()) hook(c);
  }
  s.scratch.clear();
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
  State().destroyQueue.push_back(object);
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
  if (it != list.end()) list.erase(it);  // deletes the component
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

void Engine::ProcessDestroyQueue() {
  auto& s = State();
  // OnDestroy may destroy more objects; keep going until the queue stays empty.
  while (!s.destroyQueue.empty()) {
    std::vector<Object*> batch;
    batch.swap(s.destroyQueue);
    std::vector<std::shared_ptr<detail::ObjectHandle>> handles;
    handles.reserve(batch.size());
    for (Object* o : batch) handles.push_back(o->Handle());
    for (auto& handle : handles) {
      Object* o = handle->Target;
      if (!o) continue;  // went with its parent
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(c);
      }
    }
  }
}

void Engine::DestroySceneObjects() {
  auto& objects = State().objects;
  std::vector<std::shared_ptr<detail::ObjectHandle>> roots;
  for (auto& o : objects) {
    if (!o->transform.Parent() && !o->SurvivesSceneLoads()) roots.push_back(o->Handle());
  }
  for (auto& handle : roots) {
    if (auto* go = static_cast<GameObject*>(handle->Target)) DestroyNow(go);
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
  ForEachLiveComponent([](Component* c) {
    if (c->started) c->Update();
  });
  RoutineScheduler::RunUpdatePhase();
  ForEachLiveComponent([](Component* c) {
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
  s.destroyQueue.clear();
  std::vector<std::shared_ptr<detail::ObjectHandle>> roots;
  for (auto& o : s.objects) {
    if (!o->transform.Parent()) roots.push_back(o->Handle());
  }
  for (auto& handle : roots) {
    if (auto* go = static_cast<GameObject*>(handle->Target)) DestroyNow(go);
  }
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
