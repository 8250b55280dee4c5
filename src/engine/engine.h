#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/game_object.h"

namespace torvane {

// The frame loop and the owner of every game object. One frame (Step) runs:
//   1. time advances            2. work posted to the main thread runs
//   3. a requested scene load   4. Start of newly enabled components
//   5. Update                   6. routines waiting for a frame, a time or a predicate
//   7. LateUpdate               8. the render hook
//   9. routines waiting for the end of the frame
//  10. objects and components destroyed during the frame go
// Engine services (input, physics) run in the phases named by FramePhase.
enum class FramePhase {
  BeforeUpdate,  // after Start, before Update: input events, trigger enter and exit
  AfterLateUpdate,  // after LateUpdate, before the render hook: layout
};

class Engine {
 public:
  // Runs every frame in its phase, in the order added, until Shutdown clears it.
  static void AddFrameHook(FramePhase phase, std::function<void()> hook);

  static void Step(double unscaledDeltaSeconds);
  // The fixed-step driver of tests and headless runs.
  static void RunFrames(int count, double stepSeconds = 1.0 / 60.0);
  static void RunFor(double seconds, double stepSeconds = 1.0 / 60.0);

  static void SetRenderHook(std::function<void()> hook);
  // Runs after Shutdown has destroyed every object: services reset their own state here.
  static void AddShutdownHook(std::function<void()> hook);

  static void SendApplicationPause(bool paused);
  static void SendApplicationFocus(bool focused);
  static void SendApplicationQuit();
  static void RequestQuit() { quitRequested = true; }
  static bool QuitRequested() { return quitRequested; }

  // Destroys every object at once and resets time, routines and the scene list.
  static void Shutdown();

  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : Components()) {
      if (c->IsPendingDestroy() || (!includeInactive && !c->GetGameObject().ActiveInHierarchy())) continue;
      if (auto* typed = dynamic_cast<T*>(c)) return typed;
    }
    return nullptr;
  }
  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (Component* c : Components()) {
      if (c->IsPendingDestroy() || (!includeInactive && !c->GetGameObject().ActiveInHierarchy())) continue;
      if (auto* typed = dynamic_cast<T*>(c)) found.push_back(typed);
    }
    return found;
  }
  static GameObject* Find(const std::string& name);
  static void MarkPendingDestroy(Object* object);  // engine use only
  static size_t ObjectCount();

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  static const std::vector<Component*>& Components();
  static void Adopt(std::unique_ptr<GameObject> object);
  static void Register(Component* component);
  static void Unregister(Component* component);
  // A component's OnEnable ran: it gets its Start, and its updates while it stays enabled.
  static void ComponentEnabled(Component* component);
  static void QueueDestroy(Object* object);
  static void DestroyNow(GameObject* object);
  static void DestroyComponentNow(Component* component);
  static void DestroyQueued(Object* object);
  static void DestroySceneObjects();
  static void ProcessDestroyQueue();
  static inline bool quitRequested = false;
};

// A frame hook that an object outside the engine (a sound device) adds when it first needs it:
// once per engine run, and doing nothing once the object is gone (hooks live until Shutdown).
class FrameHookWhileAlive {
 public:
  // Adds `each` in `phase` unless this engine run already has it.
  void Ensure(FramePhase phase, std::function<void()> each) {
    if (hooked) return;
    hooked = true;
    std::weak_ptr<bool> token = alive;
    Engine::AddFrameHook(phase, [token, each = std::move(each)] {
      if (token.lock()) each();
    });
    Engine::AddShutdownHook([token, this] {
      if (token.lock()) hooked = false;
    });
  }

 private:
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool hooked = false;
};

}  // namespace torvane
