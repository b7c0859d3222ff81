// The watch session as the phone's delegate sees it: messages from the watch arrive on the
// session's own queue, a reply is recorded once, and nothing reaches a delegate that is gone
// or a session not yet activated.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/RunLoop.h"
#include "platform/device/WatchSession.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace watch_session_test {

using platform::Value;
using platform::device::WatchActivationState;
using platform::device::WatchSession;
using platform::device::WatchSessionDelegate;
using platform::testing::pumpUntil;

class Phone : public WatchSessionDelegate {
public:
    std::atomic<int> activations{0}, withReply{0}, withoutReply{0};
    std::atomic<bool> onMainThread{false};
    // How many times the phone answers each message.
    int answers = 1;

    void sessionActivationDidComplete(WatchActivationState state, const std::optional<platform::Error>&) override {
        if (state == WatchActivationState::Activated) ++activations;
    }
    void sessionDidReceiveMessage(const Value&) override { ++withoutReply; }
    void sessionDidReceiveMessageReplyHandler(const Value& message, ReplyHandler reply) override {
        onMainThread = platform::RunLoop::isMainThread();
        ++withReply;
        for (int i = 0; i < answers; ++i) reply(Value::dictionary({{"echo", message["ask"]}, {"n", Value(i)}}));
    }
};

class WatchSessionTest : public platform::testing::TestCase {};

TEST_F(WatchSessionTest, MessagesFromTheWatchReachTheDelegateOffTheMainThread) {
    auto session = WatchSession::defaultSession();
    auto phone = std::make_shared<Phone>();
    phone->answers = 2;
    session->setDelegate(phone);
    session->activate();
    session->activate();  // a screen shown again
    ASSERT_TRUE(pumpUntil([&] { return phone->activations == 1; }));

    session->receiveMessageFromWatch(Value::dictionary({{"ask", Value("one")}}));
    session->receiveMessageFromWatch(Value::dictionary({{"ask", Value("two")}}), false);
    ASSERT_TRUE(pumpUntil([&] { return session->messagesInDelivery() == 0; }));
    platform::testing::pump();

    EXPECT_FALSE(phone->onMainThread);
    EXPECT_EQ(phone->withReply, 1);
    EXPECT_EQ(phone->withoutReply, 1);
    // The second answer to one message is not heard.
    ASSERT_EQ(session->repliesToWatch().size(), 1u);
    EXPECT_EQ(session->repliesToWatch()[0]["echo"].stringValue(), "one");
    EXPECT_EQ(session->repliesToWatch()[0]["n"].intValue(), 0);
    EXPECT_EQ(phone->activations, 1);
}

TEST_F(WatchSessionTest, NothingIsDeliveredWithoutAnActiveSessionAndALivingDelegate) {
    struct Case {
        const char* name;
        bool activate;
        bool keepDelegate;
    };
    for (const Case& c : {Case{"not activated", false, true}, Case{"delegate gone", true, false}}) {
        SCOPED_TRACE(c.name);
        auto session = std::make_shared<WatchSession>();
        auto phone = std::make_shared<Phone>();
        session->setDelegate(phone);
        if (c.activate) session->activate();
        std::weak_ptr<Phone> watched = phone;
        if (!c.keepDelegate) phone.reset();
        session->receiveMessageFromWatch(Value::dictionary({{"ask", Value("x")}}));
        ASSERT_TRUE(pumpUntil([&] { return session->messagesInDelivery() == 0; }));
        platform::testing::pump();
        EXPECT_TRUE(session->repliesToWatch().empty());
        if (auto p = watched.lock()) {
            EXPECT_EQ(p->withReply, 0);
        }
    }
}

}  // namespace watch_session_test
