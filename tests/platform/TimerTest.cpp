#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"
#include "tests/support/TestCase.h"

namespace timer_test {

using platform::Clock;
using platform::Timer;

using TimerTest = platform::testing::TestCase;

TEST_F(TimerTest, TimersFireInDeadlineOrderThenCreationOrder) {
    std::string fired;
    const std::vector<std::pair<double, char>> timers = {{3, 'c'}, {1, 'a'}, {2, 'b'}, {1, 'A'}, {0, '0'}};
    for (auto [interval, name] : timers) {
        Timer::scheduled(interval, false, [&fired, name = name] { fired += name; });  // the loop keeps them
    }
    platform::testing::pump();
    EXPECT_EQ(fired, "0");
    EXPECT_TRUE(platform::testing::advanceUntilIdle());
    EXPECT_EQ(fired, "0aAbc");
}

TEST_F(TimerTest, RepeatingTimerFiresOncePerStepAndOnceAfterALongJump) {
    const auto start = Clock::now();
    std::vector<double> firedAt;
    auto timer = Timer::scheduled(10, true, [&] { firedAt.push_back(Clock::now().timeIntervalSince(start)); });

    platform::testing::advanceBy(35);
    EXPECT_EQ(firedAt, (std::vector<double>{10, 20, 30}));

    firedAt.clear();
    Clock::advance(1000);  // far past several deadlines
    platform::testing::pump();
    EXPECT_EQ(firedAt, (std::vector<double>{1035}));
    EXPECT_EQ(timer->fireDate(), start.addingTimeInterval(1045));
    EXPECT_TRUE(timer->isValid());
    timer->invalidate();
}

TEST_F(TimerTest, InvalidateFromInsideTheHandlerStopsARepeatingTimer) {
    int count = 0;
    std::weak_ptr<Timer> weak;
    {
        auto timer = Timer::scheduled(1, true, [&](Timer& self) {
            if (++count == 3) self.invalidate();
        });
        weak = timer;
    }  // the run loop keeps it while it is scheduled
    EXPECT_TRUE(platform::testing::advanceUntilIdle());
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(weak.expired()) << "an invalidated timer is let go";
}

TEST_F(TimerTest, FireRunsTheHandlerNow) {
    int oneShot = 0;
    auto once = Timer::scheduled(5, false, [&] { ++oneShot; });
    once->fire();
    EXPECT_EQ(oneShot, 1);
    EXPECT_FALSE(once->isValid());

    int repeating = 0;
    auto repeat = Timer::scheduled(5, true, [&] { ++repeating; });
    repeat->fire();
    EXPECT_TRUE(repeat->isValid());
    platform::testing::advanceBy(5);
    EXPECT_EQ(oneShot, 1);
    EXPECT_EQ(repeating, 2);
    repeat->invalidate();
    repeat->fire();
    EXPECT_EQ(repeating, 2);
}

TEST_F(TimerTest, OneShotIsValidUntilItHasFired) {
    bool validInside = false;
    auto timer = Timer::scheduled(2, false, [&](Timer& self) { validInside = self.isValid(); });
    EXPECT_TRUE(timer->isValid());
    platform::testing::advanceBy(2);
    EXPECT_TRUE(validInside);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, SetFireDateMovesTheNextFiring) {
    const auto start = Clock::now();
    std::vector<double> firedAt;
    auto timer = Timer::scheduled(10, false, [&] { firedAt.push_back(Clock::now().timeIntervalSince(start)); });
    timer->setFireDate(start.addingTimeInterval(25));
    EXPECT_TRUE(platform::testing::advanceUntilIdle());
    EXPECT_EQ(firedAt, (std::vector<double>{25}));
}

TEST_F(TimerTest, FiresInRealTimeWithoutAManualClock) {
    Clock::useSystemTime();
    bool fired = false;
    Timer::scheduled(0.02, false, [&] { fired = true; });
    EXPECT_TRUE(platform::testing::pumpUntil([&] { return fired; }, 5, "real-time timer"));
}

}  // namespace timer_test
