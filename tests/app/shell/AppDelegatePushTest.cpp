// Remote pushes against the fake back office and a real store: what each kind of push changes
// in the order cache and on the attachments, the fetch result and presentation answered, and
// where a tap leads.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/Entities.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/orders/NewAssignedOrdersVC.h"
#include "app/shell/AppDelegate.h"
#include "platform/Json.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/device/UserNotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/store/Context.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "tests/app/gateway/GatewayTestSupport.h"

namespace app_delegate_push_test {

using corvanta::AppDelegate;
using corvanta::AttachmentsData;
using corvanta::ServiceOrderCoreDataHelper;
using platform::Value;
using platform::device::UserNotificationCenter;
using Delivery = UserNotificationCenter::Delivery;
using Result = AppDelegate::FetchResult;

constexpr const char* kFetch = "IServiceOrder/GetServiceOrderByUTC";

Value push(const std::string& act, const std::string& eid = "E1", const std::string& com = "C1",
           const std::string& so = "S1") {
    Value::Dictionary d{{"EID", Value(eid)},
                        {"COM", Value(com)},
                        {"SC", Value("SC1")},
                        {"SO", Value(so)},
                        {"SN", Value("1")},
                        {"ST", Value("2025-06-16T08:00:00")},
                        {"ET", Value("2025-06-16T10:00:00")},
                        {"aps", Value::dictionary({{"alert", Value("Order")}})}};
    if (!act.empty()) d["ACT"] = Value(act);
    return Value(std::move(d));
}

class PushTest : public gateway_test_support::GatewayTest {
protected:
    PushTest() {
        app = AppDelegate::shared();
        ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity({order_cache_test_support::order("S1", "1")}, "C1",
                                                                  "SC1");
        corvanta::CoreDataHelper::savesettingforLogin("yes");
        app->navControl = platform::ui::NavigationController::create(platform::ui::ViewController::create());
        app->registerForRemoteNotifications();
        EXPECT_TRUE(platform::testing::pumpUntil([&] { return !app->deviceToken.empty(); }, 5, "registered"));
    }
    ~PushTest() override { platform::net::Reachability::setSimulatedStatus(std::nullopt); }

    // The technician's cached segment 1 of that order.
    static bool cached(const std::string& so) {
        using corvanta::BindedServiceOrders;
        auto context = corvanta::CoreDataStack::shared()->managedObjectContext();
        auto rows = context->fetch<BindedServiceOrders>(BindedServiceOrders::fetchRequest().where(
            BindedServiceOrders::serviceOrderNo == Value(so) && BindedServiceOrders::segmentno == Value("1") &&
            BindedServiceOrders::employee == Value("E1") && BindedServiceOrders::company == Value("C1")));
        return rows && !rows->empty();
    }

    std::shared_ptr<AppDelegate> app;
};

// ACT x app state x tapped x online, with pushes for someone else and malformed ones.
TEST_F(PushTest, EachPushChangesOnlyWhatItMay) {
    struct Case {
        const char* name;
        Value payload;
        Delivery delivery;
        bool background, online, fetchOk;
        // Expected.
        bool s1Cached, s9Cached;
        std::size_t fetches;
        std::optional<Result> result;
        std::optional<int> options;
        bool listShown, orderContext;
    };
    const Case cases[] = {
        {"removed, background", push("1"), Delivery::Background, true, true, true, false, false, 0, Result::NewData, {}, false, false},
        {"removed, background offline", push("1"), Delivery::Background, true, false, true, true, false, 0, Result::NoData, {}, false, false},
        {"assigned, background", push("0", "E1", "C1", "S9"), Delivery::Background, true, true, true, true, true, 1, Result::NewData, {}, false, false},
        {"assigned, fetch fails", push("0", "E1", "C1", "S9"), Delivery::Background, true, true, false, true, false, 1, Result::Failed, {}, false, false},
        {"assigned as number", Value::dictionary({{"ACT", Value(0)}, {"EID", Value("E1")}, {"COM", Value("C1")}, {"SC", Value("SC1")}, {"SO", Value("S9")}, {"SN", Value("1")}, {"ST", Value("2025-06-16T08:00:00")}, {"ET", Value("2025-06-16T10:00:00")}}), Delivery::Background, true, true, true, true, true, 1, Result::NewData, {}, false, false},
        {"assigned, while active", push("0", "E1", "C1", "S9"), Delivery::Background, false, true, true, true, false, 0, Result::NoData, {}, false, false},
        {"form, background", push("2"), Delivery::Background, true, true, true, true, false, 0, Result::NoData, {}, false, false},
        {"none, background", push("100001"), Delivery::Background, true, true, true, true, false, 0, Result::NoData, {}, false, false},
        {"assigned, foreground", push("0", "E1", "C1", "S9"), Delivery::Foreground, false, true, true, true, true, 1, {}, 7, false, false},
        {"removed, foreground offline", push("1"), Delivery::Foreground, false, false, true, true, false, 0, {}, 0, false, false},
        {"assigned, tapped", push("0", "E1", "C1", "S9"), Delivery::Tap, false, true, true, true, false, 0, {}, {}, true, true},
        {"removed, tapped", push("1"), Delivery::Tap, false, true, true, false, false, 0, {}, {}, true, false},
        {"message, tapped", push("7"), Delivery::Tap, false, true, true, true, false, 0, {}, {}, true, false},
        {"removed, tapped offline", push("1"), Delivery::Tap, false, false, true, true, false, 0, {}, {}, false, false},
        {"foreign EID, removed", push("1", "E2"), Delivery::Background, true, true, true, true, false, 0, Result::NoData, {}, false, false},
        {"foreign COM, assigned", push("0", "E1", "C9", "S9"), Delivery::Background, true, true, true, true, false, 0, Result::NoData, {}, false, false},
        {"foreign EID, tapped", push("0", "E2", "C1", "S9"), Delivery::Tap, false, true, true, true, false, 0, {}, {}, true, false},
        {"missing ACT", push(""), Delivery::Background, true, true, true, true, false, 0, Result::NoData, {}, false, false},
        {"missing ACT, tapped", push(""), Delivery::Tap, false, true, true, true, false, 0, {}, {}, false, false},
        {"not a dictionary", Value::list({Value("1")}), Delivery::Background, true, true, true, true, false, 0, Result::NoData, {}, false, false},
        {"ACT not a number", push("one"), Delivery::Foreground, false, true, true, true, false, 0, {}, 0, false, false},
        {"SO not a text", Value::dictionary({{"ACT", Value(1)}, {"EID", Value("E1")}, {"COM", Value("C1")}, {"SC", Value("SC1")}, {"SO", Value(1)}, {"SN", Value("1")}}), Delivery::Background, true, true, true, true, false, 0, Result::NoData, {}, false, false},
    };
    auto center = UserNotificationCenter::shared();
    auto application = platform::ui::Application::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity({order_cache_test_support::order("S1", "1")}, "C1",
                                                                  "SC1");
        ServiceOrderCoreDataHelper::deleteBindedServiceOrdersEntity(
            Value::dictionary({{"EmployeeNo", Value("E1")}, {"Company", Value("C1")}, {"ServiceCenter", Value("SC1")},
                               {"ServiceOrderNo", Value("S9")}, {"ServiceOrderSegmentNo", Value("1")},
                               {"EstimatedStartTime", Value("2025-06-16T08:00:00")},
                               {"EstimatedEndTime", Value("2025-06-16T10:00:00")}}),
            true);
        ASSERT_TRUE(cached("S1"));
        ASSERT_FALSE(cached("S9"));
        app->navControl->setViewControllers({platform::ui::ViewController::create()});
        app->tempdict = Value();
        app->isloggedin = true;
        if (c.fetchOk) {
            backOffice.reply(kFetch, "<ServiceOrderNo>S9</ServiceOrderNo><ServiceOrderSegmentNo>1</ServiceOrderSegmentNo>"
                                     "<EstimatedStartTime>2025-06-16T08:00:00</EstimatedStartTime>"
                                     "<EstimatedEndTime>2025-06-16T10:00:00</EstimatedEndTime>"
                                     "<Company>C1</Company><ServiceCenter>SC1</ServiceCenter>");
        } else {
            backOffice.fault(kFetch, "Order not found");
        }
        platform::net::Reachability::setSimulatedStatus(
            c.online ? std::nullopt : std::optional(platform::net::NetworkStatus::NotReachable));
        if (c.background && application->applicationState() != platform::ui::Application::State::Background)
            application->enterBackground();
        if (!c.background && application->applicationState() == platform::ui::Application::State::Background)
            application->enterForeground();
        const auto results = center->fetchResults().size(), options = center->presentationOptions().size();
        const auto fetches = backOffice.callCount(kFetch);

        center->deliver(c.payload, c.delivery);
        if (c.result) {
            ASSERT_TRUE(platform::testing::pumpUntil([&] { return center->fetchResults().size() > results; }));
            EXPECT_EQ(center->fetchResults().back(), *c.result);
        }
        if (c.options) {
            ASSERT_TRUE(platform::testing::pumpUntil([&] { return center->presentationOptions().size() > options; }));
            EXPECT_EQ(center->presentationOptions().back(), *c.options);
        }
        if (c.fetches > 0 && !c.result) {
            ASSERT_TRUE(platform::testing::pumpUntil([&] { return cached("S9"); }, 5, "fetched order stored"));
        }
        platform::testing::pump();

        EXPECT_EQ(cached("S1"), c.s1Cached);
        EXPECT_EQ(cached("S9"), c.s9Cached);
        EXPECT_EQ(backOffice.callCount(kFetch) - fetches, c.fetches);
        EXPECT_EQ(center->fetchResults().size() - results, c.result ? 1u : 0u);
        EXPECT_FALSE(application->isIdleTimerDisabled());
        const auto& stack = app->navControl->viewControllers();
        EXPECT_EQ(!stack.empty() && std::dynamic_pointer_cast<corvanta::NewAssignedOrdersVC>(stack.back()) != nullptr,
                  c.listShown);
        EXPECT_EQ(app->tempdict.isDictionary(), c.orderContext);
        if (c.orderContext) {
            EXPECT_EQ(app->tempdict.dictionaryPtr()->size(), 8u);
            EXPECT_EQ(app->tempdict["ServiceOrderNo"].stringValue(), "S9");
            EXPECT_EQ(app->tempdict["Action"].stringValue(), "0");
            EXPECT_TRUE(app->isRemoteNotificationReceived);
        }
    }
}

// A media push stores the document-store id on the matching attachment only.
TEST_F(PushTest, MediaPushStoresDocumentStoreId) {
    auto context = corvanta::CoreDataStack::shared()->managedObjectContext();
    for (const char* so : {"S1", "S2"}) {
        auto row = corvanta::CoreDataHelper::makeObject<AttachmentsData>();
        row->set(AttachmentsData::serviceOrderNo, so);
        row->set(AttachmentsData::serviceOrderSegmentNo, "1");
        row->set(AttachmentsData::fileName, "pic.jpg");
        row->set(AttachmentsData::otherinfo, Value::dictionary({{"FileType", Value("Photos")}}));
    }
    corvanta::CoreDataHelper::saveAllCDStuff();
    std::vector<Value> posted;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "reloadDataView", [&](const platform::Notification& n) { posted.push_back(n.userInfo); });

    auto center = UserNotificationCenter::shared();
    center->deliver(Value::dictionary({{"ACT", Value("10")}, {"SO", Value("S1")}, {"SN", Value("1")},
                                       {"FN", Value("pic.jpg")}, {"PID", Value("P77")}}),
                    Delivery::Foreground);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return !posted.empty(); }));
    platform::testing::pump();
    platform::NotificationCenter::defaultCenter().removeObserver(token);

    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["filetype"].stringValue(), "Photos");
    EXPECT_EQ(posted[0]["data"]["ZVK_PID"].stringValue(), "P77");
    EXPECT_EQ(center->presentationOptions(), std::vector<int>{7});
    auto rows = context->fetch<AttachmentsData>(AttachmentsData::fetchRequest()).value();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        const bool match = row->get(AttachmentsData::serviceOrderNo) == std::optional<std::string>("S1");
        SCOPED_TRACE(match ? "matching" : "other order");
        EXPECT_EQ(row->get(AttachmentsData::zvkPidStatus).value_or(""), match ? "YES" : "");
        EXPECT_EQ(row->get(AttachmentsData::otherinfo)["ZVK_PID"].stringValue(), match ? "P77" : "");
    }
    // Saved to the file, not only to the context.
    EXPECT_EQ(app_store_test_support::query(corvanta::CoreDataStack::shared()->dbURL(),
                                            "SELECT \"zvkPidStatus\" FROM \"AttachmentsData\" WHERE "
                                            "\"serviceOrderNo\" = 'S1'"),
              "YES");
}

// The local upload notice: shown with sound and alert; a tap only clears the badge.
TEST_F(PushTest, UploadNoticeIsShownAndTapOnlyClearsBadge) {
    auto center = UserNotificationCenter::shared();
    auto application = platform::ui::Application::shared();
    application->setApplicationIconBadgeNumber(3);
    center->deliver(push("1"), Delivery::Foreground, AppDelegate::kUploadSuccessIdentifier);
    center->deliver(push("1"), Delivery::Tap, AppDelegate::kUploadSuccessIdentifier);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return !center->presentationOptions().empty(); }));
    platform::testing::pump();
    EXPECT_EQ(center->presentationOptions(), std::vector<int>{6});
    EXPECT_EQ(application->applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(cached("S1"));
}

// Registration keeps both tokens for the sign-in; the device token as lower-case hexadecimal.
TEST_F(PushTest, RegistrationStoresTokens) {
    EXPECT_EQ(AppDelegate::stringFromDeviceToken({0x0A, 0xFF}), "0aff");
    EXPECT_EQ(AppDelegate::stringFromDeviceToken({}), "");
    ASSERT_TRUE(platform::testing::pumpUntil(
        [&] { return app->deviceToken == UserNotificationCenter::kDesktopMessagingToken; }));
    auto suite = platform::UserDefaults::suite(AppDelegate::kPushDefaultsSuite);
    EXPECT_EQ(suite->string("devicetoken").value_or(""),
              AppDelegate::stringFromDeviceToken(UserNotificationCenter::desktopDeviceToken()));
    EXPECT_EQ(suite->string("devicetokenfcm").value_or(""), UserNotificationCenter::kDesktopMessagingToken);
    EXPECT_EQ(UserNotificationCenter::shared()->lastAuthorizationOptions(), 7);
}

// Files dropped into the push folder arrive as pushes; one that is not a JSON object does not.
TEST_F(PushTest, DroppedPayloadFilesAreDelivered) {
    platform::ui::Application::shared()->enterBackground();
    const auto folder = UserNotificationCenter::pushFolder();
    std::ofstream(folder / "a.json") << platform::json::write(push("1")).value();
    std::ofstream(folder / "b.json") << "[1, 2]";
    std::ofstream(folder / "c.json") << "{ not json";
    auto center = UserNotificationCenter::shared();
    EXPECT_EQ(center->deliverDroppedPayloads(Delivery::Background), 1);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return !center->fetchResults().empty(); }));
    EXPECT_EQ(center->fetchResults(), std::vector<Result>{Result::NewData});
    EXPECT_FALSE(cached("S1"));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace app_delegate_push_test
