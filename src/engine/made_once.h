#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace torvane {

// Work done once, by whoever needs it first: a worker ahead of need (MakeAhead) or the
// first to wait for it (Wait). One that comes while it is being done waits for it rather
// than doing it twice. Thread-safe.
class MadeOnce {
 public:
  explicit MadeOnce(std::function<void()> make) : make(std::move(make)) {}
  MadeOnce(const MadeOnce&) = delete;
  MadeOnce& operator=(const MadeOnce&) = delete;

  // Returns once the work is done, doing it here if nobody has started it.
  void Wait();
  // Does the work unless it is done or being done.
  void MakeAhead();
  bool Done() const { return done.load(std::memory_order_acquire); }

 private:
  enum class Step { NotStarted, Making, Done };
  // Called with the lock held and the step NotStarted; returns with it held and Done.
  void MakeHere(std::unique_lock<std::mutex>& lock);

  std::mutex mutex;
  std::condition_variable doneSignal;
  std::function<void()> make;
  Step step = Step::NotStarted;
  std::atomic<bool> done{false};
};

// Runs work ahead of need (a MakeAhead, say) on a few threads of their own, started in the
// order queued. Threads left in a forked child stay with the parent and are not waited for.
void QueueAhead(std::function<void()> work);

}  // namespace torvane
