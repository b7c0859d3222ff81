#pragma once

namespace brindle {

// What the speed-test screen tells its host about the report.
class UserLogDelegate {
public:
    virtual ~UserLogDelegate() = default;
    // The send-report button was tapped.
    virtual void sendReportEmail() = 0;
    // The person backed out of the test.
    virtual void didSelectBack() = 0;
};

}  // namespace brindle
