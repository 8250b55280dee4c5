#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace torvane {

namespace detail {
struct EventSlotBase {
  uint64_t Id = 0;
  bool Alive = true;
};
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Removes its handler when it goes out of scope. Move-only; hold it as a member so a
// destroyed component unsubscribes itself. Safe to outlive the event.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventStateBase> state, uint64_t id) : state(std::move(state)), id(id) {}
  Subscription(Subscription&& other) noexcept : state(std::move(other.state)), id(other.id) { other.id = 0; }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      state = std::move(other.state);
      id = other.id;
      other.id = 0;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (id != 0) {
      if (auto locked = state.lock()) locked->Remove(id);
    }
    state.reset();
    id = 0;
  }
  bool Active() const { return id != 0 && !state.expired(); }

 private:
  std::weak_ptr<detail::EventStateBase> state;
  uint64_t id = 0;
};

// The game's multicast event. Handlers run in subscription order on a snapshot taken
// when the raise starts: a handler may unsubscribe itself or others during a raise
// (an unsubscribed handler that has not run yet is skipped; one subscribed during the
// raise runs from the next raise). The owning class raises; everyone else subscribes.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>();
    slot->Id = ++state->nextId;
    slot->Fn = std::move(handler);
    state->slots.push_back(slot);
    return Subscription(state, slot->Id);
  }

  void Raise(Args... args) const {
    std::vector<std::shared_ptr<Slot>> snapshot = state->slots;
    for (const auto& slot : snapshot) {
      if (slot->Alive) slot->Fn(args...);
    }
  }

  // Like Raise, but an exception thrown by one handler is logged with the context and
  // the remaining handlers still run.
  void RaiseCatching(const std::string& context, Args... args) const {
    std::vector<std::shared_ptr<Slot>> snapshot = state->slots;
    for (const auto& slot : snapshot) {
      if (!slot->Alive) continue;
      try {
        slot->Fn(args...);
      } catch (const std::exception& e) {
        Log::Error(context + ": " + e.what());
      } catch (...) {
        Log::Error(context + ": unknown exception");
      }
    }
  }

  size_t HandlerCount() const { return state->slots.size(); }
  void Clear() {
    for (auto& slot : state->slots) slot->Alive = false;
    state->slots.clear();
  }

 private:
  struct Slot : detail::EventSlotBase {
    Handler Fn;
  };
  struct State : detail::EventStateBase {
    std::vector<std::shared_ptr<Slot>> slots;
    uint64_t nextId = 0;
    void Remove(uint64_t id) override {
      for (auto it = slots.begin(); it != slots.end(); ++it) {
        if ((*it)->Id == id) {
          (*it)->Alive = false;
          slots.erase(it);
          return;
        }
      }
    }
  };
  std::shared_ptr<State> state;
};

}  // namespace torvane
