#pragma once

namespace torvane {

// The one implementation of an interface that a neighbour built elsewhere (often in a higher
// layer) provides. The neighbour sets itself while it lives and clears itself when it goes;
// callers ask Get and fall back to the neighbour's idle answer while it is empty. Main thread.
template <typename Interface>
class ServiceLink {
 public:
  // Valid until the implementation clears itself.
  static Interface* Get() { return current; }
  static void Set(Interface* implementation) { current = implementation; }
  // Only when it is still the one set, so a copy that lost its singleton claim unhooks nothing.
  static void Clear(Interface* implementation) {
    if (current == implementation) current = nullptr;
  }

 private:
  static inline Interface* current = nullptr;
};

}  // namespace torvane
