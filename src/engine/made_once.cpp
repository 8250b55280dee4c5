#include "engine/made_once.h"

namespace torvane {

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
  lock.unlock();
  work();
  lock.lock();
  step = Step::Done;
  done.store(true, std::memory_order_release);
  doneSignal.notify_all();
}

}  // namespace torvane
