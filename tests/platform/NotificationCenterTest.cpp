#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Value.h"
#include "tests/support/TestCase.h"

namespace notification_center_test {

using platform::DispatchQueue;
using platform::Notification;
using platform::NotificationCenter;
using platform::RunLoop;
using platform::Value;

class NotificationCenterTest : public platform::testing::TestCase {
protected:
    NotificationCenter& center = NotificationCenter::defaultCenter();
};

TEST_F(NotificationCenterTest, ObserversMayRemoveThemselvesAndOthersDuringDelivery) {
    std::string trace;
    NotificationCenter::ObserverToken self = 0;
    NotificationCenter::ObserverToken later = 0;
    center.addObserver("Changed", [&](const Notification&) { trace += "a"; });
    self = center.addObserver("Changed", [&](const Notification&) {
        trace += "b";
        center.removeObserver(self);
        center.removeObserver(later);
        center.addObserver("Changed", [&](const Notification&) { trace += "n"; });
    });
    later = center.addObserver("Changed", [&](const Notification&) { trace += "x"; });
    center.addObserver("Changed", [&](const Notification&) { trace += "c"; });

    center.post("Changed");
    trace += "|";
    center.post("Changed");
    EXPECT_EQ(trace, "abc|acn");
}

TEST_F(NotificationCenterTest, DeliveryMatchesNameAndSender) {
    auto sender = std::make_shared<int>(1);
    auto other = std::make_shared<int>(2);
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> heard;
    center.addObserver("", [&](const Notification& n) { heard.push_back("any:" + n.name); });
    center.addObserver("Saved", [&](const Notification& n) { heard.push_back("saved:" + n.userInfo["id"].stringValue()); });
    center.addObserver(owner, "Saved", sender.get(), [&](const Notification&) { heard.push_back("fromSender"); });

    center.post("Saved", sender, Value::dictionary({{"id", "7"}}));
    center.post("Saved", other, Value::dictionary({{"id", "8"}}));
    center.post("Deleted");
    EXPECT_EQ(heard, (std::vector<std::string>{"any:Saved", "saved:7", "fromSender", "any:Saved", "saved:8",
                                               "any:Deleted"}));
}

TEST_F(NotificationCenterTest, ObserverOfAGoneOwnerIsSkippedAndDropped) {
    auto owner = std::make_shared<std::string>("screen");
    int calls = 0;
    center.addObserver(owner, "Tick", [&](const Notification&) { ++calls; });
    center.addObserver(owner, "Tock", [&](const Notification&) { ++calls; });
    center.post("Tick");
    EXPECT_EQ(calls, 1);

    owner.reset();
    center.post("Tick");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(), 1u) << "the other observer's owner is found gone at its next post";

    auto second = std::make_shared<int>(0);
    center.addObserver(second, "Tick", [&](const Notification&) { ++calls; });
    center.removeObservers(second.get());
    center.post("Tick");
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationCenterTest, ObserversOfGoneOwnersDoNotPileUpWhileTheirNameIsNeverPosted) {
    auto lasting = std::make_shared<int>(0);
    center.addObserver(lasting, "Rare", [](const Notification&) {});
    for (int i = 0; i < 200; ++i) {
        auto screen = std::make_shared<int>(i);
        center.addObserver(screen, "Rare", [](const Notification&) {});
    }
    EXPECT_LE(center.observerCount(), 2u) << "the live owner's observer and at most the newest gone one";
}

TEST_F(NotificationCenterTest, ObserverWithAQueueHearsOnThatQueue) {
    auto queue = DispatchQueue::makeSerial("notes.observer");
    std::atomic<bool> onQueue{false};
    auto heard = platform::DispatchSemaphore::create();
    center.addObserver("Synced", [&, queue, heard](const Notification&) {
        onQueue = queue->isCurrent();
        heard->signal();
    }, queue);
    bool mainHeardInline = false;
    int mainCalls = 0;
    center.addObserver("Synced", [&](const Notification&) {
        ++mainCalls;
        mainHeardInline = RunLoop::isMainThread();
    }, DispatchQueue::main());

    center.post("Synced");  // from the main thread: the main-queue observer hears at once
    EXPECT_EQ(mainCalls, 1);
    EXPECT_TRUE(mainHeardInline);
    ASSERT_TRUE(heard->wait(5));
    EXPECT_TRUE(onQueue);

    std::thread([&] { center.post("Synced"); }).join();
    EXPECT_EQ(mainCalls, 1) << "a post from elsewhere reaches the main queue on a later turn";
    EXPECT_TRUE(platform::testing::pumpUntil([&] { return mainCalls == 2; }, 5, "main-queue observer"));
    EXPECT_TRUE(mainHeardInline);
    ASSERT_TRUE(heard->wait(5));
}

}  // namespace notification_center_test
