#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/orders/CalendarSync.h"
#include "app/shell/AppDelegate.h"
#include "platform/Bundle.h"
#include "platform/FileManager.h"
#include "platform/Shared.h"
#include "platform/device/AccessPermission.h"
#include "platform/device/EventStore.h"
#include "tests/app/store/OrderCacheTestSupport.h"
#include "tests/support/DebugLogCapture.h"
#include "tests/support/MainLoop.h"

namespace app_delegate_calendar_test {

using corvanta::AppDelegate;
using corvanta::CoreDataHelper;
using platform::Value;
using Status = platform::device::AccessPermission::Status;
namespace device = platform::device;

class DeviceCalendar : public order_cache_test_support::OrderCacheTest {
protected:
    static void setAccess(Status status) { device::CalendarPermission::shared()->setAuthorizationStatus(status); }
    static std::string storedIdentifier() { return CoreDataHelper::getCredentials("calendarIdentifier").stringValue(); }
    // A new run of the app: store, session state and event store made again.
    void relaunchApp() {
        relaunch();
        platform::SharedInstance<AppDelegate>::set(nullptr);
    }
    platform::testing::DebugLogCapture log;
};

// Made on the first read, found again by its identifier after a relaunch, made anew after it
// was deleted.
TEST_F(DeviceCalendar, MadeFoundAgainAndRemade) {
    setAccess(Status::Authorized);
    auto made = AppDelegate::shared()->calendar();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->title, platform::Bundle::main().objectForInfoDictionaryKey("CFBundleName").stringValue());
    EXPECT_EQ((std::vector<int>{made->red, made->green, made->blue}), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(made->source, AppDelegate::shared()->eventStore()->defaultCalendarForNewEvents()->source);
    EXPECT_FALSE(made->calendarIdentifier.empty());
    EXPECT_EQ(storedIdentifier(), made->calendarIdentifier);
    EXPECT_TRUE(log.contains("calendar Success  " + made->calendarIdentifier));

    relaunchApp();
    auto app = AppDelegate::shared();
    EXPECT_EQ(app->eventStore(), app->eventStore());
    auto found = app->calendar();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->calendarIdentifier, made->calendarIdentifier);
    EXPECT_EQ(app->eventStore()->calendars().size(), 2u);  // the device's own and the app's

    // Deleted in the device's calendar app.
    ASSERT_TRUE(device::EventStore::create()->removeCalendar(*found, true));
    auto remade = app->calendar();
    ASSERT_TRUE(remade);
    EXPECT_NE(remade->calendarIdentifier, made->calendarIdentifier);
    EXPECT_EQ(storedIdentifier(), remade->calendarIdentifier);
    EXPECT_EQ(app->eventStore()->calendars().size(), 2u);
}

// A calendar that cannot be saved leaves an empty identifier, so the next read tries again; a
// damaged store file is reported and left as it is.
TEST_F(DeviceCalendar, FailedSaveStoresEmptyIdentifier) {
    setAccess(Status::Authorized);
    auto app = AppDelegate::shared();
    auto first = app->calendar();
    ASSERT_TRUE(first);
    ASSERT_TRUE(app->eventStore()->removeCalendar(*first, true));

    setAccess(Status::Denied);
    EXPECT_FALSE(app->calendar());
    EXPECT_EQ(CoreDataHelper::getCredentials("calendarIdentifier"), Value(""));
    EXPECT_TRUE(log.contains("calendar failed This application has not been granted access to calendars."));

    setAccess(Status::Authorized);
    auto file = device::EventStore::storeFile();
    ASSERT_TRUE(platform::FileManager::writeAtomically(file, std::string_view("{\"calendars\": [")));
    EXPECT_FALSE(app->calendar());
    EXPECT_EQ(storedIdentifier(), "");
    EXPECT_EQ(*platform::FileManager::contentsAsText(file), "{\"calendars\": [");

    ASSERT_TRUE(platform::FileManager::writeAtomically(file, std::string_view("{\"calendars\": []}")));
    // No calendar to take the account from: nothing to save it in.
    EXPECT_FALSE(app->calendar());
    std::filesystem::remove(file);
    auto again = app->calendar();
    ASSERT_TRUE(again);
    EXPECT_EQ(storedIdentifier(), again->calendarIdentifier);
}

struct AccessCase {
    const char* name;
    Status status;
    Status reply;
    bool syncMode;
    bool access;
    bool sync;
};

// Access from the permission (asking when undecided), sync from the technician's choice.
TEST_F(DeviceCalendar, CheckCalendarAccess) {
    const std::vector<AccessCase> cases = {
        {"asked and granted", Status::NotDetermined, Status::Authorized, true, true, true},
        {"asked and refused", Status::NotDetermined, Status::Denied, true, false, false},
        {"granted, sync off", Status::Authorized, Status::Authorized, false, true, false},
        {"granted, sync on", Status::Authorized, Status::Authorized, true, true, true},
        {"restricted", Status::Restricted, Status::Authorized, true, false, false},
        {"denied", Status::Denied, Status::Authorized, true, false, false},
    };
    auto app = AppDelegate::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setAccess(c.status);
        device::CalendarPermission::shared()->setReplyOnRequest(c.reply);
        CoreDataHelper::saveCredentials(Value(c.syncMode), "calendarSyncMode");
        app->calendarAccess = !c.access;
        app->syncWithCalendar = !c.sync;
        log.clear();
        app->checkCalendarAccess();
        ASSERT_TRUE(platform::testing::pumpUntil([&] { return !log.lines().empty(); }, 5, "answer"));
        EXPECT_EQ(app->calendarAccess, c.access);
        EXPECT_EQ(app->syncWithCalendar, c.sync);
        EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("authorized ") + (c.access ? "1" : "0")});
    }
    // The app's check creates no calendar.
    EXPECT_EQ(device::EventStore::create()->calendars().size(), 1u);
}

// A calendar that numbers the events it is asked to add.
class CountingCalendar : public corvanta::CalendarSync {
public:
    void addOrUpdateCalendarEventsForAssignedOrder(const Value& order, AddCompletion completion) override {
        added.push_back(order["ServiceOrderNo"].stringValue());
        completion("EV" + std::to_string(added.size()), true);
    }
    std::vector<std::string> added;
};

// Orders stored while sync was off get their events once sync is on; without such orders
// nothing happens.
TEST_F(DeviceCalendar, SyncsOrdersStoredWhileOff) {
    auto calendar = std::make_shared<CountingCalendar>();
    corvanta::CalendarSync::setShared(calendar);
    auto app = AppDelegate::shared();
    CoreDataHelper::saveCredentials(Value(false), "anyNewAssignOrder");
    app->calendarAccess = true;
    app->syncWithCalendar = false;
    corvanta::ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity(
        {order_cache_test_support::order("1", "1"), order_cache_test_support::order("2", "1")}, "C1", "SC1");
    app->syncWithCalendar = true;

    CoreDataHelper::saveCredentials(Value(false), "anyNewAssignOrder");
    app->syncCalendarEventsForUnregisteredAssinedOrders();
    EXPECT_TRUE(calendar->added.empty());

    CoreDataHelper::saveCredentials(Value(true), "anyNewAssignOrder");
    app->syncCalendarEventsForUnregisteredAssinedOrders();
    EXPECT_EQ(calendar->added.size(), 2u);
    EXPECT_FALSE(CoreDataHelper::getCredentials("anyNewAssignOrder").boolValue());
    EXPECT_EQ(fileQuery("SELECT calendarEventId FROM BindedServiceOrders ORDER BY serviceOrderNo"), "EV1,EV2");
}

}  // namespace app_delegate_calendar_test
