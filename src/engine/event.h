#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace torvane {

namespace detail {
struct EventSlotBase {
  uint64_t Id = 0;
  std::atomic<bool> Alive{true};  // cleared by an unsubscribe, perhaps on another thread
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

enum class EventThreads {
  MainOnly,  // every subscribe, unsubscribe and raise on the main thread
  Any,       // subscribe and unsubscribe (dropping a Subscription) from any thread
};

// The game's multicast event. Handlers run in subscription order on a snapshot taken
// when the raise starts: a handler may unsubscribe itself or others during a raise
// (an unsubscribed handler that has not run yet is skipped; one subscribed during the
// raise runs from the next raise). The owning class raises; everyone else subscribes.
// An event made with EventThreads::Any guards its list with a lock, never held while a
// handler runs.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state(std::make_shared<State>()) {}
  explicit Event(EventThreads threads) : state(std::make_shared<State>()) {
    if (threads == EventThreads::Any) state->mutex = std::make_unique<std::mutex>();
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>();
    slot->Fn = std::move(handler);
    Lock lock(state->mutex.get());
    slot->Id = ++state->nextId;
    state->slots.push_back(slot);
    return Subscription(state, slot->Id);
  }

  void Raise(Args... args) const {
    Snapshot snapshot(state);
    for (const auto& slot : snapshot.Slots()) {
      if (slot->Alive) slot->Fn(args...);
    }
  }

  // Like Raise, but an exception thrown by one handler is logged with the context and
  // the remaining handlers still run.
  void RaiseCatching(std::string_view context, Args... args) const {
    Snapshot snapshot(state);
    for (const auto& slot : snapshot.Slots()) {
      if (!slot->Alive) continue;
      try {
        slot->Fn(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string(context) + ": " + e.what());
      } catch (...) {
        Log::Error(std::string(context) + ": unknown exception");
      }
    }
  }

  size_t HandlerCount() const {
    Lock lock(state->mutex.get());
    return state->slots.size();
  }
  void Clear() {
    std::vector<std::shared_ptr<Slot>> removed;
    Lock lock(state->mutex.get());
    for (auto& slot : state->slots) slot->Alive = false;
    removed.swap(state->slots);
    lock.Unlock();  // a handler's captures may unsubscribe as they go
  }

 private:
  // Locks when the event has a mutex (EventThreads::Any), else does nothing.
  class Lock {
   public:
    explicit Lock(std::mutex* mutex) : mutex(mutex) {
      if (mutex) mutex->lock();
    }
    ~Lock() { Unlock(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    void Unlock() {
      if (mutex) mutex->unlock();
      mutex = nullptr;
    }

   private:
    std::mutex* mutex;
  };
  struct Slot : detail::EventSlotBase {
    Handler Fn;
  };
  struct State : detail::EventStateBase {
    std::vector<std::shared_ptr<Slot>> slots;
    // Snapshot lists kept for the next raise (one per raise in progress), so that a raise
    // does not allocate once the event has been raised a few times.
    std::vector<std::vector<std::shared_ptr<Slot>>> spare;
    uint64_t nextId = 0;
    std::unique_ptr<std::mutex> mutex;
    void Remove(uint64_t id) override {
      std::shared_ptr<Slot> removed;  // released after the lock: its handler's captures may unsubscribe
      Lock lock(mutex.get());
      for (auto it = slots.begin(); it != slots.end(); ++it) {
        if ((*it)->Id == id) {
          (*it)->Alive = false;
          removed = std::move(*it);
          slots.erase(it);
          break;
        }
      }
      lock.Unlock();
    }
  };
  // The handlers as the raise starts, in a list borrowed from the event and handed back at
  // the end (also when a handler throws). Holds the event's state in case a handler
  // destroys the event itself.
  class Snapshot {
   public:
    explicit Snapshot(const std::shared_ptr<State>& state) : state(state) {
      Lock lock(state->mutex.get());
      if (!state->spare.empty()) {
        slots = std::move(state->spare.back());
        state->spare.pop_back();
      }
      slots.assign(state->slots.begin(), state->slots.end());
    }
    ~Snapshot() {
      slots.clear();  // a handler's captures may unsubscribe as they go: not under the lock
      Lock lock(state->mutex.get());
      try {
        state->spare.push_back(std::move(slots));
      } catch (...) {  // out of memory: the list is simply not kept
      }
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const std::vector<std::shared_ptr<Slot>>& Slots() const { return slots; }

   private:
    std::shared_ptr<State> state;
    std::vector<std::shared_ptr<Slot>> slots;
  };
  std::shared_ptr<State> state;
};

}  // namespace torvane
