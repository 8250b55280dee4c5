#include "platform/save_writer.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/log.h"

namespace torvane {
namespace {

class Writer {
 public:
  ~Writer() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    if (thread && owner == ::getpid()) thread->join();  // the queue is written out before the program ends
  }

  void Post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex);
      if (thread && owner != ::getpid()) static_cast<void>(thread.release());  // a forked child: the thread stayed with the parent
      if (!thread) {
        owner = ::getpid();
        thread = std::make_unique<std::thread>([this] { Run(); });
      }
      jobs.push_back(std::move(job));
      ++pending;
    }
    wake.notify_all();
  }

  void WaitIdle() {
    std::unique_lock lock(mutex);
    if (!thread || owner != ::getpid() || std::this_thread::get_id() == thread->get_id()) return;
    idle.wait(lock, [this] { return pending == 0; });
  }

  int Pending() {
    std::lock_guard lock(mutex);
    return pending;
  }

 private:
  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (jobs.empty()) return;  // stopping, and nothing left to write
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      try {
        job();
      } catch (const std::exception& e) {
        Log::Error(std::string("Save writer: ") + e.what());
      } catch (...) {
        Log::Error("Save writer: unknown exception");
      }
      job = nullptr;
      lock.lock();
      if (--pending == 0) idle.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<std::function<void()>> jobs;
  int pending = 0;
  bool stopping = false;
  std::unique_ptr<std::thread> thread;
  pid_t owner = 0;  // the process that started the thread
};

Writer& TheWriter() {
  static Writer writer;
  return writer;
}

}  // namespace

void SaveWriter::Post(std::function<void()> job) { TheWriter().Post(std::move(job)); }
void SaveWriter::WaitIdle() { TheWriter().WaitIdle(); }
int SaveWriter::PendingCount() { return TheWriter().Pending(); }

}  // namespace torvane
