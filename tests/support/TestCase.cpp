#include "tests/support/TestCase.h"

#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/RunLoop.h"
#include "platform/Testing.h"
#include "platform/TimeZone.h"

namespace platform::testing {

TestCase::TestCase() : home_(std::make_unique<TemporaryHome>()) {
    RunLoop::main().adoptCurrentThread();
    Clock::setManual(kFixedTestDate);
    Locale::setCurrent("en_US");
    Locale::setPreferredLanguages({"en"});
    TimeZone::setCurrent(TimeZone::utc());
}

TestCase::~TestCase() { resetProcess(); }

}  // namespace platform::testing
