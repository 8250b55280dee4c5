#pragma once

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/singleton.h"

namespace torvane {

// The objects that survive board loads. The first copy of each becomes its Instance and is
// kept across loads; a copy that a board scene brings along destroys itself, so the first
// one keeps its state.
template <typename T>
class PersistentObject : public Singleton<T> {
 protected:
  void Awake() override {
    if (!this->ClaimInstance()) return;
    GameObject::DontDestroyOnLoad(&this->GetGameObject());
  }
  void OnDestroy() override { this->ReleaseInstance(); }
};

// Holds the managers of the whole run.
class PersistentComponents : public PersistentObject<PersistentComponents> {};

// The backdrop behind every board.
class PersistentBackground : public PersistentObject<PersistentBackground> {};

// The camera of the interface, switched on at creation.
class PersistentCamera : public PersistentObject<PersistentCamera> {
 public:
  // Scene.
  Ref<Camera> uiCamera;

  Camera* GetUICamera() const { return uiCamera.Get(); }

 protected:
  void Awake() override;
};

}  // namespace torvane
