/*
 * Creates scene nodes, hands them to the engine, and switches their components on and off as the
 * hierarchy changes. Attach and ActivateComponents share the awoken and enabledCalled flags, so
 * Awake is not repeated and DeactivateComponents sends OnDisable only where OnEnable was called.
 * Destroying merely queues the object with the engine.
 */
#include "engine/game_object.h"

#include "engine/engine.h"
#include "engine/scene_manager.h"

namespace torvane {

GameObject::GameObject(std::string name) : Name(std::move(name)), transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  // A child created under an object that survives loads gets -1 too, so it survives with it.
  raw->sceneIndex = parent ? parent->sceneIndex : SceneManager::ActiveSceneIndex();
  if (parent) raw->transform.SetParent(&parent->transform);
  Engine::Adopt(std::move(owned));
  return raw;
}

void GameObject::Destroy(GameObject* object) {
  if (object) Engine::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (component) Engine::QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->Parent()) root = root->Parent();
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->sceneIndex = -1;
    for (Transform* child : o->transform.Children()) stack.push_back(&child->Owner());
  }
}

GameObject* GameObject::Parent() const {
  Transform* p = transform.Parent();
  return p ? &p->Owner() : nullptr;
}

bool GameObject::RecomputeActiveInHierarchy() const {
  // Asking the parent refreshes its stale cache in turn; with activeSelf false the parents are not
  // consulted.
  activeInHierarchy = activeSelf && (!Parent() || Parent()->ActiveInHierarchy());
  activeVersion = hierarchyVersion;
  return activeInHierarchy;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject = this;
  components.push_back(std::move(component));
  ++componentsVersion;
  Engine::Register(raw);
  // On an inactive object even Awake waits, until ActivateComponents finds awoken still false.
  if (!ActiveInHierarchy()) return;
  raw->awoken = true;
  raw->Awake();
  // Awake may have destroyed the component or deactivated the object.
  if (raw->IsPendingDestroy() || !raw->enabled || !ActiveInHierarchy()) return;
  // Set before the call, so an activation pass started inside OnEnable does not enable it again.
  raw->enabledCalled = true;
  raw->OnEnable();
  Engine::ComponentEnabled(raw);
}

void GameObject::ActivateComponents() {
  if (!ActiveInHierarchy()) return;
  // By index: Awake or OnEnable may add components, and a reallocated vector would invalidate
  // iterators.
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->IsPendingDestroy()) continue;
    if (!c->awoken) {
      c->awoken = true;
      c->Awake();
    }
    if (c->enabled && !c->enabledCalled && !c->IsPendingDestroy()) {
      c->enabledCalled = true;
      c->OnEnable();
      Engine::ComponentEnabled(c);
    }
  }
  for (size_t i = 0; i < transform.Children().size(); ++i) {
    GameObject& child = transform.Children()[i]->Owner();
    if (child.activeSelf) child.ActivateComponents();
  }
}

void GameObject::DeactivateComponents() {
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    // Disabled components lose their routines too; only OnDisable depends on enabledCalled.
    RoutineScheduler::StopAllOf(c);
    if (c->enabledCalled) {
      c->enabledCalled = false;
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < transform.Children().size(); ++i) {
    GameObject& child = transform.Children()[i]->Owner();
    if (child.activeSelf) child.DeactivateComponents();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) return;
  bool wasActive = ActiveInHierarchy();
  activeSelf = active;
  // Without this the next query would return the cached answer. Under an inactive parent,
  // activeSelf going from false to true leaves wasActive and nowActive both false, so no callbacks
  // run.
  HierarchyChanged();
  bool nowActive = ActiveInHierarchy();
  if (wasActive && !nowActive) {
    DeactivateComponents();
  } else if (!wasActive && nowActive) {
    ActivateComponents();
  }
}

}  // namespace torvane
