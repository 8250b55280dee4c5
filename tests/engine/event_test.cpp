/*
 * Checks that an event's handler list stays right while handlers change it: unsubscribing,
 * subscribing, raising again, throwing or destroying the event in the middle of a raise. Handlers
 * write into a local list or counter, which shows who ran and in what order. A handler stays
 * subscribed as long as its Subscription object lives, so the tests keep these in named variables.
 * The last test does the same bookkeeping from several threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/event.h"
#include "engine/log.h"

namespace torvane {
namespace {

TEST(EventTest, HandlerUnsubscribingItselfDoesNotSkipTheNext) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared before the handlers because a handler captures its own Subscription by reference and
  // resets it while running.
  Subscription first, second, third;
  first = event.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    first.Reset();
  });
  second = event.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
  third = event.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "third 1", "second 2", "third 2"}));
}

// A raise calls the handlers present when it began, minus those dropped before their turn. In the
// first raise `late` removes `victim` and adds `added`, so neither of them runs; the second raise
// runs `late` and `added`.
TEST(EventTest, UnsubscribedDuringRaiseIsSkippedAndNewOnesWaitForTheNextRaise) {
  Event<> event;
  std::vector<std::string> calls;
  Subscription late, victim, added;
  late = event.Subscribe([&] {
    calls.push_back("late");
    victim.Reset();
    // Without this check the second raise would subscribe again.
    if (!added.Active()) added = event.Subscribe([&] { calls.push_back("added"); });
  });
  victim = event.Subscribe([&] { calls.push_back("victim"); });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "late", "added"}));
}

// Raises reuse their handler lists: a raise inside a raise, a handler that throws out of
// Raise and a handler that destroys the event must each leave every list whole.
TEST(EventTest, NestedThrowingAndSelfDestroyingRaisesKeepTheirOwnHandlerLists) {
  Event<int> event;
  std::vector<std::string> calls;
  Subscription outer, added, thrower;
  outer = event.Subscribe([&](int depth) {
    calls.push_back("outer " + std::to_string(depth));
    if (depth == 0) {
      added = event.Subscribe([&](int d) { calls.push_back("added " + std::to_string(d)); });
      // The inner raise starts after `added` was subscribed and so calls it, while the outer raise
      // keeps its older list: there is no "added 0".
      event.Raise(1);
    }
  });
  event.Raise(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer 0", "outer 1", "added 1"}));

  calls.clear();
  thrower = event.Subscribe([](int d) {
    if (d == 2) throw std::runtime_error("no");
  });
  // The thrower was subscribed last, so the two others have written their lines before the
  // exception leaves Raise.
  EXPECT_THROW(event.Raise(2), std::runtime_error);
  event.Raise(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer 2", "added 2", "outer 3", "added 3"}));

  auto owned = std::make_unique<Event<>>();
  int after = 0;
  // Destroys the event while its own Raise is still on the stack.
  Subscription destroyer = owned->Subscribe([&] { owned.reset(); });
  Subscription next = owned->Subscribe([&] { ++after; });
  owned->Raise();
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(after, 1);  // the raise runs on the list it started with
}

TEST(EventTest, SubscriptionEndsWithItsScopeAndMayOutliveTheEvent) {
  int count = 0;
  Subscription outliving;
  {
    Event<> event;
    {
      Subscription scoped = event.Subscribe([&] { ++count; });
      event.Raise();
    }
    event.Raise();
    // The inner scope's end removed the handler, which is why the second raise left `count` at 1.
    EXPECT_EQ(event.HandlerCount(), 0u);
    outliving = event.Subscribe([&] { ++count; });
  }
  outliving.Reset();  // the event is gone: must not touch it
  EXPECT_EQ(count, 1);
}

TEST(EventTest, RaiseCatchingLogsAndKeepsGoing) {
  Event<int> event;
  int reached = 0;
  // Subscribed first, so `reached` shows that the raise went on past the exception.
  Subscription a = event.Subscribe([](int) { throw std::runtime_error("bad handler"); });
  Subscription b = event.Subscribe([&](int v) { reached = v; });
  LogCapture capture;
  event.RaiseCatching("OnCoinsChanged", 7);
  EXPECT_EQ(reached, 7);
  // The log line is the name given to RaiseCatching, then the exception's text.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "OnCoinsChanged: bad handler"));
  EXPECT_THROW(event.Raise(1), std::runtime_error);
}


// The kept handler must run exactly once per raise while four threads add and drop 8000 others.
TEST(EventTest, AnAnyThreadEventKeepsEverySubscriptionThroughConcurrentSubscribesAndDrops) {
  Event<> event(EventThreads::Any);
  std::atomic<int> calls{0};
  Subscription kept = event.Subscribe([&] { ++calls; });
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        Subscription passing = event.Subscribe([] {});
        // After the move just `moved` owns the subscription, and the emptied `passing` must not
        // end it a second time.
        Subscription moved = std::move(passing);
      }  // each dropped on this thread
    });
  }
  int raises = 0;
  for (; raises < 500; ++raises) event.Raise();
  // The count below is exact once the workers have dropped everything they subscribed.
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(event.HandlerCount(), 1u);  // none lost and none left behind
  EXPECT_EQ(calls.load(), raises);
  event.Raise();
  EXPECT_EQ(calls.load(), raises + 1);
}

}  // namespace
}  // namespace torvane
