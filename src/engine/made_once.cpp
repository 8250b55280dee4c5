/*
 * Runs one-off work on a small pool ahead of need, or on the thread that first waits for it. A
 * MadeOnce goes from NotStarted through Making to Done under its mutex, while QueueAhead feeds a
 * pool shared by the process.
 */
#include "engine/made_once.h"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

namespace torvane {
namespace {

class AheadWorkers {
 public:
  // Work already begun is finished, but work still queued is dropped.
  ~AheadWorkers() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    for (auto& t : threads) {
      if (owner == ::getpid()) {
        t->join();
      } else {
        static_cast<void>(t.release());  // a forked child: the threads stayed with the parent
      }
    }
  }

  void Queue(std::function<void()> work) {
    std::lock_guard lock(mutex);
    // A woken thread counts as idle until it takes its work, which is still queued too, so the two
    // sizes compare fairly: two items and one idle thread start another.
    queue.push_back(std::move(work));
    // One more thread while there is more queued than threads to take it, up to a few.
    if (threads.size() < MaxThreads() && queue.size() > idle) {
      threads.push_back(std::make_unique<std::thread>([this] { Run(); }));
    }
    changed.notify_one();
  }

 private:
  static size_t MaxThreads() {
    // Gives 1 to 3 threads: 8 cores clamp to 4, less one; an unknown count of 0 clamps to 2.
    static const size_t count = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 4) - 1;
    return count;
  }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      ++idle;
      changed.wait(lock, [this] { return stopping || !queue.empty(); });
      --idle;
      if (stopping) return;
      std::function<void()> work = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      work();
      work = nullptr;  // what it holds goes before the next wait
      lock.lock();
    }
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> queue;
  std::vector<std::unique_ptr<std::thread>> threads;
  const pid_t owner = ::getpid();
  size_t idle = 0;
  bool stopping = false;
};

}  // namespace

void QueueAhead(std::function<void()> work) {
  static AheadWorkers workers;
  workers.Queue(std::move(work));
}

void MadeOnce::Wait() {
  if (Done()) return;
  std::unique_lock lock(mutex);
  if (step == Step::NotStarted) {
    MakeHere(lock);
  } else {
    doneSignal.wait(lock, [this] { return step == Step::Done; });
  }
}

void MadeOnce::MakeAhead() {
  std::unique_lock lock(mutex);
  if (step == Step::NotStarted) MakeHere(lock);
}

void MadeOnce::MakeHere(std::unique_lock<std::mutex>& lock) {
  step = Step::Making;
  std::function<void()> work = std::move(make);
  // Unlocked while working, so that MakeAhead on another thread can see Making and return at once.
  lock.unlock();
  work();
  lock.lock();
  step = Step::Done;
  // Pairs with the acquire in Done: whoever reads true also sees what the work wrote.
  done.store(true, std::memory_order_release);
  doneSignal.notify_all();
}

}  // namespace torvane
