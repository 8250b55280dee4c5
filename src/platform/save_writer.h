#pragma once

#include <functional>
#include <memory>

namespace torvane {

// The one thread that writes save files in the background, so that a store or a backup never
// holds up a frame. Jobs run one at a time in the order posted, so a backup posted after a
// write copies what that write left. Every synchronous file operation of SaveStore first
// waits for the writer to be idle, which keeps the files in the order the game asked for them.
class SaveWriter {
 public:
  // A job kept by its owner and posted again each time it has work: posting it allocates
  // nothing. Run is called once per post.
  class Job {
   public:
    virtual ~Job() = default;
    virtual void Run() = 0;
  };

  // Runs the job on the writer thread (started on first use). The job must not touch the
  // game; it reports back with MainThread::Post.
  static void Post(std::function<void()> job);
  static void Post(std::shared_ptr<Job> job);
  // Returns once every job posted so far has run. Main thread; a no-op on the writer itself.
  static void WaitIdle();
  // Jobs posted but not yet finished.
  static int PendingCount();
};

}  // namespace torvane
