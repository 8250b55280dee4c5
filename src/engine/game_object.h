#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace torvane {

// A named node of the scene: a transform and a list of components. Created through
// GameObject::Create and owned by the engine until destroyed.
class GameObject : public Object {
 public:
  // Creates an active object in the active scene (or as a child of parent, in its scene).
  // The pointer is valid until the end of the frame in which the object is destroyed.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; children go with their parent.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Keeps a root object (and its children) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  ~GameObject() override;

  std::string Name;
  std::string Tag;

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }
  GameObject* Parent() const;

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const {
    return activeVersion == hierarchyVersion ? activeInHierarchy : RecomputeActiveInHierarchy();
  }
  // Any activation or parent change anywhere: every cached ActiveInHierarchy is stale.
  static void HierarchyChanged() { ++hierarchyVersion; }
  static uint64_t HierarchyVersion() { return hierarchyVersion; }
  // Changes whenever a component is added to or removed from any object.
  static uint64_t ComponentsVersion() { return componentsVersion; }
  void SetActive(bool active);
  // Index of the scene this object belongs to; -1 for objects that survive loads.
  int SceneIndex() const { return sceneIndex; }
  bool SurvivesSceneLoads() const { return sceneIndex == -1; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components) {
      if (c->IsPendingDestroy()) continue;
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }

  // This object first, then its children depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform.Children()) {
      if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components) {
      if (c->IsPendingDestroy()) continue;
      if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    for (Transform* child : transform.Children()) child->Owner().GetComponentsInChildren<T>(out, includeInactive);
  }

  // This object first, then its parents.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->Parent()) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

 private:
  friend class Engine;
  friend class Component;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  void ActivateComponents();    // hierarchy became active
  void DeactivateComponents();  // hierarchy became inactive
  bool RecomputeActiveInHierarchy() const;

  Transform transform;
  std::vector<std::unique_ptr<Component>> components;
  bool activeSelf = true;
  int sceneIndex = 0;
  // ActiveInHierarchy as of activeVersion: asked for every component every frame.
  mutable bool activeInHierarchy = true;
  mutable uint64_t activeVersion = 0;
  static inline uint64_t hierarchyVersion = 1;
  static inline uint64_t componentsVersion = 1;
};

}  // namespace torvane
