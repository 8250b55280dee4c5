#pragma once

#include "engine/object.h"
#include "engine/routine.h"

namespace torvane {

class Collider;
class GameObject;
class Transform;

// A behaviour attached to a game object. The engine calls its hooks:
//
//   hook                  when                                           order
//   Awake                 once, when added to an active object (or when    first
//                         its object first becomes active)
//   OnEnable              after Awake, and each time it becomes enabled     2
//                         and active again
//   Start                 once, at the start of the first frame after it    3
//                         was enabled, before its first Update
//   Update / LateUpdate   every frame while enabled and active; LateUpdate  per frame
//                         runs after every Update and the routines
//   OnDisable             when disabled, deactivated or about to be         -
//                         destroyed (only if it was enabled)
//   OnDestroy             once, when destroyed (only if Awake ran)          last
//   OnTriggerEnter/Exit   when a collider on this object (or a child that   before Update
//                         has no handler of its own) begins or stops
//                         overlapping another
//   OnApplicationPause,   on every component of an active object when the   any time
//   OnApplicationFocus,   application is paused, loses or gains focus, or
//   OnApplicationQuit     quits
//
// Hooks may create and destroy objects; destruction happens at the end of the frame.
// A component's routines end when it is destroyed or its object is deactivated.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *gameObject; }
  Transform& GetTransform() const;
  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The engine's own versions only note that the component has none, so that the frame
  // stops calling it.
  virtual void Update() { updates = false; }
  virtual void LateUpdate() { lateUpdates = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 public:
  // Called by the physics layer; other is valid for the call only.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool startQueued = false;
  bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
  bool destroyCalled = false;
  bool updates = true;      // has an Update of its own, as far as the frame knows
  bool lateUpdates = true;  // the same for LateUpdate
  // In the engine's lists of components to update (left while disabled or inactive).
  bool inUpdaters = false;
  bool inLateUpdaters = false;
  unsigned long long registration = 0;  // the engine's registration order
};

}  // namespace torvane
