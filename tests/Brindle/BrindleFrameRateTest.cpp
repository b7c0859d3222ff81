#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Brindle/Utility/FPS/FPS.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace brindle_frame_rate_test {

using brindle::FPS;

struct Recorder : brindle::FPSDelegate {
    std::vector<double> rates;
    void fps(FPS&, double currentFPS) override { rates.push_back(currentFPS); }
};

class BrindleFrameRateTest : public platform::testing::TestCase {
protected:
    std::shared_ptr<FPS> meter = FPS::create();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

    BrindleFrameRateTest() { meter->setDelegate(recorder); }
    void post(const char* name) { platform::NotificationCenter::defaultCenter().post(name); }
};

TEST_F(BrindleFrameRateTest, ReportsOncePerIntervalAndPausesWhileInactive) {
    meter->open();
    platform::testing::advanceBy(1.0 / 60);
    // The first refresh reports over the whole clock: nothing like a frame rate.
    ASSERT_EQ(recorder->rates.size(), 1u);
    EXPECT_EQ(recorder->rates[0], 0.0);

    platform::testing::advanceBy(3.1);
    ASSERT_EQ(recorder->rates.size(), 4u);
    EXPECT_EQ(recorder->rates[1], 60.0);
    EXPECT_EQ(recorder->rates[3], 60.0);

    post("UIApplicationWillResignActiveNotification");
    EXPECT_FALSE(meter->isRunning());
    platform::testing::advanceBy(5.0);
    EXPECT_EQ(recorder->rates.size(), 4u);

    // Back active: the first refresh reports at once, over a span that includes the pause.
    post("UIApplicationDidBecomeActiveNotification");
    platform::testing::advanceBy(1.0 / 60);
    ASSERT_EQ(recorder->rates.size(), 5u);
    EXPECT_LT(recorder->rates[4], 60.0);
}

TEST_F(BrindleFrameRateTest, DisabledMeterMakesNoRefreshSource) {
    meter->setIsEnable(false);
    meter->open();
    post("UIApplicationDidBecomeActiveNotification");
    platform::testing::advanceBy(2.0);
    EXPECT_FALSE(meter->hasDisplayLink());
    EXPECT_TRUE(recorder->rates.empty());

    // Once running, turning it off does not stop it, and close is ignored.
    meter->setIsEnable(true);
    meter->open();
    meter->setIsEnable(false);
    meter->close();
    platform::testing::advanceBy(2.0);
    EXPECT_TRUE(meter->isRunning());
    EXPECT_FALSE(recorder->rates.empty());
}

}  // namespace brindle_frame_rate_test
