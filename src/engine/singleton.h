#pragma once

#include "engine/component.h"
#include "engine/game_object.h"

namespace torvane {

// The manager pattern: the first copy to wake becomes Instance; a later copy destroys
// its object. Call ClaimInstance first thing in Awake and return when it fails.
template <typename T>
class Singleton : public Component {
 public:
  // Valid until the instance's OnDestroy.
  static T* Instance() { return instance; }

 protected:
  ~Singleton() override {
    if (IsInstance()) instance = nullptr;
  }

  bool ClaimInstance() {
    if (instance && !IsInstance()) {
      GameObject::Destroy(&GetGameObject());
      return false;
    }
    instance = static_cast<T*>(this);
    return true;
  }

  // For OnDestroy: clears Instance when it is this copy.
  void ReleaseInstance() {
    if (IsInstance()) instance = nullptr;
  }

  // Compares as the base: a downcast of this is not allowed while the object is being destroyed.
  bool IsInstance() const { return instance && static_cast<const Singleton*>(instance) == this; }

 private:
  static inline T* instance = nullptr;
};

}  // namespace torvane
