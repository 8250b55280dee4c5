/*
 * Passes work from other threads to the main thread through a locked queue, run in the order
 * posted.
 */
#include "engine/main_thread.h"

#include <mutex>
#include <vector>

#include "engine/log.h"

namespace torvane {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queue;
std::vector<std::function<void()>> running;
}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(queueMutex);
  queue.push_back(std::move(work));
}

void MainThread::Drain() {
  {
    std::lock_guard lock(queueMutex);
    // The work then runs without the lock, so it may call Post itself; what it posts waits for the
    // next Drain.
    running.swap(queue);
  }
  for (auto& work : running) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error(std::string("Main-thread work failed: ") + e.what());
    }
  }
  running.clear();
}

size_t MainThread::PendingCount() {
  std::lock_guard lock(queueMutex);
  return queue.size();
}

}  // namespace torvane
