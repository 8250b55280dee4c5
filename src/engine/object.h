#pragma once

#include <memory>
#include <type_traits>

namespace torvane {

class Object;

namespace detail {
// Shared between an object and every Ref to it; the object clears Target as it dies.
struct ObjectHandle {
  Object* Target = nullptr;
};
}  // namespace detail

// Base of everything the engine owns (game objects and components).
class Object {
 public:
  Object() : handle(std::make_shared<detail::ObjectHandle>()) { handle->Target = this; }
  virtual ~Object() { handle->Target = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<detail::ObjectHandle>& Handle() const { return handle; }
  // True from the call to Destroy until the object is gone at the end of the frame.
  bool IsPendingDestroy() const { return pendingDestroy; }

 private:
  friend class Engine;
  friend class GameObject;
  std::shared_ptr<detail::ObjectHandle> handle;
  bool pendingDestroy = false;
};

// A weak handle to an engine object: reads as empty once the object is destroyed
// (at the end of the frame in which Destroy was called). Game code keeps Refs to
// other objects, never raw pointers that could dangle.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr(object) {
    if (object) handle = static_cast<const Object*>(object)->Handle();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // Valid until the end of the frame in which the object is destroyed.
  T* Get() const { return handle && handle->Target ? ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() {
    handle.reset();
    ptr = nullptr;
  }

 private:
  std::shared_ptr<detail::ObjectHandle> handle;
  T* ptr = nullptr;
};

}  // namespace torvane
