/*
 * Switches the interface camera's object on, but only for the copy kept as instance.
 */
#include "economy/level_manager_persistent_objects.h"

#include "engine/game_object.h"

namespace torvane {

void PersistentCamera::Awake() {
  PersistentObject::Awake();
  if (!IsInstance()) return;
  if (Camera* camera = uiCamera.Get()) camera->GetGameObject().SetActive(true);
}

}  // namespace torvane
