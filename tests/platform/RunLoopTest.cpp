#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Shared.h"
#include "platform/Testing.h"
#include "platform/Timer.h"
#include "tests/support/TestCase.h"

namespace run_loop_test {

using platform::Clock;
using platform::DispatchQueue;
using platform::MonotonicClock;
using platform::RunLoop;

class RunLoopTest : public platform::testing::TestCase {
protected:
    RunLoop& loop = RunLoop::main();
};

// Sets a flag when destroyed.
struct Tracked {
    explicit Tracked(std::shared_ptr<bool> flag) : destroyed(std::move(flag)) {}
    ~Tracked() { *destroyed = true; }
    std::shared_ptr<bool> destroyed;
};

TEST_F(RunLoopTest, WorkPostedDuringATurnRunsInALaterTurnOfTheSamePump) {
    std::string trace;
    const auto hook = loop.addTurnEndHook([&] { trace += "|"; });
    loop.post([&] {
        trace += "a";
        loop.post([&] { trace += "c"; });
    });
    loop.post([&] { trace += "b"; });
    EXPECT_EQ(loop.pump(), 2u);
    EXPECT_EQ(trace, "ab|c|");
    EXPECT_EQ(loop.pump(), 0u);
    loop.removeTurnEndHook(hook);
}

TEST_F(RunLoopTest, KeptObjectLivesUntilTheTurnEnds) {
    auto destroyed = std::make_shared<bool>(false);
    bool aliveInLaterItem = false;
    bool aliveInHook = false;
    loop.post([&] {
        auto object = std::make_shared<Tracked>(destroyed);
        loop.keepAlive(object);
    });  // the last owner is gone here
    loop.post([&] { aliveInLaterItem = !*destroyed; });
    const auto hook = loop.addTurnEndHook([&] { aliveInHook = aliveInHook || !*destroyed; });
    loop.pump();
    loop.removeTurnEndHook(hook);
    EXPECT_TRUE(aliveInLaterItem);
    EXPECT_TRUE(aliveInHook);
    EXPECT_TRUE(*destroyed);
}

TEST_F(RunLoopTest, NestedTurnReleasesOnlyWhatItKept) {
    auto outerGone = std::make_shared<bool>(false);
    auto innerGone = std::make_shared<bool>(false);
    bool outerAliveAfterNested = false;
    bool innerGoneAfterNested = false;
    loop.post([&] {
        loop.keepAlive(std::make_shared<Tracked>(outerGone));
        loop.post([&] { loop.keepAlive(std::make_shared<Tracked>(innerGone)); });
        loop.pump();  // a nested turn, as a modal wait would run
        outerAliveAfterNested = !*outerGone;
        innerGoneAfterNested = *innerGone;
    });
    loop.pump();
    EXPECT_TRUE(outerAliveAfterNested);
    EXPECT_TRUE(innerGoneAfterNested);
    EXPECT_TRUE(*outerGone);
}

TEST_F(RunLoopTest, ObjectKeptOutsideATurnLivesUntilTheNextTurnEnds) {
    auto destroyed = std::make_shared<bool>(false);
    loop.keepAlive(std::make_shared<Tracked>(destroyed));
    EXPECT_FALSE(*destroyed);
    loop.post([] {});
    loop.pump();
    EXPECT_TRUE(*destroyed);
}

TEST_F(RunLoopTest, ExceptionReachesThePumpAfterTheTurnFinishes) {
    bool laterItemRan = false;
    loop.post([] { throw std::runtime_error("boom"); });
    loop.post([&] { laterItemRan = true; });
    EXPECT_THROW(loop.pump(), std::runtime_error);
    EXPECT_TRUE(laterItemRan);
    EXPECT_EQ(loop.pendingWorkCount(), 0u);
}

TEST_F(RunLoopTest, RunUntilWakesForWorkPostedFromAnotherThread) {
    bool ran = false;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.post([&] { ran = true; });
    });
    const auto start = MonotonicClock::now();
    EXPECT_TRUE(loop.runUntil([&] { return ran; }, 5));
    EXPECT_LT(MonotonicClock::now() - start, std::chrono::seconds(2));
    poster.join();
}

TEST_F(RunLoopTest, RunUntilWakesWhenAnotherThreadMovesTheManualClock) {
    bool fired = false;
    loop.scheduleAfter(10, [&] { fired = true; });
    std::thread mover([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Clock::advance(10);
    });
    EXPECT_TRUE(loop.runUntil([&] { return fired; }, 5));
    mover.join();
}

TEST_F(RunLoopTest, RunUntilTimesOutInMonotonicTimeWhileTheManualClockStands) {
    bool fired = false;
    loop.scheduleAfter(1, [&] { fired = true; });
    const auto start = MonotonicClock::now();
    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.05));
    const auto waited = MonotonicClock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(50));
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_FALSE(fired);
    EXPECT_EQ(Clock::now(), platform::testing::kFixedTestDate);
}

TEST_F(RunLoopTest, AdvanceUntilIdleFollowsEveryDeadlineInOrder) {
    const auto start = Clock::now();
    std::vector<int> fired;
    loop.scheduleAfter(30, [&] { fired.push_back(30); });
    loop.scheduleAfter(10, [&] {
        fired.push_back(10);
        loop.scheduleAfter(5, [&] { fired.push_back(15); });  // scheduled while advancing
    });
    loop.scheduleAfter(20, [&] { fired.push_back(20); });
    loop.pump();
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(platform::testing::advanceUntilIdle());
    EXPECT_EQ(fired, (std::vector<int>{10, 15, 20, 30}));
    EXPECT_EQ(Clock::now(), start.addingTimeInterval(30));
}

TEST_F(RunLoopTest, AdvanceUntilIdleGivesUpOnARepeatingTimer) {
    int count = 0;
    auto timer = platform::Timer::scheduled(1, true, [&] { ++count; });
    EXPECT_FALSE(loop.advanceUntilIdle(5));
    EXPECT_EQ(count, 5);
    timer->invalidate();
    EXPECT_TRUE(loop.advanceUntilIdle(5));
}

TEST_F(RunLoopTest, RunReturnsAfterStopFromAnotherThread) {
    for (const bool stopBeforeRun : {false, true}) {
        bool ran = false;
        std::thread other([&] {
            loop.post([&] { ran = true; });
            if (!stopBeforeRun) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            loop.stop();
        });
        if (stopBeforeRun) other.join();
        loop.run();
        if (!stopBeforeRun) other.join();
        EXPECT_TRUE(ran) << "work posted before the stop runs first (stop before run: " << stopBeforeRun << ")";
    }
}

TEST_F(RunLoopTest, OnlyTheAdoptedThreadIsMain) {
    EXPECT_TRUE(RunLoop::isMainThread());
    bool mainElsewhere = true;
    std::thread([&] { mainElsewhere = RunLoop::isMainThread(); }).join();
    EXPECT_FALSE(mainElsewhere);
}

// Shared instances and process reset.

struct Plain {
    static inline std::atomic<int> made{0};
    Plain() { ++made; }
};

struct Made {
    static std::shared_ptr<Made> create() {
        auto made = std::shared_ptr<Made>(new Made);
        made->viaCreate = true;
        made->plain = platform::shared<Plain>();  // making one may use another
        return made;
    }
    bool viaCreate = false;
    std::shared_ptr<Plain> plain;

private:
    Made() = default;
};

using ProcessResetTest = RunLoopTest;

TEST_F(ProcessResetTest, SharedInstanceIsMadeOnceUnderConcurrentFirstUse) {
    Plain::made = 0;
    std::vector<std::shared_ptr<Plain>> seen(16);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = platform::shared<Plain>(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Plain::made, 1);
    for (const auto& p : seen) EXPECT_EQ(p, seen.front());

    const auto made = platform::SharedInstance<Made>::get();
    EXPECT_TRUE(made->viaCreate);
    EXPECT_EQ(made->plain, seen.front());
}

TEST_F(ProcessResetTest, ResetLeavesNoInstanceTimerWorkOrObserverBehind) {
    std::weak_ptr<Plain> instance = platform::shared<Plain>();
    int ran = 0;
    auto timer = platform::Timer::scheduled(5, true, [&] { ++ran; });
    loop.post([&] { ++ran; });
    DispatchQueue::main()->asyncAfter(3, [&] { ++ran; });
    auto background = DispatchQueue::makeSerial("reset.background");
    background->asyncAfter(4, [&] { ++ran; });
    platform::NotificationCenter::defaultCenter().addObserver("ResetTestNote", [&](const auto&) { ++ran; });
    bool hookRan = false;
    platform::testing::addResetHook("run_loop_test.hook", [&] { hookRan = true; });

    platform::testing::resetProcess();
    platform::testing::removeResetHook("run_loop_test.hook");

    EXPECT_TRUE(hookRan);
    EXPECT_TRUE(instance.expired());
    EXPECT_FALSE(platform::SharedInstance<Plain>::exists());
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop.pendingWorkCount(), 0u);
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    EXPECT_FALSE(DispatchQueue::nextDelayedDeadline());
    EXPECT_EQ(platform::NotificationCenter::defaultCenter().observerCount(), 0u);
    EXPECT_FALSE(Clock::isManual());

    Clock::setManual(platform::testing::kFixedTestDate);
    platform::NotificationCenter::defaultCenter().post("ResetTestNote");
    EXPECT_TRUE(loop.advanceUntilIdle());
    EXPECT_EQ(ran, 0);
}

TEST_F(ProcessResetTest, DelayedWorkScheduledWhileResettingNeverRuns) {
    auto ran = std::make_shared<std::atomic<int>>(0);
    auto background = DispatchQueue::makeSerial("reset.late");
    {
        // Queued work the reset drops unrun; what it holds schedules more work as it dies.
        std::shared_ptr<void> schedulesOnDrop(nullptr, [background, ran](void*) {
            background->asyncAfter(1, [ran] { ++*ran; });
        });
        loop.post([schedulesOnDrop] {});
    }
    platform::testing::resetProcess();

    EXPECT_FALSE(DispatchQueue::nextDelayedDeadline());
    EXPECT_TRUE(DispatchQueue::drainBackground(5));
    EXPECT_EQ(*ran, 0) << "its manual-clock deadline must not fall due when the clock returns to real time";
}

TEST_F(ProcessResetTest, ResetWaitsForRunningBackgroundWork) {
    std::atomic<bool> finished{false};
    DispatchQueue::global()->async([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    platform::testing::resetProcess();
    EXPECT_TRUE(finished);
}

}  // namespace run_loop_test
