#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Guarded.h"
#include "platform/RunLoop.h"
#include "tests/support/TestCase.h"

namespace dispatch_queue_test {

using platform::Clock;
using platform::DispatchGroup;
using platform::DispatchQueue;
using platform::DispatchSemaphore;
using platform::Guarded;
using platform::MonotonicClock;
using platform::RunLoop;

using DispatchQueueTest = platform::testing::TestCase;

TEST_F(DispatchQueueTest, DelayedWorkOnMainAndBackgroundQueuesFollowsTheManualClock) {
    const auto start = Clock::now();
    Guarded<std::vector<std::string>> order;
    auto note = [&](std::string what) { order.with([&](auto& v) { v.push_back(std::move(what)); }); };
    auto background = DispatchQueue::makeSerial("dispatch.delayed");
    std::atomic<bool> backgroundOnItsQueue{false};

    DispatchQueue::main()->asyncAfter(5, [&] { note("main 5 at " + std::to_string(Clock::now().timeIntervalSince(start))); });
    DispatchQueue::main()->asyncAfter(2, [&] { note("main 2"); });
    background->asyncAfter(3, [&, background] {
        backgroundOnItsQueue = background->isCurrent() && !RunLoop::isMainThread();
        note("background 3");
    });

    platform::testing::pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(order.get().empty()) << "nothing may run before the clock moves";

    EXPECT_TRUE(platform::testing::advanceUntilIdle());
    EXPECT_EQ(order.get(), (std::vector<std::string>{"main 2", "background 3", "main 5 at 5.000000"}));
    EXPECT_TRUE(backgroundOnItsQueue);
    EXPECT_EQ(Clock::now(), start.addingTimeInterval(5));
}

TEST_F(DispatchQueueTest, DelayedBackgroundWorkFallsDueWhenAnyThreadMovesTheClock) {
    auto done = DispatchSemaphore::create();
    DispatchQueue::global()->asyncAfter(60, [done] { done->signal(); });
    EXPECT_FALSE(done->wait(0.02));
    std::thread([] { Clock::advance(60); }).join();
    EXPECT_TRUE(done->wait(5));
}

TEST_F(DispatchQueueTest, DelayedWorkUsesRealTimeWithoutAManualClock) {
    Clock::useSystemTime();
    auto done = DispatchSemaphore::create();
    const auto start = MonotonicClock::now();
    DispatchQueue::makeConcurrent("dispatch.realtime")->asyncAfter(0.03, [done] { done->signal(); });
    ASSERT_TRUE(done->wait(5));
    EXPECT_GE(MonotonicClock::now() - start, std::chrono::milliseconds(25));
}

TEST_F(DispatchQueueTest, SerialQueueKeepsOrderUnderConcurrentPosting) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 400;
    auto queue = DispatchQueue::makeSerial("dispatch.serial");
    std::vector<std::vector<int>> seen(kThreads);  // touched only on the queue
    std::atomic<int> active{0};
    std::atomic<int> maxActive{0};
    std::atomic<int> notCurrent{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue->async([&, t, i] {
                    const int now = ++active;
                    maxActive = std::max(maxActive.load(), now);
                    if (!queue->isCurrent() || DispatchQueue::current() != queue.get()) ++notCurrent;
                    seen[t].push_back(i);
                    --active;
                });
            }
        });
    }
    for (auto& p : posters) p.join();
    queue->sync([] {});

    EXPECT_EQ(maxActive, 1);
    EXPECT_EQ(notCurrent, 0);
    EXPECT_FALSE(queue->isCurrent());
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end())) << "poster " << t;
    }
}

// Tasks that each block until all of them have started: they finish only if every one gets
// a thread of its own. Held by the tasks, so a timed-out test leaves nothing on its stack.
struct Rendezvous {
    explicit Rendezvous(int tasks) : count(tasks) {}
    void releaseAll() {
        for (int i = 0; i < count; ++i) gate->signal();
    }
    const int count;
    std::shared_ptr<DispatchSemaphore> gate = DispatchSemaphore::create();
    std::atomic<int> arrived{0};
    std::atomic<int> released{0};
};

TEST_F(DispatchQueueTest, GlobalPoolGrowsWhenMoreTasksBlockThanThereAreCores) {
    // Each round starts with the idle workers the one before left behind and asks for more
    // than that: work handed to idle workers that then block must still make the pool grow.
    for (int round = 0; round < 6; ++round) {
        const int tasks = 16 + 6 * round;
        auto state = std::make_shared<Rendezvous>(tasks);
        auto group = DispatchGroup::create();
        for (int i = 0; i < tasks; ++i) {
            group->async(DispatchQueue::global(), [state] {
                if (++state->arrived == state->count) state->releaseAll();
                if (state->gate->wait(20)) ++state->released;
            });
        }
        const bool finished = group->wait(10);
        if (!finished) state->releaseAll();  // let the stuck tasks go before the next test
        ASSERT_TRUE(finished) << "round " << round << ": " << state->arrived << " of " << tasks << " tasks started";
        EXPECT_EQ(state->released, tasks) << "round " << round;
    }
}

TEST_F(DispatchQueueTest, GroupNotifiesOnceEveryMemberHasLeft) {
    auto group = DispatchGroup::create();
    std::atomic<int> finished{0};
    int finishedWhenNotified = -1;
    bool notifiedOnMain = false;
    group->enter();  // held until the background members are done
    for (int i = 0; i < 10; ++i) {
        group->async(DispatchQueue::global(), [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++finished;
        });
    }
    group->notify(DispatchQueue::main(), [&] {
        finishedWhenNotified = finished;
        notifiedOnMain = RunLoop::isMainThread();
    });

    EXPECT_FALSE(group->wait(0.05)) << "one member never left";
    platform::testing::pump();
    EXPECT_EQ(finishedWhenNotified, -1);

    group->leave();
    EXPECT_TRUE(group->wait(5));
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return finishedWhenNotified >= 0; }, 5, "group notification"));
    EXPECT_EQ(finishedWhenNotified, 10);
    EXPECT_TRUE(notifiedOnMain);

    bool lateNotify = false;  // an empty group notifies at once
    group->notify(DispatchQueue::main(), [&] { lateNotify = true; });
    platform::testing::pump();
    EXPECT_TRUE(lateNotify);
}

TEST_F(DispatchQueueTest, BarrierRunsAloneBetweenEarlierAndLaterWork) {
    auto queue = DispatchQueue::makeConcurrent("dispatch.concurrent");
    std::atomic<int> active{0};
    std::atomic<int> maxActive{0};
    std::atomic<int> before{0};
    std::atomic<bool> barrierDone{false};
    std::atomic<int> afterSawBarrier{0};
    int beforeWhenBarrierRan = -1;
    int activeWhenBarrierRan = -1;

    auto reader = [&] {
        const int now = ++active;
        maxActive = std::max(maxActive.load(), now);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        --active;
    };
    for (int i = 0; i < 12; ++i) queue->async([&] { reader(); ++before; });
    queue->asyncBarrier([&] {
        activeWhenBarrierRan = active;
        beforeWhenBarrierRan = before;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        barrierDone = true;
    });
    for (int i = 0; i < 12; ++i) queue->async([&] { if (barrierDone) ++afterSawBarrier; reader(); });
    queue->syncBarrier([] {});

    EXPECT_EQ(beforeWhenBarrierRan, 12);
    EXPECT_EQ(activeWhenBarrierRan, 0);
    EXPECT_EQ(afterSawBarrier, 12);
    EXPECT_GT(maxActive, 1) << "readers should overlap on a concurrent queue";
}

TEST_F(DispatchQueueTest, SyncRunsOnTheQueueAndPassesExceptionsBack) {
    auto queue = DispatchQueue::makeSerial("dispatch.sync");
    bool onQueue = false;
    queue->sync([&] { onQueue = queue->isCurrent(); });
    EXPECT_TRUE(onQueue);
    EXPECT_THROW(queue->sync([] { throw std::runtime_error("failed"); }), std::runtime_error);

    // A background thread may wait for the main queue while the main loop runs.
    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        DispatchQueue::main()->sync([&] { ranOnMain = RunLoop::isMainThread(); });
        done = true;
    });
    EXPECT_TRUE(platform::testing::pumpUntil([&] { return done.load(); }, 5, "sync onto the main queue"));
    worker.join();
    EXPECT_TRUE(ranOnMain);
}

TEST_F(DispatchQueueTest, WorkDroppedByAMainLoopResetReleasesWhoWaitsForIt) {
    auto group = DispatchGroup::create();
    group->async(DispatchQueue::main(), [] {});
    auto returned = DispatchSemaphore::create();
    std::thread caller([returned] {
        DispatchQueue::main()->sync([] {});
        returned->signal();
    });
    const auto deadline = MonotonicClock::now() + std::chrono::seconds(5);
    while (RunLoop::main().pendingWorkCount() < 2 && MonotonicClock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(RunLoop::main().pendingWorkCount(), 2u) << "the group member and the sync are queued";

    RunLoop::main().reset();
    EXPECT_TRUE(group->wait(1)) << "the dropped member left the group";
    const bool released = returned->wait(5);
    EXPECT_TRUE(released) << "the caller of sync() returned";
    if (released) {
        caller.join();
    } else {
        caller.detach();  // stuck for good; it holds nothing of this test's frame
    }
}

TEST_F(DispatchQueueTest, SemaphoreWaitsCountAndTimeOut) {
    struct Case {
        long initial;
        int signalsBefore;
        double timeout;
        bool expected;
    };
    const Case cases[] = {
        {0, 0, 0.02, false},
        {0, 1, 0.02, true},
        {1, 0, 0.0, true},
        {-1, 1, 0.02, false},  // one signal only brings it back to zero
    };
    for (const auto& c : cases) {
        DispatchSemaphore semaphore(c.initial);
        for (int i = 0; i < c.signalsBefore; ++i) semaphore.signal();
        const auto start = MonotonicClock::now();
        EXPECT_EQ(semaphore.wait(c.timeout), c.expected) << "initial " << c.initial << ", signals " << c.signalsBefore;
        EXPECT_LT(MonotonicClock::now() - start, std::chrono::seconds(2));
    }

}

}  // namespace dispatch_queue_test
