#include "platform/save_writer.h"

#include <pthread.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <new>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace torvane {
namespace {

struct Entry {
  std::function<void()> Function;
  std::shared_ptr<SaveWriter::Job> Task;  // when set, run instead of Function
};

class Writer {
 public:
  Writer() { ::pthread_atfork(&LockBeforeFork, &UnlockAfterFork, &RestartInChild); }
  ~Writer() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    if (thread && owner == ::getpid()) thread->join();  // the queue is written out before the program ends
  }

  void Post(Entry entry) {
    {
      std::lock_guard lock(mutex);
      if (!thread) {
        owner = ::getpid();
        thread = std::make_unique<std::thread>([this] { Run(); });
      }
      queued.push_back(std::move(entry));  // capacity is kept from earlier posts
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
  static void LockBeforeFork();
  static void UnlockAfterFork();
  // A forked child has only the forking thread: the writer and the batch it was running
  // stayed with the parent, and the lock and the signals may still count the writer as a
  // waiter, so they are made anew (a notify would otherwise wait for it for ever).
  static void RestartInChild();

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !queued.empty(); });
      if (queued.empty()) return;  // stopping, and nothing left to write
      // The whole queue at once; both lists keep their capacity, so posting does not allocate.
      running.swap(queued);
      lock.unlock();
      for (Entry& entry : running) {
        try {
          if (entry.Task) {
            entry.Task->Run();
          } else {
            entry.Function();
          }
        } catch (const std::exception& e) {
          Log::Error(std::string("Save writer: ") + e.what());
        } catch (...) {
          Log::Error("Save writer: unknown exception");
        }
        entry = Entry{};
        lock.lock();
        if (--pending == 0) idle.notify_all();
        lock.unlock();
      }
      running.clear();
      lock.lock();
    }
  }

  std::mutex mutex;
  std::condition_variable wake, idle;
  std::vector<Entry> queued, running;  // running: the writer's own, outside the lock
  int pending = 0;
  bool stopping = false;
  std::unique_ptr<std::thread> thread;
  pid_t owner = 0;  // the process that started the thread
};

Writer& TheWriter() {
  static Writer writer;
  return writer;
}

// No writer holds the lock while the process forks.
void Writer::LockBeforeFork() { TheWriter().mutex.lock(); }
void Writer::UnlockAfterFork() { TheWriter().mutex.unlock(); }

void Writer::RestartInChild() {
  Writer& w = TheWriter();
  new (&w.mutex) std::mutex();
  new (&w.wake) std::condition_variable();
  new (&w.idle) std::condition_variable();
  static_cast<void>(w.thread.release());
  w.owner = 0;
  w.running.clear();
  w.pending = static_cast<int>(w.queued.size());
}

}  // namespace

void SaveWriter::Post(std::function<void()> job) { TheWriter().Post(Entry{std::move(job), nullptr}); }
void SaveWriter::Post(std::shared_ptr<Job> job) { TheWriter().Post(Entry{nullptr, std::move(job)}); }
void SaveWriter::WaitIdle() { TheWriter().WaitIdle(); }
int SaveWriter::PendingCount() { return TheWriter().Pending(); }

}  // namespace torvane
