#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace clock_test {

using platform::Clock;
using platform::Date;

TEST(Clock, ManualClockMovesOnlyByHand) {
    Clock::setManual(Date(1000));
    EXPECT_EQ(Clock::now(), Date(1000));
    Clock::advance(2.5);
    EXPECT_EQ(Date::now(), Date(1002.5));
    Clock::useSystemTime();
    EXPECT_GT(Clock::now().timeIntervalSince1970(), 1.7e9);
}

TEST(Clock, ReferenceDateIs2001) {
    EXPECT_EQ(Date::fromTimeIntervalSince1970(978307200).timeIntervalSinceReferenceDate(), 0);
    EXPECT_EQ(Date(10).timeIntervalSince1970(), 978307210);
}

}  // namespace clock_test
