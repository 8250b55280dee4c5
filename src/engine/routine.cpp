/*
 * Runs coroutines on the frame loop, one RoutineState per started routine. Start resumes a routine
 * up to its first wait; the awaiters note through SuspendOn which coroutine sleeps and on what,
 * and the two phases resume those whose wait is over. An awaited child shares its parent's state,
 * so a chain of awaits is one entry in the list. A started routine ends in Finish, which must not
 * run while its code is on the stack: a stop from inside only sets StopRequested.
 */
#include "engine/routine.h"

#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/time.h"

namespace torvane {
namespace {

// Absorbs the rounding of summed frame steps: a wait of 3 s started at 0 resumes
// on the frame whose time is 2.9999999999.
constexpr double TimeTolerance = 1e-9;

struct SchedulerState {
  std::vector<std::shared_ptr<detail::RoutineState>> routines;
  std::vector<std::shared_ptr<detail::RoutineState>> scratch;
};

SchedulerState& Scheduler() {
  static SchedulerState state;
  return state;
}

// Destroys only the root: a child awaited as a temporary lives in its parent's frame, so its
// destructor frees the child's frame in turn. Leaf may point into such a child and is just
// cleared.
void Finish(detail::RoutineState& state) {
  if (state.Root) {
    state.Root.destroy();
    state.Root = {};
  }
  state.Leaf = {};
  state.Done = true;
  state.Predicate = nullptr;
}

// Running makes Stop leave the frame alone while its code executes; a stop asked for meanwhile is
// carried out here, once control is back. Wait is reset beforehand because the resumed code may
// set a new one.
void ResumeLeaf(detail::RoutineState& state) {
  state.Wait = detail::WaitKind::None;
  state.Running = true;
  state.Leaf.resume();
  state.Running = false;
  if (state.Done || state.StopRequested) Finish(state);
}

bool OwnerGone(const detail::RoutineState& state) {
  return state.HasOwner && (!state.Owner || state.Owner->Target == nullptr);
}

// A wait begun in frame 7 is first looked at in frame 8, even one of 0 seconds, so a routine
// waiting in a loop advances at most once per update phase. EndOfFrame falls to the default and is
// left to the other phase.
bool ReadyInUpdatePhase(detail::RoutineState& state) {
  long long frame = Time::FrameCount();
  if (state.SuspendFrame >= frame) return false;
  switch (state.Wait) {
    case detail::WaitKind::NextFrame: return true;
    case detail::WaitKind::GameSeconds: return Time::GameTime() + TimeTolerance >= state.Until;
    case detail::WaitKind::RealSeconds: return Time::UnscaledTime() + TimeTolerance >= state.Until;
    case detail::WaitKind::Until: return !state.Predicate || state.Predicate();
    default: return false;
  }
}

// A wait begun during frame 7's updates ends in that same frame's end phase; one begun inside the
// end phase holds until frame 8.
bool ReadyInEndOfFramePhase(const detail::RoutineState& state) {
  if (state.Wait != detail::WaitKind::EndOfFrame) return false;
  return state.SuspendFrame < Time::FrameCount() || !state.SuspendedAtEndOfFrame;
}

bool inEndOfFramePhase = false;

template <typename Ready>
void RunPhase(Ready ready) {
  SchedulerState& s = Scheduler();
  // Walks a copy, as a resumed routine may start others or stop all and so change the list. The
  // shared pointers also keep each state alive until its turn is over.
  s.scratch.assign(s.routines.begin(), s.routines.end());
  for (auto& state : s.scratch) {
    if (state->Done) continue;
    if (OwnerGone(*state) || state->StopRequested) {
      Finish(*state);
      continue;
    }
    if (ready(*state)) ResumeLeaf(*state);
  }
  s.scratch.clear();
  std::erase_if(s.routines, [](const auto& state) { return state->Done; });
}

}  // namespace

namespace detail {
void SuspendOn(RoutineState& state, std::coroutine_handle<> leaf, WaitKind kind) {
  state.Leaf = leaf;
  state.Wait = kind;
  state.SuspendFrame = Time::FrameCount();
  state.SuspendedAtEndOfFrame = inEndOfFramePhase;
}
}  // namespace detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& promise = h.promise();
  // Returning the parent's handle resumes it directly. After a stop or an exception nothing is
  // resumed, so the parent's code past its co_await does not run and control falls back to
  // ResumeLeaf, which finishes the whole chain.
  bool stopped = promise.State && promise.State->StopRequested;
  if (promise.Continuation && !stopped) return promise.Continuation;
  if (promise.State && !promise.Continuation) promise.State->Done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown exception");
  }
  // An exception ends the whole routine, not just the child it was thrown in.
  if (State) State->StopRequested = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = other.handle;
    other.handle = {};
  }
  return *this;
}

// Frees a routine never started, or an awaited child; Start empties the handle of those it takes
// over.
Routine::~Routine() {
  if (handle) handle.destroy();
}

// The child needs the shared state before it runs, since its own waits write to it. Returning its
// handle starts it at once, without waiting for a frame.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  handle.promise().State = parent.promise().State;
  handle.promise().Continuation = parent;
  return handle;
}

bool RoutineHandle::IsRunning() const {
  auto locked = state.lock();
  return locked && !locked->Done && !locked->StopRequested;
}

void RoutineHandle::Stop() {
  auto locked = state.lock();
  if (!locked || locked->Done) return;
  locked->StopRequested = true;
  if (!locked->Running) Finish(*locked);
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  detail::SuspendOn(*h.promise().State, h, detail::WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  detail::SuspendOn(*h.promise().State, h, detail::WaitKind::EndOfFrame);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& state = *h.promise().State;
  detail::SuspendOn(state, h, detail::WaitKind::GameSeconds);
  state.Until = Time::GameTime() + Seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& state = *h.promise().State;
  detail::SuspendOn(state, h, detail::WaitKind::RealSeconds);
  state.Until = Time::UnscaledTime() + Seconds;
}

// The predicate moves into the state so that the scheduler can test it without resuming the
// coroutine.
void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& state = *h.promise().State;
  detail::SuspendOn(state, h, detail::WaitKind::Until);
  state.Predicate = std::move(Predicate);
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* owner, void* ownerComponent) {
  auto state = std::make_shared<detail::RoutineState>();
  if (!routine.handle) return RoutineHandle();
  state->Root = routine.handle;
  state->Leaf = routine.handle;
  routine.handle.promise().State = state;
  routine.handle = {};  // the state owns the frame from now on
  if (owner) {
    state->HasOwner = true;
    state->Owner = owner->Handle();
  }
  state->OwnerComponent = ownerComponent;
  // Listed before the first resume, so that StopAllOf called from the routine's own first stretch
  // finds it. One that ends without waiting is taken out again below.
  Scheduler().routines.push_back(state);
  ResumeLeaf(*state);
  if (state->Done) std::erase(Scheduler().routines, state);
  return RoutineHandle(state);
}

// Only marks or finishes the entries; the next phase removes them from the list, which must not
// shrink during this loop.
void RoutineScheduler::StopAllOf(const void* ownerComponent) {
  for (auto& state : Scheduler().routines) {
    if (state->OwnerComponent != ownerComponent || state->Done) continue;
    state->StopRequested = true;
    if (!state->Running) Finish(*state);
  }
}

void RoutineScheduler::StopAll() {
  // The list is emptied first, so code run by the destroyed frames' destructors does not alter the
  // one being walked.
  auto routines = std::move(Scheduler().routines);
  Scheduler().routines.clear();
  for (auto& state : routines) {
    state->StopRequested = true;
    if (!state->Running) Finish(*state);
  }
}

void RoutineScheduler::RunUpdatePhase() { RunPhase(ReadyInUpdatePhase); }

void RoutineScheduler::RunEndOfFramePhase() {
  inEndOfFramePhase = true;
  RunPhase(ReadyInEndOfFramePhase);
  inEndOfFramePhase = false;
}

size_t RoutineScheduler::RunningCount() {
  size_t count = 0;
  for (auto& state : Scheduler().routines) count += state->Done ? 0 : 1;
  return count;
}

}  // namespace torvane
