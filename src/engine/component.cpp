/*
 * Switches a component on and off and starts or stops its routines, handing the follow-up work to
 * Engine and RoutineScheduler.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace torvane {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return enabled && gameObject && gameObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // The new flag is kept even when no hook may run yet.
  if (!gameObject || !gameObject->ActiveInHierarchy() || !awoken || IsPendingDestroy()) return;
  if (value && !enabledCalled) {
    // Set before the hook, so that a SetEnabled(false) made inside OnEnable still gets its
    // matching OnDisable.
    enabledCalled = true;
    OnEnable();
    Engine::ComponentEnabled(this);
  } else if (!value && enabledCalled) {
    enabledCalled = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // An inactive object cannot run routines.
  if (!gameObject || !gameObject->ActiveInHierarchy() || IsPendingDestroy()) return RoutineHandle();
  return RoutineScheduler::Start(std::move(routine), this, this);
}

void Component::StopAllRoutines() { RoutineScheduler::StopAllOf(this); }

}  // namespace torvane
