#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/Entities.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/UserDefaults.h"
#include "platform/device/CameraPermission.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace {

using corvanta::AppDelegate;
using corvanta::Common;
using platform::Value;

class CommonSettings : public platform::testing::TestCase {
protected:
    void useSettings(Value::Dictionary settings, Value::Dictionary employee = {}) {
        AppDelegate::shared()->settings->setDict(std::move(settings));
        AppDelegate::shared()->emp->setDict(std::move(employee));
    }
};

// Each test's key, reading rule and default, as the screens rely on them.
TEST_F(CommonSettings, CompanySettingTestsReadTheirKeyByTheirRule) {
    struct Case {
        const char* name;
        std::function<bool()> test;
        Value::Dictionary settings;
        Value::Dictionary employee;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"stop button: setting missing", Common::showStopButton, {}, {{"IsNonService", Value("false")}}, true},
        {"stop button: setting empty", Common::showStopButton, {{"ShowStopButton", Value("")}}, {}, true},
        {"stop button: off, non-service employee", Common::showStopButton, {{"ShowStopButton", Value("false")}},
         {{"IsNonService", Value("true")}}, true},
        {"stop button: off, service employee", Common::showStopButton, {{"ShowStopButton", Value("false")}},
         {{"IsNonService", Value("false")}}, false},
        {"stop button: on", Common::showStopButton, {{"ShowStopButton", Value("Yes")}}, {}, true},
        {"non-service: missing", Common::isNonServiceEmployee, {}, {}, false},
        {"non-service: 1", Common::isNonServiceEmployee, {}, {{"IsNonService", Value("1")}}, true},
        {"hide completed: exactly true", Common::isHideCompletedOrders, {{"HideCompletedOrders", Value("true")}}, {}, true},
        {"hide completed: True", Common::isHideCompletedOrders, {{"HideCompletedOrders", Value("True")}}, {}, false},
        {"hide completed: 1", Common::isHideCompletedOrders, {{"HideCompletedOrders", Value("1")}}, {}, false},
        {"hide travel map: 1", Common::isHideTravelMap, {{"HideTravelMap", Value("1")}}, {}, true},
        {"hide travel map: YES", Common::isHideTravelMap, {{"HideTravelMap", Value("YES")}}, {}, true},
        {"hide travel map: missing", Common::isHideTravelMap, {}, {}, false},
        {"hide worksite map: true", Common::isHideWorksiteMap, {{"HideWorkSiteMap", Value("true")}}, {}, true},
        {"hide equipment map: 0", Common::isHideEquipmentMap, {{"HideEquipmentMap", Value("0")}}, {}, false},
        {"separate part search: t", Common::separatePartSearchAllow, {{"SeparatePartSearch", Value("t")}}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useSettings(c.settings, c.employee);
        EXPECT_EQ(c.test(), c.expected);
    }
}

TEST_F(CommonSettings, LaborDetailsOnlyForGeneralLaborAndSegments) {
    struct Case {
        const char* sendLaborData;
        const char* segmentId;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"true", "-1", true}, {"true", "7", true},  {"true", "-2", false}, {"true", "-3", false},
        {"true", "-4", false}, {"true", "-5", false}, {"true", "0", false},  {"false", "7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sendLaborData) + " " + c.segmentId);
        useSettings({{"SendLaborData", Value(c.sendLaborData)}});
        EXPECT_EQ(Common::isAllowedToShowLaborDetails(c.segmentId), c.expected);
    }
}

// The stored per-company list, the signed-in company from the stored credentials.
TEST_F(CommonSettings, StoredSettingsOfTheSignedInCompany) {
    const auto entry = [](const char* company, Value::Dictionary settings) {
        return Value::dictionary({{"Key", Value(company)}, {"Value", Value::list({Value(std::move(settings))})}});
    };
    ASSERT_TRUE(corvanta::CompanySettings::savemultipleCompanySettings(Value::list({
        entry("C1", {{"AllowSOCreation", Value("true")}, {"AllowStartOtherServiceCenterOrder", Value("false")}}),
        entry("C2", {{"AllowSOCreation", Value("false")}, {"AllowStartOtherServiceCenterOrder", Value("1")}}),
    })));
    AppDelegate::shared()->loggedInServiceCentre = " SC1 ";

    ASSERT_TRUE(corvanta::CoreDataHelper::saveCredentials(Value("C1"), "loggedInCompany"));
    EXPECT_TRUE(Common::isAllowSOCreation());
    EXPECT_EQ(AppDelegate::shared()->loggedinCompany, "C1");
    EXPECT_TRUE(Common::allowStartStopFromOtherServiceCenter("SC1  "));  // same centre but for blanks
    EXPECT_FALSE(Common::allowStartStopFromOtherServiceCenter("SC2"));

    ASSERT_TRUE(corvanta::CoreDataHelper::saveCredentials(Value("C2"), "loggedInCompany"));
    EXPECT_FALSE(Common::isAllowSOCreation());
    EXPECT_TRUE(Common::allowStartStopFromOtherServiceCenter("SC2"));

    ASSERT_TRUE(corvanta::CoreDataHelper::saveCredentials(Value("C9"), "loggedInCompany"));
    EXPECT_FALSE(Common::isAllowSOCreation());
    EXPECT_FALSE(Common::allowStartStopFromOtherServiceCenter("SC2"));
}

TEST_F(CommonSettings, SegmentTextUpdateOnlyForFinishedOrReleasedOrders) {
    struct Case {
        const char* name;
        Value order;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"no record", Value(), false},
        {"empty record", Value(Value::Dictionary{}), false},
        {"order status Realesed", Value::dictionary({{"ServiceOrderStatus", Value("Realesed")}}), true},
        {"order status COMPLETE", Value::dictionary({{"ServiceOrderStatus", Value("COMPLETE")}}), true},
        {"status Released", Value::dictionary({{"Status", Value("Released")}}), true},
        {"status completed", Value::dictionary({{"Status", Value("completed")}}), true},
        {"open", Value::dictionary({{"ServiceOrderStatus", Value("Open")}, {"Status", Value("Open")}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Common::isAllowToUpdateSegmentText(c.order), c.expected);
    }
}

TEST_F(CommonSettings, HourAndMinuteFieldsFollowTheClock) {
    useSettings({{"DisplayDateTimeFormat", Value("12")}});
    ASSERT_TRUE(Common::is12HrsTimeFormat());
    EXPECT_TRUE(Common::isValidHrs("12"));
    EXPECT_FALSE(Common::isValidHrs("13"));
    EXPECT_TRUE(Common::isValidHrs(""));

    useSettings({{"DisplayDateTimeFormat", Value("24")}});
    ASSERT_FALSE(Common::is12HrsTimeFormat());
    EXPECT_TRUE(Common::isValidHrs("23"));
    EXPECT_FALSE(Common::isValidHrs("24"));

    EXPECT_TRUE(Common::isValidMinutes("60"));
    EXPECT_FALSE(Common::isValidMinutes("61"));
    EXPECT_TRUE(Common::isValidMinutes(""));
}

TEST_F(CommonSettings, SmallSharedChecks) {
    EXPECT_EQ(Common::getValueForDictKey("   "), "");
    EXPECT_EQ(Common::getValueForDictKey(" \t"), "");
    EXPECT_EQ(Common::getValueForDictKey(std::nullopt), "");
    EXPECT_EQ(Common::getValueForDictKey(" a "), " a ");
    EXPECT_EQ(Common::boolStringFromBoolInteger(true), "true");
    EXPECT_EQ(Common::boolStringFromBoolInteger(false), "false");

    AppDelegate::shared()->isTravelDistanceUnitInMiles = true;
    EXPECT_NEAR(Common::travelDistanceValue(1609.344f), 1.0, 1e-3);
    EXPECT_EQ(Common::travelDistanceSuffix(), corvanta::LocalizeManager::localizedStringForKey("Miles"));
    AppDelegate::shared()->isTravelDistanceUnitInMiles = false;
    EXPECT_NEAR(Common::travelDistanceValue(1609.344f), 1.609, 1e-3);
    EXPECT_EQ(Common::travelDistanceSuffix(), corvanta::LocalizeManager::localizedStringForKey("KM"));
}

TEST_F(CommonSettings, FirstLaunchIsToldOnceAndRemembered) {
    EXPECT_FALSE(Common::isAppAlreadyLaunchedOnce());
    EXPECT_TRUE(Common::isAppAlreadyLaunchedOnce());
    // Written to storage, so a fresh read of the defaults keeps it.
    EXPECT_TRUE(platform::UserDefaults::standard()->boolean("isAppAlreadyLaunchedOnce"));
}

TEST_F(CommonSettings, SignOffReportPathStaysInTheDocumentsFolder) {
    const std::string path = Common::pathForSignOffReportFile("report.pdf", "SO1", "2");
    EXPECT_EQ(path, (homePath() / "Documents/Data/SO1/2/Sign Off Reports/report.pdf").string());
    EXPECT_EQ(Common::pathForSignOffReportFile("report.pdf", "../../..", "x"), "");
    EXPECT_EQ(Common::pathForSignOffReportFile("../../../../etc/passwd", "SO1", "2"), "");
}

TEST_F(CommonSettings, CameraAccessAsksOnlyWhenUndecided) {
    using Status = platform::device::CameraPermission::Status;
    auto camera = platform::device::CameraPermission::shared();
    struct Case {
        const char* name;
        Status status;
        bool grants;
        bool expected;
        int requests;
    };
    const std::vector<Case> cases = {
        {"authorised", Status::Authorized, false, true, 0},
        {"denied", Status::Denied, true, false, 0},
        {"restricted", Status::Restricted, true, false, 0},
        {"undecided, person allows", Status::NotDetermined, true, true, 1},
        {"undecided, person refuses", Status::NotDetermined, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera->setAuthorizationStatus(c.status);
        camera->setGrantsOnRequest(c.grants);
        const int before = camera->requestCount();
        std::optional<bool> answer;
        Common::isAllowedCameraAccess([&](bool allowed) { answer = allowed; });
        ASSERT_TRUE(platform::testing::pumpUntil([&] { return answer.has_value(); }, 5, "camera answer"));
        EXPECT_EQ(*answer, c.expected);
        EXPECT_EQ(camera->requestCount() - before, c.requests);
    }
}

TEST_F(CommonSettings, EncryptionRoundTripsAndRefusesAWrongKey) {
    for (const std::string& text : std::vector<std::string>{"", "secret", "pässwörd with spaces", std::string(40, 'x')}) {
        SCOPED_TRACE(text);
        const auto cipher = Common::encryptForKey("k3y", text);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(Common::decryptForKey("k3y", *cipher), text);
    }
    const auto cipher = Common::encryptForKey("offline-key-1", "password123");
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher->size(), 24u);  // one 16-byte block in Base64
    EXPECT_EQ(Common::decryptForKey("another-key", *cipher), std::nullopt);
    EXPECT_EQ(Common::decryptForKey("offline-key-1", "not base64!"), std::nullopt);
    EXPECT_EQ(Common::decryptForKey("offline-key-1", "QUJD"), std::nullopt);  // not whole blocks
}

TEST_F(CommonSettings, KeyTextBecomesOneSixteenByteBlock) {
    // A short key and the same key padded with zero bytes are one key.
    const std::string padded("short\0\0\0\0\0\0\0\0\0\0\0", 16);
    EXPECT_EQ(Common::encryptForKey("short", "text"), Common::encryptForKey(padded, "text"));
    // A key over sixteen bytes uses its first sixteen.
    EXPECT_EQ(Common::encryptForKey("0123456789abcdefXYZ", "text"), Common::encryptForKey("0123456789abcdef", "text"));
    EXPECT_NE(Common::encryptForKey("0123456789abcdeX", "text"), Common::encryptForKey("0123456789abcdef", "text"));
}

}  // namespace
