#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/AppDelegate.h"
#include "app/shell/AppPermission.h"
#include "platform/Testing.h"
#include "platform/device/AccessPermission.h"
#include "platform/device/CameraPermission.h"
#include "platform/device/LocationPermission.h"
#include "platform/device/LocationService.h"
#include "platform/device/UserNotificationCenter.h"
#include "platform/ui/Application.h"
#include "tests/support/DebugLogCapture.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace app_permission_test {

using corvanta::AppPermission;
using platform::device::AccessPermission;
using Status = AccessPermission::Status;
using Authorization = platform::device::LocationService::Authorization;
namespace device = platform::device;

class Receiver : public device::UserNotificationCenterDelegate {};

class AppPermissionTest : public platform::testing::TestCase {
protected:
    // Every prompt any kind has shown so far.
    static int prompts() {
        return device::UserNotificationCenter::shared()->authorizationRequestCount() +
               device::LocationPermission::shared()->requestCount() +
               device::CameraPermission::shared()->requestCount() +
               device::CalendarPermission::shared()->requestCount() +
               device::ContactsPermission::shared()->requestCount() +
               device::MicrophonePermission::shared()->requestCount() +
               device::PhotoLibraryPermission::shared()->requestCount();
    }
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
    platform::testing::DebugLogCapture log;
};

struct SingleAsk {
    const char* name;
    int kind;
    std::function<void()> setup;
    bool granted;
    bool prompted;
};

// Each kind granted and denied, decided already (answered at once, no prompt) or asked.
TEST_F(AppPermissionTest, EachKindAnswersGrantedOrDenied) {
    auto location = [] { return device::LocationService::shared(); };
    const std::vector<SingleAsk> cases = {
        {"notifications granted", 0, [] {}, true, true},
        {"notifications declined without error", 0,
         [] { device::UserNotificationCenter::shared()->setGrantsAuthorization(false); }, true, true},
        {"notifications failing", 0,
         [] { device::UserNotificationCenter::shared()->setAuthorizationError("no push service"); }, false, true},
        {"location services off", 1, [&] { location()->setLocationServicesEnabled(false); }, false, false},
        {"location denied", 1, [&] { location()->setAuthorizationStatus(Authorization::denied); }, false, false},
        {"location restricted", 1, [&] { location()->setAuthorizationStatus(Authorization::restricted); }, false, false},
        {"location when in use", 1, [] {}, true, false},
        {"location asked, always", 1, [&] { location()->setAuthorizationStatus(Authorization::notDetermined); }, true,
         true},
        {"location asked, denied", 1,
         [&] {
             location()->setAuthorizationStatus(Authorization::notDetermined);
             device::LocationPermission::shared()->setReplyOnRequest(Authorization::denied);
         },
         false, true},
        {"no camera", 2, [] { device::CameraPermission::shared()->setCameraAvailable(false); }, false, false},
        {"camera denied", 2,
         [] { device::CameraPermission::shared()->setAuthorizationStatus(device::CameraPermission::Status::Denied); },
         false, false},
        {"camera asked, granted", 2, [] {}, true, true},
        {"camera asked, refused", 2, [] { device::CameraPermission::shared()->setGrantsOnRequest(false); }, false, true},
        {"calendar restricted", 3,
         [] { device::CalendarPermission::shared()->setAuthorizationStatus(Status::Restricted); }, false, false},
        {"calendar authorized", 3,
         [] { device::CalendarPermission::shared()->setAuthorizationStatus(Status::Authorized); }, true, false},
        {"calendar asked, granted", 3, [] {}, true, true},
        {"contacts denied", 4, [] { device::ContactsPermission::shared()->setAuthorizationStatus(Status::Denied); },
         false, false},
        {"contacts asked, refused", 4, [] { device::ContactsPermission::shared()->setReplyOnRequest(Status::Denied); },
         false, true},
        {"no microphone", 5, [] { device::MicrophonePermission::shared()->setInputAvailable(false); }, false, false},
        {"microphone denied", 5,
         [] { device::MicrophonePermission::shared()->setAuthorizationStatus(Status::Denied); }, false, false},
        {"microphone asked, granted", 5, [] {}, true, true},
        {"photos authorized", 6,
         [] { device::PhotoLibraryPermission::shared()->setAuthorizationStatus(Status::Authorized); }, true, false},
        {"photos asked, limited grant", 6,
         [] { device::PhotoLibraryPermission::shared()->setReplyOnRequest(Status::Limited); }, false, true},
        {"photos already limited", 6,
         [] { device::PhotoLibraryPermission::shared()->setAuthorizationStatus(Status::Limited); }, false, true},
        {"unknown kind", 7, [] {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::resetProcess();
        c.setup();
        std::optional<bool> answer;
        AppPermission::sharedInstance()->askPermissionForType(c.kind, receiver, [&](bool g) { answer = g; });
        // Decided states answer on the spot; prompts answer later on the main queue.
        EXPECT_EQ(answer.has_value(), !c.prompted);
        ASSERT_TRUE(platform::testing::pumpUntil([&] { return answer.has_value(); }, 5, "answer"));
        EXPECT_EQ(*answer, c.granted);
        EXPECT_EQ(prompts(), c.prompted ? 1 : 0);
    }
}

// The notification ask clears the badge, hands the delegate to the centre and registers for
// remote pushes unless the request failed.
TEST_F(AppPermissionTest, NotificationAskRegistersForPushes) {
    for (std::optional<std::string> error : {std::optional<std::string>(), std::optional<std::string>("offline")}) {
        platform::testing::resetProcess();
        auto app = platform::ui::Application::shared();
        app->setApplicationIconBadgeNumber(4);
        device::UserNotificationCenter::shared()->setAuthorizationError(error);
        std::optional<bool> answer;
        AppPermission::sharedInstance()->isAllowedNotificationsAccess(receiver, [&](bool g) { answer = g; });
        ASSERT_TRUE(platform::testing::pumpUntil([&] { return answer.has_value(); }, 5, "answer"));
        EXPECT_EQ(app->applicationIconBadgeNumber(), 0);
        EXPECT_EQ(device::UserNotificationCenter::shared()->delegate(), receiver);
        EXPECT_EQ(device::UserNotificationCenter::shared()->lastAuthorizationOptions(), 7);
        EXPECT_EQ(app->isRegisteredForRemoteNotifications(), !error);
    }
}

// The start-up chain: one kind after the other, an unknown kind skipped, the completion (where
// start-up checks the calendar) once at the end.
TEST_F(AppPermissionTest, ChainAsksInTurnAndSkipsUnknownKinds) {
    device::LocationService::shared()->setAuthorizationStatus(Authorization::notDetermined);
    device::LocationPermission::shared()->setReplyOnRequest(std::nullopt);  // the prompt stays open
    device::CameraPermission::shared()->setAuthorizationStatus(device::CameraPermission::Status::Denied);
    device::ContactsPermission::shared()->setAuthorizationStatus(Status::Authorized);
    device::MicrophonePermission::shared()->setInputAvailable(false);
    device::PhotoLibraryPermission::shared()->setReplyOnRequest(Status::Limited);

    auto app = corvanta::AppDelegate::shared();
    int done = 0;
    AppPermission::sharedInstance()->requestAccess(receiver, {0, 9, 1, 2, 3, 4, 5, 6, -1}, [&] {
        ++done;
        app->checkCalendarAccess();
    });
    // Waiting for the location answer: nothing after it has been asked.
    ASSERT_TRUE(platform::testing::pumpUntil([] { return device::LocationPermission::shared()->isPromptOpen(); }, 5,
                                             "location prompt"));
    platform::testing::pump();
    EXPECT_TRUE(AppPermission::sharedInstance()->hasPendingLocationAnswer());
    EXPECT_EQ(device::CalendarPermission::shared()->requestCount(), 0);
    EXPECT_EQ(done, 0);

    device::LocationPermission::shared()->decide(Authorization::authorizedAlways);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return done > 0; }, 5, "chain done"));
    platform::testing::pump();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(device::CalendarPermission::shared()->requestCount(), 1);
    EXPECT_EQ(device::PhotoLibraryPermission::shared()->requestCount(), 1);
    EXPECT_FALSE(AppPermission::sharedInstance()->hasPendingLocationAnswer());
    EXPECT_TRUE(app->calendarAccess);

    auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "askPermissionForType completion"), 7);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Done request Access"), 1);
    EXPECT_TRUE(log.contains("authorized 1"));
}

// Everything decided: the chain runs through without a prompt; an empty list does nothing.
TEST_F(AppPermissionTest, DecidedChainAndEmptyList) {
    int done = 0;
    AppPermission::sharedInstance()->requestAccess(receiver, {}, [&] { ++done; });
    platform::testing::pump();
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(log.lines().empty());

    device::CameraPermission::shared()->setAuthorizationStatus(device::CameraPermission::Status::Authorized);
    for (auto* p : std::initializer_list<AccessPermission*>{
             device::CalendarPermission::shared().get(), device::ContactsPermission::shared().get(),
             device::MicrophonePermission::shared().get(), device::PhotoLibraryPermission::shared().get()})
        p->setAuthorizationStatus(Status::Authorized);
    AppPermission::sharedInstance()->requestAccess(receiver, {1, 2, 3, 4, 5, 6}, [&] { ++done; });
    platform::testing::pump();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(prompts(), 0);
    EXPECT_EQ(log.lines().back(), "Done request Access");
}

}  // namespace app_permission_test
