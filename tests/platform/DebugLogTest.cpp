#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/DebugLog.h"
#include "tests/support/TestCase.h"

namespace debug_log_test {

// Sets CORVANTA_DEBUG for one scope (absent when `value` is empty) and puts the old value back.
class DebugSetting {
public:
    explicit DebugSetting(const std::optional<std::string>& value) {
        if (const char* old = std::getenv("CORVANTA_DEBUG")) old_ = old;
        if (value)
            ::setenv("CORVANTA_DEBUG", value->c_str(), 1);
        else
            ::unsetenv("CORVANTA_DEBUG");
    }
    ~DebugSetting() {
        if (old_)
            ::setenv("CORVANTA_DEBUG", old_->c_str(), 1);
        else
            ::unsetenv("CORVANTA_DEBUG");
    }

private:
    std::optional<std::string> old_;
};

class DebugLogTest : public platform::testing::TestCase {};

TEST_F(DebugLogTest, WithoutASinkLinesReachStderrOnlyWhenAskedFor) {
    const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
        {std::nullopt, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true},
    };
    for (const auto& [setting, echoed] : cases) {
        SCOPED_TRACE(setting.value_or("(unset)"));
        DebugSetting debug(setting);
        EXPECT_EQ(platform::debugEchoRequested(), echoed);
        ::testing::internal::CaptureStderr();
        platform::debugLog("store: 3 rows saved");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, echoed ? "store: 3 rows saved\n" : "");
    }
}

TEST_F(DebugLogTest, ASinkTakesEveryLineAndStderrStaysQuiet) {
    DebugSetting debug("1");
    std::vector<std::string> lines;
    platform::setDebugLogSink([&lines](const std::string& line) { lines.push_back(line); });
    ::testing::internal::CaptureStderr();
    platform::debugLog("first");
    platform::debugLog("second\nwith a body");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the sink decides what reaches the console";
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second\nwith a body"}));

    platform::setDebugLogSink({});
    ::testing::internal::CaptureStderr();
    platform::debugLog("after");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n");
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace debug_log_test
